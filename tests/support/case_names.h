// Readable names for the cases of a parameterised test, made from a field of each case: letters and
// digits as they are, every other run of characters one underscore, after the case's number so that
// names stay unique ("3_frame_0"). Used as the last argument of INSTANTIATE_TEST_SUITE_P.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace test_support {

inline std::string case_name(std::size_t index, std::string_view text) {
    std::string out = std::to_string(index) + "_";
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
        } else if (out.back() != '_') {
            out += '_';
        }
    }
    if (out.back() == '_') out.pop_back();
    return out;
}

template <auto Field>
struct named_by {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        const auto& v = info.param.*Field;
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(v)>>) {
            return case_name(info.index, std::to_string(v));
        } else {
            return case_name(info.index, v);
        }
    }
};

}  // namespace test_support

// Float-to-integer conversions with a defined result for every input, NaN included.
#pragma once

#include <cstdint>
#include <limits>

namespace fw {

// Truncation toward zero to i32. Values whose truncation does not fit, and NaN, give -2147483648:
// what the platform's conversion instruction yields, so what the gauges have always shown.
constexpr std::int32_t trunc_i32(double v) {
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<std::int32_t>(v);
    return std::numeric_limits<std::int32_t>::min();
}

// Truncation toward zero to 64 bits, taken modulo 2^32. NaN and values outside the i64 range give 0.
constexpr std::uint32_t trunc_u32(double v) {
    if (v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    }
    return 0;
}

}  // namespace fw

/*
 * Checks the spellings the host gives to numbers and quoted text against literal strings. The
 * numbers go through one table, where the expected text also names its test case; quoting and
 * hexadecimal have their examples written out in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/case_names.h"
#include "host/core/format.h"

namespace {

struct FormatCase {
    double value;
    const char* text;
};

class ValueFormatter : public testing::TestWithParam<FormatCase> {};

TEST_P(ValueFormatter, PrintsOneSpellingWhateverTheCLibrary) {
    EXPECT_EQ(host::format_value(GetParam().value), GetParam().text);
}

// 0.1 + 0.2 is stored as 0.30000000000000004, so "0.3" needs rounding, yet all 12 digits of
// 123456789012 must stay. Zero keeps its sign; NaN loses it.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueFormatter,
    testing::Values(FormatCase{0.0, "0"}, FormatCase{-0.0, "-0"}, FormatCase{90.0, "90"}, FormatCase{359.5, "359.5"},
                    FormatCase{0.1 + 0.2, "0.3"}, FormatCase{-45.25, "-45.25"}, FormatCase{1e20, "1e+20"},
                    FormatCase{1.5e-7, "1.5e-07"}, FormatCase{123456789012.0, "123456789012"},
                    FormatCase{std::numeric_limits<double>::quiet_NaN(), "nan"},
                    FormatCase{-std::numeric_limits<double>::quiet_NaN(), "nan"},
                    FormatCase{std::numeric_limits<double>::infinity(), "inf"},
                    FormatCase{-std::numeric_limits<double>::infinity(), "-inf"}),
                         test_support::named_by<&FormatCase::text>{});

TEST(QuotedText, EscapesQuotesBackslashesAndBytesOutsidePrintableAscii) {
    EXPECT_EQ(host::quote_text("123.45"), "\"123.45\"");
    EXPECT_EQ(host::quote_text("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // \xB0 escape.
    EXPECT_EQ(host::quote_text(std::string("\xB0" "C\n", 3)), "\"\\xB0C\\x0A\"");
}

TEST(HexFormat, PadsToTheDigitsAsked) {
    EXPECT_EQ(host::format_hex(0x10062), "0x10062");
    EXPECT_EQ(host::format_hex(0x2345, 8), "0x00002345");
    EXPECT_EQ(host::format_hex(0, 2), "0x00");
}

}  // namespace

/*
 * Two tables of edge cases for converting a double to a signed or an unsigned 32-bit integer. One
 * loop checks every row and streams the input into the message, so a failing row names itself and
 * the rows after it still run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/convert.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Serves both as the true result for -2147483648.0 and as the answer for NaN and out-of-range
// input, so the result alone cannot tell the two apart.
constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();

TEST(Truncation, SignedTruncatesTowardZeroAndGivesTheMinimumOutsideTheRange) {
    const struct {
        double v;
        std::int32_t expected;
    } cases[] = {
        {0.0, 0},          {-0.0, 0},         {0.9, 0},
        {-0.9, 0},         {1234.99, 1234},   {-1234.99, -1234},
        {2147483647.0, 2147483647},           {2147483647.9, 2147483647},
        {2147483648.0, kI32Min},              {-2147483648.0, kI32Min},
        {-2147483648.9, kI32Min},             {-2147483649.0, kI32Min},
        {1e300, kI32Min},  {-1e300, kI32Min}, {kNaN, kI32Min},
        {kInf, kI32Min},   {-kInf, kI32Min},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::trunc_i32(c.v), c.expected) << c.v;
}

// 4294967297.5 truncates to 2^32 + 1 and keeps the low 32 bits, 1; -1.0 has all 64 bits set, which
// leaves 4294967295.
TEST(Truncation, UnsignedTakesTheSixtyFourBitTruncationModuloTwoToThe32) {
    const struct {
        double v;
        std::uint32_t expected;
    } cases[] = {
        {0.0, 0u},
        {12.7, 12u},
        {4294967295.0, 4294967295u},
        {4294967296.0, 0u},
        {4294967297.5, 1u},
        {-1.0, 4294967295u},
        {-0.5, 0u},
        {9.2233720368547748e18, 4294966272u},  // 2^63 - 1024, the largest double below 2^63
        {9223372036854775808.0, 0u},  // 2^63: outside the i64 range
        {-9223372036854775808.0, 0u},
        {kNaN, 0u},
        {kInf, 0u},
        {-kInf, 0u},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::trunc_u32(c.v), c.expected) << c.v;
}

}  // namespace

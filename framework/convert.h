// Float-to-integer conversions with a defined result for every input, NaN included.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace fw {

// A 64-bit float as a template argument: its bit pattern, which every C++20 compiler takes (not every
// one takes a floating-point template parameter). Equal values give the same routine.
using F64Bits = std::uint64_t;
constexpr F64Bits f64_bits(double v) { return std::bit_cast<F64Bits>(v); }
constexpr double from_bits(F64Bits bits) { return std::bit_cast<double>(bits); }

// Truncation toward zero to i32. Values whose truncation does not fit, and NaN, give -2147483648:
// what the platform's conversion instruction yields, so what the gauges have always shown.
constexpr std::int32_t trunc_i32(double v) {
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<std::int32_t>(v);
    return std::numeric_limits<std::int32_t>::min();
}

// Truncation toward zero to i32, held at the ends of its range; NaN gives 0. For a value the host stores
// in an integer variable, where the nearest integer stands for a value too large.
constexpr std::int32_t saturate_i32(double v) {
    if (!(v == v)) return 0;
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// Truncation toward zero to 64 bits, taken modulo 2^32. NaN and values outside the i64 range give 0.
constexpr std::uint32_t trunc_u32(double v) {
    if (v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    }
    return 0;
}

}  // namespace fw

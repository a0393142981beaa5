// The host's one way of printing numbers, so that transcripts are byte-identical whichever C library
// the host was built against.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host {

// Twelve significant digits, shortest form; NaN is "nan" and the infinities "inf" and "-inf".
std::string format_value(double v);

// "0x" and upper-case hexadecimal digits, at least `digits` of them.
std::string format_hex(std::uint64_t v, int digits = 1);

// Bytes in square brackets as two hexadecimal digits each ("[07 00 00 00]").
std::string bytes_text(std::span<const std::uint8_t> bytes);

// A text as a double-quoted literal: printable ASCII as is, quote and backslash escaped, every other
// byte as \xNN.
std::string quote_text(std::string_view text);

// A message as it may be printed on a terminal: printable ASCII and line breaks as they are, every
// other byte (a carriage return, an escape, a byte of another code page) as \xNN.
std::string printable(std::string_view message);

}  // namespace host

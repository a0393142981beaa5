/*
 * Turns numbers, bytes and text into plain ASCII, whatever the locale. format_hex is the base: the
 * three text functions call it for two digits and cut off its 0x. quote_text escapes newlines,
 * quotes and backslashes, whereas printable leaves them as they are.
 */
#include "format.h"

#include <charconv>
#include <cmath>

namespace host {

std::string format_value(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // to_chars is the standard library's own conversion, not the C library's printf.
    char buf[64];
    // Twelve significant digits hide rounding noise: 0.1 + 0.2 prints as 0.3. The longest result
    // is well under 64 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
    return std::string(buf, r.ptr);
}

std::string format_hex(std::uint64_t v, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Runs at least once, so zero still gives a digit. The width is a minimum: for two digits, 10
    // gives 0x0A and 300 gives 0x12C.
    do {
        out.insert(out.begin(), kDigits[v & 15]);
        v >>= 4;
    } while (v != 0);
    while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), '0');
    return "0x" + out;
}

std::string bytes_text(std::span<const std::uint8_t> bytes) {
    std::string out = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += format_hex(bytes[i], 2).substr(2);
    }
    return out + "]";
}

std::string quote_text(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += format_hex(b, 2).substr(2);
        }
    }
    return out + '"';
}

std::string printable(std::string_view message) {
    std::string out;
    for (const char c : message) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 0x20 && b < 0x7F) || c == '\n') {
            out += c;
        } else {
            out += "\\x";
            out += format_hex(b, 2).substr(2);
        }
    }
    return out;
}

}  // namespace host

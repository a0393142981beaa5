/*
 * Splits a line into words and reads words as numbers. split_words walks the line once and decides
 * at the start of each word whether a comment, a quoted text or a bare word follows. parse_whole
 * reads sign, base and magnitude separately and then checks the caller's range; parse_real takes
 * the named special values first, passes 0x forms to parse_whole and leaves the rest to strtod.
 * Malformed input ends in a BadInput.
 */
#include "words.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "error.h"

namespace host {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

[[noreturn]] void not_a_number(std::string_view word, std::string_view what) {
    throw BadInput(std::string(what) + " '" + std::string(word) + "' is not a number");
}

}  // namespace

std::vector<Word> split_words(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
        } else if (line[i] == '#' && (i + 1 == line.size() || blank(line[i + 1]))) {
            // Tested only where a word begins, so the '#' in "a#" is part of that word.
            break;
        } else if (line[i] == '"') {
            Word w{.quoted = true};
            for (++i;; ++i) {
                if (i >= line.size()) throw BadInput("a quoted text has no closing quote");
                if (line[i] == '"') break;
                // A backslash before any other character stays as it is: "a\b" in quotes keeps its
                // backslash, while \" adds a quote and goes on.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                w.text += line[i];
            }
            ++i;
            // The closing quote ends the word even with no blank after it: "a"b gives a quoted a
            // and a bare b. A quote inside a bare word is an ordinary character.
            words.push_back(std::move(w));
        } else {
            Word w;
            while (i < line.size() && !blank(line[i])) w.text += line[i++];
            words.push_back(std::move(w));
        }
    }
    return words;
}

std::int64_t parse_whole(std::string_view word, std::string_view what, std::int64_t low, std::int64_t high) {
    std::string_view s = word;
    const bool negative = s.starts_with('-');
    if (negative) s.remove_prefix(1);
    int base = 10;
    if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    }
    // An unsigned reading takes no sign, so "--3" and "0x-5" are refused here.
    std::uint64_t magnitude = 0;
    // On overflow from_chars still moves past the digits, so a number that is too long passes the
    // next test and is reported as out of range, not as malformed.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (s.empty() || r.ptr != s.data() + s.size() || (r.ec != std::errc{} && r.ec != std::errc::result_out_of_range)) {
        not_a_number(word, what);
    }
    constexpr std::uint64_t kMagnitudeOfMin = std::uint64_t{1} << 63;
    // A magnitude of 2^63 fits with a minus sign only; without one the largest is 2^63 - 1.
    const bool fits = r.ec == std::errc{} && (negative ? magnitude <= kMagnitudeOfMin : magnitude < kMagnitudeOfMin);
    std::int64_t v = 0;
    if (fits) {
        // -2^63 has no positive counterpart: it is formed without negating it.
        v = !negative ? static_cast<std::int64_t>(magnitude)
            : magnitude == kMagnitudeOfMin ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude);
    }
    if (!fits || v < low || v > high) {
        throw BadInput(std::string(what) + " '" + std::string(word) + "' is out of range (" + std::to_string(low) + " to " +
                       std::to_string(high) + ")");
    }
    return v;
}

double parse_real(std::string_view word, std::string_view what) {
    if (word == "nan") return std::nan("");
    if (word == "-nan") return -std::nan("");
    if (word == "inf") return INFINITY;
    if (word == "-inf") return -INFINITY;
    if (word.starts_with("0x") || word.starts_with("0X") || word.starts_with("-0x") || word.starts_with("-0X")) {
        try {
            // Whole numbers only, so "0x1p3" is refused although strtod would read it. Values
            // beyond 2^53 may be rounded by the conversion.
            return static_cast<double>(parse_whole(word, what, std::numeric_limits<std::int64_t>::min(),
                                                   std::numeric_limits<std::int64_t>::max()));
        } catch (const BadInput&) {
            not_a_number(word, what);
        }
    }
    const std::string s(word);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod skips leading blanks and stops at the first character it cannot use, so both ends are
    // checked here. The finite test refuses "1e999" and spellings such as "infinity".
    if (s.empty() || blank(s[0]) || end != s.c_str() + s.size() || !std::isfinite(v)) not_a_number(word, what);
    return v;
}

}  // namespace host

// The host's one grammar for words and numbers, shared by scenario files, panel files and the command
// line: how a line splits into words, and how a word reads as a whole or a real number. The grammar
// is described in host/SCENARIOS.md.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Word {
    std::string text;     // without its quotes
    bool quoted = false;  // given in double quotes
    // A keyword matches an unquoted word only.
    bool operator==(std::string_view s) const { return !quoted && text == s; }
    bool operator==(const Word&) const = default;
};

// Words are separated by blanks; a word in double quotes may hold blanks, `\"` and `\\`. A '#' that
// begins a word and is followed by a blank or the end of the line starts a comment ("#2" and
// "#RRGGBB" are words). Throws BadInput for a quote that is not closed.
std::vector<Word> split_words(std::string_view line);

// A whole number: an optional '-', then decimal digits or "0x" and hexadecimal digits, and nothing
// else. Throws BadInput "WHAT 'WORD' is not a number" or "WHAT 'WORD' is out of range (LOW to HIGH)".
std::int64_t parse_whole(std::string_view word, std::string_view what, std::int64_t low, std::int64_t high);

template <class T>
T parse_whole(std::string_view word, std::string_view what) {
    static_assert(sizeof(T) < 8 || std::numeric_limits<T>::is_signed, "a whole number fits in 64 signed bits");
    return static_cast<T>(parse_whole(word, what, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A finite real number in the C library's spellings, or a whole number as above, or one of "nan",
// "-nan", "inf" and "-inf". Throws BadInput "WHAT 'WORD' is not a number".
double parse_real(std::string_view word, std::string_view what);

}  // namespace host

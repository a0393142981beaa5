// The host's one word and number grammar, as scenario files, panel files and the command line read it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "host/core/error.h"
#include "host/core/words.h"

namespace host {
// GoogleTest finds this function by the namespace of its argument, so it has to stand in host. The
// quotes let a failure message tell a quoted word from a plain one with the same text.
void PrintTo(const Word& w, std::ostream* out) { *out << (w.quoted ? "\"" + w.text + "\"" : w.text); }
}  // namespace host

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The two numbers are those of kMin and kMax and must change with them.
const std::string kRange = " is out of range (-9223372036854775808 to 9223372036854775807)";

// A case has either a value or an error text, and the test takes the presence of the value as the
// sign that the word is to be accepted.
struct NumberCase {
    const char* word;
    std::optional<std::int64_t> value;  // or the error, exactly
    std::string error;
};

class WholeNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, ReadsOneGrammarWithExactErrors) {
    const NumberCase& c = GetParam();
    try {
        const std::int64_t v = host::parse_whole(c.word, "argument", kMin, kMax);
        // Must be an ASSERT: it leaves the test when a word that should be refused was read,
        // before the next line uses a value that is not there.
        ASSERT_TRUE(c.value) << c.word << " read as " << v;
        EXPECT_EQ(v, *c.value);
    } catch (const host::BadInput& e) {
        EXPECT_FALSE(c.value) << c.word << ": " << e.what();
        // The error is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(e.what(), c.error);
    }
}

// The two helpers keep two kinds of refusal apart: a word that breaks the grammar, and a
// well-formed number that does not fit the range.
NumberCase refused(const char* word) { return {word, std::nullopt, "argument '" + std::string(word) + "' is not a number"}; }
NumberCase too_far(const char* word) { return {word, std::nullopt, "argument '" + std::string(word) + "'" + kRange}; }

// The lowest value is the delicate one: without its sign, 9223372036854775808 is one more than
// kMax, so it cannot be read as a positive 64-bit number and then negated. A leading zero does not
// mean octal, as 0042 is 42. Numbers too long even for 64 unsigned bits are still out of range,
// not malformed.
INSTANTIATE_TEST_SUITE_P(
    Words, WholeNumber,
    testing::Values(NumberCase{"0", 0}, NumberCase{"-0", 0}, NumberCase{"0042", 42}, NumberCase{"0x2A", 42},
                    NumberCase{"0X2a", 42}, NumberCase{"-0x2A", -42}, NumberCase{"9223372036854775807", kMax},
                    NumberCase{"-9223372036854775808", kMin}, NumberCase{"0x7FFFFFFFFFFFFFFF", kMax},
                    NumberCase{"-0x8000000000000000", kMin}, refused("--9223372036854775808"), refused("--3"),
                    refused("-0x-2"), refused("0x-5"), refused("+3"), refused("0x"), refused("-"), refused(""),
                    refused("1.5"), refused("12abc"), refused(" 1"), refused("0b1"), refused("1e3"), refused("- 3"),
                    too_far("9223372036854775808"), too_far("-9223372036854775809"), too_far("99999999999999999999"),
                    too_far("0x10000000000000000"), too_far("-0x8000000000000001")),
                         test_support::named_by<&NumberCase::word>{});

TEST(WholeNumber, IsCheckedAgainstTheRangeItsUseAllows) {
    // With no range given, the limits are those of the type asked for, as the messages below show.
    EXPECT_EQ(host::parse_whole<std::uint32_t>("4294967295", "key"), 4294967295u);
    // Written as a difference because 2147483648 does not fit an int, so the minus sign would
    // apply to a wider type.
    EXPECT_EQ(host::parse_whole<std::int32_t>("-2147483648", "x"), -2147483647 - 1);
    const struct {
        const char* word;
        const char* error;
    } cases[] = {
        {"-1", "key '-1' is out of range (0 to 4294967295)"},
        {"4294967296", "key '4294967296' is out of range (0 to 4294967295)"},
        {"0x100000000", "key '0x100000000' is out of range (0 to 4294967295)"},
    };
    for (const auto& c : cases) {
        try {
            host::parse_whole<std::uint32_t>(c.word, "key");
            // Reached when nothing was thrown; without it a wrongly accepted word would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.word;
        } catch (const host::BadInput& e) {
            EXPECT_EQ(e.what(), std::string(c.error));
        }
    }
}

TEST(RealNumber, TakesTheFloatSpellingsAndTheWholeNumberGrammar) {
    EXPECT_EQ(host::parse_real("90.5", "v"), 90.5);
    EXPECT_EQ(host::parse_real("-1e3", "v"), -1000.0);
    EXPECT_EQ(host::parse_real("0x10", "v"), 16.0);
    // The lowest 64-bit integer is a power of two, so the double holds it exactly and equality is
    // a fair test.
    EXPECT_EQ(host::parse_real("-0x8000000000000000", "v"), -9223372036854775808.0);
    EXPECT_TRUE(std::isnan(host::parse_real("nan", "v")));
    EXPECT_EQ(host::parse_real("-inf", "v"), -INFINITY);
    // Some of these are spellings that C's strtod accepts, such as infinity, a leading blank and
    // the hex float 0x1p3. An overflow such as 1e999 gets the same message as a malformed word,
    // unlike the whole numbers, which report a range.
    for (const char* word : {"abc", "", "90x", "1e999", "0x-5", "--3", "infinity", " 1", "0x1p3"}) {
        try {
            host::parse_real(word, "v");
            ADD_FAILURE() << "accepted '" << word << "'";
        } catch (const host::BadInput& e) {
            EXPECT_EQ(e.what(), "v '" + std::string(word) + "' is not a number");
        }
    }
}

struct SplitCase {
    const char* line;
    std::vector<host::Word> words;
};

class LineWords : public testing::TestWithParam<SplitCase> {};

TEST_P(LineWords, SplitAtBlanksWithQuotesAndComments) {
    EXPECT_EQ(host::split_words(GetParam().line), GetParam().words);
}

host::Word plain(const char* t) { return {t, false}; }
host::Word quoted(const char* t) { return {t, true}; }

// A # starts a comment when a blank or the end of the line follows it; in #2 and #1E1E22 it is
// part of the word. Within quotes a backslash escapes a quote or another backslash and otherwise
// stands for itself. Empty quotes give one empty word, while a line of blanks gives none.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineWords,
    testing::Values(SplitCase{"set 83  90.5\t", {plain("set"), plain("83"), plain("90.5")}},
                    SplitCase{"gauge \"Ravelle Nav-Comm 1\"", {plain("gauge"), quoted("Ravelle Nav-Comm 1")}},
                    SplitCase{"expect text 2 \"a \\\"b\\\" \\\\ c\"", {plain("expect"), plain("text"), plain("2"), quoted("a \"b\" \\ c")}},
                    SplitCase{"\"C:\\modules\\x\"", {quoted("C:\\modules\\x")}},  // other backslashes are themselves
                    SplitCase{"\"\"", {quoted("")}},
                    SplitCase{"frame # a comment", {plain("frame")}},
                    SplitCase{"frame #", {plain("frame")}},
                    SplitCase{"expect value #2 1", {plain("expect"), plain("value"), plain("#2"), plain("1")}},
                    SplitCase{"window w 0 0 1 1 #1E1E22", {plain("window"), plain("w"), plain("0"), plain("0"), plain("1"), plain("1"), plain("#1E1E22")}},
                    SplitCase{"   ", {}}),
                         test_support::named_by<&SplitCase::line>{});

TEST(LineWords, AQuoteThatIsNotClosedIsBadInput) {
    // In the last line the backslash escapes the final quote, which therefore closes nothing.
    for (const char* line : {"gauge \"open", "\"", "x \"a\\\""}) {
        EXPECT_THROW(host::split_words(line), host::BadInput) << line;
    }
}

}  // namespace

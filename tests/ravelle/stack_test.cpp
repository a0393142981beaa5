// What every unit of the stack shares: the power check, the powered event handler and the bounded text
// operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "ravelle/stack.h"
#include "tests/support/fake_host.h"

namespace {

using namespace ravelle;
using test_support::FakeHost;
using test_support::SentKey;

// Each test runs one shared helper alone and compares the result with literal values. The power
// tests set variable 740 on a FakeHost, call the helper, then look at the reads and keys the host
// recorded. The text tests write into a Destination whose 0x55 filler shows where writing stopped,
// so each limit has to stay below its 32 bytes to leave a filler byte to look at.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PowerRow {
    double value;
    bool powered;
};

TEST(StackPower, RefreshesVariable740AndCountsAnythingButZeroAsPowered) {
    // The odd rows pin a plain comparison with zero in double precision: -0.0 equals zero, NaN is
    // unequal to it, and 1e-300 would become zero if it were narrowed to float or an integer.
    const PowerRow rows[] = {{0.0, false}, {-0.0, false}, {1.0, true}, {-1.0, true}, {1e-300, true}, {kNaN, true}};
    for (const PowerRow& row : rows) {
        FakeHost host;
        host.set(740, row.value);
        EXPECT_EQ(stack_powered(), row.powered) << row.value;
        EXPECT_EQ(host.read_numbers(), std::vector<fw::u32>{740});
    }
}

TEST(PoweredEventHandler, SendsItsOwnEventWithParameterZeroOnlyWhilePoweredWhateverTheClick) {
    FakeHost host;
    fw::HandlerPoint point{17, -3, nullptr};
    for (fw::u32 flags : {0x20000000u, 0x20200000u, 0x00020000u, 0u}) {
        host.set(740, 1.0);
        EXPECT_EQ(powered_event_handler<0x10132>(&point, flags), 0);
        host.set(740, 0.0);
        EXPECT_EQ(powered_event_handler<0x10132>(&point, flags), 0);
    }
    // Four flag values with one powered click each give four keys, and both clicks of each pass
    // read the variable, which makes eight reads.
    EXPECT_EQ(host.keys, (std::vector<SentKey>(4, {0x10132, 0})));
    EXPECT_EQ(host.reads.size(), 8u) << "the power variable is refreshed on every click";
}

// A destination of `size` bytes in a block of 0x55s, so that writes past the limit show.
struct Destination {
    char block[32];
    explicit Destination(const char* initial = nullptr) {
        std::memset(block, 0x55, sizeof block);
        if (initial) std::memcpy(block, initial, std::strlen(initial) + 1);
    }
    std::string bytes(std::size_t n) const { return std::string(block, n); }
};

struct CopyRow {
    const char* word;
    std::size_t limit;
    std::string expected;  // the first limit + 1 bytes of the destination afterwards
};

TEST(BoundedCopy, CopiesTheWordOrItsFirstLimitMinusOneCharactersAndTerminates) {
    const std::string U(1, '\x55');
    // The explicit lengths keep the embedded terminator in the expected string. At limit 5 the
    // word and its terminator just fit, at limit 4 one dash is lost, and at limit 0 not even a
    // terminator is written.
    const CopyRow rows[] = {
        {"----", 8, std::string("----\0", 5) + U + U + U + U},
        {"----", 5, std::string("----\0", 5) + U},
        {"----", 4, std::string("---\0", 4) + U},
        {"----", 1, std::string("\0", 1) + U},
        {"----", 0, U},
        {"", 3, std::string("\0", 1) + U + U + U},
    };
    for (const CopyRow& row : rows) {
        Destination d;
        copy_bounded(d.block, row.limit, row.word);
        EXPECT_EQ(d.bytes(row.limit + 1), row.expected) << row.word << " limit " << row.limit;
    }
}

struct AppendRow {
    const char* initial;
    const char* unit;
    std::size_t limit;
    const char* expected;
};

TEST(BoundedAppend, AppendsAfterTheTextUpToLimitMinusOneCharacters) {
    const AppendRow rows[] = {
        {"05.3", " NM", 8, "05.3 NM"},
        {"0100", " NM", 8, "0100 NM"},
        {"120", " KT", 7, "120 KT"},
        {"12345", " NM", 8, "12345 N"},
        {"1234567", " NM", 8, "1234567"},
        {"", " KT", 3, " K"},
        {"--", "", 4, "--"},
    };
    for (const AppendRow& row : rows) {
        Destination d(row.initial);
        append_bounded(d.block, row.limit, row.unit);
        EXPECT_STREQ(d.block, row.expected) << row.initial << row.unit;
        // Even the fullest start, seven characters at limit 8, ends with its terminator at index
        // 7, so index 8 still holds filler before the call.
        EXPECT_EQ(d.block[row.limit], '\x55') << "nothing written past the limit";
    }
}

TEST(BoundedAppend, LeavesTextWithoutATerminatorWithinTheLimitAlone) {
    Destination d;
    std::memcpy(d.block, "ABCDEFGH", 8);  // no terminator in the first 8 bytes
    append_bounded(d.block, 8, " NM");
    EXPECT_EQ(d.bytes(9), "ABCDEFGH\x55");
    append_bounded(d.block, 0, " NM");
    EXPECT_EQ(d.bytes(9), "ABCDEFGH\x55");
}

TEST(BoundedFormat, CutsAtTheLimitAndTerminates) {
    Destination d;
    // The width in %04d is a minimum, so all six digits are produced; four are kept, the
    // terminator lands at index 4 and index 5 keeps its filler.
    EXPECT_EQ(format_bounded(d.block, 5, "%04d", 123456), fw::kFormatTruncated);
    EXPECT_EQ(d.bytes(6), std::string("1234\0\x55", 6));
    EXPECT_EQ(format_bounded(d.block, 8, "%02d.%d", 5, 3), fw::kFormatOk);
    EXPECT_STREQ(d.block, "05.3");
}

}  // namespace

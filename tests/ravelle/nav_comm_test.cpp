// The two nav/com units: the frequency line, the lamps and knob overlays, and their records as the
// host reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "mouse_rows.h"
#include "record_checks.h"
#include "ravelle/nav_comm.h"
#include "tests/support/fake_host.h"

namespace {

using namespace ravelle;
using namespace ravelle_test;
using test_support::FakeHost;
using test_support::SentKey;

// A 14-byte text buffer inside a guarded block, so that writes past the buffer show.
struct GuardedText {
    // Sixteen bytes on each side of the 14 under test, so a write starting too early shows as well
    // as one running too far.
    static constexpr std::size_t kGuard = 16;
    char block[kGuard + 14 + kGuard];
    GuardedText() { std::memset(block, 0x55, sizeof block); }
    char* text() { return block + kGuard; }
    bool guards_intact() const {
        for (std::size_t i = 0; i < kGuard; ++i) {
            // The fill 0x55 is below 0x80, so the comparison holds whether plain char is signed or
            // not.
            if (block[i] != 0x55 || block[kGuard + 14 + i] != 0x55) return false;
        }
        return true;
    }
};

// Each frequency is four decimal digits in four-bit groups, without its leading 1: 0x2345 stands
// for 123.45. The result is the standby source as an integer, so 0x1800 returns 6144.
struct FrequencyRow {
    fw::u32 active;
    fw::u32 standby;
    const char* text;
    double result;
};

class FrequencyPairText : public testing::TestWithParam<FrequencyRow> {};

TEST_P(FrequencyPairText, ReadsActiveThenStandbyFromCharacterSevenWithinFourteenBytes) {
    const FrequencyRow& row = GetParam();
    // The copy keeps the real limit of 13 characters, which with the terminator fills the 14-byte
    // buffer exactly.
    fw::StringElement e = nav_comm_1_com_pair;
    GuardedText buffer;
    e.text = buffer.text();
    fw::set_int_value(e.sources[0], static_cast<fw::i32>(row.active));
    fw::set_int_value(e.sources[1], static_cast<fw::i32>(row.standby));
    EXPECT_EQ(e.callback(&e), row.result);
    EXPECT_STREQ(e.text, row.text);
    EXPECT_TRUE(buffer.guards_intact());
}

// The active half is written first and the standby half over it from character 7. 0xABCD alone
// gives 11011.1213, of which 11011.1 survives in front of 118.00. A standby of 0xFFFF gives
// 11515.1515, but only six characters fit before the limit of 13.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, FrequencyPairText,
    testing::Values(FrequencyRow{0x2345, 0x1800, "123.45 118.00", 6144.0},
                    FrequencyRow{0x0000, 0x9999, "100.00 199.99", 39321.0},
                    // Only the low 16 bits print; the whole 32-bit standby value is returned.
                    FrequencyRow{0x12345, 0xFF1800, "123.45 118.00", 16717824.0},
                    // Groups above 9 print as two digits; the standby half still starts at 7.
                    FrequencyRow{0xABCD, 0x1800, "11011.1118.00", 6144.0},
                    FrequencyRow{0x2345, 0xFFFF, "123.45 11515.", 65535.0},
                    FrequencyRow{0xFFFF, 0xFFFF, "11515.111515.", 65535.0}));

TEST(FrequencyPair, IgnoresTheThirdSourceAndHasNone) {
    for (const fw::StringElement* e : {&nav_comm_1_com_pair, &nav_comm_1_nav_pair, &nav_comm_2_com_pair,
                                       &nav_comm_2_nav_pair}) {
        // Number 0 marks a source that is not in use, so the host has nothing to supply for it.
        EXPECT_EQ(e->sources[2].number, 0u);
    }
    fw::StringElement e = nav_comm_2_nav_pair;
    char text[14];
    e.text = text;
    fw::set_int_value(e.sources[0], 0x0800);
    fw::set_int_value(e.sources[1], 0x1000);
    // A NaN here would spoil the returned number if the callback used this source in its
    // arithmetic.
    e.sources[2].value = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(e.callback(&e), 4096.0);
    EXPECT_STREQ(text, "108.00 110.00");
}

TEST(FrequencyPair, ADisplayTooShortForTheStandbyHalfKeepsTheActiveHalfOnly) {
    fw::StringElement e = nav_comm_1_com_pair;
    // The standby half starts at character 7, beyond this limit, so it has to be left out
    // altogether; starting it anyway would write outside what the display allows. The active half
    // is cut as well, from 123.45 to 123.4.
    e.max_chars = 5;
    GuardedText buffer;
    e.text = buffer.text();
    fw::set_int_value(e.sources[0], 0x2345);
    fw::set_int_value(e.sources[1], 0x1800);
    e.callback(&e);
    EXPECT_STREQ(e.text, "123.4");
    EXPECT_TRUE(buffer.guards_intact());
}

// The knob rows fit an image number of the value minus one: state 1 gives image 0, state 0 gives
// -1 and state 2 gives 1.
struct IconRow {
    double value;
    double knob;  // what a knob overlay shows
};

TEST(NavCommIcons, KnobOverlaysShowThePulledKnobAtStateOneAndSwapLampsAlwaysTheFirstImage) {
    const IconRow rows[] = {{1.0, 0.0}, {0.0, -1.0}, {2.0, 1.0}};
    for (fw::IconElement* knob : {&nav_comm_1_nav_knob, &nav_comm_1_com_knob, &nav_comm_2_nav_knob,
                                  &nav_comm_2_com_knob}) {
        for (const IconRow& row : rows) {
            // Each value goes into a fresh copy, so the shared records keep their own source
            // values for the other tests.
            fw::IconElement e = *knob;
            e.source.value = row.value;
            EXPECT_EQ(e.callback(&e), row.knob) << e.header.bitmap_id << " at " << row.value;
        }
    }
    for (fw::IconElement* lamp : {&nav_comm_1_com_lamp, &nav_comm_1_nav_lamp, &nav_comm_2_com_lamp,
                                  &nav_comm_2_nav_lamp}) {
        // The lamps ignore their variable: even NaN, which any arithmetic on the value would pass
        // on, leaves the result at 0.
        for (double v : {0.0, 1.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
            fw::IconElement e = *lamp;
            e.source.value = v;
            EXPECT_EQ(e.callback(&e), 0.0);
        }
    }
}

TEST(NavCommPower, ANanStackCountsAsPoweredAndAZeroStackBlocksOnlyTheHandlers) {
    FakeHost host;
    fw::HandlerPoint point{0, 0, &nav_comm_1_gauge};
    // Record 10 is the area inside the swap button's box: two openings, a tooltip and the six
    // records of the digits box come first, then the button's own opening at 9. Records added
    // before it shift this index.
    const fw::MouseHandler swap = nav_comm_1_mouse_areas[10].mouse_handler;  // COM swap button
    ASSERT_NE(swap, nullptr);
    // The handler tests variable 740 against zero. NaN is unequal to zero and lets the event
    // through; -0.0 equals zero and stops it.
    host.set(740, std::numeric_limits<double>::quiet_NaN());
    swap(&point, 0x20000000);
    host.set(740, -0.0);
    swap(&point, 0x20000000);
    // Two calls but one event: the first call sent it and the second was blocked.
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{0x10344, 0}}));
    // One read for each call shows that the power state is fetched anew every time and not
    // remembered from the call before.
    EXPECT_EQ(host.read_numbers(), (std::vector<fw::u32>{740, 740}));
    // The standby digits' right half names its key event itself: the host sends it, powered or not.
    const fw::u32 digits_event = nav_comm_1_mouse_areas[5].key_event;
    // Both fields are copied into locals before the checks, because the records are packed and the
    // test macros take their arguments by reference.
    const fw::MouseHandler digits_handler = nav_comm_1_mouse_areas[5].mouse_handler;
    EXPECT_EQ(digits_event, 0x10065u);
    // An area that names its own event has no handler, so nothing in the module can hold that
    // event back when the stack is off.
    EXPECT_EQ(digits_handler, nullptr);
}

// ---- Records, byte for byte -----------------------------------------------------------------------

TEST(NavCommRecords, HeadersNameTheUnitsAndTheirTreesAndLists) {
    expect_header(nav_comm_1_gauge, "Ravelle Nav-Comm 1", &nav_comm_1_face, nav_comm_1_mouse_areas.data());
    expect_header(nav_comm_2_gauge, "Ravelle Nav-Comm 2", &nav_comm_2_face, nav_comm_2_mouse_areas.data());
}

TEST(NavCommRecords, ElementTreesAreFaceplateThenPairsKnobsAndLamps) {
    // The order of the children is part of the check: the NAV knob comes before the COM knob, but
    // the COM lamp before the NAV lamp.
    expect_face(nav_comm_1_face, nav_comm_1_gauge, 11000,
                {&nav_comm_1_com_pair, &nav_comm_1_nav_pair, &nav_comm_1_nav_knob, &nav_comm_1_com_knob,
                 &nav_comm_1_com_lamp, &nav_comm_1_nav_lamp});
    // The sources are active, standby and an unused third, in the order in which the callback
    // reads them; swapping the first two would swap the halves of the text.
    expect_display(nav_comm_1_com_pair, nav_comm_1_gauge, 3, 7, 68, 18, 13, {23, 617, 0}, {4, 7, 9, 5, 11, 12});
    expect_display(nav_comm_1_nav_pair, nav_comm_1_gauge, 82, 7, 68, 18, 13, {24, 872, 0}, {6, 7, 9, 7, 11, 12});
    // Both units use the same picture for the NAV knob, while the COM knobs have one each, 21052
    // and 21053. All four swap lamps share 11002.
    expect_icon(nav_comm_1_nav_knob, nav_comm_1_gauge, 11001, 92, 38, false, 26, 1);
    expect_icon(nav_comm_1_com_knob, nav_comm_1_gauge, 21052, 23, 38, false, 598, 1);
    expect_icon(nav_comm_1_com_lamp, nav_comm_1_gauge, 11002, 36, 32, true, 600, 2);
    expect_icon(nav_comm_1_nav_lamp, nav_comm_1_gauge, 11002, 107, 32, true, 601, 2);

    expect_face(nav_comm_2_face, nav_comm_2_gauge, 11004,
                {&nav_comm_2_com_pair, &nav_comm_2_nav_pair, &nav_comm_2_nav_knob, &nav_comm_2_com_knob,
                 &nav_comm_2_com_lamp, &nav_comm_2_nav_lamp});
    // The second unit has the same layout as the first, so only the faceplate, the COM knob's
    // picture and the variable and colour-like trailing numbers tell the two apart.
    expect_display(nav_comm_2_com_pair, nav_comm_2_gauge, 3, 7, 68, 18, 13, {870, 871, 0}, {27, 7, 9, 28, 11, 12});
    expect_display(nav_comm_2_nav_pair, nav_comm_2_gauge, 82, 7, 68, 18, 13, {27, 873, 0}, {8, 7, 9, 9, 11, 12});
    expect_icon(nav_comm_2_nav_knob, nav_comm_2_gauge, 11001, 92, 38, false, 29, 1);
    expect_icon(nav_comm_2_com_knob, nav_comm_2_gauge, 21053, 23, 38, false, 599, 1);
    expect_icon(nav_comm_2_com_lamp, nav_comm_2_gauge, 11002, 36, 32, true, 602, 2);
    expect_icon(nav_comm_2_nav_lamp, nav_comm_2_gauge, 11002, 107, 32, true, 603, 2);
}

// In these lists K goes with the paired areas that use cursors 1 and 2, and B with the single push
// areas that use cursor 5.
constexpr fw::u32 K = 0x20200000, B = 0x20000000;

TEST(NavCommRecords, NavComm1MouseListMatchesItsTableRecordByRecord) {
    // Each knob box is 26 by 26. The inner 18 by 18 square is split at x 13 into two halves; the
    // six areas around it form a ring, three to a side. The ring sends the same events as the left
    // pair of digit areas, but only while powered, whereas the digits work without power. The
    // inner halves have events of their own, different from those of the right pair of digits.
    expect_mouse_list(nav_comm_1_mouse_areas.data(), {
        begin(0, 0, 0, 0),
        begin(0, 0, 78, 59, 42768), tip(12640),
            begin(41, 7, 32, 16),
                key(0, 0, 8, 16, 2, K, 0x10064), key(8, 0, 8, 16, 1, K, 0x10065),
                key(21, 0, 5, 16, 2, K, 0x10066), key(26, 0, 5, 16, 1, K, 0x10067),
            end(),
            begin(37, 32, 15, 11, 42765), powered(0, 0, 15, 11, 5, B, 0x10344), end(),
            begin(51, 26, 26, 26),
                powered(4, 4, 9, 18, 2, K, 0x10382), powered(13, 4, 9, 18, 1, K, 0x10383),
                powered(0, 0, 4, 26, 2, K, 0x10064), powered(4, 0, 9, 4, 2, K, 0x10064),
                powered(4, 22, 9, 4, 2, K, 0x10064),
                powered(22, 0, 4, 26, 1, K, 0x10065), powered(13, 0, 9, 4, 1, K, 0x10065),
                powered(13, 22, 9, 4, 1, K, 0x10065),
            end(),
            powered(25, 40, 14, 13, 5, B, 0x102E8),
        end(),
        begin(77, 0, 78, 59, 42772), tip(12648),
            begin(41, 7, 32, 16),
                key(0, 0, 8, 16, 2, K, 0x10068), key(8, 0, 8, 16, 1, K, 0x10069),
                key(21, 0, 5, 16, 2, K, 0x1006A), key(26, 0, 5, 16, 1, K, 0x1006B),
            end(),
            begin(30, 31, 15, 11, 42765), powered(0, 0, 15, 11, 5, B, 0x10390), end(),
            begin(50, 26, 26, 26),
                powered(4, 4, 9, 18, 2, K, 0x1038D), powered(13, 4, 9, 18, 1, K, 0x1038E),
                powered(0, 0, 4, 26, 2, K, 0x10068), powered(4, 0, 9, 4, 2, K, 0x10068),
                powered(4, 22, 9, 4, 2, K, 0x10068),
                powered(22, 0, 4, 26, 1, K, 0x10069), powered(13, 0, 9, 4, 1, K, 0x10069),
                powered(13, 22, 9, 4, 1, K, 0x10069),
            end(),
            powered(15, 40, 14, 16, 5, B, 0x10132),
        end(),
        end(),
        list_end(),
    });
}

TEST(NavCommRecords, NavComm2MouseListMatchesItsTableRecordByRecord) {
    // The layout follows the first unit, but the right half starts at x 70 instead of 77 and its
    // knob box at 56 instead of 50. The COM fraction events interleave: the digits send 0x10386
    // and 0x10388, the knob 0x10387 and 0x10389, so they cannot be filled in by counting up.
    expect_mouse_list(nav_comm_2_mouse_areas.data(), {
        begin(0, 0, 0, 0),
        begin(0, 0, 78, 59, 42770), tip(12641),
            begin(41, 7, 32, 16),
                key(0, 0, 8, 16, 2, K, 0x10384), key(8, 0, 8, 16, 1, K, 0x10385),
                key(21, 0, 5, 16, 2, K, 0x10386), key(26, 0, 5, 16, 1, K, 0x10388),
            end(),
            begin(35, 33, 14, 9, 42765), powered(0, 0, 14, 9, 5, B, 0x1038C), end(),
            begin(51, 26, 26, 26),
                powered(4, 4, 9, 18, 2, K, 0x10387), powered(13, 4, 9, 18, 1, K, 0x10389),
                powered(0, 0, 4, 26, 2, K, 0x10384), powered(4, 0, 9, 4, 2, K, 0x10384),
                powered(4, 22, 9, 4, 2, K, 0x10384),
                powered(22, 0, 4, 26, 1, K, 0x10385), powered(13, 0, 9, 4, 1, K, 0x10385),
                powered(13, 22, 9, 4, 1, K, 0x10385),
            end(),
            powered(18, 36, 14, 16, 5, B, 0x102E9),
        end(),
        begin(70, 0, 78, 59, 42774), tip(12649),
            begin(41, 7, 32, 16),
                key(0, 0, 8, 16, 2, K, 0x1006C), key(8, 0, 8, 16, 1, K, 0x1006D),
                key(21, 0, 5, 16, 2, K, 0x1006E), key(26, 0, 5, 16, 1, K, 0x1006F),
            end(),
            begin(35, 33, 14, 9, 42765), powered(0, 0, 14, 9, 5, B, 0x10394), end(),
            begin(56, 26, 26, 26),
                powered(4, 4, 9, 18, 2, K, 0x10391), powered(13, 4, 9, 18, 1, K, 0x10392),
                powered(0, 0, 4, 26, 2, K, 0x1006C), powered(4, 0, 9, 4, 2, K, 0x1006C),
                powered(4, 22, 9, 4, 2, K, 0x1006C),
                powered(22, 0, 4, 26, 1, K, 0x1006D), powered(13, 0, 9, 4, 1, K, 0x1006D),
                powered(13, 22, 9, 4, 1, K, 0x1006D),
            end(),
            powered(17, 36, 14, 16, 5, B, 0x10133),
        end(),
        end(),
        list_end(),
    });
}

}  // namespace

// "Ravelle AP": its records byte for byte, the texts and values of its four lines, its lamps, and the
// buttons that send their events only while the stack is powered.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "mouse_rows.h"
#include "ravelle/ravelle.h"
#include "record_checks.h"

namespace {

using namespace fw;
using ravelle::autopilot_gauge;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();


// The units' elements are reached through the gauge's tree: the faceplate is the root, children 0
// to 3 are the text lines and children 4 to 9 the lamps. Reordering the children breaks line() and
// lamp().
ElementHeader* child(std::size_t i) { return autopilot_gauge.elements[0]->children[i]; }
// The cast works only for a child that really is a text line, with its header at the start of the
// element; nothing checks the index, so callers must stay within 0 to 3.
StringElement* line(std::size_t i) { return reinterpret_cast<StringElement*>(child(i)); }
// Lamps are counted from 0 here, so lamp 0 is child 4; valid arguments are 0 to 5.
IconElement* lamp(std::size_t i) { return reinterpret_cast<IconElement*>(child(4 + i)); }

// The values double as child indexes in line(), so their order must stay that of the first four
// children.
enum Line { kHeadingMode, kLateralMode, kAltitude, kVerticalSpeed };

// One refresh of a line with its sources at the given values: the text and the callback's value.
struct Shown {
    std::string text;
    f64 value;
};
// Works on the module's own record rather than on a copy. All three sources are set on each call,
// so nothing left by an earlier refresh can reach the text.
Shown refresh(Line which, std::array<f64, 3> sources) {
    StringElement* e = line(which);
    for (int i = 0; i < 3; ++i) e->sources[i].value = sources[i];
    std::array<char, 16> buffer;
    // The fill is not a zero byte, so a missing terminator and a write beyond the limit both stay
    // visible.
    buffer.fill('#');
    e->text = buffer.data();
    const f64 value = e->callback(e);
    // The buffer ends with this function, so the record must not keep pointing to it.
    e->text = nullptr;
    // Room for the characters and the terminator: a nine-character line may use 10 of the 16
    // bytes, which leaves six to watch.
    const std::size_t limit = std::size_t{e->max_chars} + 1;
    // Nothing may be written past the element's own limit.
    for (std::size_t i = limit; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#') << "byte " << i;
    // The search for the terminator stops at the limit, so a text without one comes back with fill
    // characters and fails the comparison instead of reading on.
    return {std::string(buffer.data(), strnlen(buffer.data(), limit)), value};
}

// ---- Records --------------------------------------------------------------------------------------

TEST(AutopilotRecords, HeaderAndFaceplateAreAStackUnitsWithFourLinesAndSixLamps) {
    const auto& face = *reinterpret_cast<const StaticImageElement*>(autopilot_gauge.elements[0]);
    ravelle_test::expect_header(autopilot_gauge, "Ravelle AP", &face, autopilot_gauge.mouse_areas);
    std::vector<const void*> children;
    for (std::size_t i = 0; i < 10; ++i) children.push_back(child(i));
    ravelle_test::expect_face(face, autopilot_gauge, 11031, children);
    // Places are counted from 0, so this is the sixth unit of the stack.
    EXPECT_EQ(Linkage.gauges[5], &autopilot_gauge);
}

TEST(AutopilotRecords, LinesHaveTheStacksLookWithTheirOwnFailure) {
    // Unused sources have number 0. Only the second line reads three variables, in the order in
    // which its text gives them precedence: 105, 112, 113.
    const struct {
        i32 x, y, width;
        u16 max_chars;
        u32 instrument_flags;
        std::array<u32, 3> sources;
    } rows[] = {
        {27, 5, 30, 3, 0x2, {106, 0, 0}},
        {27, 16, 30, 3, 0, {105, 112, 113}},
        {56, 5, 80, 9, 0, {109, 0, 0}},
        {56, 16, 80, 9, 0x1, {120, 0, 0}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const auto& r = rows[i];
        ravelle_test::expect_display(*line(i), autopilot_gauge, r.x, r.y, r.width, 11, r.max_chars, r.sources, {},
                                     {20, 3}, r.instrument_flags);
    }
}

TEST(AutopilotRecords, LampsAreOneImageIconsOverTheirButtons) {
    // Variables 106, 105, 112 and 113 are also the sources of the first two text lines, so one
    // mode change shows in a lamp and in a text.
    const struct {
        u32 bitmap;
        i32 x;
        u32 variable;
    } rows[] = {{11032, 9, 103}, {11033, 32, 106}, {11034, 54, 105},
                {11035, 74, 112}, {11036, 97, 113}, {11037, 119, 108}};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << "lamp " << i);
        ravelle_test::expect_icon(*lamp(i), autopilot_gauge, rows[i].bitmap, rows[i].x, 35, false, rows[i].variable, 1,
                                  0x7);
    }
}

TEST(AutopilotRecords, MouseListMatchesTheUnitsButtonsAndEachSendsItsEventOnlyWhilePowered) {
    using namespace ravelle_test;
    constexpr u32 kKnob = 0x20200000, kButton = 0x20000000;
    constexpr u32 kAltitudeUp = 0x10164, kAltitudeDown = 0x10165;
    // The first six boxes repeat the lamps' x positions at y 35, each with one area over the whole
    // box. The altitude events appear twice, once over the altitude line and once in the last box,
    // where up lies above down.
    expect_mouse_list(autopilot_gauge.mouse_areas, {
        begin(0, 0, 0, 0, 42764),
        begin(9, 35, 15, 12, 43790),   tip(12384), powered(0, 0, 15, 12, 5, kButton, 0x1002C), end(),
        begin(32, 35, 15, 12, 44423),  tip(12392), powered(0, 0, 15, 12, 5, kButton, 0x10106), end(),
        begin(54, 35, 15, 12, 44421),  tip(12391), powered(0, 0, 15, 12, 5, kButton, 0x100C1), end(),
        begin(74, 35, 15, 12, 44419),  tip(12389), powered(0, 0, 15, 12, 5, kButton, 0x100BC), end(),
        begin(97, 35, 15, 12, 44418),  tip(12388), powered(0, 0, 15, 12, 5, kButton, 0x100C0), end(),
        begin(119, 35, 15, 12, 44428), tip(12397), powered(0, 0, 15, 12, 5, kButton, 0x10107), end(),
        begin(56, 5, 75, 11, 44429),   tip(12398, 12399, 12398),
            powered(35, 0, 19, 11, 2, kKnob, kAltitudeDown), powered(54, 0, 19, 11, 1, kKnob, kAltitudeUp),
        end(),
        begin(56, 16, 75, 11, 44427),  tip(12395, 12396, 12395),
            powered(36, 0, 27, 11, 2, kKnob, 0x10167), powered(63, 0, 27, 11, 1, kKnob, 0x10166),
        end(),
        begin(140, 13, 13, 20, 44429), tip(12398, 12399, 12398),
            powered(0, 12, 13, 8, 2, kKnob, kAltitudeDown), powered(0, 0, 13, 8, 1, kKnob, kAltitudeUp),
        end(),
        end(),
        list_end(),
    });
}

TEST(AutopilotRecords, AltitudeLineAndUpDnPairShareTheirTwoHandlers) {
    // Pairs of mouse records (altitude line area, UP/DN area) that hold one handler between them.
    const struct {
        // Indexes into the list above: record 0 opens it, six buttons of four records fill 1 to
        // 24, and the altitude box opens at 25 with its tooltip at 26, so its areas are 27 and 28.
        // The vertical speed box takes 30 to 34, which puts the last pair at 37 and 38.
        std::size_t line, pair;
    } cases[] = {
        {27, 37},  // left part and DN: 0x10165
        {28, 38},  // right part and UP: 0x10164
    };
    const MouseRect* m = autopilot_gauge.mouse_areas;
    // Copied out first: the packed records hold the addresses at offsets a reference may not bind to.
    auto handler = [m](std::size_t i) { return MouseHandler{m[i].mouse_handler}; };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "records " << c.line << " and " << c.pair);
        // Two null handlers would compare equal below, so null has to be ruled out first.
        ASSERT_NE(handler(c.line), nullptr);
        EXPECT_EQ(handler(c.line), handler(c.pair));
    }
    // Without this, one handler shared by all four areas would pass the loop.
    EXPECT_NE(handler(27), handler(28));
}

// ---- Lines ----------------------------------------------------------------------------------------

TEST(AutopilotLines, HeadingModeShowsHdgOnlyWhileExactlyOne) {
    // The comparison is with exactly 1.0, so 0.999 is not rounded up and 2.0 does not count as on.
    const struct {
        f64 v;
        const char* text;
    } cases[] = {{1.0, "HDG"}, {0.0, ""}, {0.999, ""}, {2.0, ""}, {-1.0, ""}, {kNaN, ""}};
    for (const auto& c : cases) {
        const Shown s = refresh(kHeadingMode, {c.v, 0, 0});
        EXPECT_EQ(s.text, c.text) << c.v;
        // NaN is unequal even to itself, so a returned NaN needs its own check.
        EXPECT_TRUE(s.value == c.v || (std::isnan(s.value) && std::isnan(c.v))) << c.v;
    }
}

TEST(AutopilotLines, LateralModeShowsNavBeforeAprBeforeBc) {
    const struct {
        // Each mode counts only when exactly one: with 2, 0.5 and 1 the first two fail and BC
        // shows. A NaN fails the same comparison, so the choice passes on to the next mode.
        f64 nav, apr, bc;
        const char* text;
    } cases[] = {
        {0, 0, 0, ""},     {1, 0, 0, "NAV"},    {0, 1, 0, "APR"},   {0, 0, 1, "BC"},
        {0, 1, 1, "APR"},  {1, 1, 0, "NAV"},    {1, 1, 1, "NAV"},   {1, 0, 1, "NAV"},
        {2, 0.5, 1, "BC"}, {kNaN, 1, 0, "APR"}, {0, kNaN, kNaN, ""},
    };
    for (const auto& c : cases) {
        const Shown s = refresh(kLateralMode, {c.nav, c.apr, c.bc});
        EXPECT_EQ(s.text, c.text) << c.nav << " " << c.apr << " " << c.bc;
        EXPECT_TRUE(s.value == c.nav || (std::isnan(s.value) && std::isnan(c.nav)));  // always the NAV variable
    }
}

TEST(AutopilotLines, AltitudeRoundsHalfUpThenTruncatesTowardZero) {
    // The text fits adding 0.5 and dropping the fraction: 2499.5 becomes 2500.0, but -1.6 becomes
    // -1.1 and shows -0001. Negative values are thus not rounded to the nearest whole number,
    // unlike on the vertical speed line.
    const struct {
        f64 v;
        const char* text;
    } cases[] = {
        {2499.5, "ALT 02500"}, {2499.4, "ALT 02499"}, {0.0, "ALT 00000"},   {-0.7, "ALT 00000"},
        {-1.6, "ALT -0001"},   {-1.5, "ALT -0001"},   {-1.4, "ALT 00000"},   {-2.5, "ALT -0002"},  {99999.0, "ALT 99999"},
        {123456, "ALT 12345"},  // cut at nine characters
        {kNaN, "ALT -2147"},    // an undefined conversion shows as the lowest integer, cut
        {3e9, "ALT -2147"},
    };
    for (const auto& c : cases) {
        const Shown s = refresh(kAltitude, {c.v, 0, 0});
        EXPECT_EQ(s.text, c.text) << c.v;
        EXPECT_TRUE(s.value == c.v || (std::isnan(s.value) && std::isnan(c.v))) << c.v;  // unchanged
    }
}

TEST(AutopilotLines, VerticalSpeedRoundsHalfAwayFromZeroAndReturnsTheAdjustedValue) {
    // Half is added to values from zero up and subtracted from those below, then the fraction is
    // dropped: -649.5 becomes -650.0 and shows -0650, while -0.4 becomes -0.9 and shows 00000. The
    // callback returns the sum, so 0.0 comes back as 0.5. The text is cut at nine characters,
    // which costs -12345 its last digit.
    const struct {
        f64 v;
        const char* text;
        f64 returned;
    } cases[] = {
        {-500.0, "VS  -0500", -500.5}, {0.0, "VS  00000", 0.5},      {649.5, "VS  00650", 650.0},
        {649.4, "VS  00649", 649.9},   {-649.5, "VS  -0650", -650.0}, {-0.4, "VS  00000", -0.9},
        {-0.5, "VS  -0001", -1.0},     {1500.0, "VS  01500", 1500.5}, {-12345.0, "VS  -1234", -12345.5},
        {kNaN, "VS  -2147", kNaN},
    };
    for (const auto& c : cases) {
        const Shown s = refresh(kVerticalSpeed, {c.v, 0, 0});
        EXPECT_EQ(s.text, c.text) << c.v;
        EXPECT_TRUE(s.value == c.returned || (std::isnan(s.value) && std::isnan(c.returned))) << c.v;
    }
}

// ---- Lamps ----------------------------------------------------------------------------------------

TEST(AutopilotLamps, LitLegendShowsWhileTheModeVariableIsOne) {
    // The three rows fit an image number of the value minus one, so 2.0 asks for image 1 and does
    // not count as off.
    const struct {
        f64 v;
        f64 image;  // 0 the lit legend, -1 nothing
    } cases[] = {{1.0, 0.0}, {0.0, -1.0}, {2.0, 1.0}};
    for (std::size_t i = 0; i < 6; ++i) {
        IconElement* e = lamp(i);
        for (const auto& c : cases) {
            // This sets the module's own record, which keeps the last value; the next row
            // overwrites it before its callback runs.
            e->source.value = c.v;
            EXPECT_EQ(e->callback(e), c.image) << "lamp " << i << " value " << c.v;
        }
    }
}

}  // namespace

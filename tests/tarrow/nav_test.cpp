// The navigation instruments', the clock's and the DME's routines as the host calls them: through their
// elements, after writing the elements' source values, with the host's further variables in a fake host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tarrow/adf.h"
#include "tarrow/clock.h"
#include "tarrow/dme.h"
#include "tarrow/hsi.h"
#include "tarrow/instruments/navigation.h"
#include "tarrow/vor2.h"
#include "tests/support/fake_host.h"

namespace {

using namespace tarrow;
using fw::f64;
using fw::i32;
using test_support::FakeHost;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
// Used to feed the glideslope smoothing a step that it must refuse.
constexpr f64 kInf = std::numeric_limits<f64>::infinity();

// Treats two NaNs as equal, but it also accepts 0.0 for -0.0, so a sign of zero that matters has
// to be checked separately.
bool same(f64 a, f64 b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// ---- HSI ------------------------------------------------------------------------------------------

TEST(HsiCourseParts, StandRelativeToTheNoseOnACardTurnedByMinusTheHeading) {
    // Marker and pointer are their setting minus the heading, the bar is the heading minus the
    // course: with heading 90, 120 gives 30 and 270 gives 180 and -180. Nothing is wrapped, so 10
    // at heading 350 gives -340, not 20.
    const struct {
        f64 heading, selected_heading, course;
        f64 card, marker, pointer, bar;
    } cases[] = {
        {90, 120, 270, -90, 30, 180, -180},
        {0, 0, 0, -0.0, 0, 0, -0.0},
        {350, 10, 5, -350, -340, -345, 345},
        {-30, 45, 400, 30, 75, 430, -430},
        {kNaN, 10, 20, kNaN, kNaN, kNaN, kNaN},
    };
    FakeHost host;
    for (const auto& c : cases) {
        // The heading is supplied twice: the marker, pointer and bar read it from host variable
        // 84, while the card takes it from its own source.
        FakeHost::set(84, c.heading);
        hsi_card.source.value = c.heading;
        hsi_heading_marker.source.value = c.selected_heading;
        hsi_course_pointer.source.value = c.course;
        hsi_deviation_bar.source_angle.value = c.course;
        EXPECT_TRUE(same(hsi_card.callback(&hsi_card), c.card)) << c.heading;
        EXPECT_TRUE(same(hsi_heading_marker.callback(&hsi_heading_marker), c.marker)) << c.heading;
        EXPECT_TRUE(same(hsi_course_pointer.callback(&hsi_course_pointer), c.pointer)) << c.heading;
        EXPECT_TRUE(same(hsi_deviation_bar.callback_angle(&hsi_deviation_bar), c.bar)) << c.heading;
    }
    // The card's angle is an exact sign flip: heading 0 gives -0, whose sign bit is set.
    hsi_card.source.value = 0.0;
    // Computing 0 - heading would give +0 here, and same() cannot see the difference.
    EXPECT_TRUE(std::signbit(hsi_card.callback(&hsi_card)));
}

// The arrow's callback sets and clears the hidden bit in a global record, so the flags are put
// back after each test.
class HsiToFrom : public ::testing::Test {
protected:
    void SetUp() override { saved_ = hsi_to_from_arrow.header.draw_flags; }
    void TearDown() override { hsi_to_from_arrow.header.draw_flags = saved_; }
    FakeHost host_;
    fw::u32 saved_ = 0;
};

TEST_F(HsiToFrom, PointsAlongTheCourseForTo_TurnsRoundForFrom_AndHidesWithNeither) {
    // With course 100 and heading 30, a positive state gives 100 - 30 = 70 and a negative one adds
    // half a turn, 250. Neither sign holds for zero or NaN, so both hide the arrow, and the angle
    // expected then is 720.
    const struct {
        f64 to_from;
        bool hidden;
        f64 angle;  // course 100, heading 30
    } cases[] = {{0.5, false, 70}, {1, false, 70}, {-0.5, false, 250}, {-3, false, 250},
                 {0, true, 720},   {-0.0, true, 720}, {kNaN, true, 720}};
    // One word with all bits but 0x40000000 set and one with none, to catch any neighbouring bit
    // being cleared or set.
    const fw::u32 other_bits[] = {0x83, 0xBFFFFFFF, 0x0};
    for (fw::u32 others : other_bits) {
        for (const auto& c : cases) {
            hsi_to_from_arrow.header.draw_flags = others | (c.hidden ? 0 : fw::kHidden);  // start opposite
            FakeHost::set(853, c.to_from);
            FakeHost::set(84, 30);
            hsi_to_from_arrow.source.value = 100;
            EXPECT_EQ(hsi_to_from_arrow.callback(&hsi_to_from_arrow), c.angle) << c.to_from;
            EXPECT_EQ(hsi_to_from_arrow.header.draw_flags, others | (c.hidden ? fw::kHidden : 0))
                << c.to_from << " others " << std::hex << others;
        }
    }
}

TEST_F(HsiToFrom, ReadsTheStateThenTheHeadingIntoItsOwnSlots) {
    hsi_to_from_arrow.callback(&hsi_to_from_arrow);
    // Only the order and the slots matter, so no values are set; the ASSERT protects the indexing
    // below.
    ASSERT_EQ(FakeHost::reads.size(), 2u);
    EXPECT_EQ(FakeHost::reads[0].number, 853u);
    EXPECT_EQ(FakeHost::reads[0].slot, &hsi_to_from_state);
    EXPECT_EQ(FakeHost::reads[1].number, 84u);
    EXPECT_EQ(FakeHost::reads[1].slot, &hsi_to_from_heading);
}

TEST(HsiNavigationSignal, WithoutItTheBarStandsCentredAndTheFlagShows) {
    // Any received value that is not equal to zero counts as a signal, including 0.01 and NaN. The
    // deviation then passes through unchanged, NaN too, and the flag's image is -1; without a
    // signal the bar gets 0 and the flag image 0.
    const struct {
        f64 received, deviation;
        f64 offset, flag;
    } cases[] = {{0, 0.7, 0, 0}, {-0.0, -2, 0, 0}, {1, 0.7, 0.7, -1}, {1, -2, -2, -1},
                 {kNaN, 0.5, 0.5, -1}, {0.01, kNaN, kNaN, -1}};
    FakeHost host;
    for (const auto& c : cases) {
        // The bar reads the signal from host variable 851, whereas the flag gets it from its own
        // source, so both must be written.
        FakeHost::set(851, c.received);
        hsi_deviation_bar.source_x.value = c.deviation;
        hsi_nav_flag.source.value = c.received;
        EXPECT_TRUE(same(hsi_deviation_bar.callback_x(&hsi_deviation_bar), c.offset)) << c.received << " " << c.deviation;
        EXPECT_EQ(hsi_nav_flag.callback(&hsi_nav_flag), c.flag) << c.received;
    }
    EXPECT_EQ(FakeHost::reads.back().slot, &hsi_nav_received);
}

// One refresh of the gauge: the right pointer, then the left, each with its own source.
struct Refresh {
    f64 deviation, received;
    f64 right, left;  // what each pointer shows
};

// Both pointers step the one shared glideslope_smoothed, so the order of calls matters: the right
// one moves it first and the left one moves it again from there. What the left one leaves is where
// the next refresh starts.
void expect_refreshes(const char* story, f64 start, const std::vector<Refresh>& refreshes) {
    glideslope_smoothed = start;
    for (std::size_t i = 0; i < refreshes.size(); ++i) {
        const Refresh& r = refreshes[i];
        FakeHost::set(852, r.received);
        hsi_right_glideslope.source_y.value = r.deviation;
        hsi_left_glideslope.source_y.value = r.deviation;
        const f64 right = hsi_right_glideslope.callback_y(&hsi_right_glideslope);
        const f64 left = hsi_left_glideslope.callback_y(&hsi_left_glideslope);
        EXPECT_DOUBLE_EQ(right, r.right) << story << ", refresh " << i;
        EXPECT_DOUBLE_EQ(left, r.left) << story << ", refresh " << i;
        // The left pointer shows the stored value itself, not a copy scaled or limited on the way
        // out.
        EXPECT_EQ(glideslope_smoothed, left) << story << ", refresh " << i;
    }
}

TEST(HsiGlideslope, TakesTwoFivePercentStepsPerRefreshAndParksWithoutASignal) {
    FakeHost host;
    // Each step adds a twentieth of the remaining distance: 0 + 0.05 * 1 = 0.05, then 0.05 + 0.05
    // * 0.95 = 0.0975, and the next refresh goes on to 0.142625.
    expect_refreshes("target 1", 0, {{1, 1, 0.05, 0.0975}, {1, 1, 0.142625, 0.18549375}});
    // The target is 1.4, so the first step is 0.05 * 1.4 = 0.07. A NaN deviation does no harm here
    // because it is not used without a signal.
    expect_refreshes("no signal: 1.4 whatever the deviation", 0, {{-3, 0, 0.07, 0.1365}, {kNaN, 0, 0.19967500000000002, 0.259691250000000}});
    // The deviation equals the starting value, so nothing moves; had NaN meant no signal, the
    // first step towards 1.4 would have given 0.545.
    expect_refreshes("signal NaN counts as received", 0.5, {{0.5, kNaN, 0.5, 0.5}});
    expect_refreshes("back to the centre", 0.2, {{0, 1, 0.19, 0.1805}});
}

TEST(HsiGlideslope, KeepsItsValueThroughAStepThatIsNotFinite) {
    FakeHost host;
    // Every step builds on the last result, so a single NaN let into the shared value would stay
    // there for good. Once the deviation is 1, movement resumes from 0.3: 0.3 + 0.05 * 0.7 =
    // 0.335.
    expect_refreshes("NaN deviation", 0.3, {{kNaN, 1, 0.3, 0.3}, {0.3, 1, 0.3, 0.3}, {1, 1, 0.335, 0.36825}});
    expect_refreshes("infinite deviation", -0.2, {{kInf, 1, -0.2, -0.2}, {-kInf, 1, -0.2, -0.2}});
    // A finite target so far off that the difference overflows: the step is not taken either.
    expect_refreshes("overflowing step", -1.7e308, {{1.7e308, 1, -1.7e308, -1.7e308}});
    // The difference would be 3.4e308, beyond the largest f64 of about 1.8e308, hence infinite
    // although both ends are finite.
    EXPECT_TRUE(std::isfinite(glideslope_smoothed));
    // The smoothed value outlives the test, so the extreme number is cleared for whatever runs
    // next.
    glideslope_smoothed = 0;
}

// ---- VOR2 and the shared knob and ADF routines ----------------------------------------------------

TEST(Vor2Flag, ShowsToForOneFromForTwoAndOffForAnythingElse) {
    // 0x10001 has 1 in its low 16 bits, so a comparison on fewer than 32 bits would wrongly show
    // the image for state 1.
    const struct {
        i32 state;
        f64 image;
    } cases[] = {{1, 0}, {2, 1}, {0, 2}, {3, 2}, {-1, 2}, {0x10001, 2}};
    for (const auto& c : cases) {
        fw::set_int_value(vor2_flag.source, c.state);
        EXPECT_EQ(vor2_flag.callback(&vor2_flag), c.image) << c.state;
    }
}

TEST(CourseKnob, TurnsAgainstTheCourseReadFromItsOwnVariable) {
    FakeHost host;
    const struct {
        f64 course, angle;
    } cases[] = {{30, -30}, {0, -0.0}, {-45, 45}, {kNaN, kNaN}};
    for (const auto& c : cases) {
        FakeHost::set(54, c.course);
        // The two variables get different courses, so an instance that reads the other one's
        // number gives a wrong angle: for 30 the knobs must show -30 and -31.
        FakeHost::set(45, c.course + 1);
        vor2_knob.source.value = 999;  // the record's own source is not what it shows
        EXPECT_TRUE(same(vor2_knob.callback(&vor2_knob), c.angle)) << c.course;
        // Passing null works because the routine takes nothing from its element, only from its
        // variable.
        EXPECT_TRUE(same(instruments::course_knob_angle<45>(nullptr), -(c.course + 1))) << c.course;
    }
    // Reads pile up over the rows, so entries 0 and 1 are those of the first row, one for each
    // instance.
    EXPECT_EQ(FakeHost::reads[0].slot, &instruments::course_knob_variable<54>);
    EXPECT_EQ(FakeHost::reads[1].number, 45u);
    EXPECT_EQ(FakeHost::reads[1].slot, &instruments::course_knob_variable<45>);
}

TEST(AdfCard, FollowsItsSettingWhateverTheHeadingItIsGiven) {
    FakeHost host;
    // Setting 30 appears with headings 90 and 270 and must give 30 both times, which shows that
    // the element's own source is ignored.
    const struct {
        f64 setting, heading;
    } cases[] = {{0, 90}, {30, 90}, {30, 270}, {-15, 0}, {kNaN, 10}};
    for (const auto& c : cases) {
        FakeHost::set(22, c.setting);
        adf_card.source_angle.value = c.heading;
        EXPECT_TRUE(same(adf_card.callback_angle(&adf_card), c.setting)) << c.setting << " " << c.heading;
    }
    EXPECT_EQ(FakeHost::reads.back().slot, &instruments::adf_card_variable);
}

TEST(AdfPointer, IsTheBearingLessAQuarterTurn) {
    // The bearing minus 90 without wrapping, so -10 gives -100.
    const struct {
        f64 bearing, angle;
    } cases[] = {{0, -90}, {90, 0}, {270, 180}, {-10, -100}, {kNaN, kNaN}};
    for (const auto& c : cases) {
        adf_pointer.source.value = c.bearing;
        EXPECT_TRUE(same(adf_pointer.callback(&adf_pointer), c.angle)) << c.bearing;
    }
}

// ---- Clock and DME --------------------------------------------------------------------------------

// A string element writing into a buffer of its own, with a guard byte after its max_chars + 1.
class Text : public ::testing::Test {
protected:
    // Runs an element's callback as the host would, with a buffer supplied, and returns the text
    // it wrote. The callback's numeric result is left in last_ for the caller to check.
    std::string shown(fw::StringElement& e) {
        // Filling with a visible character makes every byte that the callback did not write
        // recognisable.
        std::memset(buffer_, '#', sizeof buffer_);
        e.text = buffer_;
        last_ = e.callback(&e);
        // The elements are global and the buffer dies with the fixture, so the pointer must not
        // stay behind.
        e.text = nullptr;
        EXPECT_EQ(buffer_[e.max_chars + 1], '#') << "nothing past the element's buffer";
        // The bound keeps the search inside the buffer if the terminator is missing; the stray
        // extra character then makes the comparison fail.
        return std::string(buffer_, strnlen(buffer_, e.max_chars + 1));
    }
    f64 last_ = 0;
    char buffer_[32] = {};
};

TEST_F(Text, ClockTruncatesEachFieldAndChecksNoRange) {
    // 59.9 seconds shows as 59. Hour 123 makes a text of nine characters, cut to eight; NaN is
    // expected as the number -2147483648, cut in the same way. The routine returns the hours as
    // given.
    const struct {
        f64 h, m, s;
        const char* text;
    } cases[] = {{9, 5, 7, "09:05:07"}, {23, 59, 59.9, "23:59:59"}, {24, 60, 60, "24:60:60"},
                 {0.99, 0, 0, "00:00:00"}, {123, 4, 5, "123:04:0"}, {kNaN, 0, 0, "-2147483"}};
    for (const auto& c : cases) {
        clock_display.sources[0].value = c.h;
        clock_display.sources[1].value = c.m;
        clock_display.sources[2].value = c.s;
        EXPECT_EQ(shown(clock_display), c.text) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_TRUE(same(last_, c.h));
    }
}

TEST_F(Text, DmeDistanceShowsDashesTenthsOrFourDigits) {
    // Exactly -1 gives dashes, while other negatives become 0. Tenths are shown at 99.9 but no
    // longer at 99.95, where four truncated digits take over. 5.25 is a tie in binary and rounds
    // to the even 5.2. From 10000 on, the text and the returned value are both held at 9999.
    const struct {
        f64 miles;
        const char* text;
        f64 value;
    } cases[] = {{-1, "----", -1},    {-1.5, "0.0", 0},      {-0.0, "0.0", -0.0},  {0, "0.0", 0},
                 {5.25, "5.2", 5.25}, {99.9, "99.9", 99.9},  {99.95, "0099", 99.95}, {100.4, "0100", 100.4},
                 {10000, "9999", 9999}, {12345, "9999", 9999}, {kNaN, "-214", kNaN}};
    for (const auto& c : cases) {
        dme_distance.sources[0].value = c.miles;
        EXPECT_EQ(shown(dme_distance), c.text) << c.miles;
        EXPECT_TRUE(same(last_, c.value)) << c.miles;
    }
}

TEST_F(Text, DmeSpeedShowsDashesOrThreeDigitsClamped) {
    // Only -1 itself means dashes: -1.0000001 is clamped to 0 like any other negative. 145.8 is
    // truncated in the text but returned whole, whereas 1200 is returned as the clamped 999.
    const struct {
        f64 knots;
        const char* text;
        f64 value;
    } cases[] = {{-1, "----", -1}, {-5, "000", 0}, {145.8, "145", 145.8}, {7, "007", 7}, {1200, "999", 999},
                 {-1.0000001, "000", 0}};
    for (const auto& c : cases) {
        dme_speed.sources[0].value = c.knots;
        EXPECT_EQ(shown(dme_speed), c.text) << c.knots;
        EXPECT_TRUE(same(last_, c.value)) << c.knots;
    }
}

TEST_F(Text, DmeTimeIsHeldAt99MinutesAndHasNoLowerBound) {
    // There is no dash case here, so -1 prints as a number, and -12 prints the same because its
    // text is cut to two characters; the returned values still tell them apart.
    const struct {
        f64 minutes;
        const char* text;
        f64 value;
    } cases[] = {{7, "07", 7}, {0.5, "00", 0.5}, {150, "99", 99}, {-1, "-1", -1}, {-12, "-1", -12}, {kNaN, "-2", kNaN}};
    for (const auto& c : cases) {
        dme_time.sources[0].value = c.minutes;
        EXPECT_EQ(shown(dme_time), c.text) << c.minutes;
        EXPECT_TRUE(same(last_, c.value)) << c.minutes;
    }
}

TEST_F(Text, DmeLegendsAreTheirFixedTexts) {
    EXPECT_EQ(shown(dme_distance_legend), "NM");
    EXPECT_EQ(last_, 0.0);
    EXPECT_EQ(shown(dme_speed_legend), "KT");
    EXPECT_EQ(shown(dme_time_legend), "MIN");
    // A fixed text is cut at the element's max_chars like a formatted one.
    fw::StringElement narrow = dme_time_legend;
    // Changed on a copy, so the gauge's own legend keeps its limit of 3.
    narrow.max_chars = 2;
    EXPECT_EQ(shown(narrow), "MI");
}

TEST(DmeSelector, PointsToTheFirstReceiverOnlyForExactlyOne) {
    // 0x101 has 1 in its lowest byte, so a comparison on that byte alone would pick the first
    // receiver by mistake.
    const struct {
        i32 receiver;
        f64 image;
    } cases[] = {{1, 0}, {0, 1}, {2, 1}, {-1, 1}, {0x101, 1}};
    for (const auto& c : cases) {
        fw::set_int_value(dme_selector.source, c.receiver);
        EXPECT_EQ(dme_selector.callback(&dme_selector), c.image) << c.receiver;
    }
}

}  // namespace

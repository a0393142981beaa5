// Quenby's flight instruments as the host calls them: through their records, after writing the
// elements' source values. The routines shared with Tarrow are shown to take Quenby's constants where
// Tarrow's differ: the same inputs give each panel's own results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "quenby/flight.h"
#include "quenby/nav.h"
#include "tarrow/instruments/flight.h"
#include "tests/support/fake_host.h"

namespace {

using namespace quenby;
using fw::f64;
using test_support::FakeHost;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// NaN never equals itself, so an expected NaN takes the isnan test, as EXPECT_EQ would fail on it.
// Other values must match exactly, with no tolerance. The input appears in the failure message
// alone.
void expect_same(f64 got, f64 expected, f64 in, const char* what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << what << "(" << in << ")";
    } else {
        EXPECT_EQ(got, expected) << what << "(" << in << ")";
    }
}

// Tarrow's constants, for the same routines built with Quenby's.
constexpr f64 kTarrowPitchBound = 30.0;
constexpr f64 kTarrowTurnBound = 1092.0;

TEST(QuenbyAttitude, PitchCardStopsAt28WhereTarrowsStopsAt30) {
    const struct {
        f64 pitch, quenby, tarrow;
    } cases[] = {{29, 28, 29}, {45, 28, 30}, {28, 28, 28}, {-28.5, -28, -28.5}, {-31, -28, -30}, {0, 0, 0}, {kNaN, kNaN, kNaN}};
    for (const auto& c : cases) {
        attitude_pitch_card.source_y.value = c.pitch;
        expect_same(attitude_pitch_card.callback_y(&attitude_pitch_card), c.quenby, c.pitch, "Quenby's card");
        // Both instances get the same element and slot value, so a different result can come from
        // the bound alone: 29 is cut to 28 by Quenby's and passes Tarrow's 30.
        expect_same(instruments::attitude_pitch_clamp<fw::f64_bits(kTarrowPitchBound)>(&attitude_pitch_card), c.tarrow, c.pitch,
                    "the card with Tarrow's bound");
    }
}

TEST(QuenbyTurnIndicator, AeroplaneStopsAt16384Over15WhereTarrowsStopsAt1092) {
    const f64 bound = 16384.0 / 15;
    const struct {
        f64 rate, quenby, tarrow;
    } cases[] = {{1092.1, 1092.1, 1092}, {1092.2666666666667, bound, 1092}, {5000, bound, 1092},
                 {-5000, -bound, -1092}, {-1092.1, -1092.1, -1092}, {500, 500, 500}, {kNaN, kNaN, kNaN}};
    for (const auto& c : cases) {
        turn_aeroplane.source.value = c.rate;
        expect_same(turn_aeroplane.source_callback(&turn_aeroplane.source), c.quenby, c.rate, "Quenby's aeroplane");
        expect_same(instruments::turn_rate_clamp<fw::f64_bits(kTarrowTurnBound)>(&turn_aeroplane.source), c.tarrow, c.rate,
                    "the aeroplane with Tarrow's bound");
        // The clamp returns its result and must not write it to the slot. Comparing inside
        // EXPECT_TRUE yields a bool, so no reference is bound to the packed field.
        EXPECT_TRUE(c.rate == turn_aeroplane.source.value || std::isnan(c.rate)) << "the slot is left as it was";
    }
}

TEST(QuenbyAirspeedAndAltimeter, RunTarrowsRoutinesUnchanged) {
    airspeed_pointer.source.value = 250;
    EXPECT_EQ(airspeed_pointer.callback(&airspeed_pointer), 200);  // the table's last point, 200
    airspeed_ring.source_angle.value = 10;
    airspeed_strip.source_x.value = 10;
    EXPECT_EQ(airspeed_ring.callback_angle(&airspeed_ring), 20);
    EXPECT_EQ(airspeed_strip.callback_x(&airspeed_strip), 56.5);
    // Each hand has its own slot. The expected angles are 12345 * 360 / turn - 90 without
    // wrapping: a turn of 1000 gives 4444.2 - 90 = 4354.2, and one of 100000 gives 44.442 - 90 =
    // -45.558.
    for (auto* hand : {&altimeter_ten_thousands, &altimeter_thousands, &altimeter_hundreds}) hand->source.value = 12345;
    EXPECT_NEAR(altimeter_hundreds.callback(&altimeter_hundreds), 4354.2, 1e-9);
    EXPECT_NEAR(altimeter_thousands.callback(&altimeter_thousands), 354.42, 1e-9);
    EXPECT_NEAR(altimeter_ten_thousands.callback(&altimeter_ten_thousands), -45.558, 1e-9);
    altimeter_setting_strip.source_y.value = 29.92;
    // 29.68 is 59.6 - 29.92, where 59.6 is the sum of the strip's end values, 31.5 and 28.1, so a
    // higher setting gives a lower offset.
    EXPECT_NEAR(altimeter_setting_strip.callback_y(&altimeter_setting_strip), 29.68, 1e-12);
    altimeter_knob.source.value = 30;
    EXPECT_EQ(altimeter_knob.callback(&altimeter_knob), 900);
}

class VerticalSpeed : public ::testing::Test {
protected:
    // The gauge record is a global. The range test ends with the word at 1, which would leave the
    // range widened for whatever runs next.
    void TearDown() override { vertical_speed_gauge.user_word = 0; }
    f64 needle(f64 host_value) {
        vsi_needle.source.value = host_value;
        return vsi_needle.callback(&vsi_needle);
    }
};

TEST_F(VerticalSpeed, OnlyAUserWordOfExactlyOneWidensTheRangeTo4000) {
    // The input is scaled before it is held: 3000 becomes 2306.84, which the narrow range cuts to
    // 2000 and the wide one passes, while 6000 becomes 4613.68 and is cut to 4000.
    const f64 x3000 = 3000 * 0.768946875;  // 2306.84...
    const struct {
        fw::u64 user_word;
        f64 in, out;
    } cases[] = {
        {0, 3000, 2000},     {1, 3000, x3000},     {2, 3000, 2000},      {3, 3000, 2000},
        {0, -3000, -2000},   {1, -3000, -x3000},   {1, 6000, 4000},      {1, -6000, -4000},
        {0x100000001, 3000, 2000},  // the whole word is compared, not its low half
        {0, 1000, 768.946875}, {0, kNaN, kNaN},  {1, kNaN, kNaN},
    };
    for (const auto& c : cases) {
        vertical_speed_gauge.user_word = c.user_word;
        expect_same(needle(c.in), c.out, c.in, "needle");
    }
}

TEST_F(VerticalSpeed, ServiceCodeTwoNarrowsTheRangeAgainAndNoOtherCodeDoes) {
    for (fw::u32 code : {0u, 1u, 3u, 14u, 15u}) {
        // Set again on each pass, so a code that cleared the word could not spoil the check of the
        // next.
        vertical_speed_gauge.user_word = 1;
        vertical_speed_gauge.gauge_callback(&vertical_speed_gauge, code);
        const fw::u64 word = vertical_speed_gauge.user_word;  // a copy: the packed field may be misaligned
        EXPECT_EQ(word, 1u) << code;
    }
    vertical_speed_gauge.gauge_callback(&vertical_speed_gauge, 2);
    const fw::u64 word = vertical_speed_gauge.user_word;
    EXPECT_EQ(word, 0u);
    EXPECT_EQ(needle(3000), 2000);
}

class HeadingIndicator : public ::testing::Test {
protected:
    void SetUp() override { heading_indicator_gauge.gauge_scratch = 0; }
    void TearDown() override { heading_indicator_gauge.gauge_scratch = 0; }
    f64 card(f64 heading) {
        heading_card.source_angle.value = heading;
        return heading_card.callback_angle(&heading_card);
    }
    // Gives selected - scratch heading - 90, so card() must run first. After card(350), marker(10)
    // is 10 - 350 - 90 = -430, not brought back into one turn.
    f64 marker(f64 selected) {
        heading_marker.source.value = selected;
        return heading_marker.callback(&heading_marker);
    }
};

TEST_F(HeadingIndicator, MarkerStandsAtTheSelectedHeadingOnTheCardAsItWasLastTurned) {
    EXPECT_EQ(marker(10), -80);  // before the card's first refresh the scratch word is 0
    const struct {
        f64 heading, selected, marker;
    } cases[] = {{350, 10, -430}, {90, 120, -60}, {0, 0, -90}, {270, 90, -270},
                 // The difference is taken first, then the quarter turn: -89.9 exactly, where subtracting
                 // the heading from (selected - 90) or adding 90 to it first gives -89.89999999999999.
                 {0.1, 0.2, -89.9}};
    for (const auto& c : cases) {
        EXPECT_EQ(card(c.heading), c.heading);
        EXPECT_EQ(marker(c.selected), c.marker) << c.heading << " " << c.selected;
    }
}

TEST_F(HeadingIndicator, CardKeepsAllEightBytesOfTheHeadingInTheScratchWord) {
    for (f64 heading : {123.456, -0.0, kNaN, std::numeric_limits<f64>::infinity()}) {
        const f64 shown = card(heading);
        // Bytes are compared because == cannot tell -0.0 from 0 and fails for NaN.
        EXPECT_EQ(std::memcmp(&heading_indicator_gauge.gauge_scratch, &heading, sizeof heading), 0) << heading;
        EXPECT_EQ(std::memcmp(&shown, &heading, sizeof heading), 0) << heading;
    }
    card(kNaN);
    EXPECT_TRUE(std::isnan(marker(10)));
}

TEST_F(HeadingIndicator, PushKnobStandsAtItsRestAngle) {
    EXPECT_EQ(heading_push_knob.callback(&heading_push_knob), 0);
    heading_push_knob.source.value = 65536;
    EXPECT_EQ(heading_push_knob.callback(&heading_push_knob), 360);
    // The element is a global, so the slot is put back to 0 by hand.
    heading_push_knob.source.value = 0;
}

TEST(QuenbyStandardRoutines, EveryHeaderForwardsTheRootOfAdfTheFirstListedGauge) {
    FakeHost host;
    for (const fw::GaugeHeader* g : {&heading_indicator_gauge, &vertical_speed_gauge}) {
        g->routines.routine1();
        g->routines.routine2(0x123456789ABCull);
        g->routines.routine5(77);
    }
    const auto first_root = reinterpret_cast<fw::u64>(&adf_bezel.header);  // "ADF" is listed first
    // Two gauges times three routines. ASSERT stops the test on a short list, since the lines
    // below index into it.
    ASSERT_EQ(FakeHost::calls.size(), 6u);
    for (const auto& c : FakeHost::calls) EXPECT_EQ(c.a, first_root) << c.service;
    // Calls 0 to 2 come from the heading indicator, in the order made. The argument is wider than
    // 32 bits, so a cut to u32 would show.
    EXPECT_EQ(FakeHost::calls[1].b, 0x123456789ABCull);
    EXPECT_EQ(FakeHost::calls[2].b, 77u);
}

}  // namespace

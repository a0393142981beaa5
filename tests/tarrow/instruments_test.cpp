// The instrument callbacks as the host calls them: through the records of Tarrow's gauges, after
// writing the elements' source values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tarrow/airspeed.h"
#include "tarrow/altimeter.h"
#include "tarrow/attitude.h"
#include "tarrow/push_switches.h"
#include "tarrow/tarrow.h"
#include "tarrow/turn_coordinator.h"
#include "tarrow/vertical_speed.h"
#include "tests/support/fake_host.h"

namespace {

using namespace tarrow;
using fw::f64;
using test_support::Call;
using test_support::FakeHost;

// NaN compares unequal even to itself, so rows that hold it must go through isnan; a plain
// EXPECT_EQ against it would fail even when the callback is right.
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// One row of a table: the number written into the element's source, and the number its callback
// must then return.
struct Case {
    f64 in;
    f64 out;
};

// Exact results, or NaN in for NaN out.
void expect_same(f64 got, f64 expected, f64 in, const char* what) {
    // Needs its own branch because EXPECT_EQ(NaN, NaN) fails. The streamed input tells which row
    // failed, since one assertion serves the whole table.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << what << "(" << in << ")";
    } else {
        EXPECT_EQ(got, expected) << what << "(" << in << ")";
    }
}

TEST(AirspeedPointer, IsClampedToZeroTo200KnotsAndNeverReachesThe205Point) {
    // 200.5 and 250 both come back as 200, which pins the upper stop, and -5 comes back as 0. NaN
    // must come out as NaN instead of turning into one of the limits.
    const Case cases[] = {{-5, 0}, {0, 0}, {100, 100}, {200, 200}, {200.5, 200}, {250, 200}, {kNaN, kNaN}};
    for (const auto& c : cases) {
        airspeed_pointer.source.value = c.in;
        expect_same(airspeed_pointer.callback(&airspeed_pointer), c.out, c.in, "pointer");
    }
}

TEST(AirspeedKnob, TurnsTheRingTwiceAsFarAndSlidesTheStripFromTheMiddle) {
    // The ring gets twice the knob and the strip gets the knob plus 46.5: knob 10 gives 20 and
    // 56.5, and knob -46.5 brings the strip to 0. The numbers are exact in binary, so EXPECT_EQ
    // needs no tolerance.
    const struct {
        f64 knob, ring, strip;
    } cases[] = {{10, 20, 56.5}, {-46.5, -93, 0}, {0, 0, 46.5}, {43.5, 87, 90}};
    for (const auto& c : cases) {
        airspeed_ring.source_angle.value = c.knob;
        airspeed_strip.source_x.value = c.knob;
        EXPECT_EQ(airspeed_ring.callback_angle(&airspeed_ring), c.ring) << c.knob;
        EXPECT_EQ(airspeed_strip.callback_x(&airspeed_strip), c.strip) << c.knob;
    }
}

TEST(AttitudePitchCard, StopsAtThirtyDegreesEachWay) {
    // 29 and -29.5 come back unchanged, so values inside the limits are neither rounded nor
    // scaled; 45 and -31 are held at 30 and -30.
    const Case cases[] = {{45, 30}, {30, 30}, {29, 29}, {0, 0}, {-29.5, -29.5}, {-31, -30}, {kNaN, kNaN}};
    for (const auto& c : cases) {
        attitude_pitch_card.source_y.value = c.in;
        expect_same(attitude_pitch_card.callback_y(&attitude_pitch_card), c.out, c.in, "pitch card");
    }
}

// The bars are one global record and callback_y rewrites its draw flags, so each test saves the
// flags first and puts them back afterwards. Without that, a hidden state would leak into the
// tests that follow.
class DirectorBars : public ::testing::Test {
protected:
    void SetUp() override { saved_flags_ = attitude_director_bars.header.draw_flags; }
    void TearDown() override { attitude_director_bars.header.draw_flags = saved_flags_; }
    // Googletest builds a new fixture object for each TEST_F, so the host is constructed anew each
    // time; the test that counts three reads relies on its list starting empty.
    FakeHost host_;
    fw::u32 saved_flags_ = 0;
};

TEST_F(DirectorBars, HideExactlyWhileTheFlightDirectorIsOffAndTouchNoOtherBit) {
    // Hiding follows a comparison with zero: -0.0 equals zero and hides, while NaN and -3 do not
    // and show. The second zero row checks that the bars hide again after having been shown.
    const struct {
        f64 director;
        bool hidden;
    } cases[] = {{0, true}, {-0.0, true}, {1, false}, {kNaN, false}, {0, true}, {-3, false}};
    // 0xBFFFFFFF has each bit set except 0x40000000, so it exposes a callback that clears a
    // neighbour; the all-zero word exposes one that sets a neighbour.
    const fw::u32 other_bits[] = {0x4083, 0xBFFFFFFF, 0x00000000};
    for (fw::u32 others : other_bits) {
        for (const auto& c : cases) {
            attitude_director_bars.header.draw_flags = others | (c.hidden ? 0 : fw::kHidden);  // start opposite
            FakeHost::set(792, c.director);
            attitude_director_bars.callback_y(&attitude_director_bars);
            // Compares the whole flag word, not just the hidden bit, so a change to an unrelated
            // bit fails too.
            EXPECT_EQ(attitude_director_bars.header.draw_flags, others | (c.hidden ? fw::kHidden : 0))
                << "director " << c.director << " others " << std::hex << others;
        }
    }
}

TEST_F(DirectorBars, SitOffByPitchAndBankMinusTheCommandsEvenWhileHidden) {
    // Each offset is the actual value minus the commanded one: pitch 5 - 2 = 3 and bank 10 - 4 =
    // 6; in the last row -8 - 4 = -12 and -20 - 15 = -35.
    const struct {
        f64 director, pitch, commanded_pitch, bank, commanded_bank, dy, dangle;
    } cases[] = {
        {1, 5, 2, 10, 4, 3, 6},
        {0, 5, 2, 10, 4, 3, 6},  // hidden, still placed
        {1, -8, 4, -20, 15, -12, -35},
    };
    for (const auto& c : cases) {
        // The actual pitch and bank come from host variables 78 and 80, while the commands arrive
        // through the element's own sources.
        FakeHost::set_only({{792, c.director}, {78, c.pitch}, {80, c.bank}});
        attitude_director_bars.source_y.value = c.commanded_pitch;
        attitude_director_bars.source_angle.value = c.commanded_bank;
        EXPECT_EQ(attitude_director_bars.callback_y(&attitude_director_bars), c.dy);
        EXPECT_EQ(attitude_director_bars.callback_angle(&attitude_director_bars), c.dangle);
    }
}

TEST_F(DirectorBars, ReadTheirVariablesIntoTheModulesOwnSlots) {
    attitude_director_bars.callback_y(&attitude_director_bars);
    attitude_director_bars.callback_angle(&attitude_director_bars);
    // An ASSERT, because indexing the list below would run past its end if fewer reads had been
    // made. callback_y makes the first two, director state and then pitch; callback_angle makes
    // the third.
    ASSERT_EQ(FakeHost::reads.size(), 3u);
    EXPECT_EQ(FakeHost::reads[0].number, 792u);
    EXPECT_EQ(FakeHost::reads[0].slot, &fd_on_variable);
    EXPECT_EQ(FakeHost::reads[1].number, 78u);
    EXPECT_EQ(FakeHost::reads[1].slot, &fd_pitch_variable);
    EXPECT_EQ(FakeHost::reads[2].number, 80u);
    EXPECT_EQ(FakeHost::reads[2].slot, &fd_bank_variable);
    EXPECT_TRUE(FakeHost::of("key").empty());
}

TEST(DirectorBarsAtLoad, ShowUntilTheirFirstRefresh) {
    // Looks at the flags as they were loaded, which holds in whatever order the tests run only
    // because the DirectorBars fixture restores them.
    EXPECT_EQ(attitude_director_bars.header.draw_flags & fw::kHidden, 0u);
}

TEST(TurnAeroplane, IsClampedTo1092EachWayWithoutTouchingTheVariable) {
    // 1092.1 lies just past the stop and 1092 exactly on it, so both sides of the limit are
    // covered.
    const Case cases[] = {{5000, 1092},   {1092.1, 1092}, {1092, 1092}, {-1092, -1092},
                          {-5000, -1092}, {546, 546},     {0, 0},       {kNaN, kNaN}};
    for (const auto& c : cases) {
        turn_aeroplane.source.value = c.in;
        expect_same(turn_aeroplane.source_callback(&turn_aeroplane.source), c.out, c.in, "turn");
        // The clamped number is only returned; the source keeps what was written, unlike the
        // ball's lift, which is stored back.
        expect_same(turn_aeroplane.source.value, c.in, c.in, "turn variable");
    }
}

TEST(TurnBall, RisesByTheMagnitudeWhileItsSidewaysSourceKeepsTheSign) {
    const struct {
        f64 deflection, lift;
    } cases[] = {{-64, 64}, {64, 64}, {0, 0}, {-0.5, 0.5}, {kNaN, kNaN}};
    // Both sources get the same deflection, yet only source_y goes through a callback. For -64 the
    // lift becomes 64, returned and also written back into source_y, while source_x stays -64.
    for (const auto& c : cases) {
        turn_ball.source_x.value = c.deflection;
        turn_ball.source_y.value = c.deflection;
        expect_same(turn_ball.source_y_callback(&turn_ball.source_y), c.lift, c.deflection, "lift");
        expect_same(turn_ball.source_y.value, c.lift, c.deflection, "stored lift");
        expect_same(turn_ball.source_x.value, c.deflection, c.deflection, "sideways");
    }
    // With the record's scales, -64 is 8.5 pixels left and one pixel up.
    EXPECT_EQ(-64 * turn_ball.scale_x, -8.5);
    // The scales follow as 8.5 / 64 = 0.1328125 and -1 / 64 = -0.015625, both exact in binary, so
    // the products can be compared exactly.
    EXPECT_EQ(64 * turn_ball.scale_y, -1.0);
}

TEST(TurnFlag, ShowsForAnyNonZeroIntegerInTheLowFourBytes) {
    const struct {
        fw::i32 value;
        f64 image;
    } cases[] = {{0, 0.0}, {1, 1.0}, {-1, 1.0}, {0x7FFFFFFF, 1.0}, {static_cast<fw::i32>(0x80000000), 1.0}};
    for (const auto& c : cases) {
        fw::set_int_value(turn_flag.source, c.value);
        EXPECT_EQ(turn_flag.source_callback(&turn_flag.source), c.image) << c.value;
    }
    // Only the low four bytes count.
    const unsigned char high_only[8] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // With the low bytes stored first, the integer in front is 0 although the other four bytes are
    // not. Reading all eight bytes, as a wider integer or as an f64, would find something other
    // than zero and show the flag.
    std::memcpy(&turn_flag.source.value, high_only, 8);
    EXPECT_EQ(turn_flag.source_callback(&turn_flag.source), 0.0);
}

TEST(AltimeterHands, TurnOncePerPeriodFromStraightUpWithoutWrapping) {
    // Angle = altitude * 360 / period - 90. At 12345 the ten-thousands hand gets 44.442 - 90 =
    // -45.558, the hundreds hand 4444.2 - 90 = 4354.2, with no reduction to a single turn.
    const struct {
        f64 altitude, ten_thousands, thousands, hundreds;
    } cases[] = {
        {0, -90, -90, -90},
        {12345, -45.558, 354.42, 4354.2},
        {-1000, -93.6, -126, -450},
    };
    for (const auto& c : cases) {
        // Each hand has a source of its own, so the altitude has to be written three times.
        for (auto* hand : {&altimeter_ten_thousands, &altimeter_thousands, &altimeter_hundreds})
            hand->source.value = c.altitude;
        EXPECT_DOUBLE_EQ(altimeter_ten_thousands.callback(&altimeter_ten_thousands), c.ten_thousands) << c.altitude;
        EXPECT_DOUBLE_EQ(altimeter_thousands.callback(&altimeter_thousands), c.thousands) << c.altitude;
        EXPECT_DOUBLE_EQ(altimeter_hundreds.callback(&altimeter_hundreds), c.hundreds) << c.altitude;
    }
    // The order of operations is fixed: multiply, divide, then subtract.
    altimeter_hundreds.source.value = 12345;
    // Compared exactly on purpose: dividing before multiplying could round differently in the last
    // bit, which EXPECT_DOUBLE_EQ would let through.
    EXPECT_EQ(altimeter_hundreds.callback(&altimeter_hundreds), (12345.0 * 360) / 1000 - 90);
}

TEST(AltimeterKnob, TurnsThirtyDegreesPerInch) {
    altimeter_knob.source.value = 29.92;
    EXPECT_EQ(altimeter_knob.callback(&altimeter_knob), 29.92 * 30);
}

TEST(KollsmanStrip, MirrorsTheSettingAndStopsAtBothEnds) {
    // The strip shows 31.5 - setting + 28.1, so 29.92 gives 1.58 + 28.1 = 29.68 and the two ends
    // swap places. 27.0 would give 32.6 and is held at 31.5; 32.0 would give 27.6 and is held at
    // 28.1.
    const Case cases[] = {{29.92, 29.68}, {27.0, 31.5}, {28.1, 31.5}, {31.5, 28.1}, {32.0, 28.1}, {kNaN, kNaN}};
    for (const auto& c : cases) {
        altimeter_setting_strip.source_y.value = c.in;
        const f64 got = altimeter_setting_strip.callback_y(&altimeter_setting_strip);
        if (std::isnan(c.out)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_DOUBLE_EQ(got, c.out) << c.in;
        }
    }
    altimeter_setting_strip.source_y.value = 29.92;
    EXPECT_EQ(altimeter_setting_strip.callback_y(&altimeter_setting_strip), (31.5 - 29.92) + 28.1);
}

TEST(VerticalSpeedNeedle, ConvertsToFeetPerMinuteAndStopsAt2000) {
    // 1000 * 0.00390625 * 60 * 3.28084 = 768.946875. 2601 would give about 2000.03, which makes it
    // the first whole input to reach the stop.
    const Case cases[] = {{1000, 768.946875}, {0, 0},       {3000, 2000},  {-3000, -2000},
                          {-1000, -768.946875}, {2601, 2000}, {kNaN, kNaN}};
    for (const auto& c : cases) {
        vsi_needle.source.value = c.in;
        const f64 got = vsi_needle.callback(&vsi_needle);
        if (std::isnan(c.out)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_DOUBLE_EQ(got, c.out) << c.in;
        }
    }
    vsi_needle.source.value = 1234;
    EXPECT_EQ(vsi_needle.callback(&vsi_needle), ((1234 * 0.00390625) * 60) * 3.28084);
}

TEST(InstrumentCallbacks, OnlyTheDirectorBarsCallTheHost) {
    // The sources keep whatever earlier tests left in them; only the absence of host calls matters
    // here.
    FakeHost host;
    airspeed_pointer.callback(&airspeed_pointer);
    airspeed_ring.callback_angle(&airspeed_ring);
    airspeed_strip.callback_x(&airspeed_strip);
    attitude_pitch_card.callback_y(&attitude_pitch_card);
    turn_aeroplane.source_callback(&turn_aeroplane.source);
    turn_ball.source_y_callback(&turn_ball.source_y);
    turn_flag.source_callback(&turn_flag.source);
    altimeter_hundreds.callback(&altimeter_hundreds);
    altimeter_knob.callback(&altimeter_knob);
    altimeter_setting_strip.callback_y(&altimeter_setting_strip);
    vsi_needle.callback(&vsi_needle);
    EXPECT_TRUE(FakeHost::calls.empty());
}

// The standard routines of every header act on the root element of the first listed gauge, "Speed Brake".
TEST(StandardRoutines, ForwardTheSpeedBrakesRootWhicheverHeaderIsUsed) {
    FakeHost host;
    fw::ElementHeader* first_root = Linkage.gauges[0]->elements[0];
    EXPECT_STREQ(Linkage.gauges[0]->name, "Speed Brake");
    // Stops the test if the first gauge's root is another element, since every expected call below
    // is built from this address.
    ASSERT_EQ(first_root, &speed_brake.at_rest.header);
    const auto root = reinterpret_cast<fw::u64>(first_root);
    for (std::size_t g = 0; g < kGaugeCount; ++g) {
        // The fake host keeps adding to one list, so it is emptied for each gauge before the seven
        // routines run.
        FakeHost::calls.clear();
        const fw::StandardRoutines& r = Linkage.gauges[g]->routines;
        EXPECT_EQ(r.routine1(), FakeHost::kElementListAnswer + 1);
        // An argument wider than 32 bits shows up any truncation on the way; 0xFFFFFFFE, passed to
        // routine5, shows up sign extension.
        r.routine2(0x123456789ABCDEF0u);
        r.routine3();
        r.routine4();
        r.routine5(0xFFFFFFFEu);
        r.routine6();
        r.routine7();
        // Comparing whole lists fixes the order, the count and the arguments together. The root
        // stays that of gauge 0 even when the routines of gauge g are used.
        EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"list1", root, 0},
                                                      {"list2", root, 0x123456789ABCDEF0u},
                                                      {"list3", root, 0},
                                                      {"list4", root, 0},
                                                      {"list5", root, 0xFFFFFFFEu},
                                                      {"list6", root, 0},
                                                      {"list7", root, 0}}))
            << Linkage.gauges[g]->name;
    }
}

}  // namespace

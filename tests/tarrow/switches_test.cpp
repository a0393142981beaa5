// The switches as the host calls them: the master switch's picture and interlock, the magneto key, the
// fuel selector, the gear lever and light, and the navigation lights' click.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tarrow/push_switches.h"
#include "tarrow/instruments/controls.h"
#include "tarrow/switches.h"
#include "tests/support/fake_host.h"
#include "tests/support/raw_bytes.h"

namespace {

using namespace tarrow;
using fw::f64;
using fw::i32;
using fw::u32;
using test_support::Call;
using test_support::FakeHost;

// Fed in to pin how each comparison is written: NaN is unequal to everything, itself included, so
// a test for "not 0" and a test for "equals 1" give different answers.
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
constexpr u32 kBattery = 66241, kAlternator = 66242;

// Builds the expected host calls for a run of key events, in sending order. The last field of each
// is 0.
std::vector<Call> keys(std::initializer_list<u32> events) {
    std::vector<Call> out;
    for (u32 e : events) out.push_back({"key", e, 0});
    return out;
}

// The host is a member, so each test gets a fresh one, while its recorded calls are static and are
// cleared by hand between cases.
class Switches : public ::testing::Test {
protected:
    FakeHost host_;
    fw::HandlerPoint point_{3, 4, nullptr};
};

// ---- "Master Alt Bat" -----------------------------------------------------------------------------

f64 master_image(f64 battery, f64 alternator) {
    // The two inputs arrive by different routes: the callback asks the host for the battery, but
    // takes the alternator from the value already stored in the icon's slot.
    FakeHost::set(364, battery);
    master_alt_bat.state.source.value = alternator;
    return master_alt_bat.state.callback(&master_alt_bat.state);
}

TEST_F(Switches, MasterImageNeverShowsAlternatorAloneAndTurnsSuchAnAlternatorOff) {
    // With battery 0 and alternator 1 the result is image 3 plus one alternator event. Any value
    // other than 0 or 1 also gives image 3 but sends nothing, so odd readings do not trigger the
    // correction.
    const struct {
        f64 battery, alternator, image;
        std::vector<Call> sent;
    } cases[] = {
        {0, 0, 0, {}},
        {0, 1, 3, keys({kAlternator})},  // image 1 (ALT alone) is never chosen
        {1, 0, 2, {}},
        {1, 1, 3, {}},
        {-0.0, -0.0, 0, {}},
        {0, 2, 3, {}},      // an unexpected alternator value: both up, nothing sent
        {2, 0, 3, {}},
        {kNaN, 0, 3, {}},   // a NaN battery is neither 0 nor 1
        {0, kNaN, 3, {}},
        {1, kNaN, 3, {}},
    };
    for (const auto& c : cases) {
        FakeHost::calls.clear();
        EXPECT_EQ(master_image(c.battery, c.alternator), c.image) << c.battery << " " << c.alternator;
        // The battery is read exactly once per call, before any event goes out.
        std::vector<Call> expected = {{"read", 364, 0}};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(FakeHost::calls, expected) << c.battery << " " << c.alternator;
        EXPECT_EQ(FakeHost::reads.back().slot, &master_battery_variable) << "its own record, not the icon's";
    }
}

TEST_F(Switches, MasterSendsTheAlternatorEventEveryFrameUntilTheHostClearsIt) {
    // The callback keeps no memory of having sent the event: three frames with the same inputs
    // give three events, and it stops only when the alternator reads 0.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(master_image(0, 1), 3.0);
    EXPECT_EQ(FakeHost::of("key"), keys({kAlternator, kAlternator, kAlternator}));
    FakeHost::calls.clear();
    EXPECT_EQ(master_image(0, 0), 0.0);
    EXPECT_TRUE(FakeHost::of("key").empty());
}

TEST_F(Switches, MasterHalvesInterlockBatteryAndAlternatorInThisOrder) {
    // Indices 0 and 1 are the two opening levels, so the halves start at 2.
    const fw::MouseHandler alt_half = master_alt_bat.mouse_areas[2].mouse_handler;
    const fw::MouseHandler bat_half = master_alt_bat.mouse_areas[3].mouse_handler;
    // A half sends a second event only when its own would leave the alternator on without the
    // battery. BAT with both on sends the alternator first, then the battery; ALT with both off
    // sends the battery first.
    const struct {
        const char* half;
        fw::MouseHandler handler;
        f64 battery, alternator;
        std::vector<Call> sent;
    } cases[] = {
        {"BAT", bat_half, 1, 1, keys({kAlternator, kBattery})},  // battery off takes the alternator first
        {"BAT", bat_half, 1, 0, keys({kBattery})},
        {"BAT", bat_half, 0, 1, keys({kBattery})},
        {"BAT", bat_half, 0, 0, keys({kBattery})},
        {"BAT", bat_half, kNaN, kNaN, keys({kAlternator, kBattery})},  // NaN counts as not 0
        {"ALT", alt_half, 0, 0, keys({kBattery, kAlternator})},  // alternator on from all-off: battery first
        {"ALT", alt_half, 1, 0, keys({kAlternator})},
        {"ALT", alt_half, 0, 1, keys({kAlternator})},
        {"ALT", alt_half, 1, 1, keys({kAlternator})},
        {"ALT", alt_half, kNaN, 0, keys({kAlternator})},
    };
    for (const auto& c : cases) {
        FakeHost::calls.clear();
        FakeHost::set_only({{364, c.battery}, {363, c.alternator}});
        EXPECT_EQ(c.handler(&point_, 0x20000000), 0);
        // Both variables are read before the first event, so the choice rests on the state at the
        // time of the click and not on the effect of the first event.
        std::vector<Call> expected = {{"read", 364, 0}, {"read", 363, 0}};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(FakeHost::calls, expected) << c.half << " " << c.battery << " " << c.alternator;
    }
    EXPECT_EQ(FakeHost::reads.back().slot, &master_alternator_variable);
}

// ---- "Magneto" ------------------------------------------------------------------------------------

TEST_F(Switches, MagnetoKeyReadsTheIntegerVariableAndTurnsOnPressesOnly) {
    // Goes beyond the five key positions to show that the conversion itself has no limits: -1 and
    // the largest i32 come through exactly, as f64 can hold every i32.
    const i32 positions[] = {0, 1, 2, 3, 4, -1, 2147483647};
    for (i32 n : positions) {
        fw::set_int_value(magneto.state.source, n);
        // Fills the bytes behind the integer with a pattern, so a callback that read the full
        // eight bytes as one value would fail here.
        raw::put(&magneto.state.source, 0x14, u32{0xA5A5A5A5});  // the high half is not the host's
        EXPECT_EQ(magneto.state.source_callback(&magneto.state.source), static_cast<f64>(n)) << n;
    }
    const fw::MouseHandler left = magneto.mouse_areas[1].mouse_handler, right = magneto.mouse_areas[2].mouse_handler;
    FakeHost::calls.clear();
    EXPECT_EQ(left(&point_, fw::kMouseRelease), 0);
    // The release bit decides even when other flag bits are set with it.
    EXPECT_EQ(right(&point_, fw::kMouseRelease | 0x20000000), 0);
    EXPECT_TRUE(FakeHost::calls.empty()) << "a release turns nothing";
    EXPECT_EQ(left(&point_, 0x20000000), 0);
    // A press needs no particular flag: 0x00200000 works as well as 0x20000000, as long as the
    // release bit is absent.
    EXPECT_EQ(right(&point_, 0x00200000), 0);
    EXPECT_EQ(FakeHost::calls, keys({65634, 65635}));
    // Its gauge callback does nothing at any code.
    FakeHost::calls.clear();
    for (u32 code : {2u, 14u, 15u, 0u}) magneto.gauge.gauge_callback(&magneto.gauge, code);
    EXPECT_EQ(fw::u64{magneto.gauge.user_word}, 0u);
    EXPECT_TRUE(FakeHost::calls.empty());
}

// ---- "Fuel Selector" ------------------------------------------------------------------------------

TEST_F(Switches, FuelSelectorShowsOffLeftOrRightAndClicksToggleTheSideClicked) {
    // Each side turns the selector off with 65955 only if it is already on that side; otherwise it
    // selects its side. At position 2 a left click sends 65955 and a right click 65958.
    const struct {
        i32 position;
        f64 image;
        u32 left_sends, right_sends;
    } cases[] = {
        {0, 0, 65957, 65958},  // off: either side selects it
        {1, 1, 65957, 65958},  // a position without an image of its own shows L
        {2, 1, 65955, 65958},  // left: a left click turns it off
        {3, 2, 65957, 65955},  // right: a right click turns it off
        {4, 1, 65957, 65958},
        {-1, 1, 65957, 65958},
    };
    for (const auto& c : cases) {
        // The position is set in two places: here in the icon's slot for the picture, and below in
        // the host, where the click handlers look it up.
        fw::set_int_value(fuel_selector.state.source, c.position);
        EXPECT_EQ(fuel_selector.state.callback(&fuel_selector.state), c.image) << c.position;
        FakeHost::calls.clear();
        FakeHost::reads.clear();
        FakeHost::set_int(307, c.position);
        // These handlers return 1, unlike the master, magneto and navigation lights handlers,
        // which return 0.
        EXPECT_EQ(fuel_selector.mouse_areas[1].mouse_handler(&point_, 0x20000000), 1);
        EXPECT_EQ(fuel_selector.mouse_areas[2].mouse_handler(&point_, 0x20000000), 1);
        EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"read", 307, 0}, {"key", c.left_sends, 0},
                                                      {"read", 307, 0}, {"key", c.right_sends, 0}}))
            << c.position;
        // Stops the test before the indexing below if a click did not read exactly once.
        ASSERT_EQ(FakeHost::reads.size(), 2u);
        EXPECT_EQ(FakeHost::reads[0].slot, &fuel_left_variable);
        EXPECT_EQ(FakeHost::reads[1].slot, &fuel_right_variable);
    }
}

// ---- "Gear Lever" and "Gear Light" ----------------------------------------------------------------

TEST(GearLever, IsDownForAnyNonZeroValue) {
    // NaN counts as down because it is not equal to 0, while -0.0 is equal to 0 and counts as up.
    const struct {
        f64 v, image;
    } cases[] = {{0, 0}, {-0.0, 0}, {1, 1}, {16383, 1}, {-1, 1}, {kNaN, 1}};
    for (const auto& c : cases) {
        gear_lever.state.source.value = c.v;
        EXPECT_EQ(gear_lever.state.callback(&gear_lever.state), c.image) << c.v;
    }
}

TEST(GearLight, IsGreenOnlyAtExactly16383AndRedInTransit) {
    // The comparison with 16383 has no tolerance: 16382.999 and 16383.5 both give image 1.
    // Negative values and NaN land there too, since only zero gives image 0.
    const struct {
        f64 v, image;
    } cases[] = {{0, 0},     {-0.0, 0},    {1, 1},      {16382, 1}, {16382.999, 1},
                 {16383, 2}, {16383.5, 1}, {16384, 1},  {-5, 1},    {kNaN, 1}};
    for (const auto& c : cases) {
        gear_light.state.source.value = c.v;
        // The routine takes the slot and not the element, unlike the gear lever's callback.
        EXPECT_EQ(gear_light.state.source_callback(&gear_light.state.source), c.image) << c.v;
    }
}

// ---- "Navigation Lights" --------------------------------------------------------------------------

TEST_F(Switches, NavigationLightsSendTheExtraEventOnlyWhenBothVariablesAreEqual) {
    // Event 66379 goes out on every click, and 65750 goes before it when the values match. With 0
    // and -0.0 they do match, so both are sent.
    const struct {
        f64 lights, other;
        std::vector<Call> sent;
    } cases[] = {
        {1, 1, keys({65750, 66379})}, {1, 0, keys({66379})}, {0, 0, keys({65750, 66379})},
        {0, -0.0, keys({65750, 66379})}, {kNaN, kNaN, keys({66379})},  // a NaN is never equal
    };
    for (const auto& c : cases) {
        FakeHost::calls.clear();
        FakeHost::set_only({{619, c.lights}, {10, c.other}});
        EXPECT_EQ(navigation_lights.mouse_areas[2].mouse_handler(&point_, 0x20000000), 0);
        // Both reads are expected even when the extra event is not sent, 619 before 10.
        std::vector<Call> expected = {{"read", 619, 0}, {"read", 10, 0}};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(FakeHost::calls, expected) << c.lights << " " << c.other;
    }
}

}  // namespace

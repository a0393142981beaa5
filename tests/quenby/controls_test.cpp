// Quenby's switches and controls: the pictures they choose for the host's values and what their areas
// send or call.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "quenby/switches.h"
#include "tarrow/instruments/controls.h"
#include "tests/support/fake_host.h"

namespace {

using namespace quenby;
using fw::f64;
using test_support::Call;
using test_support::FakeHost;
using test_support::SentKey;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

TEST(QuenbyFuelSelector, HandleIsAtLeftForTwoRightForThreeAndBothOtherwise) {
    // Positions 2 and 3 have pictures of their own, and the other values tried, among them -1 and
    // 4 outside the usual positions, fall back to picture 1.
    const struct {
        fw::i32 position;
        f64 image;
    } cases[] = {{2, 0}, {3, 2}, {1, 1}, {0, 1}, {4, 1}, {-1, 1}};
    for (const auto& c : cases) {
        // The position is stored as an integer in the slot, not as a double, so it has to be set
        // through this helper.
        fw::set_int_value(fuel_selector_handle.source, c.position);
        EXPECT_EQ(fuel_selector_handle.callback(&fuel_selector_handle), c.image) << c.position;
    }
}

TEST(QuenbyTrimWheels, AdvanceOnePhasePerStepOfTrim) {
    // The ordinary rows fit five phases, -1 to 3. Count whole steps of 0.001 for pitch or 0.01 for
    // rudder, dropping the fraction, take the count modulo 5 and subtract 1. A pitch trim of
    // -0.0025 is -2 steps, which is 3 modulo 5, so picture 2. Unheld, -10.002 would also come to
    // picture 2 for pitch; held at the end it gives -1.
    const struct {
        f64 trim;
        f64 pitch, rudder;
    } cases[] = {
        {0, -1, -1},         {0.0025, 1, -1},    {-0.0025, 2, -1},  {0.001, 0, -1},    {0.004, 3, -1},
        {0.005, -1, -1},     {0.05, -1, -1},     {0.01, -1, 0},     {0.03, -1, 2},     {-0.01, -1, 3},
        {-0.3399, 0, 1},     {kNaN, 2, 2},  // a NaN trim counts as the most negative step, without overflow
        // Far beyond the trim's travel the count is held at its end, where no icon shows the root's ribs:
        // never an index below -1, a wheel that would vanish.
        {-10.0, -1, -1},     {-10.0005, -1, -1}, {-10.002, -1, -1},  {-10.004, -1, -1},  {-100.02, -1, -1},
        {-100.04, -1, -1},
    };
    for (const auto& c : cases) {
        // Both wheels get the same trim, which shows that the rudder wheel needs ten times as much
        // for one step: 0.001 moves the pitch picture and leaves the rudder's at -1.
        pitch_trim_wheel.source.value = c.trim;
        rudder_trim_wheel.source.value = c.trim;
        EXPECT_EQ(pitch_trim_wheel.callback(&pitch_trim_wheel), c.pitch) << "pitch " << c.trim;
        EXPECT_EQ(rudder_trim_wheel.callback(&rudder_trim_wheel), c.rudder) << "rudder " << c.trim;
    }
}

TEST(QuenbySwitchPictures, AvionicsAndNavGpsIconsFollowTheirVariables) {
    // -1 stands for no icon, and a negative zero counts as off. The value 2 separates the two
    // switches: avionics has a second picture for it, NAV/GPS shows the same one as for 1.
    const struct {
        f64 value, avionics, nav_gps;
    } cases[] = {{0, -1, -1}, {-0.0, -1, -1}, {1, 0, 0}, {2, 1, 0}};
    for (const auto& c : cases) {
        avionics_switch_on.source.value = c.value;
        nav_gps_switch_icon.source.value = c.value;
        EXPECT_EQ(avionics_switch_on.callback(&avionics_switch_on), c.avionics) << c.value;
        EXPECT_EQ(nav_gps_switch_icon.callback(&nav_gps_switch_icon), c.nav_gps) << c.value;
    }
}

TEST(QuenbyButtons, NavGpsSendsItsEventAndTheWindowButtonsToggleTheirWindows) {
    FakeHost host;
    // A value unlike the handler's usual 0, so that getting 7 back proves that the button returns
    // the host's answer.
    FakeHost::toggle_answer = 7;
    fw::HandlerPoint point{3, 4, &nav_gps_switch_gauge};
    for (fw::u32 flags : {0x60000000u, 0x00020000u}) {
        EXPECT_EQ(nav_gps_switch_mouse_areas[2].mouse_handler(&point, flags), 0);
    }
    // The list has grown over both calls: the event is sent once for each flag word, and always
    // with the value 0.
    EXPECT_EQ(FakeHost::keys, (std::vector<SentKey>{{0x10347, 0}, {0x10347, 0}}));
    const struct {
        fw::MouseRect* areas;
        fw::u64 window;
    } buttons[] = {{avionics_display_toggle_mouse_areas, 50}, {gps_display_toggle_mouse_areas, 225},
                   {compass_display_toggle_mouse_areas, 75}};
    for (const auto& b : buttons) {
        // Cleared for each button, so that the one call found below is its own and names its own
        // window.
        FakeHost::calls.clear();
        EXPECT_EQ(b.areas[1].mouse_handler(&point, 0x20000000), 7);
        EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"toggle", b.window, 0}}));
    }
}

// The master switch runs Tarrow's interlock with Quenby's own slots for the battery and alternator.
TEST(QuenbyMasterSwitch, PictureAndHalvesKeepTheInterlock) {
    FakeHost host;
    // The frames with usual values follow battery 2 plus alternator 1. With the alternator on and
    // the battery off, the picture is still 3 and event 0x102C2 is sent. A NaN battery gives
    // picture 3 with the alternator off and sends nothing.
    const struct {
        f64 battery, alternator, image;
        std::vector<SentKey> keys;
    } frames[] = {{0, 0, 0, {}}, {1, 0, 2, {}}, {1, 1, 3, {}}, {0, 1, 3, {{0x102C2, 0}}}, {kNaN, 0, 3, {}}};
    for (const auto& f : frames) {
        FakeHost::keys.clear();
        // The battery comes from the host as variable 364, while the alternator is the icon's own
        // source and is set in its slot on the next line.
        FakeHost::set(364, f.battery);
        master_alt_bat_icon.source.value = f.alternator;
        EXPECT_EQ(master_alt_bat_icon.callback(&master_alt_bat_icon), f.image) << f.battery << " " << f.alternator;
        EXPECT_EQ(FakeHost::keys, f.keys) << f.battery << " " << f.alternator;
    }
    fw::HandlerPoint point{5, 5, &master_alt_bat_gauge};
    // The order of the events matters. Turning the battery off sends 0x102C2 for the alternator
    // first and then 0x102C1 for the battery; turning the alternator on sends the battery's first.
    // At no point between the two events is the alternator on without the battery. Where the other
    // half is already right, one event is enough.
    const struct {
        int area;
        f64 battery, alternator;
        std::vector<SentKey> keys;
    } clicks[] = {{3, 1, 1, {{0x102C2, 0}, {0x102C1, 0}}},  // BAT off with the alternator running
                  {3, 1, 0, {{0x102C1, 0}}},
                  {2, 0, 0, {{0x102C1, 0}, {0x102C2, 0}}},  // ALT on from all off
                  {2, 1, 0, {{0x102C2, 0}}}};
    for (const auto& c : clicks) {
        FakeHost::keys.clear();
        FakeHost::reads.clear();
        FakeHost::set(364, c.battery);
        FakeHost::set(363, c.alternator);
        EXPECT_EQ(master_alt_bat_mouse_areas[c.area].mouse_handler(&point, 0x20000000), 0);
        EXPECT_EQ(FakeHost::keys, c.keys) << c.area << " " << c.battery << " " << c.alternator;
        // A click reads both variables from the host, battery first, and does not rely on what the
        // last frame drew.
        EXPECT_EQ(FakeHost::read_numbers(), (std::vector<fw::u32>{364, 363}));
        // The interlock code is shared, so this checks that it reads through Quenby's slots and
        // not through those of another panel.
        for (const auto& r : FakeHost::reads) {
            EXPECT_TRUE(r.slot == &master_battery_variable || r.slot == &master_alternator_variable);
        }
    }
}

TEST(QuenbyStarter, KeyFollowsTheIntegerPositionAndReleasesSendNothing) {
    for (fw::i32 position : {0, 1, 2, 3, 4}) {
        fw::set_int_value(starter_key.source, position);
        EXPECT_EQ(starter_key.source_callback(&starter_key.source), position);
    }
    FakeHost host;
    fw::HandlerPoint point{5, 5, &starter_gauge};
    // Two of the four flag words send, giving the two pairs of events expected below. The words
    // with 0x00020000, the release flag, send nothing, even when 0x20000000 is set along with it.
    for (fw::u32 flags : {0x20000000u, 0x00200000u, 0x00020000u, 0x20020000u}) {
        starter_mouse_areas[1].mouse_handler(&point, flags);
        starter_mouse_areas[2].mouse_handler(&point, flags);
    }
    EXPECT_EQ(FakeHost::keys, (std::vector<SentKey>{{0x10062, 0}, {0x10063, 0}, {0x10062, 0}, {0x10063, 0}}));
    for (fw::u32 code : {0u, 2u, 14u, 15u}) starter_gauge.gauge_callback(&starter_gauge, code);
    const fw::u64 word = starter_gauge.user_word;  // a copy: the packed field may be misaligned
    EXPECT_EQ(word, 0u);
}

// Quenby's levers are Tarrow's with a travel of 52 pixels in place of 51.
TEST(QuenbyLevers, ClickHeightSetsTheLeverAlongQuenbysTravel) {
    FakeHost host;
    // The parameter is 16384 times the travel left below the click, divided by the whole travel,
    // with the fraction dropped. At y = 26 Quenby's is 26 / 52 * 16384 = 8192 and Tarrow's 25 / 51
    // * 16384 = 8031. Clicks above or below the lever are held at 16384 and 0. Scale 2 halves y
    // first, so 52 gives the same as 26.
    const struct {
        float scale;
        fw::i32 y;
        fw::u32 parameter, tarrow;  // the parameter on Quenby's travel, and on Tarrow's for the same click
    } cases[] = {{1, 0, 16384, 16384}, {1, 26, 8192, 8031}, {1, 13, 12288, 12207}, {1, 52, 0, 0}, {1, 80, 0, 0},
                 {1, -5, 16384, 16384}, {2, 52, 8192, 8031},
                 {1, 51, 315, 0}};  // 51 pixels down Tarrow's lever is its bottom; Quenby's has one more to go
    for (const auto& c : cases) {
        // The handlers reach the scale through the gauge named in the point, so it has to be set
        // before the clicks.
        thrust_controls_gauge.display_scale = c.scale;
        fw::HandlerPoint point{3, c.y, &thrust_controls_gauge};
        FakeHost::keys.clear();
        // Each lever gets a different flag word, and all three send their event: these handlers do
        // not choose by flags.
        quenby_throttle_lever_click(&point, 0x20000000);
        quenby_propeller_lever_click(&point, 0x00800000);
        quenby_mixture_lever_click(&point, 0);
        EXPECT_EQ(FakeHost::keys, (std::vector<SentKey>{{0x100A1, c.parameter}, {0x100E7, c.parameter}, {0x100ED, c.parameter}}))
            << "scale " << c.scale << " y " << c.y;
        FakeHost::keys.clear();
        // The same click on a travel of 51, to show that the travel alone makes the difference.
        instruments::lever_click<51, 0x100A1>(&point, 0);
        EXPECT_EQ(FakeHost::keys, (std::vector<SentKey>{{0x100A1, c.tarrow}})) << "scale " << c.scale << " y " << c.y;
    }
    // The gauge is a global object, so the scale is put to 0 again and does not carry over into
    // another test in the same process.
    thrust_controls_gauge.display_scale = 0;
}

}  // namespace

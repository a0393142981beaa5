// The annunciator panel, the master caution and the marker lights: their records byte for byte, the
// lamps' conditions at their edges, the caution's early stop and what it read, and the marker images.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tarrow/annunciator.h"
#include "tests/support/fake_host.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"
#include "tests/tarrow/tarrow_rows.h"

namespace {

using namespace tarrow;
using namespace tarrow_test;
using test_support::ElementRows;
using test_support::expect_element;
using test_support::expect_mouse_list;
using test_support::Failure;
using test_support::i32_row;
using test_support::ptr_row;
using test_support::routine_row;
using test_support::Call;
using test_support::FakeHost;

// Comparisons such as `<` and `>=` are false for NaN and `!=` is true, which is why the threshold
// lamps stay dark on it and the switch lamps light.
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
// Expected of the icon elements in this file; the background elements that carry them expect no
// failure entry.
const Failure kLightFailure{20, 3};

// ---- Records --------------------------------------------------------------------------------------

TEST(AnnunciatorRecords, TheFourteenLampsAreLaidDownByteForByteInTheirOrder) {
    struct Lamp {
        u32 bitmap;
        i32 x, y;
        u32 variable;
        LampRoutine routine;
    };
    // The position in this table is the position in `annunciator_lamps`, and the `Place` enum
    // below follows the same order. Adding or moving a lamp means changing all three together.
    const Lamp lamps[14] = {
        {12044, 3, 4, 332, gear_down_lamp},           {12046, 24, 4, 332, gear_unsafe_lamp},
        {12048, 45, 4, 304, left_fuel_lamp},          {12050, 66, 4, 303, right_fuel_lamp},
        {12052, 87, 4, 326, speed_brake_lamp},        {12054, 108, 18, 904, prop_deice_lamp},
        {12056, 129, 4, 13, pitot_heat_lamp},         {12058, 3, 18, 353, vacuum_lamp},
        {12060, 24, 18, 761, left_alt_volts_lamp},    {12062, 45, 18, 763, right_alt_volts_lamp},
        {12064, 66, 18, 563, start_power_lamp},       {12066, 87, 18, 778, standby_vac_lamp},
        {12068, 129, 18, 367, boost_pump_lamp},       {12070, 108, 4, 397, alt_air_lamp},
    };
    // Taken from the lamp array itself, so the panel must list its children in array order and
    // point at these very elements.
    std::vector<const void*> children;
    for (const auto& l : annunciator_lamps) children.push_back(&l);
    expect_element({"panel", &annunciator_panel, 148, 0, 12039, 0, 0, 0, 0, 0x11, std::nullopt, children, {}},
                   &annunciator_gauge);
    for (std::size_t i = 0; i < 14; ++i) {
        const Lamp& l = lamps[i];
        // Kept in a named variable because the rows hold only its c_str(), which must stay valid
        // through the call below. Lamps are counted from 1 in messages.
        const std::string what = "lamp " + std::to_string(i + 1);
        // Each lamp has two icons, matching a callback that returns 0 or 1, and its source names
        // the same variable that its routine reads from the host.
        expect_element({what.c_str(), &annunciator_lamps[i], 176, 4, l.bitmap, l.x, l.y, 0, 0, 0x3, kLightFailure, {},
                        {variable_row("source", 0x4C, l.variable), i32_row("icon_count", 0x88, 2),
                         routine_row("callback", 0xA4, l.routine)}},
                       &annunciator_gauge);
    }
    // One area with no handler: a click on the panel runs no routine of the gauge.
    expect_mouse_list("annunciator", annunciator_mouse_areas, {begin(0, 0, 0, 0, 43788), end_level(), end_list()});
    expect_header(&annunciator_gauge, "Annunciator", 800, 156, &annunciator_panel, annunciator_mouse_areas);
    
}

TEST(AnnunciatorRecords, MasterCautionAndOmiLightsAreLaidDownByteForByte) {
    expect_element({"WARN lamp", &master_caution_lamp, 148, 0, 15006, 0, 0, 0, 0, 0x11, std::nullopt,
                    {&master_caution_warn}, {}},
                   &master_caution_gauge);
    // The image comes from the lamp routines that `master_caution_image` asks, not from this
    // icon's own source, whose variable is 0.
    expect_element({"WARN icon", &master_caution_warn, 176, 4, 15006, 0, 0, 0, 0, 0x7, kLightFailure, {},
                    {variable_row("source", 0x4C, 0), i32_row("icon_count", 0x88, 2),
                     routine_row("callback", 0xA4, &master_caution_image)}},
                   &master_caution_gauge);
    // The handler is the third entry, index 2, which the click test below relies on. Each `begin`
    // needs its own `end_level`, and `end_list` closes the whole list.
    expect_mouse_list("master caution", master_caution_mouse_areas,
                      {begin(0, 0, 0, 0, 43852), begin(0, 0, 24, 16, 0),
                       handler(0, 0, 24, 16, 5, fw::panel_window_toggle_handler<125>, 0x60000000), end_level(),
                       end_level(), end_list()});
    expect_header(&master_caution_gauge, "Master Caution", 800, 24, &master_caution_lamp, master_caution_mouse_areas);

    expect_element({"OMI lamps", &omi_lamps, 148, 0, 6019, 0, 0, 0, 0, 0x11, std::nullopt, {&omi_lit_lamp}, {}},
                   &omi_lights_gauge);
    // Three icons for markers 1 to 3, the callback taking 1 from the source value. The constant is
    // passed as its bit pattern because it is a template argument, and the callback's address in
    // the record pins the exact instantiation.
    expect_element({"OMI lit lamp", &omi_lit_lamp, 176, 4, 6020, 0, 0, 0, 0, 0x7, kLightFailure, {},
                    {variable_row("source", 0x4C, 354), i32_row("icon_count", 0x88, 3),
                     routine_row("callback", 0xA4, fw::source_minus_constant_callback<fw::IconElement, fw::f64_bits(1.0)>)}},
                   &omi_lights_gauge);
    // The three inner areas are 11 wide and start at 0, 11 and 23, so they cover 0 to 10, 11 to 21
    // and 23 to 33, leaving column 22 between the last two. None has a handler.
    expect_mouse_list("OMI lights", omi_lights_mouse_areas,
                      {begin(0, 0, 0, 0, 43856), begin(0, 0, 11, 15, 43847), end_level(), begin(11, 0, 11, 15, 43848),
                       end_level(), begin(23, 0, 11, 15, 43849), end_level(), end_level(), end_list()});
    expect_header(&omi_lights_gauge, "OMI Lights", 800, 35, &omi_lamps, omi_lights_mouse_areas);
}

// ---- Lamps ----------------------------------------------------------------------------------------

class Lamps : public ::testing::Test {
protected:
    FakeHost host_;
};

// Lamps by their place on the panel.
enum Place { kGearDown, kGearUnsafe, kLeftFuel, kRightFuel, kSpeedBrake, kPropDeice, kPitotHeat, kVacuum,
             // The values index `annunciator_lamps` directly, so their order must stay that of the
             // array.
             kLeftAltVolts, kRightAltVolts, kStartPower, kStandbyVac, kBoostPump, kAltAir };

TEST_F(Lamps, LightExactlyWhileTheirConditionHoldsAtItsEdges) {
    // Each threshold is tried on both sides. The two gear lamps share variable 332 and never light
    // together: unsafe covers what lies strictly between 0 and 16383, and down starts at 16383. So
    // 16382.5 lights unsafe alone, and 0 or -1 lights neither.
    const struct {
        Place lamp;
        u32 variable;
        f64 value;
        f64 lit;
    } cases[] = {
        {kGearDown, 332, 16383, 1},      {kGearDown, 332, 16382.9, 0},    {kGearDown, 332, 0, 0},
        {kGearDown, 332, kNaN, 0},       {kGearUnsafe, 332, 0, 0},        {kGearUnsafe, 332, 1, 1},
        {kGearUnsafe, 332, 16382.5, 1},  {kGearUnsafe, 332, 16383, 0},    {kGearUnsafe, 332, -1, 0},
        {kGearUnsafe, 332, kNaN, 0},     {kLeftFuel, 304, 4.99, 1},       {kLeftFuel, 304, 5, 0},
        {kLeftFuel, 304, kNaN, 0},       {kRightFuel, 303, 4.99, 1},      {kRightFuel, 303, 5, 0},
        {kVacuum, 353, 3.49, 1},         {kVacuum, 353, 3.5, 0},          {kVacuum, 353, 1e9, 0},
        {kVacuum, 353, kNaN, 0},         {kLeftAltVolts, 761, 9.99, 1},   {kLeftAltVolts, 761, 10, 0},
        {kRightAltVolts, 763, 9.99, 1},  {kRightAltVolts, 763, 10, 0},    {kRightAltVolts, 763, kNaN, 0},
    };
    for (const auto& c : cases) {
        // Set afresh for each case, so no value from an earlier one can light the lamp.
        FakeHost::set_only({{c.variable, c.value}});
        fw::IconElement& e = annunciator_lamps[c.lamp];
        EXPECT_EQ(e.callback(&e), c.lit) << "lamp " << c.lamp + 1 << " at " << c.value;
    }
}

TEST_F(Lamps, SwitchLampsLightForAnyValueButZeroANaNIncluded) {
    const struct {
        Place lamp;
        u32 variable;
    } lamps[] = {{kSpeedBrake, 326}, {kPropDeice, 904}, {kPitotHeat, 13},  {kStartPower, 563},
                 {kStandbyVac, 778}, {kBoostPump, 367}, {kAltAir, 397}};
    // Negative zero equals zero and stays dark. 1e-300 would be lost in a conversion to an
    // integer, so it shows that the value is compared as it stands.
    const std::pair<f64, f64> values[] = {{0, 0}, {-0.0, 0}, {1, 1}, {-1, 1}, {1e-300, 1}, {kNaN, 1}};
    for (const auto& l : lamps) {
        for (const auto& [value, lit] : values) {
            FakeHost::set_only({{l.variable, value}});
            fw::IconElement& e = annunciator_lamps[l.lamp];
            EXPECT_EQ(e.callback(&e), lit) << "lamp " << l.lamp + 1 << " at " << value;
        }
    }
}

// The master caution calls the lamps with no element: each reads its own variable, never its element.
TEST_F(Lamps, ReadTheirOwnVariableIntoAFreshSlotWithOrWithoutAnElement) {
    for (std::size_t i = 0; i < 14; ++i) {
        fw::IconElement& e = annunciator_lamps[i];
        e.source.value = 1234;  // a value that would light most of them, were it looked at
        // The cast gives both list entries the same pointer type, without which the list's type
        // cannot be deduced.
        for (fw::IconElement* argument : {&e, static_cast<fw::IconElement*>(nullptr)}) {
            // Cleared for each call, so that the count of one below belongs to that call alone.
            FakeHost::reads.clear();
            e.callback(argument);
            ASSERT_EQ(FakeHost::reads.size(), 1u) << "lamp " << i + 1;
            EXPECT_EQ(FakeHost::reads[0].number, e.source.number) << "lamp " << i + 1;
            EXPECT_TRUE(FakeHost::reads[0].clean) << "lamp " << i + 1;
            // Together with the zeroed slot this shows that the routine reads into storage of its
            // own, so the element's value is neither used nor overwritten.
            EXPECT_NE(FakeHost::reads[0].slot, &e.source) << "lamp " << i + 1 << " reads into its own slot";
        }
        // The lamps are globals shared with the other tests, so the planted value is taken out
        // again.
        e.source.value = 0;
    }
    // With every variable at 0 only the low-fuel, vacuum and alternator lamps are lit.
    FakeHost::variables = {};
    std::vector<f64> lit;
    for (auto& e : annunciator_lamps) lit.push_back(e.callback(nullptr));
    // Zero is below the limits of 5 for fuel, 3.5 for vacuum and 10 for the alternators, which
    // lights places 2, 3, 7, 8 and 9. Zero on the gear variable means neither down nor unsafe.
    EXPECT_EQ(lit, (std::vector<f64>{0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}));
}

// ---- Master caution -------------------------------------------------------------------------------

// Nothing amiss: gear down and locked, fuel in both tanks, vacuum and both alternators good, every
// switch off.
const std::map<u32, f64> kAllWell = {{332, 16383}, {304, 20}, {303, 20}, {353, 5}, {761, 14}, {763, 14}};

TEST_F(Lamps, MasterCautionStopsAtTheFirstLitWarningInItsOrder) {
    // The reads show how far the caution got: it asks ten lamps in a fixed order and returns 1 at
    // the first that is lit. With `left tank low` it reads 332 and 304 and stops. Gear down, prop
    // deice, pitot heat and boost pump are not among the ten, so lighting the last three changes
    // neither the image nor the reads.
    const struct {
        const char* what;
        std::map<u32, f64> changes;
        f64 image;
        std::vector<u32> reads;
    } cases[] = {
        {"all well", {}, 0, {332, 304, 303, 326, 353, 761, 763, 563, 778, 397}},
        {"status lamps alone", {{13, 1}, {904, 1}, {367, 1}}, 0, {332, 304, 303, 326, 353, 761, 763, 563, 778, 397}},
        {"gear in transit", {{332, 1}}, 1, {332}},
        {"gear up", {{332, 0}}, 0, {332, 304, 303, 326, 353, 761, 763, 563, 778, 397}},
        {"left tank low", {{304, 4.99}}, 1, {332, 304}},
        {"left tank at 5", {{304, 5}}, 0, {332, 304, 303, 326, 353, 761, 763, 563, 778, 397}},
        {"right tank low", {{303, 1}}, 1, {332, 304, 303}},
        {"speed brakes out", {{326, 1}}, 1, {332, 304, 303, 326}},
        {"vacuum low", {{353, 3.4}}, 1, {332, 304, 303, 326, 353}},
        {"left alternator low", {{761, 9}}, 1, {332, 304, 303, 326, 353, 761}},
        {"right alternator low", {{763, 9}}, 1, {332, 304, 303, 326, 353, 761, 763}},
        {"starter engaged", {{563, 1}}, 1, {332, 304, 303, 326, 353, 761, 763, 563}},
        {"standby vacuum on", {{778, 1}}, 1, {332, 304, 303, 326, 353, 761, 763, 563, 778}},
        {"alternate air open", {{397, 1}}, 1, {332, 304, 303, 326, 353, 761, 763, 563, 778, 397}},
        {"two warnings: the first stops it", {{326, 1}, {397, 1}}, 1, {332, 304, 303, 326}},
    };
    for (const auto& c : cases) {
        // Order matters: wipe the previous case, lay down the healthy values, then let the case's
        // changes override them, as `gear up` does by replacing 16383 with 0. A switch not named
        // stays at 0.
        FakeHost::variables = {};
        for (const auto& [n, v] : kAllWell) FakeHost::set(n, v);
        for (const auto& [n, v] : c.changes) FakeHost::set(n, v);
        FakeHost::reads.clear();
        // Has to run before the next check, which looks at the reads this call made.
        EXPECT_EQ(master_caution_warn.callback(&master_caution_warn), c.image) << c.what;
        EXPECT_EQ(FakeHost::read_numbers(), c.reads) << c.what;
    }
}

TEST_F(Lamps, AClickOnTheWarnLampTogglesPanelWindow125AndReturnsTheHostsAnswer) {
    // A value other than 0, so a handler that dropped the host's answer and returned 0 would be
    // caught.
    FakeHost::toggle_answer = 7;
    fw::HandlerPoint point{3, 4, &master_caution_gauge};
    for (u32 flags : {0x60000000u, fw::kMouseRelease}) {
        FakeHost::calls.clear();
        // Index 2 is the handler entry, after the two `begin` entries. It toggles the window for
        // either flag value, a release included.
        EXPECT_EQ(master_caution_mouse_areas[2].mouse_handler(&point, flags), 7);
        EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"toggle", 125, 0}}));
    }
}

// ---- Marker lights --------------------------------------------------------------------------------

TEST(OmiLights, TheMarkerPicksOneLitLampOrNone) {
    // The image is the marker less 1: markers 1 to 3 pick icons 0 to 2, and 0 gives -1, which is
    // none of them.
    const std::pair<f64, f64> cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}};
    for (const auto& [marker, image] : cases) {
        // Set directly on the element, because this callback works from the stored source value
        // and, unlike the lamp routines, asks the host for nothing.
        omi_lit_lamp.source.value = marker;
        EXPECT_EQ(omi_lit_lamp.callback(&omi_lit_lamp), image) << marker;
    }
}

}  // namespace

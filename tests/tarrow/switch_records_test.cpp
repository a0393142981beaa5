// The switches' and controls' records as the host reads them: every byte of every header, element and
// mouse rectangle, at the offsets the host uses, and zero wherever nothing is laid down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarrow/push_switches.h"
#include "tarrow/instruments/controls.h"
#include "tarrow/switches.h"
#include "tarrow/thrust_controls.h"
#include "framework/helpers.h"
#include "tarrow/tarrow.h"
#include "tarrow/trim_controls.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"

namespace {

using namespace tarrow;
using fw::f64;
using fw::i32;
using fw::u32;
using test_support::ElementRows;
using test_support::expect_element;
using test_support::expect_mouse_list;
using test_support::expect_record;
using test_support::f64_row;
using test_support::Failure;
using test_support::i32_row;
using test_support::MouseRow;
using test_support::Row;
using test_support::u32_row;

// Every offset passed to these row helpers counts from the start of the record being checked. A
// variable slot begins with its number, so the offset of an embedded slot is also the offset of
// its number.
Row variable_at(std::string n, std::size_t offset, u32 number) { return u32_row(std::move(n), offset, number); }
Row i32_at(std::string n, std::size_t o, i32 v) { return i32_row(std::move(n), o, v); }
Row f64_at(std::string n, std::size_t o, f64 v) { return f64_row(std::move(n), o, v); }
// Fn is a template parameter because the routines compared have different signatures: element
// callbacks, source callbacks and gauge callbacks.
template <class Fn>
Row routine_at(std::string n, std::size_t o, Fn fn) {
    return test_support::routine_row(std::move(n), o, fn);
}

// Kind 1 opens a level. It carries the help number but no flags, event or handler, and its cursor
// is -1. Each begin needs its own end_level later in the list.
constexpr MouseRow begin(i32 x, i32 y, i32 w, i32 h, u32 help) { return {1, x, y, w, h, -1, help, 0, 0, nullptr}; }
// Kind 2 with an event number and a null handler: the rectangle names its event directly and no
// routine of the gauge is involved.
constexpr MouseRow key_flags(i32 x, i32 y, i32 w, i32 h, i32 cursor, u32 flags, u32 key) {
    return {2, x, y, w, h, cursor, 0, flags, key, nullptr};
}
// The same kind 2 as key_flags, but with the handler's address filled in and the event left at 0.
// A rectangle expected here has one or the other, not both.
MouseRow handler_flags(i32 x, i32 y, i32 w, i32 h, i32 cursor, u32 flags, fw::MouseHandler fn) {
    return {2, x, y, w, h, cursor, 0, flags, 0, raw::address_of(fn)};
}
// Closes the level opened by the latest begin that is still open, so a list with two nested begins
// ends in two of these before end_list.
constexpr MouseRow end_level() { return {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }
// Kind 0 ends the whole list. It comes once, after the outermost level has been closed.
constexpr MouseRow end_list() { return {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }

// A failure entry that is present with both fields zero. It is not the same expectation as
// std::nullopt, which the other switch trees pass when they expect no entry.
constexpr Failure kEmptyList{0, 0};

// A header, with its gauge callback where it has one.
void expect_header(const fw::GaugeHeader* g, u32 size_mm, const void* root, const void* mouse,
                   fw::GaugeCallback callback = nullptr) {
    // Holds a row for 0x08C only when a callback was passed, so the default nullptr adds no
    // expectation for a routine there.
    std::vector<Row> more;
    if (callback) more.push_back(routine_at("gauge_callback", 0x08C, callback));
    // The expected name is read from the header under test, so this call does not pin its text.
    // The table-driven tests do that separately with EXPECT_STREQ. The 800 and the first Linkage
    // gauge entry are common to all the gauges checked here.
    test_support::expect_header(g, {g->name, 800, size_mm, root, mouse, Linkage.gauges[0], more});
}

// The root of a switch and its one icon: both at (0, 0), the icon's fields as given.
template <std::size_t N>
void expect_switch_tree(const IconSwitchGauge<N>& g, u32 root_bitmap, u32 root_flags, u32 icon_bitmap,
                        u32 icon_flags, std::optional<Failure> icon_failure, std::vector<Row> icon_fields) {
    const std::string name = g.gauge.name;
    // The root is a 148-byte record of kind 0 whose single child is the icon, a 176-byte record of
    // kind 4 without children. Both entries must also belong to the same gauge header, which is
    // passed along in the loop below.
    const std::vector<ElementRows> tree = {
        {"root", &g.at_rest, 148, 0, root_bitmap, 0, 0, 0, 0, root_flags, std::nullopt, {&g.state}, {}},
        {"icon", &g.state, 176, 4, icon_bitmap, 0, 0, 0, 0, icon_flags, icon_failure, {}, std::move(icon_fields)},
    };
    for (const auto& e : tree) {
        SCOPED_TRACE(name);
        expect_element(e, &g.gauge);
    }
}

// One push switch's expected values. In the table the gauge size equals the width w of the
// clickable rectangle, while h is given only for the mouse list.
struct PushSwitchRow {
    const PushSwitchGauge* g;
    const char* name;
    u32 size_mm;
    // The root's bitmap. The icon's bitmap is not listed because the test derives it as this
    // number plus one: Standby Vac has 17023 for the root and 17024 for the icon.
    u32 off_bitmap;
    // The variable number expected in the icon's own slot, not an event number. The event is the
    // template argument of the handler.
    u32 source;
    fw::MouseHandler handler;
    i32 w, h;
    u32 mouse_flags;
    u32 help;
    u32 icon_flags;
};

TEST(TarrowSwitchRecords, PushSwitchesAreLaidDownByteForByte) {
    // Two rows break the pattern. Navigation Lights has a handler of its own and mouse flags
    // 0x20000000, where the others use a fixed-event handler and 0x60000000. Speed Brake has icon
    // flags 0x7 instead of 0x3.
    const PushSwitchRow rows[] = {
        {&standby_vac, "Standby Vac", 29, 17023, 778, fw::fixed_event_handler<66290>, 29, 45, 0x60000000, 44160, 0x3},
        {&prop_deice, "Prop DeIce", 29, 9004, 904, fw::fixed_event_handler<66338>, 29, 45, 0x60000000, 44161, 0x3},
        {&pitot_heat, "Pitot Heat", 29, 9006, 13, fw::fixed_event_handler<65858>, 29, 45, 0x60000000, 43863, 0x3},
        {&boost_pump, "Boost Pump", 29, 17025, 367, fw::fixed_event_handler<66339>, 29, 45, 0x60000000, 43796, 0x3},
        {&rotating_beacon, "Rotating Beacon", 25, 9018, 368, fw::fixed_event_handler<66239>, 25, 39, 0x60000000, 43837,
         0x3},
        {&taxi_lights, "Taxi Lights", 25, 9014, 369, fw::fixed_event_handler<66240>, 25, 39, 0x60000000, 43843, 0x3},
        {&strobe_lights, "Strobe Lights", 25, 9020, 11, fw::fixed_event_handler<65560>, 25, 39, 0x60000000, 43842, 0x3},
        {&recognition_lights, "Recognition Lights", 25, 17046, 622, fw::fixed_event_handler<66377>, 25, 39, 0x60000000,
         43841, 0x3},
        {&landing_lights, "Landing Lights", 25, 9012, 14, fw::fixed_event_handler<65751>, 25, 39, 0x60000000, 43838,
         0x3},
        {&navigation_lights, "Navigation Lights", 25, 9016, 619, navigation_lights_click, 25, 39, 0x20000000, 43839,
         0x3},
        {&speed_brake, "Speed Brake", 24, 21001, 325, fw::fixed_event_handler<65589>, 24, 18, 0x60000000, 44162, 0x7},
        {&nav_gps_switch, "Nav GPS Switch", 21, 15004, 848, fw::fixed_event_handler<66375>, 21, 38, 0x60000000, 43853,
         0x3},
        {&flight_director_switch, "Flight Director Switch", 14, 10043, 792, fw::fixed_event_handler<66288>, 14, 14,
         0x60000000, 44432, 0x3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.g->gauge.name, r.name);
        // The icon has a single image, and its callback at 0xA4 is the same for every row. These
        // icons are the ones that expect the zero-filled failure entry.
        expect_switch_tree(*r.g, r.off_bitmap, 0x11, r.off_bitmap + 1, r.icon_flags, kEmptyList,
                           {variable_at("source", 0x4C, r.source), i32_at("icon_count", 0x88, 1),
                            routine_at("callback", 0xA4, &fw::zero_hides_callback<fw::IconElement>)});
        // The help number sits on the outer, zero-sized level, and the inner level that covers the
        // switch has help 0. The handler's rectangle is therefore at index 2, which is where the
        // click test for the navigation lights picks it up.
        expect_mouse_list(r.name, r.g->mouse_areas,
                          {begin(0, 0, 0, 0, r.help), begin(0, 0, r.w, r.h, 0),
                           handler_flags(0, 0, r.w, r.h, 5, r.mouse_flags, r.handler), end_level(), end_level(),
                           end_list()});
        expect_header(&r.g->gauge, r.size_mm, &r.g->at_rest, r.g->mouse_areas);
    }
    // These two slots stand apart from the gauge record and are read by the navigation lights'
    // click handler, so the table loop does not reach them.
    expect_record("navigation lights slot", &nav_lights_variable, 32, {u32_row("number", 0, 619)});
    expect_record("variable 10 slot", &nav_lights_other_variable, 32, {u32_row("number", 0, 10)});
}

TEST(TarrowSwitchRecords, MasterAvionicsMagnetoAndFuelSelectorAreLaidDownByteForByte) {
    // Root and icon name the same bitmap, 6029. The count of 4 covers image numbers 0 to 3,
    // although the callback does not choose image 1.
    expect_switch_tree(master_alt_bat, 6029, 0x11, 6029, 0x3, std::nullopt,
                       {variable_at("source", 0x4C, 363), i32_at("icon_count", 0x88, 4),
                        routine_at("callback", 0xA4, &instruments::master_alt_bat_image<master_battery_variable>)});
    // The order matters beyond this test: the click tests take the ALT handler from index 2 and
    // the BAT handler from index 3. The halves cover x 0 to 15 and 16 to 31, so the last column of
    // the 33-wide level, x 32, has no handler.
    expect_mouse_list(
        "master", master_alt_bat.mouse_areas,
        {begin(0, 0, 0, 0, 43851), begin(0, 0, 33, 46, 43851),
         handler_flags(0, 0, 16, 46, 5, 0x20000000,
                       &instruments::alt_side_click<master_battery_variable, master_alternator_variable>),
         handler_flags(16, 0, 16, 46, 5, 0x20000000,
                       &instruments::bat_side_click<master_battery_variable, master_alternator_variable>),
         end_level(), end_level(), end_list()});
    expect_header(&master_alt_bat.gauge, 33, &master_alt_bat.at_rest, master_alt_bat.mouse_areas);
    // The switch's own slots, apart from the icon's source slot although one names the same variable.
    expect_record("battery slot", &master_battery_variable, 32, {u32_row("number", 0, 364)});
    // Variable 363 is also the number in the icon's slot at 0x4C. The click handlers use this
    // record, while the picture uses the icon's.
    expect_record("alternator slot", &master_alternator_variable, 32, {u32_row("number", 0, 363)});
    EXPECT_NE(static_cast<const void*>(&master_alternator_variable), &master_alt_bat.state.source);

    // The constant is part of the callback's type: 1.0 is passed as its bit pattern, and another
    // constant would be another instantiation, normally with another address. Checking the routine
    // row therefore checks the constant too.
    expect_switch_tree(avionics_switch, 6023, 0x11, 6024, 0x3, std::nullopt,
                       {variable_at("source", 0x4C, 740), i32_at("icon_count", 0x88, 1),
                        routine_at("callback", 0xA4, &fw::source_minus_constant_callback<fw::IconElement, fw::f64_bits(1.0)>)});
    // One level only, with an event number in place of a handler. Compare the push switches, which
    // nest a second level and go through a routine.
    expect_mouse_list("avionics", avionics_switch.mouse_areas,
                      {begin(0, 0, 0, 0, 43791), key_flags(0, 0, 33, 46, 5, 0x20000000, 66293), end_level(),
                       end_list()});
    expect_header(&avionics_switch.gauge, 33, &avionics_switch.at_rest, avionics_switch.mouse_areas);

    // The magneto has no routine at 0xA4. Its value is converted by the source callback at 0x6C,
    // directly behind the 32-byte slot, since 0x4C + 0x20 = 0x6C. The five images match key
    // positions 0 to 4.
    expect_switch_tree(magneto, 5000, 0x11, 5005, 0x3, std::nullopt,
                       {variable_at("source", 0x4C, 132),
                        routine_at("source_callback", 0x6C, &instruments::integer_source_value),
                        i32_at("icon_count", 0x88, 5)});
    // The left half turns the key one way with event 65634, the right half the other with 65635.
    // The handlers are the press-only kind because a release delivered to them must not turn the
    // key again.
    expect_mouse_list("magneto", magneto.mouse_areas,
                      {begin(0, 0, 0, 0, 43845),
                       handler_flags(0, 0, 30, 61, 2, 0x20220000, fw::press_only_event_handler<65634>),
                       handler_flags(30, 0, 30, 61, 1, 0x20220000, fw::press_only_event_handler<65635>), end_level(),
                       end_list()});
    // One of the few gauges here with a gauge callback in its header, so the extra row at 0x08C is
    // checked.
    expect_header(&magneto.gauge, 61, &magneto.at_rest, magneto.mouse_areas, instruments::magneto_service);

    // The variable holds an integer position, and fuel_selector_image maps it to one of three
    // images. The mode value 3 at 0x74 is expected only for this switch.
    expect_switch_tree(fuel_selector, 2050, 0x11, 3000, 0x3, std::nullopt,
                       {variable_at("source", 0x4C, 307), i32_at("switch_mode", 0x74, 3),
                        i32_at("icon_count", 0x88, 3), routine_at("callback", 0xA4, &fuel_selector_image)});
    // Two halves of 23 fill the gauge's width of 46 without a gap. They sit at indices 1 and 2
    // because there is only one enclosing level.
    expect_mouse_list("fuel selector", fuel_selector.mouse_areas,
                      {begin(0, 0, 0, 0, 43821), handler_flags(0, 0, 23, 47, 5, 0x20000000, &fuel_left_click),
                       handler_flags(23, 0, 23, 47, 5, 0x20000000, &fuel_right_click), end_level(), end_list()});
    expect_header(&fuel_selector.gauge, 46, &fuel_selector.at_rest, fuel_selector.mouse_areas);
    // Both slots carry the same number, 307, yet they are separate records: the left click reads
    // the first and the right click reads the second.
    expect_record("fuel left slot", &fuel_left_variable, 32, {u32_row("number", 0, 307)});
    expect_record("fuel right slot", &fuel_right_variable, 32, {u32_row("number", 0, 307)});
}

TEST(TarrowSwitchRecords, GearAutopilotAndWindowButtonsAreLaidDownByteForByte) {
    // Two images, one for a zero value and one for anything else. A click sends event 65570
    // straight from the list, so the lever has no click routine to test.
    expect_switch_tree(gear_lever, 3006, 0x11, 3007, 0x3, std::nullopt,
                       {variable_at("source", 0x4C, 331), i32_at("icon_count", 0x88, 2),
                        routine_at("callback", 0xA4, &gear_lever_image)});
    expect_mouse_list("gear lever", gear_lever.mouse_areas,
                      {begin(0, 0, 0, 0, 43824), key_flags(0, 0, 24, 57, 5, 0x20000000, 65570), end_level(),
                       end_list()});
    expect_header(&gear_lever.gauge, 24, &gear_lever.at_rest, gear_lever.mouse_areas);

    // The image is chosen by the source callback at 0x6C, so no row is expected for 0xA4. Root
    // flags 0x1 and icon flags 0x7 also differ from the levers and switches around it.
    expect_switch_tree(gear_light, 3041, 0x1, 3041, 0x7, Failure{20, 2},
                       {variable_at("source", 0x4C, 332), routine_at("source_callback", 0x6C, &gear_light_image),
                        i32_at("icon_count", 0x88, 3)});
    // The light cannot be clicked: its list holds the level with the help number and nothing
    // inside it.
    expect_mouse_list("gear light", gear_light.mouse_areas, {begin(0, 0, 0, 0, 43825), end_level(), end_list()});
    expect_header(&gear_light.gauge, 21, &gear_light.at_rest, gear_light.mouse_areas);

    // Shares its callback instantiation with the avionics switch, constant included, but expects a
    // failure entry of {20, 3} where that switch has none.
    expect_switch_tree(autopilot_switch, 10011, 0x11, 10012, 0x3, Failure{20, 3},
                       {variable_at("source", 0x4C, 103), i32_at("icon_count", 0x88, 1),
                        routine_at("callback", 0xA4, &fw::source_minus_constant_callback<fw::IconElement, fw::f64_bits(1.0)>)});
    // Both nested levels repeat the help number here, unlike the push switches, where the inner
    // one is 0.
    expect_mouse_list("autopilot", autopilot_switch.mouse_areas,
                      {begin(0, 0, 0, 0, 43790), begin(0, 0, 14, 14, 43790),
                       handler_flags(0, 0, 14, 14, 5, 0x20000000, fw::fixed_event_handler<65580>), end_level(),
                       end_level(), end_list()});
    expect_header(&autopilot_switch.gauge, 14, &autopilot_switch.at_rest, autopilot_switch.mouse_areas);

    // The three buttons differ in bitmap, help number and the template argument of the toggle
    // handler. Everything else is the same and is written out once in the loop.
    const struct {
        const WindowButtonGauge* g;
        const char* name;
        u32 bitmap, help;
        fw::MouseHandler toggle;
    } buttons[] = {
        {&avionics_display_toggle, "Avionics Display Toggle", 20045, 43910, fw::panel_window_toggle_handler<50>},
        {&gps_display_toggle, "GPS Display Toggle", 20048, 43911, fw::panel_window_toggle_handler<225>},
        {&compass_display_toggle, "Compass Display Toggle", 20046, 43913, fw::panel_window_toggle_handler<75>},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_STREQ(b.g->gauge.name, b.name);
        // The button is itself the root and has no child, slot or callback. Its look does not
        // follow any variable through this record.
        expect_element({"button", &b.g->button, 148, 0, b.bitmap, 0, 0, 0, 0, 0x1, std::nullopt, {}, {}}, &b.g->gauge);
        expect_mouse_list(b.name, b.g->mouse_areas,
                          {begin(0, 0, 0, 0, b.help), handler_flags(0, 0, 12, 12, 5, 0x20000000, b.toggle),
                           end_level(), end_list()});
        expect_header(&b.g->gauge, 12, &b.g->button, b.g->mouse_areas);
    }
}

TEST(TarrowControlRecords, RockersAndTheFlapSwitchAreLaidDownByteForByte) {
    // Upright rockers are split into top and bottom, the rudder trim into left and right. There
    // the left rectangle comes first in the list but holds rocker_second_click, so list order must
    // not be used to tell first from second. Two parts of 22 leave one row or column of the 45
    // without a handler.
    const struct {
        const RockerGauge* g;
        const char* name;
        u32 size_mm, bitmap;
        i32 w, h;
        MouseRow areas[2];  // in list order
        u32 help;
    } rockers[] = {
        {&elevator_trim_switch, "Elevator Trim Switch", 29, 17033, 29, 45,
         {handler_flags(0, 0, 29, 22, 1, 0x24A20000, &rocker_first_click<65615>),
          handler_flags(0, 22, 29, 22, 2, 0x24A20000, &rocker_second_click<65607>)},
         43862},
        {&cowl_flap_switch, "Cowl Flap Switch", 29, 6037, 29, 45,
         {handler_flags(0, 0, 29, 22, 1, 0x24A20000, &rocker_first_click<66244>),
          handler_flags(0, 22, 29, 22, 2, 0x24A20000, &rocker_second_click<66243>)},
         43801},
        {&rudder_trim_switch, "Rudder Trim Switch", 45, 17036, 45, 29,
         {handler_flags(0, 0, 22, 29, 2, 0x24A20000, &rocker_second_click<66278>),
          handler_flags(22, 0, 22, 29, 1, 0x24A20000, &rocker_first_click<66279>)},
         43899},
    };
    for (const auto& r : rockers) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.g->gauge.name, r.name);
        // All three rockers expect variable 305 in the icon's slot, three images and the same
        // image routine, whichever control they move.
        expect_switch_tree(*r.g, r.bitmap, 0x11, r.bitmap, 0x3, std::nullopt,
                           {variable_at("source", 0x4C, 305), i32_at("icon_count", 0x88, 3),
                            routine_at("callback", 0xA4, &rocker_image)});
        expect_mouse_list(r.name, r.g->mouse_areas,
                          {begin(0, 0, 0, 0, r.help), begin(0, 0, r.w, r.h, r.help), r.areas[0], r.areas[1],
                           end_level(), end_level(), end_list()});
        // Unlike the push switches, each rocker also has rocker_service as its gauge callback.
        expect_header(&r.g->gauge, r.size_mm, &r.g->at_rest, r.g->mouse_areas, rocker_service);
    }

    // Looks like a rocker but is not one: it sends plain events from its mouse list and has no
    // gauge callback. Its cursors are also the other way round, 2 for the upper half and 1 for the
    // lower.
    expect_switch_tree(flaps_switch, 17039, 0x11, 17039, 0x3, std::nullopt,
                       {variable_at("source", 0x4C, 328), i32_at("icon_count", 0x88, 3),
                        routine_at("callback", 0xA4, &flap_switch_image)});
    expect_mouse_list("flaps", flaps_switch.mouse_areas,
                      {begin(0, 0, 0, 0, 43813), begin(0, 0, 26, 37, 43813),
                       key_flags(0, 0, 26, 18, 2, 0x20000000, 65759), key_flags(0, 18, 26, 18, 1, 0x20000000, 65758),
                       end_level(), end_level(), end_list()});
    expect_header(&flaps_switch.gauge, 26, &flaps_switch.at_rest, flaps_switch.mouse_areas);
}

TEST(TarrowControlRecords, IndicatorsAreLaidDownByteForByte) {
    const struct {
        const StepIndicatorGauge* g;
        const char* name;
        u32 size_mm, scale_bitmap, marker_bitmap;
        i32 x, y;
        // Chooses which axis of the marker must be filled in. Only the rudder trim display moves
        // along x.
        bool x_axis;
        u32 variable;
        // Compared as a stored f64, so the long decimals must stay as written; rounding one would
        // change the bytes.
        f64 scale;
        fw::f64 (*callback)(fw::SliderElement*);
        u32 help;
    } rows[] = {
        {&cowl_flap_display, "Cowl Flap Display", 36, 18005, 17029, 5, 8, false, 362, 45, &cowl_flap_steps, 43800},
        {&rudder_trim_display, "Rudder Trim Display", 63, 18006, 17030, 6, 6, true, 911, 24, &rudder_trim_steps, 43897},
        {&elevator_trim_display, "Elevator Trim Display", 36, 18007, 17029, 6, 7, false, 783, 89.70588235294117,
         &elevator_trim_steps, 43860},
        {&wing_flap_display, "Wing Flap Display", 36, 18008, 17029, 6, 10, false, 329, 0.003479216260758103,
         &wing_flap_steps, 43812},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.g->gauge.name, r.name);
        // The y slot and scale lie 0x38 behind their x counterparts: 0x4C + 0x38 = 0x84 and 0x74 +
        // 0x38 = 0xAC. The callbacks sit side by side, at 0xE4 and 0xEC. Only the moving axis gets
        // rows.
        const std::vector<Row> axis =
            r.x_axis ? std::vector<Row>{variable_at("source_x", 0x4C, r.variable), f64_at("scale_x", 0x74, r.scale),
                                          routine_at("callback_x", 0xE4, r.callback)}
                     : std::vector<Row>{variable_at("source_y", 0x84, r.variable), f64_at("scale_y", 0xAC, r.scale),
                                          routine_at("callback_y", 0xEC, r.callback)};
        expect_element({"scale", &r.g->scale, 148, 0, r.scale_bitmap, 0, 0, 0, 0, 0x1, std::nullopt, {&r.g->marker}, {}},
                       &r.g->gauge);
        // x and y are the marker's own position from the table. The marker hangs under the scale
        // as its only child.
        expect_element({"marker", &r.g->marker, 264, 3, r.marker_bitmap, r.x, r.y, 0, 0, 0x7, Failure{20, 3}, {}, axis},
                       &r.g->gauge);
        // Displays take no clicks, so the list has only the help level.
        expect_mouse_list(r.name, r.g->mouse_areas, {begin(0, 0, 0, 0, r.help), end_level(), end_list()});
        expect_header(&r.g->gauge, r.size_mm, &r.g->scale, r.g->mouse_areas);
    }
}

TEST(TarrowControlRecords, ThrustControlsAreLaidDownByteForByte) {
    // A null child gives an empty child list, which ends the chain. The shared scale is exactly
    // -23/16384, so 16384 multiplied by it gives -23. No callback row is added, as these sliders
    // use the variable unaltered by a routine.
    auto knob = [](const char* what, const void* rec, u32 bitmap, i32 x, const void* child, u32 variable) {
        return ElementRows{what, rec, 264, 3, bitmap, x, 30, 0, 0, 0x3, std::nullopt,
                          child ? std::vector<const void*>{child} : std::vector<const void*>{},
                          {variable_at("source_y", 0x84, variable), f64_at("scale_y", 0xAC, -0.00140380859375)}};
    };
    // The elements form a chain, not siblings: panel, mixture, throttle, propeller. Moving a knob
    // means changing the child of the one before it as well.
    const std::vector<ElementRows> tree = {
        {"panel", &quadrant_panel, 148, 0, 6007, 0, 0, 0, 0, 0x11, std::nullopt, {&mixture_knob}, {}},
        knob("mixture (red)", &mixture_knob, 6008, 111, &throttle_knob, 130),
        knob("throttle (black)", &throttle_knob, 6010, 9, &propeller_knob, 128),
        knob("propeller (blue)", &propeller_knob, 6009, 60, nullptr, 129),
    };
    for (const auto& e : tree) expect_element(e, &thrust_controls_gauge);
    // Only the level carries the lever's x; the rectangles inside start at 0 again. The two event
    // rows have no size of their own and follow the handler's rectangle. The 51 given to
    // lever_click equals the height of that rectangle.
    auto lever = [](i32 x, u32 help, fw::MouseHandler handler, u32 event1, u32 event2) {
        return std::vector<MouseRow>{begin(x, 0, 42, 51, help), handler_flags(0, 0, 42, 51, 5, 0x20808000, handler),
                                    key_flags(0, 0, 0, 0, 1, 0x20000000, event1),
                                    key_flags(0, 0, 0, 0, 2, 0x20000000, event2), end_level()};
    };
    std::vector<MouseRow> rows = {begin(0, 0, 0, 0, 0)};
    // Levers are listed from left to right, x 11, 58 and 108, which is throttle, propeller,
    // mixture and not the order of the element chain. Each adds five rows, so the full list has 1
    // + 15 + 2 = 18.
    for (const auto& l : {lever(11, 43884, instruments::lever_click<51, 65697>, 65598, 65602),
                          lever(58, 43882, instruments::lever_click<51, 65767>, 65769, 65771),
                          lever(108, 43883, instruments::lever_click<51, 65773>, 65775, 65777)}) {
        rows.insert(rows.end(), l.begin(), l.end());
    }
    // Closes the outer level opened before the loop; each lever has already closed its own.
    rows.push_back(end_level());
    rows.push_back(end_list());
    expect_mouse_list("thrust controls", thrust_controls_mouse_areas, rows);
    expect_header(&thrust_controls_gauge, 156, &quadrant_panel, thrust_controls_mouse_areas);
}

}  // namespace

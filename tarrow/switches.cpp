// Tarrow's switches that are not push switches. None keeps state: each picture is worked out from host
// variables every frame and each click becomes key events.
#include "tarrow/switches.h"

#include "framework/builders.h"
#include "framework/helpers.h"
#include "tarrow/instruments/controls.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

// ---- "Master Alt Bat" -----------------------------------------------------------------------------

constinit ModuleVariable master_battery_variable = {.number = 364};
constinit ModuleVariable master_alternator_variable = {.number = 363};

// The battery record comes first and the alternator second. Both are plain ModuleVariable objects,
// so their types give no protection against swapping them.
constinit IconSwitchGauge<7> master_alt_bat =
    instruments::master_alt_bat_switch<Linkage, master_battery_variable, master_alternator_variable>(
        master_alt_bat, {.name = "Master Alt Bat", .size_mm = 33, .width = 33, .height = 46});

// ---- "Avionics Switch" ----------------------------------------------------------------------------

constinit IconSwitchGauge<4> avionics_switch = instruments::avionics_master_switch<Linkage>(
    avionics_switch, {.name = "Avionics Switch", .size_mm = 33, .width = 33, .height = 46});

// ---- "Magneto" ------------------------------------------------------------------------------------

constinit IconSwitchGauge<5> magneto = instruments::magneto_switch<Linkage>(
    magneto, {.name = "Magneto", .size_mm = 61, .width = 60, .height = 61});

// ---- "Fuel Selector" ------------------------------------------------------------------------------

constinit ModuleVariable fuel_left_variable = {.number = 307};
// Both records name the same host variable, 307. Each handler refreshes its own just before
// testing it, so neither depends on the other having run.
constinit ModuleVariable fuel_right_variable = {.number = 307};

// The integer selector: 0 OFF, 3 right; every other value shows the left tank.
f64 fuel_selector_image(IconElement* e) {
    // The result picks a picture counted from 3000: 0 gives 3000 (OFF), 3 gives 3002 (right), and
    // 1 or 2 gives 3001 (left).
    const i32 s = int_value(e->source);
    if (s == 0) return 0.0;
    if (s == 3) return 2.0;
    return 1.0;
}

// A click on the side already selected turns the selector off; otherwise it selects that side.
i32 fuel_left_click(HandlerPoint*, u32) {
    // The returned value is not needed: the call refreshes the record, and int_value then reads it
    // from there. Without this line the test would use whatever the last click left behind.
    read_variable(&fuel_left_variable);
    // Left counts as selected only at exactly 2, so 2 sends 65955, while 0, 1 and 3 send 65957.
    send_key_event(int_value(fuel_left_variable) == 2 ? 0x101A3 : 0x101A5, 0);  // 65955 off, 65957 left
    return 1;
}

// Mirrors the left handler with its own record: 3 sends 65955 and any other value, such as 2,
// sends 65958.
i32 fuel_right_click(HandlerPoint*, u32) {
    read_variable(&fuel_right_variable);
    send_key_event(int_value(fuel_right_variable) == 3 ? 0x101A3 : 0x101A6, 0);  // 65955 off, 65958 right
    return 1;
}

// The two click areas meet at x = 23, so each half of the face has its own handler. The five mouse
// entries, counting the level's begin and end and the list end, must match the template argument.
constinit IconSwitchGauge<5> fuel_selector = icon_switch<Linkage>(fuel_selector,
    {.name = "Fuel Selector", .size_mm = 46, .bitmap = 2050},
    {.bitmap = 3000, .draw_flags = 0x3,
     .source = 307,
     .switch_mode = 3,
     .icon_count = 3,
     .callback = fuel_selector_image},
    {
        level_begin({0, 0, 0, 0}, 43821),
            handler_area({0, 0, 23, 47}, 5, kMouseButton, fuel_left_click),
            handler_area({23, 0, 23, 47}, 5, kMouseButton, fuel_right_click),
        level_end(),
        list_end(),
    });

// ---- "Gear Lever" and "Gear Light" ----------------------------------------------------------------

f64 gear_lever_image(IconElement* e) { return e->source.value != 0.0 ? 1.0 : 0.0; }

// Dark with the gear up, green only with it exactly down (16383), red anywhere between.
f64 gear_light_image(ModuleVariable* v) {
    // The order of the two tests does not matter, but both are exact. 0 gives image 0 (3041,
    // dark), 8000 gives 1 (3042, red) and 16383 gives 2 (3043, green); even 16382.5 stays red.
    if (v->value == 0.0) return 0.0;
    if (v->value == 16383.0) return 2.0;
    return 1.0;
}

// The root 3006 and the icon's first picture 3007 both draw the lever up, and image 1 (3008) draws
// it down over the root. A click sends the same event whichever way the lever stands.
constinit IconSwitchGauge<4> gear_lever = icon_switch<Linkage>(gear_lever,
    {.name = "Gear Lever", .size_mm = 24, .bitmap = 3006},
    {.bitmap = 3007, .draw_flags = 0x3,
     .source = 331,
     .icon_count = 2,
     .callback = gear_lever_image},
    {
        level_begin({0, 0, 0, 0}, 43824),
            key_area({0, 0, 24, 57}, 5, kMouseButton, 0x10022),  // 65570
        level_end(),
        list_end(),
    });

// One record and the {0, 0} end. A further record goes before the end, and the extent in the
// header must grow with it.
constinit FailureRecord gear_light_failures[2] = {{20, 2}, {0, 0}};

// The root uses the same dark picture as image 0, so the lamps look unlit beneath the icon as
// well. The mouse list has a level with a help number but no click area, so this gauge sends no
// event.
constinit IconSwitchGauge<3> gear_light = icon_switch<Linkage>(gear_light,
    {.name = "Gear Light", .size_mm = 21, .bitmap = 3041, .root_flags = 0x1},
    {.bitmap = 3041, .draw_flags = 0x7, .failures = gear_light_failures,
     .source = 332,
     .source_callback = gear_light_image,
     .icon_count = 3},
    {
        level_begin({0, 0, 0, 0}, 43825),
        level_end(),
        list_end(),
    });

// ---- "Autopilot Switch" ---------------------------------------------------------------------------

constinit FailureRecord autopilot_switch_failures[2] = {{20, 3}, {0, 0}};

// AP lit (10012) while the autopilot (103) is 1.
constinit IconSwitchGauge<6> autopilot_switch = icon_switch<Linkage>(autopilot_switch,
    {.name = "Autopilot Switch", .size_mm = 14, .bitmap = 10011},
    {.bitmap = 10012, .draw_flags = 0x3, .failures = autopilot_switch_failures,
     .source = 103,
     .icon_count = 1,
     .callback = source_minus_constant_callback<IconElement, fw::f64_bits(1.0)>},
    {
        level_begin({0, 0, 0, 0}, 43790),
            level_begin({0, 0, 14, 14}, 43790),
                handler_area({0, 0, 14, 14}, 5, kMouseButton, fixed_event_handler<0x1002C>),  // 65580
            level_end(),
        level_end(),
        list_end(),
    });

// ---- The panel-window buttons ---------------------------------------------------------------------

constinit WindowButtonGauge avionics_display_toggle =
    window_button<Linkage>(avionics_display_toggle, instruments::kAvionicsDisplayButton);
// constinit makes the build fail if a gauge cannot be built at compile time. The records therefore
// exist before any dynamic initialiser runs, whatever order the source files are linked in.
constinit WindowButtonGauge gps_display_toggle =
    window_button<Linkage>(gps_display_toggle, instruments::kGpsDisplayButton);
constinit WindowButtonGauge compass_display_toggle =
    window_button<Linkage>(compass_display_toggle, instruments::kCompassDisplayButton);

}  // namespace tarrow

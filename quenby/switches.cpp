// Quenby's switches and controls. The master switch, the starter key and the quadrant's levers run the
// routines Quenby shares with Tarrow, the levers with Quenby's travel; the push switch, the avionics
// master and the window buttons use the framework's one-line routines; the fuel selector and the trim
// wheels have pictures of their own; the flap, cowl-flap and trim areas name their key events directly.
// The switches with one picture over their root, and the window buttons, are the framework's families.
#include "quenby/switches.h"

#include <algorithm>

#include "framework/builders.h"
#include "framework/convert.h"
#include "framework/families.h"
#include "framework/helpers.h"

namespace quenby {
using namespace fw;

// ---- "Master_Alt_Bat" -----------------------------------------------------------------------------

// The switch's own slots for the battery (364) and the alternator (363).
constinit ModuleVariable master_battery_variable = {.number = 364};
constinit ModuleVariable master_alternator_variable = {.number = 363};

constinit IconSwitchGauge<7> master_alt_bat =
    instruments::master_alt_bat_switch<Linkage, master_battery_variable, master_alternator_variable>(
        master_alt_bat, {.name = "Master_Alt_Bat", .size_mm = 40, .width = 40, .height = 44});

// ---- "Starter" ------------------------------------------------------------------------------------

constinit FailureRecord starter_key_failures[] = {{0, 0}};

// Tarrow's magneto key, under another name, with a failure list of only its end.
constinit IconSwitchGauge<5> starter = instruments::magneto_switch<Linkage>(
    starter, {.name = "Starter", .size_mm = 43, .width = 42, .height = 44}, starter_key_failures);

// ---- "Avionics Switch" ----------------------------------------------------------------------------

constinit IconSwitchGauge<4> avionics_switch = instruments::avionics_master_switch<Linkage>(
    avionics_switch, {.name = "Avionics Switch", .size_mm = 34, .width = 34, .height = 46});

// ---- "Nav GPS Switch" -----------------------------------------------------------------------------

constinit FailureRecord nav_gps_switch_failures[] = {{0, 0}};

// Nav/GPS source 848; the button looks the same either way.
constinit IconSwitchGauge<6> nav_gps_switch = icon_switch<Linkage>(nav_gps_switch,
    {.name = "Nav GPS Switch", .size_mm = 10, .bitmap = 15004},
    {.bitmap = 15004, .draw_flags = 0x3, .failures = nav_gps_switch_failures,
     .source = 848,
     .icon_count = 1,
     .callback = zero_hides_callback<IconElement>},
    {
        level_begin({0, 0, 0, 0}, 43853),
            level_begin({0, 0, 10, 14}, 0),
                handler_area({0, 0, 10, 14}, 5, kMouseFixedEvent, fixed_event_handler<0x10347>),  // 66375
            level_end(),
        level_end(),
        list_end(),
    });

// ---- The three panel-window buttons ---------------------------------------------------------------

constinit WindowButtonGauge avionics_display_toggle =
    window_button<Linkage>(avionics_display_toggle, instruments::kAvionicsDisplayButton);
constinit WindowButtonGauge gps_display_toggle =
    window_button<Linkage>(gps_display_toggle, instruments::kGpsDisplayButton);
constinit WindowButtonGauge compass_display_toggle =
    window_button<Linkage>(compass_display_toggle, instruments::kCompassDisplayButton);

// ---- "Fuel_Selector" ------------------------------------------------------------------------------

// The handle at LEFT for 2, at RIGHT for 3, and up at BOTH for anything else: there is no OFF.
f64 quenby_fuel_selector_image(IconElement* e) {
    const i32 s = int_value(e->source);
    if (s == 2) return 0.0;
    if (s == 3) return 2.0;
    return 1.0;
}

// Fuel selector 307, an integer.
constinit IconSwitchGauge<6> fuel_selector = icon_switch<Linkage>(fuel_selector,
    {.name = "Fuel_Selector", .size_mm = 131, .bitmap = 2050},
    {.bitmap = 3001, .draw_flags = 0x3,
     .source = 307,
     .switch_mode = 3,
     .icon_count = 3,
     .callback = quenby_fuel_selector_image},
    {
        level_begin({0, 0, 0, 0}, 43821),
            key_area({0, 23, 25, 30}, 5, kMouseButton, 0x101A5),   // 65957, left
            key_area({25, 0, 30, 30}, 5, kMouseButton, 0x101A4),   // 65956, both
            key_area({60, 23, 23, 30}, 5, kMouseButton, 0x101A6),  // 65958, right
        level_end(),
        list_end(),
    });

// ---- "Flaps" --------------------------------------------------------------------------------------

constinit GaugeHeader flaps_gauge = gauge_header<Linkage>({
    .name = "Flaps",
    .elements = root<flaps_indicator>,
    .size_mm = 48,
    .mouse_areas = flaps_mouse_areas,
});

constinit StaticImageElement flaps_indicator = static_image({
    .gauge = &flaps_gauge, .bitmap = 2027, .draw_flags = 0x11,
    .children = children<flaps_pointer>,
});

// Flap position 329, 0 to 16383: 30 pixels down at full flaps.
constinit SliderElement flaps_pointer = slider({
    .gauge = &flaps_gauge, .bitmap = 2043, .position = {15, 12}, .draw_flags = 0x3,
    .source_y = 329, .scale_y = 15.0 / 8192,
    .children = children<flaps_handle>,
});

// Flap handle 328.
constinit SliderElement flaps_handle = slider({
    .gauge = &flaps_gauge, .bitmap = 2042, .position = {19, 5}, .draw_flags = 0x3,
    .source_y = 328, .scale_y = 35.0 / 16384,
});

// The tooltip shows the handle in degrees: its full travel 16383 is 30.
constinit TooltipArgument flaps_tooltip_arguments[1] = {{.variable = {.number = 328}, .scale = 10.0 / 5461}};

constinit MouseRect flaps_mouse_areas[6] = {
    level_begin({0, 0, 0, 0}, 43901),
        tooltip_with_arguments(44559, 1, flaps_tooltip_arguments),
        key_area({0, 0, 48, 32}, 2, kMouseFlapHalves, 0x100DF),   // 65759, up
        key_area({0, 32, 48, 32}, 1, kMouseFlapHalves, 0x100DE),  // 65758, down
    level_end(),
    list_end(),
};

// ---- "Cowl_Flaps" ---------------------------------------------------------------------------------

constinit GaugeHeader cowl_flaps_gauge = gauge_header<Linkage>({
    .name = "Cowl_Flaps",
    .elements = root<cowl_flaps_slot>,
    .size_mm = 28,
    .mouse_areas = cowl_flaps_mouse_areas,
});

constinit StaticImageElement cowl_flaps_slot = static_image({
    .gauge = &cowl_flaps_gauge, .bitmap = 6033, .draw_flags = 0x11,
    .children = children<cowl_flaps_marker>,
});

// Cowl flaps 362, 0 closed to 1 open: the marker rises 39 pixels as they open.
constinit SliderElement cowl_flaps_marker = slider({
    .gauge = &cowl_flaps_gauge, .bitmap = 6034, .position = {23, 39}, .draw_flags = 0x3,
    .source_y = 362, .scale_y = -39,
});

constinit MouseRect cowl_flaps_mouse_areas[5] = {
    level_begin({0, 0, 0, 0}, 43799),
        key_area({0, 0, 28, 21}, 1, kMouseKnob, 0x102C3),   // 66243, by OPN
        key_area({0, 21, 28, 21}, 2, kMouseKnob, 0x102C4),  // 66244, by CLSD
    level_end(),
    list_end(),
};

// ---- "Pitch_Trim" and "Rudder_Trim" ---------------------------------------------------------------

// The wheel's ribs in one of five phases: the root's own (no image) and the icon's four, one phase per
// 1/phases_per_unit of trim. The count is taken in 64 bits, so that no trim value can overflow it, and
// held at 0, its end, far below the trim's travel, where a negative count would name no image at all.
f64 trim_wheel_image(IconElement* e, f64 phases_per_unit) {
    const i64 a = trunc_i32(e->source.value * -phases_per_unit);
    const i64 c = std::max<i64>(0, 10000 - a);
    return static_cast<f64>(c % 5 - 1);
}

f64 pitch_trim_wheel_image(IconElement* e) { return trim_wheel_image(e, 1000.0); }
f64 rudder_trim_wheel_image(IconElement* e) { return trim_wheel_image(e, 100.0); }

constinit GaugeHeader pitch_trim_gauge = gauge_header<Linkage>({
    .name = "Pitch_Trim",
    .elements = root<pitch_trim_root>,
    .size_mm = 28,
    .mouse_areas = pitch_trim_mouse_areas,
});

constinit StaticImageElement pitch_trim_root = static_image({
    .gauge = &pitch_trim_gauge, .bitmap = 10001, .draw_flags = 0x11,
    .children = children<pitch_trim_wheel>,
});

// Elevator trim 783 turns the wheel and moves the pointer.
constinit IconElement pitch_trim_wheel = icon({
    .gauge = &pitch_trim_gauge, .bitmap = 10002, .draw_flags = 0x3,
    .source = 783,
    .icon_count = 4,
    .callback = pitch_trim_wheel_image,
    .children = children<pitch_trim_pointer>,
});

constinit SliderElement pitch_trim_pointer = slider({
    .gauge = &pitch_trim_gauge, .bitmap = 8026, .position = {22, 20}, .draw_flags = 0x3,
    .source_y = 783, .scale_y = 55,
});

constinit MouseRect pitch_trim_mouse_areas[5] = {
    level_begin({0, 0, 0, 0}, 43859),
        key_area({0, 0, 24, 23}, 1, kMouseKnob, 0x10047),   // 65607, by DN
        key_area({0, 23, 24, 23}, 2, kMouseKnob, 0x1004F),  // 65615, by UP
    level_end(),
    list_end(),
};

constinit GaugeHeader rudder_trim_gauge = gauge_header<Linkage>({
    .name = "Rudder_Trim",
    .elements = root<rudder_trim_root>,
    .size_mm = 46,
    .mouse_areas = rudder_trim_mouse_areas,
});

constinit StaticImageElement rudder_trim_root = static_image({
    .gauge = &rudder_trim_gauge, .bitmap = 19026, .draw_flags = 0x11,
    .children = children<rudder_trim_wheel>,
});

// Rudder trim 911 turns the wheel and moves the pointer.
constinit IconElement rudder_trim_wheel = icon({
    .gauge = &rudder_trim_gauge, .bitmap = 19027, .draw_flags = 0x3,
    .source = 911,
    .icon_count = 4,
    .callback = rudder_trim_wheel_image,
    .children = children<rudder_trim_pointer>,
});

constinit SliderElement rudder_trim_pointer = slider({
    .gauge = &rudder_trim_gauge, .bitmap = 9031, .position = {19, 23}, .draw_flags = 0x3,
    .source_x = 911, .scale_x = 96,
});

constinit MouseRect rudder_trim_mouse_areas[5] = {
    level_begin({0, 0, 0, 0}, 43896),
        key_area({0, 0, 23, 29}, 2, kMouseKnob, 0x102E6),   // 66278, left
        key_area({23, 0, 23, 29}, 1, kMouseKnob, 0x102E7),  // 66279, right
    level_end(),
    list_end(),
};

// ---- "Thrust_Controls" ----------------------------------------------------------------------------

constinit GaugeHeader thrust_controls_gauge = gauge_header<Linkage>({
    .name = "Thrust_Controls",
    .elements = root<quadrant_panel>,
    .size_mm = 123,
    .mouse_areas = thrust_controls_mouse_areas,
});

constinit StaticImageElement quadrant_panel = static_image({
    .gauge = &thrust_controls_gauge, .bitmap = 6007, .draw_flags = 0x11,
    .children = children<mixture_knob>,
});

// A lever value of 16384 lifts its knob 32 pixels.
constinit SliderElement mixture_knob = slider({  // mixture 130, the red knob
    .gauge = &thrust_controls_gauge, .bitmap = 6008, .position = {87, 41}, .draw_flags = 0x3,
    .source_y = 130, .scale_y = -1.0 / 512,
    .children = children<throttle_knob>,
});

constinit SliderElement throttle_knob = slider({  // throttle 128, the black knob
    .gauge = &thrust_controls_gauge, .bitmap = 6010, .position = {4, 41}, .draw_flags = 0x3,
    .source_y = 128, .scale_y = -1.0 / 512,
    .children = children<propeller_knob>,
});

constinit SliderElement propeller_knob = slider({  // propeller 129, the blue knob
    .gauge = &thrust_controls_gauge, .bitmap = 6009, .position = {46, 41}, .draw_flags = 0x3,
    .source_y = 129, .scale_y = -1.0 / 512,
});

constinit MouseRect thrust_controls_mouse_areas[18] = {
    level_begin({0, 0, 0, 0}, 0),
        level_begin({4, 0, 36, 52}, 43884),  // throttle
            handler_area({0, 0, 36, 52}, 5, kMouseDrag, quenby_throttle_lever_click),
            key_area({0, 0, 0, 0}, 1, kMouseButton, 0x1003E),  // 65598
            key_area({0, 0, 0, 0}, 2, kMouseButton, 0x10042),  // 65602
        level_end(),
        level_begin({47, 0, 36, 52}, 43882),  // propeller
            handler_area({0, 0, 36, 52}, 5, kMouseDrag, quenby_propeller_lever_click),
            key_area({0, 0, 0, 0}, 1, kMouseButton, 0x100E9),  // 65769
            key_area({0, 0, 0, 0}, 2, kMouseButton, 0x100EB),  // 65771
        level_end(),
        level_begin({85, 0, 36, 52}, 43883),  // mixture
            handler_area({0, 0, 36, 52}, 5, kMouseDrag, quenby_mixture_lever_click),
            key_area({0, 0, 0, 0}, 1, kMouseButton, 0x100EF),  // 65775
            key_area({0, 0, 0, 0}, 2, kMouseButton, 0x100F1),  // 65777
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace quenby

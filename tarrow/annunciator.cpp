// "Annunciator", "Master Caution" and "OMI Lights".
#include "tarrow/annunciator.h"

#include "framework/builders.h"
#include "framework/families.h"

namespace tarrow {
using namespace fw;

f64 master_caution_image(IconElement*) {
    for (LampRoutine lamp : caution_lamps) {
        if (lamp(nullptr) > 0) return 1.0;
    }
    return 0.0;
}

namespace {

constinit FailureRecord light_failures[] = {{20, 3}, {0, 0}};

// A lamp of the panel: the legend unlit (image 0) or lit (image 1), chosen by its condition.
constexpr IconElement panel_lamp(u32 bitmap, PixelPoint position, u32 variable, LampRoutine condition) {
    return icon({.gauge = &annunciator_gauge, .bitmap = bitmap, .position = position, .draw_flags = 0x3,
                 .failures = light_failures, .source = variable, .icon_count = 2, .callback = condition});
}

}  // namespace

// ---- "Annunciator" --------------------------------------------------------------------------------

constinit GaugeHeader annunciator_gauge = gauge_header<Linkage>({
    .name = "Annunciator",
    .elements = root<annunciator_panel>,
    .size_mm = 156,
    .mouse_areas = annunciator_mouse_areas,
});

constinit StaticImageElement annunciator_panel = static_image({
    .gauge = &annunciator_gauge, .bitmap = 12039, .position = {0, 0}, .draw_flags = 0x11,
    .children = children_of<annunciator_lamps>,
});

// Two rows of seven; ALT AIR, the last, sits in the upper row above PROP DEICE.
constinit IconElement annunciator_lamps[14] = {
    panel_lamp(12044, {3, 4}, 332, gear_down_lamp),          // GEAR DOWN, green
    panel_lamp(12046, {24, 4}, 332, gear_unsafe_lamp),       // GEAR UNSAFE, red
    panel_lamp(12048, {45, 4}, 304, left_fuel_lamp),         // LEFT FUEL, red
    panel_lamp(12050, {66, 4}, 303, right_fuel_lamp),        // RIGHT FUEL, red
    panel_lamp(12052, {87, 4}, 326, speed_brake_lamp),       // SPEED BRAKE, amber
    panel_lamp(12054, {108, 18}, 904, prop_deice_lamp),      // PROP DEICE, blue
    panel_lamp(12056, {129, 4}, 13, pitot_heat_lamp),        // PITOT HEAT, green
    panel_lamp(12058, {3, 18}, 353, vacuum_lamp),            // HI/LO VAC, red
    panel_lamp(12060, {24, 18}, 761, left_alt_volts_lamp),   // L.ALT VOLTS, red
    panel_lamp(12062, {45, 18}, 763, right_alt_volts_lamp),  // R.ALT VOLTS, red
    panel_lamp(12064, {66, 18}, 563, start_power_lamp),      // START POWER, red
    panel_lamp(12066, {87, 18}, 778, standby_vac_lamp),      // STBY VAC, amber
    panel_lamp(12068, {129, 18}, 367, boost_pump_lamp),      // BOOST PUMP, green
    panel_lamp(12070, {108, 4}, 397, alt_air_lamp),          // ALT AIR, amber
};

constinit MouseRect annunciator_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43788), level_end(), list_end()};

// ---- "Master Caution" -----------------------------------------------------------------------------

// 15006 unlit, 15007 WARN lit amber; it names no variable and evaluates the warnings itself. A click on
// the lamp shows or hides panel window 125.
constinit IconSwitchGauge<6> master_caution = icon_switch<Linkage>(master_caution,
    {.name = "Master Caution", .size_mm = 24, .bitmap = 15006},
    {.bitmap = 15006, .draw_flags = 0x7, .failures = light_failures,
     .source = 0,
     .icon_count = 2,
     .callback = master_caution_image},
    {
        level_begin({0, 0, 0, 0}, 43852),
            level_begin({0, 0, 24, 16}, 0),
                handler_area({0, 0, 24, 16}, 5, kMouseFixedEvent, panel_window_toggle_handler<125>),
            level_end(),
        level_end(),
        list_end(),
    });

// ---- "OMI Lights" ---------------------------------------------------------------------------------

// Marker beacon 354: 0 none, 1 outer, 2 middle, 3 inner; images 6020 O, 6021 M, 6022 I. Each lamp its own
// tooltip; no clicks.
constinit IconSwitchGauge<9> omi_lights = icon_switch<Linkage>(omi_lights,
    {.name = "OMI Lights", .size_mm = 35, .bitmap = 6019},
    {.bitmap = 6020, .draw_flags = 0x7, .failures = light_failures,
     .source = 354,
     .icon_count = 3,
     .callback = source_minus_constant_callback<IconElement, fw::f64_bits(1.0)>},
    {
        level_begin({0, 0, 0, 0}, 43856),
            level_begin({0, 0, 11, 15}, 43847),   // O
            level_end(),
            level_begin({11, 0, 11, 15}, 43848),  // M
            level_end(),
            level_begin({23, 0, 11, 15}, 43849),  // I
            level_end(),
        level_end(),
        list_end(),
    });

}  // namespace tarrow

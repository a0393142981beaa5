// "Annunciator", "Master Caution" and "OMI Lights".
#include "tarrow/annunciator.h"

#include "framework/builders.h"
#include "tarrow/tarrow.h"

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

constexpr StaticImageElement lights_root(GaugeHeader* gauge, u32 bitmap_id, ElementHeader** children) {
    return {.header = {.kind = kStaticImage, .bitmap_id = bitmap_id, .position = {0, 0}, .gauge = gauge,
                       .children = children, .draw_flags = 0x11}};
}

// A lamp of the panel: the legend unlit (image 0) or lit (image 1), chosen by its condition.
constexpr IconElement panel_lamp(u32 bitmap_id, PixelPoint position, u32 variable, LampRoutine condition) {
    return {.header = {.kind = kIcon, .bitmap_id = bitmap_id, .position = position, .gauge = &annunciator_gauge,
                       .failures = light_failures, .draw_flags = 0x3},
            .source = {.number = variable},
            .icon_count = 2,
            .callback = condition};
}

}  // namespace

// ---- "Annunciator" --------------------------------------------------------------------------------

ElementHeader* annunciator_panel_children[] = {
    &annunciator_lamps[0].header,  &annunciator_lamps[1].header,  &annunciator_lamps[2].header,
    &annunciator_lamps[3].header,  &annunciator_lamps[4].header,  &annunciator_lamps[5].header,
    &annunciator_lamps[6].header,  &annunciator_lamps[7].header,  &annunciator_lamps[8].header,
    &annunciator_lamps[9].header,  &annunciator_lamps[10].header, &annunciator_lamps[11].header,
    &annunciator_lamps[12].header, &annunciator_lamps[13].header, nullptr,
};
constinit StaticImageElement annunciator_panel = lights_root(&annunciator_gauge, 12039, annunciator_panel_children);

// Two rows of seven; ALT AIR, the last, sits in the upper row above PROP DEICE.
constinit IconElement annunciator_lamps[14] = {
    panel_lamp(12044, {3, 4}, 332, gear_down_lamp),            // GEAR DOWN, green
    panel_lamp(12046, {24, 4}, 332, gear_unsafe_lamp),         // GEAR UNSAFE, red
    panel_lamp(12048, {45, 4}, 304, left_fuel_lamp),           // LEFT FUEL, red
    panel_lamp(12050, {66, 4}, 303, right_fuel_lamp),          // RIGHT FUEL, red
    panel_lamp(12052, {87, 4}, 326, speed_brake_lamp),         // SPEED BRAKE, amber
    panel_lamp(12054, {108, 18}, 904, prop_deice_lamp),        // PROP DEICE, blue
    panel_lamp(12056, {129, 4}, 13, pitot_heat_lamp),          // PITOT HEAT, green
    panel_lamp(12058, {3, 18}, 353, vacuum_lamp),              // HI/LO VAC, red
    panel_lamp(12060, {24, 18}, 761, left_alt_volts_lamp),     // L.ALT VOLTS, red
    panel_lamp(12062, {45, 18}, 763, right_alt_volts_lamp),    // R.ALT VOLTS, red
    panel_lamp(12064, {66, 18}, 563, start_power_lamp),        // START POWER, red
    panel_lamp(12066, {87, 18}, 778, standby_vac_lamp),        // STBY VAC, amber
    panel_lamp(12068, {129, 18}, 367, boost_pump_lamp),        // BOOST PUMP, green
    panel_lamp(12070, {108, 4}, 397, alt_air_lamp),            // ALT AIR, amber
};

ElementHeader* annunciator_elements[] = {&annunciator_panel.header};
constinit MouseRect annunciator_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43788), level_end(), list_end()};
constinit GaugeHeader annunciator_gauge =
    gauge_header("Annunciator", 156, annunciator_elements, annunciator_mouse_areas);

// ---- "Master Caution" -----------------------------------------------------------------------------

ElementHeader* master_caution_lamp_children[] = {&master_caution_warn.header, nullptr};
constinit StaticImageElement master_caution_lamp =
    lights_root(&master_caution_gauge, 15006, master_caution_lamp_children);
// 15006 unlit, 15007 WARN lit amber; it names no variable and evaluates the warnings itself.
constinit IconElement master_caution_warn = {
    .header = {.kind = kIcon, .bitmap_id = 15006, .position = {0, 0}, .gauge = &master_caution_gauge,
               .failures = light_failures, .draw_flags = 0x7},
    .source = {.number = 0},
    .icon_count = 2,
    .callback = master_caution_image,
};

ElementHeader* master_caution_elements[] = {&master_caution_lamp.header};
// A click on the lamp shows or hides panel window 125.
constinit MouseRect master_caution_mouse_areas[6] = {
    level_begin({0, 0, 0, 0}, 43852),
        level_begin({0, 0, 24, 16}, 0),
            handler_area({0, 0, 24, 16}, 5, 0x60000000, panel_window_toggle_handler<125>),
        level_end(),
    level_end(),
    list_end(),
};
constinit GaugeHeader master_caution_gauge =
    gauge_header("Master Caution", 24, master_caution_elements, master_caution_mouse_areas);

// ---- "OMI Lights" ---------------------------------------------------------------------------------

ElementHeader* omi_lamps_children[] = {&omi_lit_lamp.header, nullptr};
constinit StaticImageElement omi_lamps = lights_root(&omi_lights_gauge, 6019, omi_lamps_children);
// Marker beacon 354: 0 none, 1 outer, 2 middle, 3 inner; images 6020 O, 6021 M, 6022 I.
constinit IconElement omi_lit_lamp = {
    .header = {.kind = kIcon, .bitmap_id = 6020, .position = {0, 0}, .gauge = &omi_lights_gauge,
               .failures = light_failures, .draw_flags = 0x7},
    .source = {.number = 354},
    .icon_count = 3,
    .callback = source_minus_constant_callback<IconElement, 1.0>,
};

ElementHeader* omi_lights_elements[] = {&omi_lamps.header};
// Each lamp its own tooltip; no clicks.
constinit MouseRect omi_lights_mouse_areas[9] = {
    level_begin({0, 0, 0, 0}, 43856),
        level_begin({0, 0, 11, 15}, 43847),   // O
        level_end(),
        level_begin({11, 0, 11, 15}, 43848),  // M
        level_end(),
        level_begin({23, 0, 11, 15}, 43849),  // I
        level_end(),
    level_end(),
    list_end(),
};
constinit GaugeHeader omi_lights_gauge = gauge_header("OMI Lights", 35, omi_lights_elements, omi_lights_mouse_areas);

}  // namespace tarrow

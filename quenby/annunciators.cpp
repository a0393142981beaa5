// Quenby's lights. The annunciator's lamps read their own element's source and draw a lit piece over the
// dim legend of the strip, or nothing; LOW FUEL follows the two side lamps as they last showed.
#include "quenby/annunciators.h"

#include "framework/builders.h"
#include "framework/families.h"
#include "framework/helpers.h"

namespace quenby {
using namespace fw;

// ---- "Annunciator" --------------------------------------------------------------------------------

constinit u32 left_low_fuel_flag = 0;
constinit u32 right_low_fuel_flag = 0;

namespace {
constexpr f64 kLit = 0.0;    // the lamp's one image
constexpr f64 kDark = -1.0;  // no image: the dim legend of the strip shows
f64 lamp(bool lit) { return lit ? kLit : kDark; }
}  // namespace

// Every comparison is ordered, so a NaN lights nothing.
f64 quenby_vacuum_lamp(IconElement* e) { return lamp(e->source.value < 3); }
f64 oil_press_lamp(IconElement* e) { return lamp(e->source.value < 2880); }  // 20 psi, per square foot
f64 volts_lamp(IconElement* e) { return lamp(18 < e->source.value && e->source.value <= 24.5); }

f64 left_low_fuel_lamp(IconElement* e) {
    const bool lit = e->source.value < 8;
    left_low_fuel_flag = lit ? 1 : 0;
    return lamp(lit);
}

f64 right_low_fuel_lamp(IconElement* e) {
    const bool lit = e->source.value < 8;
    right_low_fuel_flag = lit ? 1 : 0;
    return lamp(lit);
}

// Refreshed before the side lamps, so it shows what they showed at their last refresh.
f64 low_fuel_lamp(IconElement*) { return lamp(left_low_fuel_flag != 0 || right_low_fuel_flag != 0); }

constinit GaugeHeader annunciator_gauge = gauge_header<Linkage>({
    .name = "Annunciator",
    .elements = root<annunciator_strip>,
    .size_mm = 83,
    .mouse_areas = annunciator_mouse_areas,
});

constinit FailureRecord annunciator_failures[] = {{20, 3}, {0, 0}};

constinit StaticImageElement annunciator_strip = static_image({
    .gauge = &annunciator_gauge, .bitmap = 7542, .draw_flags = 0x11,
    .children = children<low_fuel_piece>,
});

// One lit legend piece, drawn over its dim counterpart in the strip.
constexpr IconElement piece(u32 bitmap, PixelPoint position, u32 source, f64 (*callback)(IconElement*),
                            ElementHeader** next) {
    return icon({
        .gauge = &annunciator_gauge, .bitmap = bitmap, .position = position, .draw_flags = 0x3,
        .failures = annunciator_failures,
        .source = source,
        .icon_count = 1,
        .callback = callback,
        .children = next,
    });
}

constinit IconElement low_fuel_piece = piece(7543, {12, 13}, 0, low_fuel_lamp, children<left_low_fuel_piece>);
constinit IconElement left_low_fuel_piece =  // left tank quantity 304
    piece(7544, {1, 13}, 304, left_low_fuel_lamp, children<right_low_fuel_piece>);
constinit IconElement right_low_fuel_piece =  // right tank quantity 303
    piece(7545, {51, 13}, 303, right_low_fuel_lamp, children<volts_piece>);
constinit IconElement volts_piece = piece(7550, {63, 13}, 753, volts_lamp, children<oil_press_piece>);  // bus 753
constinit IconElement oil_press_piece =  // oil pressure 418
    piece(7549, {45, 1}, 418, oil_press_lamp, children<right_vacuum_piece>);
constinit IconElement right_vacuum_piece =  // vacuum 353, as the two pieces after it
    piece(7548, {30, 1}, 353, quenby_vacuum_lamp, children<left_vacuum_piece>);
constinit IconElement left_vacuum_piece = piece(7547, {1, 1}, 353, quenby_vacuum_lamp, children<vac_piece>);
constinit IconElement vac_piece = piece(7546, {12, 1}, 353, quenby_vacuum_lamp, nullptr);

constinit MouseRect annunciator_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43788),
    level_end(),
    list_end(),
};

// ---- "Nav_GPS_Annunciator" ------------------------------------------------------------------------

constinit FailureRecord nav_gps_annunciator_failures[] = {{20, 3}, {0, 0}};

// Nav/GPS source 848, 0 or 1, picks NAV or GPS lit directly.
constinit IconSwitchGauge<3> nav_gps_annunciator = icon_switch<Linkage>(nav_gps_annunciator,
    {.name = "Nav_GPS_Annunciator", .size_mm = 14, .bitmap = 21051},
    {.bitmap = 21049, .draw_flags = 0x3, .failures = nav_gps_annunciator_failures,
     .source = 848,
     .icon_count = 2},
    {
        level_begin({0, 0, 0, 0}, 43788),
        level_end(),
        list_end(),
    });

// ---- "OMI_Lights" ---------------------------------------------------------------------------------

constinit FailureRecord omi_lights_failures[] = {{20, 3}, {0, 0}};

// Marker beacon 354: 0 none, then outer, middle and inner, each lighting its own lamp.
constinit IconSwitchGauge<9> omi_lights = icon_switch<Linkage>(omi_lights,
    {.name = "OMI_Lights", .size_mm = 29, .bitmap = 6019},
    {.bitmap = 6020, .draw_flags = 0x7, .failures = omi_lights_failures,
     .source = 354,
     .icon_count = 3,
     .callback = source_minus_constant_callback<IconElement, fw::f64_bits(1.0)>},
    {
        level_begin({0, 0, 0, 0}, 43856),
            level_begin({0, 0, 9, 17}, 43847),
            level_end(),
            level_begin({9, 0, 9, 17}, 43848),
            level_end(),
            level_begin({19, 0, 9, 17}, 43849),
            level_end(),
        level_end(),
        list_end(),
    });

}  // namespace quenby

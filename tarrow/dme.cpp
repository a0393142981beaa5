// "DME": each field formats its own host variable; distance and speed show dashes without a reading.
#include "tarrow/dme.h"

#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/instruments/navigation.h"

namespace tarrow {
using namespace fw;

namespace {

// What the host reports for distance and speed while there is no reading.
constexpr f64 kNoReading = -1.0;

}  // namespace

// Tenths up to 99.9 miles, without leading zeros; whole miles in four digits above.
f64 dme_distance_text(StringElement* e) {
    const f64 v = e->sources[0].value;
    if (v == kNoReading) {
        copy_element_text(e, "----");
        return v;
    }
    const f64 c = instruments::clamp_low_then_high(v, 0.0, 9999.0);
    const i32 n = trunc_i32(c);
    if (c > 99.9) {
        format_element_text(e, "%04d", n);
    } else {
        format_element_text(e, "%d.%d", n, trunc_i32((c - n) * 10));
    }
    return c;
}

f64 dme_speed_text(StringElement* e) {
    const f64 v = e->sources[0].value;
    if (v == kNoReading) {
        copy_element_text(e, "----");
        return v;
    }
    const f64 c = instruments::clamp_low_then_high(v, 0.0, 999.0);
    format_element_text(e, "%03d", trunc_i32(c));
    return c;
}

// Held at 99 minutes; the time has no lower bound and no no-reading value of its own.
f64 dme_time_text(StringElement* e) {
    f64 c = e->sources[0].value;
    if (c > 99) c = 99;
    format_element_text(e, "%02d", trunc_i32(c));
    return c;
}

// ---- Records --------------------------------------------------------------------------------------

constinit GaugeHeader dme_gauge = gauge_header<Linkage>({
    .name = "DME",
    .elements = root<dme_face>,
    .size_mm = 78,
    .mouse_areas = dme_mouse_areas,
});

constinit FailureRecord dme_text_failures[] = {{20, 3}, {0, 0}};

// The fields and legends: red digits right-aligned on the display's dark ground.
constexpr TextLook kDmeLook = {.fg_color = 0x0000FF, .bg_color = 0x080808, .highlight_color = 0x00FF00,
                               .font_name = "Quartz", .text_flags = kTextRightAligned};

constinit StaticImageElement dme_face = static_image({
    .gauge = &dme_gauge, .bitmap = 7001, .position = {0, 0}, .draw_flags = 0x1,
    .children = children<dme_distance, dme_speed, dme_time, dme_distance_legend, dme_speed_legend,
                         dme_time_legend, dme_selector>,
});

// Distance to the station 372, nautical miles.
constinit StringElement dme_distance = string_element({
    .gauge = &dme_gauge, .position = {8, 3}, .draw_flags = 0x6, .failures = dme_text_failures,
    .sources = {372}, .width = 20, .height = 11, .max_chars = 4, .look = kDmeLook,
    .callback = dme_distance_text,
});

// Ground speed 373, knots.
constinit StringElement dme_speed = string_element({
    .gauge = &dme_gauge, .position = {32, 3}, .draw_flags = 0x6, .failures = dme_text_failures,
    .sources = {373}, .width = 21, .height = 11, .max_chars = 4, .look = kDmeLook,
    .callback = dme_speed_text,
});

// Time to the station 374, minutes.
constinit StringElement dme_time = string_element({
    .gauge = &dme_gauge, .position = {57, 3}, .draw_flags = 0x6, .failures = dme_text_failures,
    .sources = {374}, .width = 10, .height = 11, .max_chars = 2, .look = kDmeLook,
    .callback = dme_time_text,
});

constinit StringElement dme_distance_legend = string_element({
    .gauge = &dme_gauge, .position = {11, 13}, .draw_flags = 0x6, .failures = dme_text_failures,
    .width = 14, .height = 8, .max_chars = 2, .look = kDmeLook,
    .callback = dme_label_text<kDmeMilesLegend>,
});

constinit StringElement dme_speed_legend = string_element({
    .gauge = &dme_gauge, .position = {33, 13}, .draw_flags = 0x6, .failures = dme_text_failures,
    .width = 14, .height = 8, .max_chars = 2, .look = kDmeLook,
    .callback = dme_label_text<kDmeKnotsLegend>,
});

constinit StringElement dme_time_legend = string_element({
    .gauge = &dme_gauge, .position = {53, 13}, .draw_flags = 0x6, .failures = dme_text_failures,
    .width = 14, .height = 8, .max_chars = 3, .look = kDmeLook,
    .callback = dme_label_text<kDmeMinutesLegend>,
});

// Receiver 355, an integer: the index dot toward NAV1 for 1, toward NAV2 otherwise.
constinit IconElement dme_selector = icon({
    .gauge = &dme_gauge, .bitmap = 7002, .position = {34, 19}, .draw_flags = 0x3,
    .source = 355,
    .icon_count = 2,
    .callback = instruments::dme_selector_image,
});

// The host turns the selector itself.
constinit MouseRect dme_mouse_areas[6] = {
    level_begin({0, 0, 0, 0}, 42756),
        level_begin({34, 19, 11, 11}, 42760),  // the selector
            key_area({0, 0, 11, 11}, 5, kMouseButton, 0x102EE),  // 66286
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

// "DME": each field formats its own host variable; distance and speed show dashes without a reading.
#include "tarrow/dme.h"

#include "framework/builders.h"
#include "tarrow/instruments.h"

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

constinit FailureRecord dme_text_failures[] = {{20, 3}, {0, 0}};

// One of the DME's right-aligned fields or legends.
constexpr StringElement dme_field(PixelPoint position, u32 source, i32 width, i32 height, u16 max_chars,
                                  f64 (*callback)(StringElement*)) {
    return {
        .header = {.kind = kString, .bitmap_id = kNoBitmap, .position = position, .gauge = &dme_gauge,
                   .failures = dme_text_failures, .draw_flags = 0x6},
        .sources = {{.number = source}, {}, {}},
        .box_size = {width, height},
        .fg_color = 0x0000FF,
        .bg_color = 0x080808,
        .highlight_color = 0x00FF00,
        .font_name = "Quartz",
        .font_weight = kFontWeightNormal,
        .font_charset = kFontCharsetDefault,
        .text_flags = kTextRightAligned,
        .max_chars = max_chars,
        .callback = callback,
    };
}

ElementHeader* dme_face_children[] = {&dme_distance.header,        &dme_speed.header,        &dme_time.header,
                                      &dme_distance_legend.header, &dme_speed_legend.header, &dme_time_legend.header,
                                      &dme_selector.header,        nullptr};

constinit StaticImageElement dme_face = {
    .header = {.kind = kStaticImage, .bitmap_id = 7001, .position = {0, 0}, .gauge = &dme_gauge,
               .children = dme_face_children, .draw_flags = 0x1},
};

// Distance 372 in nautical miles, ground speed 373 in knots, time to the station 374 in minutes.
constinit StringElement dme_distance = dme_field({8, 3}, 372, 20, 11, 4, dme_distance_text);
constinit StringElement dme_speed = dme_field({32, 3}, 373, 21, 11, 4, dme_speed_text);
constinit StringElement dme_time = dme_field({57, 3}, 374, 10, 11, 2, dme_time_text);
constinit StringElement dme_distance_legend = dme_field({11, 13}, 0, 14, 8, 2, dme_label_text<kDmeMilesLegend>);
constinit StringElement dme_speed_legend = dme_field({33, 13}, 0, 14, 8, 2, dme_label_text<kDmeKnotsLegend>);
constinit StringElement dme_time_legend = dme_field({53, 13}, 0, 14, 8, 3, dme_label_text<kDmeMinutesLegend>);

// Receiver 355, an integer: the index dot toward NAV1 for 1, toward NAV2 otherwise.
constinit IconElement dme_selector = {
    .header = {.kind = kIcon, .bitmap_id = 7002, .position = {34, 19}, .gauge = &dme_gauge, .draw_flags = 0x3},
    .source = {.number = 355},
    .icon_count = 2,
    .callback = instruments::dme_selector_image,
};

ElementHeader* dme_elements[] = {&dme_face.header};

// The host turns the selector itself.
constinit MouseRect dme_mouse_areas[6] = {
    level_begin({0, 0, 0, 0}, 42756),
        level_begin({34, 19, 11, 11}, 42760),  // the selector
            key_area({0, 0, 11, 11}, 5, 0x20000000, 0x102EE),  // 66286
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader dme_gauge = {
    .version = kGaugeVersion,
    .name = "DME",
    .elements = dme_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 78,
    .mouse_areas = dme_mouse_areas,
};

}  // namespace tarrow

// "Clock": hours 3, minutes 4 and seconds 5, each truncated, with no range checks.
#include "tarrow/clock.h"

#include "framework/builders.h"

namespace tarrow {
using namespace fw;

f64 clock_text(StringElement* e) {
    format_element_text(e, "%02d:%02d:%02d", trunc_i32(e->sources[0].value), trunc_i32(e->sources[1].value),
                        trunc_i32(e->sources[2].value));
    return e->sources[0].value;
}

constinit FailureRecord clock_no_failures[] = {{0, 0}};

ElementHeader* clock_face_children[] = {&clock_display.header, nullptr};

constinit StaticImageElement clock_face = {
    .header = {.kind = kStaticImage, .bitmap_id = 2021, .position = {0, 0}, .gauge = &clock_gauge,
               .children = clock_face_children, .draw_flags = 0x1},
};

constinit StringElement clock_display = {
    .header = {.kind = kString, .bitmap_id = kNoBitmap, .position = {4, 6}, .gauge = &clock_gauge,
               .failures = clock_no_failures, .draw_flags = 0x7},
    .sources = {{.number = 3}, {.number = 4}, {.number = 5}},
    .box_size = {40, 18},
    .fg_color = 0x0000FF,
    .bg_color = 0x000000,
    .highlight_color = 0xFF00FF,
    .font_name = "Quartz",
    .font_weight = kFontWeightNormal,
    .font_charset = kFontCharsetDefault,
    .text_flags = kTextCentred,
    .max_chars = 8,
    .callback = clock_text,
};

ElementHeader* clock_elements[] = {&clock_face.header};

constinit MouseRect clock_mouse_areas[5] = {
    level_begin({0, 0, 0, 0}, 43798),
        level_begin({4, 6, 40, 18}, 43798),  // the display
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader clock_gauge = {
    .version = kGaugeVersion,
    .name = "Clock",
    .elements = clock_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 48,
    .mouse_areas = clock_mouse_areas,
};

}  // namespace tarrow

// "Clock": hours 3, minutes 4 and seconds 5, each truncated, with no range checks.
#include "tarrow/clock.h"

#include "framework/builders.h"

namespace tarrow {
using namespace fw;

// Called for clock_display, whose sources arrive in the order hours, minutes, seconds. Truncating
// holds 59.9 seconds at 59 where rounding would show 60: 9, 5 and 59.9 give 09:05:59, which fills
// exactly the eight characters the element allows.
f64 clock_text(StringElement* e) {
    format_element_text(e, "%02d:%02d:%02d", trunc_i32(e->sources[0].value), trunc_i32(e->sources[1].value),
                        trunc_i32(e->sources[2].value));
    return e->sources[0].value;
}

constinit GaugeHeader clock_gauge = gauge_header<Linkage>({
    .name = "Clock",
    .elements = root<clock_face>,
    .size_mm = 48,
    .mouse_areas = clock_mouse_areas,
});

// Only the terminating pair, so the list names no failure at all.
constinit FailureRecord clock_no_failures[] = {{0, 0}};

constinit StaticImageElement clock_face = static_image({
    .gauge = &clock_gauge, .bitmap = 2021, .position = {0, 0}, .draw_flags = 0x1,
    .children = children<clock_display>,
});

// Hours 3, minutes 4, seconds 5.
constinit StringElement clock_display = string_element({
    .gauge = &clock_gauge, .position = {4, 6}, .draw_flags = 0x7,
    .failures = clock_no_failures,
    .sources = {3, 4, 5},
    .width = 40, .height = 18,
    .max_chars = 8,
    .look = {.fg_color = 0x0000FF, .bg_color = 0x000000, .highlight_color = 0xFF00FF, .font_name = "Quartz",
             .text_flags = kTextCentred},
    .callback = clock_text,
});

// The inner rectangle repeats clock_display's position and size, so move the two together; the
// five entries match the header's bound.
constinit MouseRect clock_mouse_areas[5] = {
    level_begin({0, 0, 0, 0}, 43798),
        level_begin({4, 6, 40, 18}, 43798),  // the display
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

// "IOAT": one line of text, the temperature and its unit with the code page's degree sign.
#include "quenby/ioat.h"

#include "framework/builders.h"
#include "framework/convert.h"
#include "framework/helpers.h"
#include "tarrow/instruments/flight.h"

namespace quenby {
using namespace fw;

// Temperature 350 (1/256 degree Celsius) in the unit that 335 chooses: 0 for Fahrenheit.
f64 oat_text(StringElement* e) {
    const bool fahrenheit = e->sources[1].value == 0.0;
    f64 c = e->sources[0].value * 256;
    // Converted before the limits are applied, so they hold for the unit shown: 15 Celsius becomes
    // 15 * 9 / 5 + 32 = 59.
    if (fahrenheit) c = c * 9 / 5 + 32;
    // Keeps the number to the three places of %3d; the space, degree sign and letter bring the
    // text to the six of max_chars.
    c = instruments::clamp_low_then_high(c, -99, 999);
    // Each literal is split after \xB0 because F and C are hex digits and would be read as part of
    // the escape.
    format_element_text(e, fahrenheit ? "%3d \xB0" "F" : "%3d \xB0" "C", trunc_i32(c));
    return c;
}

constinit GaugeHeader ioat_gauge = gauge_header<Linkage>({
    .name = "IOAT",
    .elements = root<ioat_window>,
    .size_mm = 58,
    .mouse_areas = ioat_mouse_areas,
});

constinit StaticImageElement ioat_window = static_image({
    .gauge = &ioat_gauge, .bitmap = 7000, .draw_flags = 0x1,
    .children = children<ioat_text>,
});

constinit FailureRecord ioat_failures[] = {{20, 3}, {0, 0}};

// oat_text reads the sources by index, temperature first and unit second, so their order matters.
// The painted window takes its place and size from this element.
constinit StringElement ioat_text = string_element({
    .gauge = &ioat_gauge, .position = {3, 3}, .draw_flags = 0x6,
    .failures = ioat_failures,
    .sources = {350, 335, 0},
    .width = 52, .height = 9,
    .max_chars = 6,
    .look = {.fg_color = 0x0000FF, .bg_color = 0x101010, .highlight_color = 0x00FF00, .font_name = "Quartz"},
    .callback = oat_text,
});

constinit MouseRect ioat_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43833),
    level_end(),
    list_end(),
};

}  // namespace quenby

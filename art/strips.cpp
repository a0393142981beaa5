/*
 * Paints each strip by asking its own routine what value a knob setting gives, then turning that
 * value into the pixel that lies mid-window when the strip is placed there. Both painters start
 * with strip_in_own_pixels for the scale, and set knob values only on copies of the element.
 */
#include "strips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace art {

double strip_in_own_pixels(Canvas& c, double large_per_small) {
    // Drops any scale on the context, so later coordinates are the rendering's pixels.
    cairo_identity_matrix(c.cr);
    colour(c.cr, 0x080808);
    cairo_paint(c.cr);
    return c.rendering == Rendering::Small ? 1.0 : large_per_small;
}

void temperature_strip(Canvas& c, const fw::MovingImageElement& strip, Size small_strip, double window_width,
                       double spacing, double large_per_small, u32 zero_colour) {
    cairo_t* cr = c.cr;
    const double k = strip_in_own_pixels(c, large_per_small);
    fw::MovingImageElement probe = strip;  // the strip's own routine says where knob 0 puts it
    probe.source_x.value = 0;
    const double value_at_zero = probe.callback_x(&probe);
    const double range = strip.max_x - strip.min_x;
    // At fraction f of the travel the window's middle lies at f * travel + window / 2: width 300
    // and window 60 leave 240, so 0.5 falls at 150.
    const double window = window_width * k, travel = c.width - window;
    const double cross = c.height / double(small_strip.height);
    const double small_travel = small_strip.width - window_width;
    // Knob 0 may lie off the middle of the travel, so the marks go on as far as the strip reaches: the
    // window shows a mark at every value from min_x to max_x.
    for (int i = -20; i <= 20; ++i) {
        // Turns small pixels into value units: with spacing 10, small travel 200 and range 40,
        // each step adds 2.
        const double value = value_at_zero + i * spacing / small_travel * range;
        const double x = (value - strip.min_x) / range * travel + window / 2;
        if (x < 0 || x > c.width) continue;
        legend(cr, std::to_string(std::abs(2 * i)), x, 4.5 * cross, 4.0 * std::min(k, cross), i == 0 ? zero_colour : kMarkWhite);
        cairo_move_to(cr, x, 8.5 * cross);
        cairo_line_to(cr, x, c.height);
        cairo_set_line_width(cr, 0.8 * k);
        colour(cr, kMarkWhite);
        cairo_stroke(cr);
    }
}

void setting_strip(Canvas& c, const fw::MovingImageElement& strip, double window_height, double large_per_small,
                   double text_size) {
    cairo_t* cr = c.cr;
    const double k = strip_in_own_pixels(c, large_per_small);
    const double window = window_height * k, travel = c.height - window;
    // Counting in whole tenths keeps setting and legend in step: 299 gives 29.9 and "29.9".
    for (int tenths = 281; tenths <= 315; ++tenths) {
        fw::MovingImageElement probe = strip;
        probe.source_y.value = tenths / 10.0;
        const double shown = probe.callback_y(&probe);
        const double fraction = (shown - probe.min_y) / (probe.max_y - probe.min_y);
        char text[8];
        std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
        legend(cr, text, c.width / 2.0, fraction * travel + window / 2, text_size * k, kMarkWhite, Font::Regular);
    }
}

}  // namespace art

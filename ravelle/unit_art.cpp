/*
 * Shared drawing helpers for the stack's faceplates; the double arrow is two calls of the single
 * one, and sizes scale with the shape given.
 */
#include "unit_art.h"

#include <algorithm>

namespace ravelle::artwork {
void unit_face(Canvas& c, Size size) { art::faceplate(c.cr, 0, 0, size.width, size.height, 1.3, 2.5); }

void knob_recess(cairo_t* cr, const art::Circle& knob) {
    // The margin is a tenth of the radius but at least 0.8: radius 7 gets 0.8, radius 14 gets 1.4.
    art::knob_housing(cr, {knob.cx, knob.cy, knob.r + std::max(0.8, knob.r * 0.1)});
}

void arrow(cairo_t* cr, double from, double to, double y, double head, double line, u32 rgb) {
    // Barbs start behind the tip, so the sign follows the direction: from 10 to 2 with head 3,
    // they start at x = 5.
    const double back = to > from ? -head : head;
    art::colour(cr, rgb);
    cairo_set_line_width(cr, line);
    cairo_move_to(cr, from, y);
    cairo_line_to(cr, to, y);
    cairo_move_to(cr, to + back, y - head * 0.6);
    cairo_line_to(cr, to, y);
    cairo_line_to(cr, to + back, y + head * 0.6);
    cairo_stroke(cr);
}

void double_arrow(cairo_t* cr, double x, double y, double w, double h, u32 rgb) {
    const double line = std::max(0.8, h * 0.12), head = w * 0.22;
    arrow(cr, x + w * 0.15, x + w * 0.85, y + h * 0.33, head, line, rgb);
    arrow(cr, x + w * 0.85, x + w * 0.15, y + h * 0.67, head, line, rgb);
}

}  // namespace ravelle::artwork

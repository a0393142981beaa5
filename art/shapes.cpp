#include "shapes.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
double radians(double degrees) { return degrees * kPi / 180.0; }

void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

}  // namespace

void colour(cairo_t* cr, u32 rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void square_bezel(cairo_t* cr, double x, double y, double w, double h, double corner) {
    cairo_save(cr);
    rounded_rectangle(cr, x, y, w, h, corner);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.30, 0.31);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.13, 0.13, 0.14);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void screw(cairo_t* cr, double x, double y, double radius, double slot_degrees) {
    cairo_save(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - radius * 0.3, y - radius * 0.3, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.78, 0.76);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.35, 0.35);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double a = radians(slot_degrees);
    cairo_move_to(cr, x - std::cos(a) * radius * 0.8, y - std::sin(a) * radius * 0.8);
    cairo_line_to(cr, x + std::cos(a) * radius * 0.8, y + std::sin(a) * radius * 0.8);
    cairo_set_line_width(cr, radius * 0.3);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art

#include "unit_art.h"

#include <algorithm>
#include <cmath>

#include "art/shapes.h"
#include "art/text.h"

namespace ravelle::artwork {
namespace {

std::vector<std::vector<art::Bitmap> (*)()>& registry() {
    static std::vector<std::vector<art::Bitmap> (*)()> units;
    return units;
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace

UnitArt::UnitArt(std::vector<art::Bitmap> (*describe)()) { registry().push_back(describe); }

std::vector<art::Bitmap> stack_bitmaps() {
    std::vector<art::Bitmap> all;
    for (auto describe : registry()) {
        for (art::Bitmap& b : describe()) all.push_back(std::move(b));
    }
    return all;
}

void unit_face(Canvas& c, Size size) {
    cairo_t* cr = c.cr;
    art::colour(cr, kFaceColour);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_fill(cr);
    // A lighter top edge and a darker bottom edge, as on a moulded front panel.
    art::colour(cr, 0x3A3C40);
    cairo_rectangle(cr, 0, 0, size.width, 1);
    cairo_fill(cr);
    art::colour(cr, 0x141416);
    cairo_rectangle(cr, 0, size.height - 1, size.width, 1);
    cairo_fill(cr);
    for (double x : {2.5, size.width - 2.5}) {
        for (double y : {2.5, size.height - 2.5}) art::screw(cr, x, y, 1.3, 30);
    }
}

void display_window(cairo_t* cr, double x, double y, double w, double h) {
    art::colour(cr, 0x101012);
    rounded_rect(cr, x - 1, y - 1, w + 2, h + 2, 1.5);
    cairo_fill(cr);
    art::colour(cr, kWindowColour);
    rounded_rect(cr, x, y, w, h, 1);
    cairo_fill(cr);
}

void legend(cairo_t* cr, const std::string& text, double x, double y, double size, u32 rgb) {
    art::colour(cr, rgb);
    art::text(cr, text, x, y, size, art::Font::Bold, art::Align::Centre);
}

void knob(cairo_t* cr, double x, double y, double radius, int ridges) {
    art::colour(cr, 0x101011);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_t* shine = cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.35, radius * 0.1, x, y, radius);
    cairo_pattern_add_color_stop_rgb(shine, 0, 0.42, 0.43, 0.45);
    cairo_pattern_add_color_stop_rgb(shine, 1, 0.13, 0.13, 0.14);
    cairo_set_source(cr, shine);
    cairo_arc(cr, x, y, radius * 0.88, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    if (ridges > 0) {
        art::colour(cr, 0x0C0C0D);
        cairo_set_line_width(cr, std::max(0.4, radius * 0.08));
        for (int i = 0; i < ridges; ++i) {
            const double a = 2 * M_PI * i / ridges;
            cairo_move_to(cr, x + std::cos(a) * radius * 0.72, y + std::sin(a) * radius * 0.72);
            cairo_line_to(cr, x + std::cos(a) * radius * 0.92, y + std::sin(a) * radius * 0.92);
        }
        cairo_stroke(cr);
    }
}

void concentric_knob(cairo_t* cr, double x, double y, double radius) {
    knob(cr, x, y, radius, 24);
    knob(cr, x, y, radius * 0.55, 12);
}

void push_button(cairo_t* cr, double x, double y, double w, double h, const std::string& label, double label_size) {
    art::colour(cr, 0x0E0E10);
    rounded_rect(cr, x, y, w, h, std::min(w, h) * 0.2);
    cairo_fill(cr);
    art::colour(cr, kButtonColour);
    rounded_rect(cr, x + 0.6, y + 0.6, w - 1.2, h - 1.2, std::min(w, h) * 0.18);
    cairo_fill(cr);
    if (!label.empty()) legend(cr, label, x + w / 2, y + h / 2, label_size > 0 ? label_size : h * 0.42);
}

void lamp(cairo_t* cr, double x, double y, double radius, u32 rgb) {
    art::colour(cr, 0x0A0A0A);
    cairo_arc(cr, x, y, radius + 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    art::colour(cr, rgb);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace ravelle::artwork

#include "compass.h"

#include <cmath>
#include <string>

#include "shapes.h"
#include "text.h"

namespace art {

Window compass_window(Size face, int card_height) {
    const int width = 2 * static_cast<int>(std::lround(face.width * 5.0 / 7.0 / 2.0));
    return {(face.width - width) / 2, (face.height - card_height) / 2, width, card_height};
}

double compass_mark_position(double degrees, int strip_length, int window_width) {
    // The offset of the rule for limits 360 and 0, plus half the opening.
    return (360.0 - degrees) / 360.0 * (strip_length - window_width) + window_width / 2.0;
}

void compass_blank(Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    const double w = canvas.width, h = canvas.height;
    // Opaque to the corners: the only key-colour pixels of a face are its opening.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_fill(cr);
    square_bezel(cr, 0, 0, w, h, std::min(w, h) * 0.08);
    const double inset = std::min(w, h) * 0.09;
    for (int i = 0; i < 4; ++i) {
        screw(cr, i % 2 ? w - inset : inset, i / 2 ? h - inset : inset, std::min(w, h) * 0.045, 30.0 + 40.0 * i);
    }
    cairo_restore(cr);
}

void compass_face(Canvas& canvas, const Window& win) {
    compass_blank(canvas);
    cairo_t* cr = canvas.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // A lighter rim around the opening, then the opening itself, cut on whole pixels so that its
    // outline is exact.
    const double rim = std::max(1.0, canvas.width / 70.0);
    cairo_rectangle(cr, win.x - rim, win.y - rim, win.width + 2 * rim, win.height + 2 * rim);
    cairo_set_source_rgb(cr, 0.42, 0.42, 0.44);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, win.x, win.y, win.width, win.height);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The lubber line: over the lower part, where the card has its ticks, so the heading stays readable.
    const double line = 2 * std::max(1.0, std::round(canvas.width / 70.0));
    const double centre = win.x + win.width / 2.0;
    cairo_rectangle(cr, centre - line / 2, win.y + win.height * 0.58, line, win.height * 0.42);
    cairo_set_source_rgb(cr, 1.0, 0.55, 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void compass_card(Canvas& canvas, int window_width) {
    cairo_t* cr = canvas.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    const double w = canvas.width, h = canvas.height;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.06);
    cairo_fill(cr);

    const double px = h / 50.0;  // the card's own unit: one pixel of the small card
    const double tick = std::max(1.0, std::round(px));
    static const char* const legends[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.92);
    // Every 5 degrees from well past north on the left to well past north on the right.
    for (int d = 450; d >= -90; d -= 5) {
        const double x = compass_mark_position(d, canvas.width, window_width);
        if (x < -30 * px || x > w + 30 * px) continue;
        const int heading = ((d % 360) + 360) % 360;
        const bool major = heading % 30 == 0;
        const double length = major ? 16 * px : heading % 10 == 0 ? 11 * px : 6 * px;
        const double width = major ? 2 * tick : tick;
        cairo_rectangle(cr, x - width / 2, h - length, width, length);
        cairo_fill(cr);
        if (major) {
            const bool cardinal = heading % 90 == 0;
            text(cr, legends[heading / 30], x, 15 * px, (cardinal ? 12 : 9) * px, Font::Bold);
        }
    }
    cairo_restore(cr);
}

}  // namespace art

// The DME unit's faceplate and the two positions of its R1/R2 lever.
#include "dme.h"
#include "unit_art.h"

#include <cmath>

namespace ravelle::artwork {
namespace {

constexpr Size kFace{161, 41}, kFaceLarge{258, 66};
constexpr Size kLever{8, 17}, kLeverLarge{11, 26};

// A small toggle switch seen from the front: a round bushing and a short lever pointing down.
void toggle(cairo_t* cr, double x, double y) {
    art::colour(cr, 0x101011);
    cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    art::colour(cr, 0x9A9CA0);
    cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
    art::colour(cr, 0xC8C8CC);
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 3.5);
    cairo_stroke(cr);
}

void face(Canvas& c) {
    cairo_t* cr = c.cr;
    unit_face(c, kFace);
    display_window(cr, 4, 6, 105, 19);
    toggle(cr, 28, 32);
    toggle(cr, 56, 32);
    legend(cr, "OFF", 63, 32, 2.0);
    // The lever's slot; the icon draws the lever over it.
    const auto& s = dme_switch.header.position;
    art::colour(cr, 0x0A0A0B);
    cairo_rectangle(cr, s.x + 2.5, s.y + 1, 3, 15);
    cairo_fill(cr);
    legend(cr, "R 1", s.x + 14, s.y + 3, 2.2);
    legend(cr, "R 2", s.x + 14, s.y + 14, 2.2);
    knob(cr, 148, 18, 8, 16);
    legend(cr, "DME", 148, 32, 2.4);
}

// The lever thrown up (R 1) or down (R 2): a bright bat on a round bushing.
void lever(Canvas& c, bool up) {
    cairo_t* cr = c.cr;
    const double x = 4, y = 8.5, tip = up ? 2.2 : 14.8;
    art::colour(cr, 0x202022);
    cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    art::colour(cr, 0xB4B6BA);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, tip);
    cairo_stroke(cr);
    art::colour(cr, 0xE4E4E8);
    cairo_arc(cr, x, tip, 1.7, 0, 2 * M_PI);
    cairo_fill(cr);
}

std::vector<art::Bitmap> describe() {
    return {
        unit_bitmap(11023, kFace, kFaceLarge, face),
        unit_bitmap(11024, kLever, kLeverLarge, [](Canvas& c) { lever(c, true); }),
        unit_bitmap(11025, kLever, kLeverLarge, [](Canvas& c) { lever(c, false); }),
    };
}

const UnitArt dme_art(describe);

}  // namespace
}  // namespace ravelle::artwork

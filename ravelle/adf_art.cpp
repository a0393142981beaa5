// The ADF receiver's faceplate.
#include "adf.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

constexpr Size kFace{161, 41}, kFaceLarge{258, 66};

void face(Canvas& c) {
    cairo_t* cr = c.cr;
    unit_face(c, kFace);
    const auto& d = adf_frequency;  // the window lies around the frequency display
    display_window(cr, d.header.position.x - 2, d.header.position.y - 2, d.box_size[0] + 4, d.box_size[1] + 4);

    const char* labels[] = {"ADF", "BFO", "FRQ", "FLT/ET", "SET/RST"};
    for (int i = 0; i < 5; ++i) {
        const double x = 6 + i * 15.5;
        push_button(c.cr, x, 29, 13, 8, labels[i], i >= 3 ? 1.5 : 2.0);
    }
    // The swap arrow over FRQ.
    art::colour(cr, kLegendColour);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, 38, 27.3);
    cairo_line_to(cr, 48, 27.3);
    cairo_move_to(cr, 46.5, 26.3);
    cairo_line_to(cr, 48, 27.3);
    cairo_line_to(cr, 46.5, 28.3);
    cairo_stroke(cr);

    knob(cr, 104, 20, 5, 10);  // the OFF knob
    legend(cr, "OFF", 104, 30, 2.2);
    lamp(cr, 120, 12, 1.5);
    legend(cr, "ADF", 120, 18, 2.2);
    concentric_knob(cr, 142, 23, 10);  // the tuning knob, under its click halves
}

std::vector<art::Bitmap> describe() { return {unit_bitmap(11018, kFace, kFaceLarge, face)}; }

const UnitArt adf_art(describe);

}  // namespace
}  // namespace ravelle::artwork

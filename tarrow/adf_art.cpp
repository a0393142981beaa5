// "ADF": the bezel with the HDG knob housing; the azimuth card; the bearing pointer; the fixed overlay
// with the lubber line, the 45-degree marks and the aeroplane; the card knob.
#include <numbers>

#include "tarrow/adf.h"
#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;
constexpr Size kBezel{93, 93}, kBezelLarge{145, 145};
// The card's radius on the gauge: the card bitmap, drawn at 1 / 1.6, reaches this far from its turn centre.
constexpr double kCardRadius = 33.5;

Circle centre(double r) {
    return {static_cast<double>(adf_card.header.pivot.x), static_cast<double>(adf_card.header.pivot.y), r};
}

void paint_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    round_instrument(cr, kBezel, {46, 46});
    opening(cr, centre(kCardRadius - 0.5));  // where the card shows, its rim under the bezel
    const fw::PixelPoint k = adf_knob.header.position;
    knob_housing(cr, {static_cast<double>(k.x), static_cast<double>(k.y), 11});
    legend(cr, "HDG", k.x + 2, k.y - 13.5, 2.8, kMarkWhite, Font::Regular);
}

// The rose in the card bitmap's own pixels, about the pixel that turns about the pivot.
void paint_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point t = turn_centre(adf_card);
    const double k = adf_card.texture_scale[0];
    const Circle d{t.x, t.y, kCardRadius * k};
    cairo_arc(cr, d.cx, d.cy, d.r, 0, 2 * kPi);
    colour(cr, 0x141416);
    cairo_fill(cr);
    compass_rose(cr, d, -90, d.r - 0.5, 6.0);
}

// A yellow bearing pointer, arrowhead at the bearing and a thin short tail, pointing right from its pivot.
void paint_pointer(Canvas& c) {
    const fw::PixelPoint p = adf_pointer.header.pivot;
    bearing_pointer(c.cr, {static_cast<double>(p.x), p.y + 0.5}, 56 - p.x, 6.6, kYellow);
}

void paint_overlay(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = centre(kCardRadius);
    index_mark(cr, d.at(-90, d.r - 0.5), 90, 5, 5, kOrange);
    for (int a = 45; a < 360; a += 45) index_mark(cr, d.at(-90 + a, d.r - 1), -90 + a + 180, 3, 2.6);
    // The aeroplane at the centre, nose up.
    colour(cr, kOrange);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, d.cx, d.cy - 6);
    cairo_line_to(cr, d.cx, d.cy + 6);
    cairo_move_to(cr, d.cx - 7, d.cy - 1);
    cairo_line_to(cr, d.cx + 7, d.cy - 1);
    cairo_move_to(cr, d.cx - 3, d.cy + 5);
    cairo_line_to(cr, d.cx + 3, d.cy + 5);
    cairo_stroke(cr);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(7011, kBezel, kBezelLarge, paint_bezel),
        art::instrument(7012, {21, 21}, {28, 28}, [](Canvas& c) { knob(c.cr, {10.5, 10.5, 10}, 20, -90.0); }),
        art::instrument(7014, kBezel, kBezelLarge, paint_overlay),
        art::instrument(7015, {57, 8}, {89, 10}, paint_pointer),
        art::Bitmap{.id = 7016, .size = {128, 128}, .paint = paint_card},
    };
}

const art::Describe adf_art(describe);

}  // namespace
}  // namespace tarrow::artwork

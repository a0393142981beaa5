// "VOR2": the bezel with its fixed face of deviation dots and the course index; the course card; the TO,
// FROM and OFF flags; the deviation needle and the course knob.
#include <numbers>

#include "tarrow/instrument_art.h"
#include "tarrow/vor2.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;
constexpr Size kBezel{100, 100}, kBezelLarge{160, 160};
// The card is a ring between these radii about the centre; the fixed face shows inside it.
constexpr double kCardOuter = 43, kCardInner = 31;

Circle centre_at(double r) {
    return {static_cast<double>(vor2_card.header.pivot.x), static_cast<double>(vor2_card.header.pivot.y), r};
}

// The OFF flag's red and white hatching, 10 x 4 from the origin.
void hatched_off(cairo_t* cr) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 10, 4);
    colour(cr, kRed);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 10, 4);
    cairo_clip(cr);
    for (double x = -4; x < 12; x += 3) {
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x + 4, 0);
    }
    cairo_set_line_width(cr, 1.1);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paint_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle dial = round_instrument(cr, kBezel, {50, 50});
    // The ring the card turns in is left open, a little narrower than the card, which fills it.
    cairo_arc(cr, dial.cx, dial.cy, kCardOuter - 0.5, 0, 2 * kPi);
    cairo_arc_negative(cr, dial.cx, dial.cy, kCardInner + 0.5, 2 * kPi, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The course index over the card's top.
    index_mark(cr, {dial.cx, dial.cy - kCardOuter + 4}, 90, 5, 5, kMarkWhite);
    // The deviation dots where the needle's table puts full and half deflection.
    for (const fw::NonlinearityPoint& p : vor2_table) {
        const double y = p.point.y;
        const double x = p.point.x;
        cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
        cairo_arc(cr, (x + 50) / 2, y, 1.3, 0, 2 * kPi);
        colour(cr, kMarkWhite);
        cairo_fill(cr);
    }
    // The centre ring the needle crosses, and the knob's housing.
    cairo_arc(cr, 50, vor2_table[1].point.y, 4, 0, 2 * kPi);
    cairo_set_line_width(cr, 0.9);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    // The OFF flag under the flag window: a receiver that has failed, and whose flag icon is not drawn,
    // shows it; a working one's TO or FROM covers it.
    cairo_save(cr);
    cairo_translate(cr, vor2_flag.header.position.x, vor2_flag.header.position.y);
    hatched_off(cr);
    cairo_restore(cr);
    const fw::PixelPoint k = vor2_knob.header.position;
    knob_housing(cr, {static_cast<double>(k.x), static_cast<double>(k.y), 11});
    legend(cr, "OBS", k.x + 18, k.y + 8, 2.8, kMarkWhite, Font::Regular);
}

// A compass rose on the ring, north up at course 0; the card turns to bring the course to the index.
void paint_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle ring = centre_at(kCardOuter);
    cairo_arc(cr, ring.cx, ring.cy, kCardOuter, 0, 2 * kPi);
    cairo_arc_negative(cr, ring.cx, ring.cy, kCardInner, 2 * kPi, 0);
    colour(cr, 0x141416);
    cairo_fill(cr);
    compass_rose(cr, ring, -90, kCardOuter - 0.5, 4.3, kMarkWhite, 0.6);  // N, E, S and W 5.2 pixels tall
}

// TO and FROM: white triangles pointing up and down on the dial's black, covering the OFF flag painted
// beneath; OFF: red and white hatching.
void paint_to(Canvas& c, bool up) {
    cairo_t* cr = c.cr;
    colour(cr, kBlack);
    cairo_paint(cr);
    cairo_move_to(cr, 5, up ? 0.2 : 3.8);
    cairo_line_to(cr, 9.5, up ? 3.8 : 0.2);
    cairo_line_to(cr, 0.5, up ? 3.8 : 0.2);
    cairo_close_path(cr);
    colour(cr, kMarkWhite);
    cairo_fill(cr);
}

void paint_off(Canvas& c) { hatched_off(c.cr); }

// A white needle, drawn pointing right from beyond its left end (its pivot lies outside the bitmap).
void paint_needle(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 1, 46, 2);
    colour(cr, kMarkWhite);
    cairo_fill(cr);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(7030, kBezel, kBezelLarge, paint_bezel),
        art::instrument(7032, {46, 4}, {70, 5}, paint_needle),
        art::instrument(7035, {10, 4}, {14, 5}, [](Canvas& c) { paint_to(c, true); }),
        art::instrument(7036, {10, 4}, {14, 5}, [](Canvas& c) { paint_to(c, false); }),
        art::instrument(7037, {10, 4}, {14, 5}, paint_off),
        art::instrument(7038, {100, 100}, {175, 175}, paint_card),
        art::instrument(7040, {21, 21}, {28, 28}, [](Canvas& c) { knob(c.cr, {10.5, 10.5, 10}, 20, -90.0); }),
    };
}

const art::Describe vor2_art(describe);

}  // namespace
}  // namespace tarrow::artwork

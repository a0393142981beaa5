// "Attitude": the bezel with its window, mask and reference aeroplane; the bank ring; the pitch card; the
// flight director's bars; the fixed bank pointer.
#include <cmath>
#include <utility>
#include <numbers>
#include <string>

#include "tarrow/instrument_art.h"
#include "tarrow/attitude.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;
constexpr Size kBezel{118, 113}, kBezelLarge{186, 177};
constexpr Size kBankRing{186, 177}, kPitchCard{134, 134};
constexpr double kWindowRadius = 50;

void paint_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    square_bezel(cr, 0, 0, kBezel.width, kBezel.height, 9);
    const Circle window{static_cast<double>(attitude_bank_ring.header.pivot.x),
                        static_cast<double>(attitude_bank_ring.header.pivot.y), kWindowRadius};
    const double cx = window.cx, cy = window.cy;
    opening(cr, window);
    // The fixed lower mask, cut off by a chord below the centre.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, kWindowRadius, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, cy + 30, kBezel.width, kBezel.height);
    colour(cr, 0x303134);
    cairo_fill(cr);
    cairo_restore(cr);
    // The reference aeroplane: wings either side of a centre dot.
    colour(cr, kOrange);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, cx - 24, cy);
    cairo_line_to(cr, cx - 9, cy);
    cairo_line_to(cr, cx - 5, cy + 4);
    cairo_move_to(cr, cx + 24, cy);
    cairo_line_to(cr, cx + 9, cy);
    cairo_line_to(cr, cx + 5, cy + 4);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.6, 0, 2 * kPi);
    cairo_fill(cr);
    for (auto [x, y] : {std::pair{7.0, 7.0}, {111.0, 7.0}, {7.0, 106.0}, {111.0, 106.0}}) screw(cr, x, y, 3, 45);
}

// Sky over ground in a disc about the turn centre, parted by the horizon line, on a sprite of `size`.
void sky_and_ground(cairo_t* cr, const Circle& disc, Size size, double horizon_width) {
    cairo_save(cr);
    cairo_arc(cr, disc.cx, disc.cy, disc.r, 0, 2 * kPi);
    cairo_clip(cr);
    colour(cr, kSkyColour);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, disc.cy, size.width, size.height);
    colour(cr, kGroundColour);
    cairo_fill(cr);
    cairo_move_to(cr, 0, disc.cy);
    cairo_line_to(cr, size.width, disc.cy);
    cairo_set_line_width(cr, horizon_width);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Sky over ground, with the bank marks at 10, 20, 30, 45 and 60 degrees each way and an index at the top.
void paint_bank_ring(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(attitude_bank_ring);
    const double k = attitude_bank_ring.texture_scale[0];
    const Circle d{p.x, p.y, kWindowRadius * k + 4};
    sky_and_ground(cr, d, kBankRing, 1.5);
    const double inner = (kWindowRadius - 8) * k, outer = kWindowRadius * k;
    for (int bank : {10, 20, 30, 45, 60}) {
        const double len = (bank == 30 || bank == 60) ? outer - inner : (outer - inner) * 0.6;
        for (int side : {-1, 1}) tick(cr, d, -90 + side * bank, outer - len, outer, bank % 30 ? 1.6 : 2.6);
    }
    index_mark(cr, {p.x, p.y - outer + 9}, 90, 9, 10);
}

// The horizon and pitch lines at 10 and 20 degrees above and below, spaced as the host moves the card.
void paint_pitch_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(attitude_pitch_card);
    const double per_degree = attitude_pitch_card.scale_y * attitude_pitch_card.texture_scale[1];
    const Circle d{p.x, p.y, 34 * attitude_pitch_card.texture_scale[0]};
    sky_and_ground(cr, d, kPitchCard, 1.6);
    colour(cr, kMarkWhite);
    cairo_set_line_width(cr, 1.3);
    for (int pitch : {-20, -10, 10, 20}) {
        const double y = p.y - pitch * per_degree;
        const double half = pitch % 20 ? 12 : 18;
        cairo_move_to(cr, p.x - half, y);
        cairo_line_to(cr, p.x + half, y);
        cairo_stroke(cr);
        for (int side : {-1, 1}) legend(cr, std::to_string(std::abs(pitch)), p.x + side * (half + 7), y, 5.0);
    }
}

// The command bars: a flat inverted V whose apex sits on the aeroplane's centre.
void paint_director_bars(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(attitude_director_bars);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, p.x + side * 2, p.y + 1);
        cairo_line_to(cr, p.x + side * 30, p.y + 9);
    }
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, kDirectorYellow);
    cairo_stroke(cr);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(2000, kBezel, kBezelLarge, paint_bezel),
        // The bank ring and pitch card are drawn large already and shrunk by their texture scale.
        {.id = 2002, .size = kPitchCard, .lit = kPitchCard, .paint = paint_pitch_card},
        {.id = 2004, .size = kBankRing, .lit = kBankRing, .paint = paint_bank_ring},
        art::instrument(12007, {11, 21}, {16, 32}, [](Canvas& c) { index_mark(c.cr, {5.5, 0.5}, -90, 8.5, 10, kOrange); }),
        art::instrument(21039, kBezel, kBezelLarge, paint_director_bars),
    };
}

const art::Describe attitude_art(describe);

}  // namespace
}  // namespace tarrow::artwork

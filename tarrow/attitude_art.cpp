// "Attitude": the bezel with its window, mask and reference aeroplane; the bank ring; the pitch card; the
// flight director's bars; the fixed bank pointer.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "tarrow/instrument_art.h"
#include "tarrow/attitude.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;
constexpr Size kBezel{118, 113}, kBezelLarge{186, 177};
constexpr Size kBankRing{186, 177}, kPitchCard{134, 134};

// How far the bank ring reaches from its turn centre at its narrowest, in gauge pixels: the host draws it
// from its position at 1 / texture_scale, so this is the largest circle it covers at every bank.
double bank_ring_reach() {
    const fw::SpriteElement& e = attitude_bank_ring;
    const double k = e.texture_scale[0];
    const double left = e.header.pivot.x - e.header.position.x, top = e.header.pivot.y - e.header.position.y;
    const double right = e.header.position.x + kBankRing.width / k - e.header.pivot.x;
    const double bottom = e.header.position.y + kBankRing.height / k - e.header.pivot.y;
    return std::min({left, top, right, bottom});
}

// The bezel's window lies inside that circle, with a pixel and a half to spare for the edges' smoothing,
// so that no bank shows the ring's edge.
double window_radius() { return bank_ring_reach() - 1.5; }

void paint_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    square_bezel(cr, 0, 0, kBezel.width, kBezel.height, 9);
    const double r = window_radius();
    const Circle window{static_cast<double>(attitude_bank_ring.header.pivot.x),
                        static_cast<double>(attitude_bank_ring.header.pivot.y), r};
    const double cx = window.cx, cy = window.cy;
    // A dark rim round the window, then the window itself.
    cairo_arc(cr, cx, cy, r + 1.5, 0, 2 * kPi);
    colour(cr, 0x141416);
    cairo_fill(cr);
    opening(cr, window);
    // The fixed lower mask, cut off by a chord below the centre; the ring and card turn behind it.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r + 0.5, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, cy + 30, kBezel.width, kBezel.height);
    colour(cr, 0x303134);
    cairo_fill(cr);
    cairo_restore(cr);
    // The reference aeroplane in front of everything that moves: wings either side of a centre dot.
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

// The pitch card's reach about the turn centre, from its record, and its travel: the pitch bound times
// the host's pixels per degree.
AttitudeCard pitch_card() {
    const fw::SpriteElement& e = attitude_pitch_card;
    const double k = e.texture_scale[0];
    const double left = e.header.pivot.x - e.header.position.x;
    const double right = e.header.position.x + kPitchCard.width / k - e.header.pivot.x;
    const double below = e.header.position.y + kPitchCard.height / k - e.header.pivot.y;
    return {left, right, below, kPitchBound * e.scale_y, kSkyColour, kGroundColour};
}

// The ring's share of the sky and ground over the whole sprite, so that the window is filled at every
// bank and pitch; the bank marks at 10, 20, 30, 45 and 60 degrees each way and an index at the top lie at
// the window's rim.
void paint_bank_ring(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(attitude_bank_ring);
    const double k = attitude_bank_ring.texture_scale[0];
    attitude_ring_sky(cr, pitch_card(), p, k);
    const double r = window_radius();
    const Circle d{p.x, p.y, r * k};
    const double inner = (r - 8) * k, outer = r * k;
    for (int bank : {10, 20, 30, 45, 60}) {
        const double len = (bank == 30 || bank == 60) ? outer - inner : (outer - inner) * 0.6;
        for (int side : {-1, 1}) tick(cr, d, -90 + side * bank, outer - len, outer + 2, bank % 30 ? 1.6 : 2.6);
    }
    index_mark(cr, {p.x, p.y - outer + 9}, 90, 9, 10);
}

// The card's share of the sky and ground, which moves with pitch, and on it the horizon line and the
// pitch lines at 10 and 20 degrees above and below, spaced as the host moves the card.
void paint_pitch_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(attitude_pitch_card);
    const double per_degree = attitude_pitch_card.scale_y * attitude_pitch_card.texture_scale[1];
    attitude_card_ground(cr, pitch_card(), p, attitude_pitch_card.texture_scale[1]);
    colour(cr, kMarkWhite);
    cairo_move_to(cr, 1, p.y);
    cairo_line_to(cr, kPitchCard.width - 1, p.y);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    for (int pitch : {-20, -10, 10, 20}) {
        const double y = p.y - pitch * per_degree;
        const double half = pitch % 20 ? 12 : 18;
        cairo_move_to(cr, p.x - half, y);
        cairo_line_to(cr, p.x + half, y);
        cairo_stroke(cr);
        for (int side : {-1, 1}) legend(cr, std::to_string(std::abs(pitch)), p.x + side * (half + 8), y, 6.0);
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

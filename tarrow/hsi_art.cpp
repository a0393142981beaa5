// "HSI": the bezel with its card window, lubber line, 45-degree marks and glideslope scales; the compass
// card; the heading marker, course pointer, to/from arrow and deviation bar; the NAV flag, the glideslope
// pointers and the two knobs.
//
// The card and the course parts turn about the instrument's centre and are drawn as they stand with
// heading, course and selected heading all 0: the nose, and each part's own pointing, straight up.
#include <cmath>
#include <numbers>

#include "tarrow/hsi.h"
#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;
constexpr Size kBezel{118, 112}, kBezelLarge{186, 177};
constexpr Size kCard{90, 90}, kCardLarge{142, 142};

// Pixels per unit of deviation: the deviation bar's and the glideslope pointers' scales.
constexpr double kDot = 11;  // one dot; the outer dots at two
const Point kCentre{static_cast<double>(hsi_card.header.position.x), static_cast<double>(hsi_card.header.position.y)};

double card_radius() { return hsi_card.header.pivot.x; }

// Five dots in a column beside a glideslope pointer: its travel at 0, +-1/2 and +-1 of the scale's 22.
void glideslope_scale(cairo_t* cr, double x) {
    const double mid = hsi_right_glideslope.header.position.y + 3.5;
    for (int i = -2; i <= 2; ++i) {
        cairo_arc(cr, x, mid + i * kDot, i == 0 ? 1.3 : 1.0, 0, 2 * kPi);
        colour(cr, kMarkWhite);
        cairo_fill(cr);
    }
    legend(cr, "GS", x, mid - 2 * kDot - 6, 3.0);
}

void paint_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    square_bezel(cr, 0, 0, kBezel.width, kBezel.height, 8);
    const Circle card{kCentre.x, kCentre.y, card_radius()};
    cairo_arc(cr, card.cx, card.cy, card.r + 3.5, 0, 2 * kPi);
    colour(cr, kBlack);
    cairo_fill(cr);
    // The card's window, its rim under the bezel: the card covers it, and the deviation bar shows through.
    opening(cr, {card.cx, card.cy, card.r - 0.5});
    // The lubber line at the top and the fixed marks every 45 degrees round the card.
    index_mark(cr, {card.cx, card.cy - card.r - 0.2}, 90, 4, 4.5, kOrange);
    for (int a = 45; a < 360; a += 45) {
        const Point tip = card.at(-90 + a, card.r + 0.3);
        index_mark(cr, tip, -90 + a + 180, 2.6, 2.4, kMarkWhite);
    }
    // Glideslope scales beside the two pointers, clear of the card.
    glideslope_scale(cr, 7.5);
    glideslope_scale(cr, 110.5);
    for (const fw::NeedleElement* k : {&hsi_course_knob, &hsi_heading_knob}) {
        knob_housing(cr, {static_cast<double>(k->header.position.x), static_cast<double>(k->header.position.y), 11});
    }
    legend(cr, "CRS", hsi_course_knob.header.position.x + 12, kBezel.height - 3, 2.6, kMarkWhite, Font::Regular);
    legend(cr, "HDG", hsi_heading_knob.header.position.x - 12, kBezel.height - 3, 2.6, kMarkWhite, Font::Regular);
    for (double x : {5.0, 113.0}) screw(cr, x, 5, 2.4, 45);
}

// The rose on a black ring; north up at heading 0.
void paint_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d{45, 45, 45};
    cairo_arc(cr, d.cx, d.cy, d.r, 0, 2 * kPi);
    colour(cr, 0x141416);
    cairo_fill(cr);
    compass_rose(cr, d, -90, 44, 5.0);
}

// An orange heading bug standing on the card's rim, notched where the card's marks show through.
void paint_marker(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 0.5, 0.5);
    cairo_line_to(cr, 11.5, 0.5);
    cairo_line_to(cr, 11.5, 8.5);
    cairo_line_to(cr, 8, 8.5);
    cairo_line_to(cr, 6, 5);
    cairo_line_to(cr, 4, 8.5);
    cairo_line_to(cr, 0.5, 8.5);
    cairo_close_path(cr);
    colour(cr, kOrange);
    cairo_fill(cr);
}

// The yellow course arrow: head and shaft above the centre, the tail below, a gap between for the
// deviation bar, and the deviation dots across the centre one and two dots out.
void paint_course_pointer(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p{static_cast<double>(hsi_course_pointer.header.pivot.x) + 0.5,
                  static_cast<double>(hsi_course_pointer.header.pivot.y)};
    colour(cr, kYellow);
    cairo_move_to(cr, p.x, 1);
    cairo_line_to(cr, p.x + 5, 10);
    cairo_line_to(cr, p.x + 1.4, 10);
    cairo_line_to(cr, p.x + 1.4, p.y - 18);
    cairo_line_to(cr, p.x - 1.4, p.y - 18);
    cairo_line_to(cr, p.x - 1.4, 10);
    cairo_line_to(cr, p.x - 5, 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, p.x - 1.4, p.y + 18, 2.8, 69 - (p.y + 18));
    cairo_fill(cr);
    for (int i = -2; i <= 2; ++i) {
        if (i == 0) continue;
        cairo_arc(cr, p.x + i * kDot, p.y, 1.5, 0, 2 * kPi);
        colour(cr, kMarkWhite);
        cairo_fill(cr);
    }
}

// A white triangle pointing along the course.
void paint_to_from(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 7.5, 0.3);
    cairo_line_to(cr, 12.5, 7.7);
    cairo_line_to(cr, 2.5, 7.7);
    cairo_close_path(cr);
    colour(cr, kMarkWhite);
    cairo_fill(cr);
}

// The bar where it turns, as long as the gap in the course pointer.
void paint_deviation_bar(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point t = turn_centre(hsi_deviation_bar);
    cairo_rectangle(cr, t.x - 1.4, t.y - 16, 2.8, 32);
    colour(cr, kYellow);
    cairo_fill(cr);
}

void paint_nav_flag(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 24, 13);
    colour(cr, kRed);
    cairo_fill(cr);
    legend(cr, "NAV", 12, 6.5, 5.5, kMarkWhite);
}

// A small yellow triangle pointing at the scale's middle: left for the right pointer, right for the left.
void glideslope_pointer(Canvas& c, bool pointing_left) {
    cairo_t* cr = c.cr;
    const double tip = pointing_left ? 0 : 4, base = pointing_left ? 4 : 0;
    cairo_move_to(cr, tip, 3.5);
    cairo_line_to(cr, base, 0);
    cairo_line_to(cr, base, 7);
    cairo_close_path(cr);
    colour(cr, kYellow);
    cairo_fill(cr);
}

void paint_knob(Canvas& c) { knob(c.cr, {10.5, 10.5, 10}, 20, -90.0); }

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(3045, kBezel, kBezelLarge, paint_bezel),
        art::instrument(3046, kCard, kCardLarge, paint_card),
        art::instrument(3048, {15, 8}, {24, 13}, paint_to_from),
        art::unlit(3049, {12, 9}, {19, 15}, paint_marker),
        art::instrument(3050, {62, 70}, {98, 110}, paint_course_pointer),
        art::instrument(3051, {63, 72}, {99, 113}, paint_deviation_bar),
        art::unlit(3055, {24, 13}, {37, 19}, paint_nav_flag),
        art::unlit(3056, {4, 7}, {6, 11}, [](Canvas& c) { glideslope_pointer(c, false); }),
        art::unlit(3057, {4, 7}, {6, 11}, [](Canvas& c) { glideslope_pointer(c, true); }),
        art::instrument(3058, {21, 21}, {30, 30}, paint_knob),
        art::instrument(3059, {21, 21}, {30, 30}, paint_knob),
    };
}

const art::Describe hsi_art(describe);

}  // namespace
}  // namespace tarrow::artwork

// The course deviation indicator, the ADF bearing indicator and the one-line DME display.
#include <cmath>
#include <numbers>
#include <vector>

#include "quenby/art_common.h"
#include "quenby/nav.h"

namespace quenby::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;

// ---- "VOR1" ---------------------------------------------------------------------------------------

constexpr Size kVor{90, 90}, kVorLarge{140, 140};
constexpr double kVorCardInner = 31, kVorCardOuter = 39;

// Where the OFF flag shows, beside the card's pivot, and the glideslope flag, at the right edge.
struct FlagBox {
    double x, y, w, h;
};
FlagBox off_flag() {
    const Point p = at(vor1_card.header.pivot);
    return {p.x + 9, p.y - 8, 11, 9};
}
constexpr FlagBox kGlideslopeFlag{72, 22, 7, 14};

// The dial's black over a flag's box, so that a flag icon covers the flag painted beneath it.
void flag_ground(cairo_t* cr, const FlagBox& b) {
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    colour(cr, kBlack);
    cairo_fill(cr);
}

// Red and white stripes in a small flag.
void hatched_flag(cairo_t* cr, const FlagBox& b) {
    cairo_save(cr);
    const double x = b.x, y = b.y, w = b.w, h = b.h;
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    colour(cr, kRed);
    cairo_paint(cr);
    colour(cr, kMarkWhite);
    for (double s = x - h; s < x + w; s += 3) {
        cairo_move_to(cr, s, y + h);
        cairo_line_to(cr, s + h, y);
        cairo_line_to(cr, s + h + 1.2, y);
        cairo_line_to(cr, s + 1.2, y + h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void paint_off_flag(Canvas& c) { hatched_flag(c.cr, off_flag()); }

void paint_glideslope_flag(Canvas& c, bool received) {
    if (received) {
        flag_ground(c.cr, kGlideslopeFlag);
        cairo_rectangle(c.cr, 73, 24, 4, 1.4);
        colour(c.cr, kMarkWhite);
        cairo_fill(c.cr);
    } else {
        hatched_flag(c.cr, kGlideslopeFlag);
    }
}

// The bezel: a black dial with the fixed deviation dots and the course index at the top, which the card
// ring turns round.
void paint_vor_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point centre = at(vor1_card.header.pivot);
    const Circle d = round_instrument(cr, kVor, centre);
    (void)d;
    colour(cr, kMarkWhite);
    for (int i = -5; i <= 5; ++i) {
        if (i == 0) continue;
        cairo_arc(cr, centre.x + i * 4.0, centre.y + 9, 0.9, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_arc(cr, centre.x, centre.y + 9, 2.4, 0, 2 * kPi);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    for (int i = -4; i <= 4; ++i) {
        if (i == 0) continue;
        cairo_arc(cr, 62, centre.y + i * 4.0, 0.8, 0, 2 * kPi);
        cairo_fill(cr);
    }
    index_mark(cr, {centre.x, centre.y - kVorCardOuter + 0.5}, 90, 4, 5, kTrainerOrange);
    // The OFF and glideslope flags under their windows: a receiver that has failed, whose flag icons are
    // not drawn, shows them; a working one's flags cover them.
    paint_off_flag(c);
    paint_glideslope_flag(c, false);
    const Point k = at(vor1_knob.header.position);
    knob_housing(cr, {k.x, k.y, 10});
    legend(cr, "OBS", 24, 86, 2.2, kLegendGrey, Font::Regular);
}

// The course card: a compass ring, the selected course brought to the top by the host.
void paint_vor_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(vor1_card);
    const Circle d{p.x, p.y, kVorCardOuter};
    cairo_arc(cr, p.x, p.y, kVorCardOuter, 0, 2 * kPi);
    cairo_arc_negative(cr, p.x, p.y, kVorCardInner, 2 * kPi, 0);
    colour(cr, 0x141416);
    cairo_fill(cr);
    compass_rose(cr, d, -90, kVorCardOuter - 0.5, 4.3, kMarkWhite, 0.5);  // N, E, S and W 5.2 pixels tall
}

void paint_to_from(Canvas& c, bool to) {
    const Point p = at(vor1_card.header.pivot);
    flag_ground(c.cr, off_flag());
    index_mark(c.cr, {p.x + 14, to ? p.y - 8 : p.y + 2}, to ? -90 : 90, 5, 7, kMarkWhite);
}

void paint_bar(Canvas& c, double from, double length) {
    cairo_rectangle(c.cr, from, 0.3, length, 2.4);
    colour(c.cr, kMarkWhite);
    cairo_fill(c.cr);
}

// ---- "ADF" ----------------------------------------------------------------------------------------

constexpr Size kAdf{93, 93}, kAdfLarge{145, 145};
constexpr double kAdfCard = 38;

void paint_adf_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    round_instrument(cr, kAdf, at(adf_card.header.pivot));
    const Point k = at(adf_knob.header.position);
    knob_housing(cr, {k.x, k.y, 10});
    legend(cr, "HDG", k.x + 14, k.y + 6, 2.4, kLegendGrey);
}

// The azimuth card, north at the top; the host turns it by the card setting.
void paint_adf_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(adf_card);
    const Circle d{p.x, p.y, kAdfCard};
    cairo_arc(cr, p.x, p.y, kAdfCard, 0, 2 * kPi);
    colour(cr, 0x111113);
    cairo_fill(cr);
    compass_rose(cr, d, -90, kAdfCard - 0.5, 4.2);
}

// The bearing pointer: a yellow arrowhead at the bearing and a thin short tail through the hub.
void paint_adf_pointer(Canvas& c) {
    const Point h = hub(adf_pointer);
    bearing_pointer(c.cr, h, 27.5, 6.6, kYellow);
    cairo_arc(c.cr, h.x, h.y, 2.6, 0, 2 * kPi);
    colour(c.cr, 0x2A2A2C);
    cairo_fill(c.cr);
}

// The fixed overlay: the lubber mark and 45-degree marks outside the card, and the aeroplane.
void paint_adf_overlay(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = at(adf_card.header.pivot);
    const Circle ring{p.x, p.y, 0};
    index_mark(cr, ring.at(-90, kAdfCard - 1), 90, 5, 5, kTrainerOrange);
    for (int a : {45, 135, 180, 225, 315}) index_mark(cr, ring.at(-90 + a, kAdfCard - 1), a + 90, 3, 3, kMarkWhite);
    colour(cr, kTrainerOrange);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, p.x, p.y - 8);
    cairo_line_to(cr, p.x, p.y + 7);
    cairo_move_to(cr, p.x - 8, p.y - 1);
    cairo_line_to(cr, p.x + 8, p.y - 1);
    cairo_move_to(cr, p.x - 3.5, p.y + 6);
    cairo_line_to(cr, p.x + 3.5, p.y + 6);
    cairo_stroke(cr);
}

// ---- "DME" ----------------------------------------------------------------------------------------

void paint_dme_face(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, 94, 34, 1.2, 2.4);
    const fw::PixelPoint p = dme_line.header.position;
    display_window(cr, p.x - 1, p.y - 1, dme_line.box_size[0] + 2, dme_line.box_size[1] + 2);
    const fw::PixelPoint k = dme_selector.header.position;
    legend(cr, "N1", k.x - 6, k.y + 4.5, 2.8);
    legend(cr, "N2", k.x + 15, k.y + 4.5, 2.8);
    legend(cr, "DME", 80, 27, 2.8, kLegendGrey);
}

void paint_dme_knob(Canvas& c, double index_angle) { knob(c.cr, {4.5, 4.5, 4.3}, 10, index_angle); }

std::vector<Bitmap> describe() {
    return {
        instrument(7018, kVor, kVorLarge, paint_vor_bezel),
        instrument(7019, {41, 3}, {64, 4}, [](Canvas& c) { paint_bar(c, 3, 38); }),
        instrument(7020, {35, 3}, {54, 4}, [](Canvas& c) { paint_bar(c, 0, 35); }),
        instrument(7021, kVor, kVorLarge, [](Canvas& c) { paint_glideslope_flag(c, false); }),
        instrument(7022, kVor, kVorLarge, [](Canvas& c) { paint_glideslope_flag(c, true); }),
        instrument(7023, kVor, kVorLarge, [](Canvas& c) { paint_to_from(c, true); }),
        instrument(7024, kVor, kVorLarge, [](Canvas& c) { paint_to_from(c, false); }),
        instrument(7025, kVor, kVorLarge, paint_off_flag),
        instrument(7026, kVor, {145, 145}, paint_vor_card),
        instrument(7028, {21, 21}, {29, 29}, [](Canvas& c) { knob(c.cr, {10.5, 10.5, 10}, 20, -90.0); }),

        instrument(7011, kAdf, kAdfLarge, paint_adf_bezel),
        instrument(7012, {21, 21}, {28, 28}, [](Canvas& c) { knob(c.cr, {10.5, 10.5, 10}, 20, -90.0); }),
        instrument(7014, kAdf, kAdfLarge, paint_adf_overlay),
        instrument(7015, {57, 8}, {89, 10}, paint_adf_pointer),
        instrument(7016, kAdf, kAdfLarge, paint_adf_card),

        unlit(7001, {94, 34}, {149, 54}, paint_dme_face),
        unlit(7002, {9, 9}, {15, 15}, [](Canvas& c) { paint_dme_knob(c, 180); }),
        unlit(7003, {9, 9}, {15, 15}, [](Canvas& c) { paint_dme_knob(c, 0); }),
    };
}

const Describe nav_art(describe);

}  // namespace
}  // namespace quenby::artwork

// The annunciator strip and its lit legend pieces, the NAV/GPS source light and the marker lights.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "quenby/annunciators.h"
#include "quenby/art_common.h"

namespace quenby::artwork {
namespace {

using namespace art;

// ---- "Annunciator" --------------------------------------------------------------------------------

// The strip names its larger renderings directly (7542 to 7550, the +500 of 7042 to 7050), so each
// piece is drawn in the pixels of the rendering that the gauge names and shrunk for the small one.
Bitmap named_large(u32 named, Size large, std::function<void(cairo_t*)> draw) {
    const Size small{static_cast<int>(std::lround(large.width / 1.6)), static_cast<int>(std::lround(large.height / 1.6))};
    return instrument(named - kLargeOffset, small, large, [large, small, draw](Canvas& c) {
        cairo_scale(c.cr, double(small.width) / large.width, double(small.height) / large.height);
        draw(c.cr);
    });
}

struct Piece {
    const fw::IconElement* lamp;
    int width, height;
    const char* text;
};

const Piece kPieces[] = {
    {&low_fuel_piece, 39, 11, "LOW FUEL"}, {&left_low_fuel_piece, 11, 11, "L"}, {&right_low_fuel_piece, 12, 11, "R"},
    {&volts_piece, 35, 11, "VOLTS"},       {&oil_press_piece, 53, 12, "OIL PRESS"}, {&right_vacuum_piece, 15, 12, "R"},
    {&left_vacuum_piece, 11, 12, "L"},     {&vac_piece, 18, 12, "VAC"},
};

constexpr u32 kDimLegend = 0x5A4630;

// The strip with every legend dim, each where its lit piece lies over it.
void paint_strip(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 99, 25);
    colour(cr, 0x0C0C0D);
    cairo_fill(cr);
    for (const Piece& p : kPieces) {
        const double x = p.lamp->header.position.x, y = p.lamp->header.position.y;
        cairo_rectangle(cr, x + 0.3, y + 0.3, p.width - 0.6, p.height - 0.6);
        colour(cr, 0x1B1A19);
        cairo_fill(cr);
        legend(cr, p.text, x + p.width / 2.0, y + p.height / 2.0, 4.4, kDimLegend);
    }
}

// A lit piece: glowing orange glass with its legend bright.
void paint_lit_piece(cairo_t* cr, const Piece& p) {
    cairo_rectangle(cr, 0.3, 0.3, p.width - 0.6, p.height - 0.6);
    self_lit(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(p.width / 2.0, p.height / 2.0, 0, p.width / 2.0, p.height / 2.0, p.width * 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.55, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.30, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    legend(cr, p.text, p.width / 2.0, p.height / 2.0, 4.4, 0xFFF0D0);
}

// ---- "Nav_GPS_Annunciator" and "OMI_Lights" -------------------------------------------------------

void paint_nav_gps(Canvas& c, bool gps) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 15, 15);
    colour(cr, 0x101012);
    cairo_fill(cr);
    // The lit word's half of the light keeps its colour at night.
    cairo_rectangle(cr, 0, gps ? 7.5 : 0, 15, 7.5);
    self_lit(cr);
    cairo_new_path(cr);
    legend(cr, "NAV", 7.5, 4.2, 3.0, gps ? 0x4A3A28 : kTrainerOrange);
    legend(cr, "GPS", 7.5, 10.8, 3.0, gps ? 0x40E060 : 0x28402C);
}

constexpr u32 kMarkerColours[3] = {0x3070F0, 0xE02828, 0xF0F0F0};  // outer, middle, inner
const char* const kMarkerLetters[3] = {"O", "M", "I"};
constexpr double kMarkerX[3] = {4.5, 13.5, 23.5};

void paint_markers(Canvas& c, int lit) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 29, 17);
    colour(cr, 0x1A1B1D);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        round_lamp(cr, {kMarkerX[i], 8.5, 4.2}, kMarkerColours[i], i == lit);
        legend(cr, kMarkerLetters[i], kMarkerX[i], 8.5, 2.6, i == lit ? 0x202020 : 0x8A8A8A);
    }
}

std::vector<Bitmap> describe() {
    std::vector<Bitmap> out = {named_large(7542, {99, 25}, paint_strip)};
    for (const Piece& p : kPieces) {
        out.push_back(named_large(p.lamp->header.bitmap_id, {p.width, p.height},
                                  [&p](cairo_t* cr) { paint_lit_piece(cr, p); }));
    }
    out.push_back(instrument(21049, {15, 15}, {24, 24}, [](Canvas& c) { paint_nav_gps(c, false); }));
    out.push_back(instrument(21050, {15, 15}, {24, 24}, [](Canvas& c) { paint_nav_gps(c, true); }));
    out.push_back(instrument(21051, {15, 15}, {24, 24}, [](Canvas& c) { paint_nav_gps(c, false); }));
    // The dark lamps' night picture is Quenby's one 24-bit bitmap.
    out.push_back({.id = 6019, .size = {29, 17}, .large = Size{46, 27}, .lit = Size{46, 27}, .lit_depth = Depth::Rgb24,
                   .paint = [](Canvas& c) { paint_markers(c, -1); }});
    for (int i = 0; i < 3; ++i) {
        out.push_back(instrument(6020 + i, {29, 17}, {46, 27}, [i](Canvas& c) { paint_markers(c, i); }));
    }
    return out;
}

const Describe annunciators_art(describe);

}  // namespace
}  // namespace quenby::artwork

// The annunciator panel and its fourteen legends unlit and lit, the master caution's WARN lamp, and the
// three marker-beacon lamps.
#include <algorithm>
#include <string>

#include "tarrow/annunciator.h"
#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kPanel{156, 34}, kPanelLarge{250, 54};
constexpr Size kLamp{21, 12}, kLampLarge{34, 19};
constexpr Size kWarn{24, 16}, kWarnLarge{38, 26};
constexpr Size kMarkers{35, 15}, kMarkersLarge{56, 24};

constexpr u32 kLampGreen = 0x2EE05A;
constexpr u32 kLampRed = 0xFF3020;
constexpr u32 kLampBlue = 0x3C8CFF;
constexpr u32 kLampWhite = 0xF4F4F0;

// A legend's text lit: its colour halfway to white, as glowing glass shows it.
u32 glowing(u32 rgb) {
    auto up = [](u32 c) { return c + (255 - c) / 2; };
    return up((rgb >> 16) & 0xFF) << 16 | up((rgb >> 8) & 0xFF) << 8 | up(rgb & 0xFF);
}

struct Legend {
    const char* upper;
    const char* lower;
    u32 lit;
};

// In the order of the panel's lamps.
constexpr Legend kLegends[14] = {
    {"GEAR", "DOWN", kLampGreen},  {"GEAR", "UNSAFE", kLampRed}, {"LEFT", "FUEL", kLampRed},
    {"RIGHT", "FUEL", kLampRed},   {"SPEED", "BRAKE", kAmber},   {"PROP", "DEICE", kLampBlue},
    {"PITOT", "HEAT", kLampGreen}, {"HI/LO", "VAC", kLampRed},   {"L.ALT", "VOLTS", kLampRed},
    {"R.ALT", "VOLTS", kLampRed},  {"START", "POWER", kLampRed}, {"STBY", "VAC", kAmber},
    {"BOOST", "PUMP", kLampGreen}, {"ALT", "AIR", kAmber},
};

// A lit lamp's glass inside its frame: the colour strong across the window, brightest at its middle, as
// an annunciator lamp shows in daylight.
void lit_glass(cairo_t* cr, double w, double h, u32 rgb) {
    const double inset = std::max(0.5, std::min(w, h) * 0.08);
    cairo_rectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset);
    art::self_lit(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) * 0.6);
    const double r = ((rgb >> 16) & 0xFF) / 255.0, gr = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgb(g, 0, r * 0.9, gr * 0.9, b * 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, r * 0.62, gr * 0.62, b * 0.62);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// One lamp window: dark glass with the legend's two lines dim grey, or glowing in its colour.
void paint_lamp(Canvas& c, const Legend& l, bool lit) {
    cairo_t* cr = c.cr;
    lamp_legend(cr, 0, 0, kLamp.width, kLamp.height, "", 0);
    if (lit) lit_glass(cr, kLamp.width, kLamp.height, l.lit);
    const u32 ink = lit ? glowing(l.lit) : kUnlitGrey;
    legend(cr, l.upper, kLamp.width / 2.0, 3.9, 2.3, ink);
    legend(cr, l.lower, kLamp.width / 2.0, 8.1, 2.3, ink);
}

// A dark frame with a thin light border; the lamps fill its two rows.
void paint_panel(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, kPanel.width, kPanel.height);
    colour(cr, 0x141416);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.75, 0.75, kPanel.width - 1.5, kPanel.height - 1.5);
    cairo_set_line_width(cr, 0.7);
    colour(cr, 0xA8A8A4);
    cairo_stroke(cr);
}

void paint_warn(Canvas& c, bool lit) {
    lamp_legend(c.cr, 0, 0, kWarn.width, kWarn.height, lit ? "" : "WARN", 4.4);
    if (lit) {
        lit_glass(c.cr, kWarn.width, kWarn.height, kAmber);
        legend(c.cr, "WARN", kWarn.width / 2.0, kWarn.height / 2.0, 4.4, glowing(kAmber));
    }
}

// The three marker lamps O, M and I on a dark plate, over the three tooltip areas; `lit` is the lamp
// lit, or none.
struct Marker {
    const char* letter;
    double cx;
    u32 rgb;
};
constexpr Marker kMarkersOMI[3] = {{"O", 5.5, kLampBlue}, {"M", 17, kAmber}, {"I", 28.5, kLampWhite}};

void paint_markers(Canvas& c, int lit) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, kMarkers.width, kMarkers.height);
    colour(cr, 0x1A1B1E);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const Marker& m = kMarkersOMI[i];
        round_lamp(cr, {m.cx, kMarkers.height / 2.0, 5.3}, m.rgb, i == lit);
        legend(cr, m.letter, m.cx, kMarkers.height / 2.0, 3.4, i == lit ? 0x202020 : 0x9A9A9A);
    }
}

std::vector<art::Bitmap> describe() {
    std::vector<art::Bitmap> out = {art::instrument(annunciator_panel.header.bitmap_id, kPanel, kPanelLarge, paint_panel)};
    for (int i = 0; i < 14; ++i) {
        const u32 id = annunciator_lamps[i].header.bitmap_id;
        const Legend l = kLegends[i];
        out.push_back(art::instrument(id, kLamp, kLampLarge, [l](Canvas& c) { paint_lamp(c, l, false); }));
        out.push_back(art::instrument(id + 1, kLamp, kLampLarge, [l](Canvas& c) { paint_lamp(c, l, true); }));
    }
    out.push_back(art::instrument(15006, kWarn, kWarnLarge, [](Canvas& c) { paint_warn(c, false); }));
    out.push_back(art::instrument(15007, kWarn, kWarnLarge, [](Canvas& c) { paint_warn(c, true); }));
    // The module's one direct-colour bitmap: the dark marker lamps under panel lighting.
    art::Bitmap dark = art::instrument(6019, kMarkers, kMarkersLarge, [](Canvas& c) { paint_markers(c, -1); });
    dark.lit_depth = Depth::Rgb24;
    out.push_back(dark);
    for (int i = 0; i < 3; ++i) {
        out.push_back(art::instrument(omi_lit_lamp.header.bitmap_id + i, kMarkers, kMarkersLarge,
                                 [i](Canvas& c) { paint_markers(c, i); }));
    }
    return out;
}

const art::Describe annunciator_art(describe);

}  // namespace
}  // namespace tarrow::artwork

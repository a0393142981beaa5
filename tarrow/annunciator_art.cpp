// The annunciator panel and its fourteen legends unlit and lit, the master caution's WARN lamp, and the
// three marker-beacon lamps.
#include <optional>
#include <string>

#include "tarrow/annunciator.h"
#include "tarrow/instrument_art.h"
#include "tarrow/tarrow.h"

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

// One lamp window: dark glass with the legend's two lines dim grey, or glowing in its colour.
void paint_lamp(Canvas& c, const Legend& l, bool lit) {
    cairo_t* cr = c.cr;
    lamp_legend(cr, 0, 0, kLamp.width, kLamp.height, "", 0, lit ? std::optional<u32>(l.lit) : std::nullopt);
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
    lamp_legend(c.cr, 0, 0, kWarn.width, kWarn.height, "WARN", 4.4, lit ? std::optional<u32>(kAmber) : std::nullopt);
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

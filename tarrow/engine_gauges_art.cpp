// The engine, fuel and electrical gauges: nine small dials with their covers and one needle, the
// manifold pressure and tachometer dials with theirs, and the fuel computer's face.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tarrow/engine_gauges.h"
#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kSmallDial{47, 43}, kSmallDialLarge{72, 65};
constexpr Size kRoundDial{68, 68}, kRoundDialLarge{108, 108};
constexpr Size kFuelComputer{94, 43}, kFuelComputerLarge{138, 58};

// The top edge of the small dials' cover plate, just above the needle's pivot.
constexpr double kPlateTop = 29;

Point at(fw::PixelPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

struct Band {
    double from, to;
    u32 rgb;
};

// What one small dial shows: its scale (ticks, numbers, coloured bands), its unit on the face and its
// name on the cover plate.
struct SmallDial {
    const fw::StaticImageElement* face;
    const fw::NeedleElement* needle;
    const fw::StaticImageElement* cover;
    double first, last, minor, major;
    std::vector<std::pair<double, std::string>> numbers;
    std::vector<Band> bands;
    const char* unit;
    const char* name;
};

std::vector<SmallDial> small_dials() {
    return {
        {&left_fuel_face, &left_fuel_needle, &left_fuel_cover, 0, 44, 5.5, 11,
         {{0, "E"}, {11, "11"}, {22, "22"}, {33, "33"}, {44, "F"}}, {}, "GALS", "LEFT FUEL QTY"},
        {&right_fuel_face, &right_fuel_needle, &right_fuel_cover, 0, 44, 5.5, 11,
         {{0, "E"}, {11, "11"}, {22, "22"}, {33, "33"}, {44, "F"}}, {}, "GALS", "RIGHT FUEL QTY"},
        {&amps_face, &amps_needle, &amps_cover, -70, 70, 10, 70, {{-70, "-70"}, {0, "0"}, {70, "+70"}}, {}, "", "AMPS"},
        {&fuel_pressure_face, &fuel_pressure_needle, &fuel_pressure_cover, 0, 60, 5, 20,
         {{0, "0"}, {20, "20"}, {40, "40"}, {60, "60"}}, {{14, 45, kGreen}}, "PSI", "FUEL PRESS"},
        {&oil_pressure_face, &oil_pressure_needle, &oil_pressure_cover, 0, 120, 10, 40,
         {{0, "0"}, {40, "40"}, {80, "80"}, {120, "120"}}, {{60, 90, kGreen}, {115, 120, kRed}}, "PSI", "OIL PRESS"},
        {&oat_face, &oat_needle, &oat_cover, -40, 40, 5, 20, {{-40, "-40"}, {0, "0"}, {40, "+40"}}, {},
         "\u00B0C", "OAT"},
        {&turbine_temperature_face, &turbine_temperature_needle, &turbine_temperature_cover, 1300, 1800, 50, 100,
         {{1300, "13"}, {1500, "15"}, {1700, "17"}, {1800, "18"}}, {{1400, 1650, kGreen}, {1750, 1800, kRed}},
         "\u00B0F X100", "TIT"},
        {&oil_temperature_face, &oil_temperature_needle, &oil_temperature_cover, 0, 250, 25, 50,
         {{0, "0"}, {100, "100"}, {200, "200"}, {250, "250"}}, {{100, 245, kGreen}, {245, 250, kRed}}, "\u00B0F",
         "OIL TEMP"},
        {&cht_face, &cht_needle, &cht_cover, 200, 500, 25, 100,
         {{200, "200"}, {300, "300"}, {400, "400"}, {500, "500"}}, {{300, 460, kGreen}, {460, 500, kRed}}, "\u00B0F",
         "CHT"},
    };
}

// The scale about the needle's pivot, read through the dial's own calibration so that each mark lies
// where the needle points for its value; the needle reaches the outer ends of the ticks.
void paint_small_face(Canvas& c, const SmallDial& d) {
    cairo_t* cr = c.cr;
    square_bezel(cr, 0, 0, kSmallDial.width, kSmallDial.height, 3);
    cairo_rectangle(cr, 2.5, 2.5, kSmallDial.width - 5, kSmallDial.height - 5);
    colour(cr, kBlack);
    cairo_fill(cr);
    const Point hub = at(d.needle->header.position);
    const Circle dial{hub.x, hub.y, 24};
    const Calibration s(d.needle->table, d.needle->table_size, d.needle->header.position);
    for (const Band& b : d.bands) band(cr, dial, s, b.from, b.to, 21.5, 24, b.rgb);
    ticks(cr, dial, s, d.first, d.last, d.minor, 21.5, 24, 0.5);
    ticks(cr, dial, s, d.first, d.last, d.major, 19.5, 24, 0.9);
    // The numbers stand outside the ticks, where the scale's crowded stretches leave them room, kept
    // inside the face at its ends.
    constexpr double kNumberSize = 2.5, kEdge = 3;
    for (const auto& [value, text] : d.numbers) {
        const Point p = dial.at(s.angle(value), 27);
        const double half = text_width(cr, text, kNumberSize) / 2;
        legend(cr, text, std::clamp(p.x, kEdge + half, kSmallDial.width - kEdge - half), std::max(p.y, 5.0),
               kNumberSize);
    }
    if (*d.unit) legend(cr, d.unit, hub.x, 24.5, 2.4, 0xC8C8C8, Font::Regular);
}

// The lower face plate with the dial's name, over the needle's root; clear above it.
void paint_small_cover(Canvas& c, const SmallDial& d) {
    cairo_t* cr = c.cr;
    const double x = 2.5, w = kSmallDial.width - 5, h = kSmallDial.height - 2.5 - kPlateTop;
    cairo_rectangle(cr, x, kPlateTop, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kPlateTop, 0, kPlateTop + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.24, 0.24, 0.26);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.12, 0.13);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, x, kPlateTop + 0.25);
    cairo_line_to(cr, x + w, kPlateTop + 0.25);
    cairo_set_line_width(cr, 0.5);
    colour(cr, 0x6A6B70);
    cairo_stroke(cr);
    legend(cr, d.name, kSmallDial.width / 2.0, kPlateTop + h / 2 + 0.5, 2.6);
}

// A round dial: its scale about the needle's hub, its legend in the free lower right.
struct RoundDial {
    const fw::NeedleElement* needle;
    double first, last, minor, major;
    std::vector<std::pair<double, std::string>> numbers;
    std::vector<Band> bands;
    std::vector<double> red_lines;
    const char* legend_top;
    const char* legend_bottom;
};

void paint_round_dial(Canvas& c, const RoundDial& r) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kRoundDial, at(r.needle->header.position));
    const Calibration s(r.needle->table, r.needle->table_size, r.needle->header.position);
    // The ticks reach in to the needle's tip and the numbers stand outside them, clear of the needle.
    for (const Band& b : r.bands) band(cr, d, s, b.from, b.to, 21, 23.5, b.rgb);
    ticks(cr, d, s, r.first, r.last, r.minor, 21, 24, 0.6);
    ticks(cr, d, s, r.first, r.last, r.major, 19.5, 24.5, 1.2);
    for (double v : r.red_lines) tick(cr, d, s.angle(v), 19, 25, 1.4, kRed);
    for (const auto& [value, text] : r.numbers) dial_label(cr, d, s.angle(value), 27.3, text, 3.4);
    legend(cr, r.legend_top, 48, 47, 2.8);
    legend(cr, r.legend_bottom, 48, 52, 2.8);
}

const RoundDial kManifold = {
    &manifold_pressure_needle, 10, 44, 1, 5,
    {{10, "10"}, {15, "15"}, {20, "20"}, {25, "25"}, {30, "30"}, {35, "35"}, {40, "40"}},
    {{15, 29, kGreen}}, {40}, "MAN PRESS", "IN HG",
};
const RoundDial kTachometer = {
    &tachometer_needle, 500, 3000, 100, 500,
    {{500, "5"}, {1000, "10"}, {1500, "15"}, {2000, "20"}, {2500, "25"}, {3000, "30"}},
    {{2100, 2575, kGreen}}, {2575}, "RPM", "X100",
};

// A round dial's needle: a white pointer from the pivot under a dark hub, large on the manifold
// pressure needle, small on the tachometer's.
void paint_hub_needle(Canvas& c, const fw::NeedleElement& needle, double length, double width, double hub) {
    cairo_t* cr = c.cr;
    const Point p{needle.header.pivot.x + 0.5, needle.header.pivot.y + 0.5};
    pointer(cr, p, length, 0, width);
    cairo_arc(cr, p.x, p.y, hub, 0, 6.2832);
    colour(cr, 0x1A1A1C);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    colour(cr, 0x4A4B50);
    cairo_stroke(cr);
}

// The small dials' needle: a thin white bar from its pivot, pointing right.
void paint_small_needle(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 24, 0.3);
    cairo_line_to(cr, 26, 1);
    cairo_line_to(cr, 24, 1.7);
    cairo_line_to(cr, 0, 2);
    cairo_close_path(cr);
    colour(cr, kMarkWhite);
    cairo_fill(cr);
}

// A fuel computer: the readout's dark window, painted buttons below it and a selector beside it.
void paint_fuel_computer(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kFuelComputer.width, kFuelComputer.height);
    const fw::PixelPoint t = fuel_flow_readout.header.position;
    const double w = fuel_flow_readout.box_size[0], h = fuel_flow_readout.box_size[1];
    display_window(cr, t.x, t.y, w, h);
    legend(cr, "FUEL FLOW", t.x + w / 2, t.y - 5, 3.0);
    legend(cr, "GPH", t.x + w + 5.5, t.y + h / 2, 2.6, 0xC8C8C8);
    const char* buttons[] = {"HR", "REM", "USED", "RST"};
    for (int i = 0; i < 4; ++i) push_button(cr, t.x + i * 13.0, 31, 12, 8, buttons[i], 2.0);
    knob_housing(cr, {81, 22, 9});
    knob(cr, {81, 22, 7.5}, 16, 300.0);
    legend(cr, "SEL", 81, 36.5, 2.4, 0xC8C8C8);
}

std::vector<art::Bitmap> describe() {
    std::vector<art::Bitmap> out;
    for (const SmallDial& d : small_dials()) {
        out.push_back(art::instrument(d.face->header.bitmap_id, kSmallDial, kSmallDialLarge,
                                      [d](Canvas& c) { paint_small_face(c, d); }));
        out.push_back(art::instrument(d.cover->header.bitmap_id, kSmallDial, kSmallDialLarge,
                                      [d](Canvas& c) { paint_small_cover(c, d); }));
    }
    out.push_back(art::instrument(2046, {26, 4}, {40, 5}, paint_small_needle));
    out.push_back(art::instrument(manifold_pressure_dial.header.bitmap_id, kRoundDial, kRoundDialLarge,
                                  [](Canvas& c) { paint_round_dial(c, kManifold); }));
    out.push_back(art::instrument(8034, {34, 25}, {54, 40},
                                  [](Canvas& c) { paint_hub_needle(c, manifold_pressure_needle, 21, 4.2, 11.5); }));
    out.push_back(art::instrument(tachometer_dial.header.bitmap_id, kRoundDial, kRoundDialLarge,
                                  [](Canvas& c) { paint_round_dial(c, kTachometer); }));
    out.push_back(art::instrument(5021, {29, 11}, {46, 17},
                                  [](Canvas& c) { paint_hub_needle(c, tachometer_needle, 23, 3.0, 4.5); }));
    out.push_back(art::instrument(fuel_flow_face.header.bitmap_id, kFuelComputer, kFuelComputerLarge,
                                  paint_fuel_computer));
    return out;
}

const art::Describe engine_gauges_art(describe);

}  // namespace
}  // namespace tarrow::artwork

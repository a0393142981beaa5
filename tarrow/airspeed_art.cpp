// "Airspeed": the dial with its arcs and knots scale, the true-airspeed ring, the temperature strip, the
// pointer and the knob.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/strips.h"
#include "tarrow/instrument_art.h"
#include "tarrow/airspeed.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kDial{100, 100}, kDialLarge{158, 158};
constexpr Size kStrip{375, 11}, kStripLarge{450, 17};

// The upper window through which the temperature strip shows; the strip slides from the element's
// position, and the window is as wide as one of its marks.
constexpr double kWindowX = 44, kWindowY = 18, kWindowW = 12, kWindowH = 11;
// The temperature marks' spacing along the strip, in small pixels.
constexpr double kMarkSpacing = 11.7;

// The knots numbered on the dial and on the true-airspeed ring.
const std::vector<double> kNumbers = {40, 60, 80, 100, 120, 140, 160, 180, 200};

Calibration scale() {
    return Calibration(airspeed_table, airspeed_pointer.table_size, airspeed_pointer.header.position);
}

void paint_dial(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kDial, {50, 50});
    const Calibration s = scale();
    // White flap range inside, green normal range, yellow caution, red line at the top speed.
    band(cr, d, s, 55, 100, d.r - 6.5, d.r - 4.5, kArcWhite);
    band(cr, d, s, 64, 165, d.r - 4.5, d.r - 1, kGreen);
    band(cr, d, s, 165, 200, d.r - 4.5, d.r - 1, kYellow);
    tick(cr, d, s.angle(200), d.r - 7, d.r - 0.5, 1.4, kRed);
    ticks(cr, d, s, 40, 200, 5, d.r - 5, d.r - 1, 0.6);
    ticks(cr, d, s, 40, 200, 10, d.r - 8, d.r - 1, 1.0);
    dial_numbers(cr, d, s, kNumbers, d.r - 14.5, 4.2);
    legend(cr, "KNOTS", 50, 60, 3.2);
    // The temperature window, and an index over it.
    opening(cr, kWindowX, kWindowY, kWindowW, kWindowH);
    index_mark(cr, {50, kWindowY - 0.2}, 90, 2.3, 3);
    const fw::PixelPoint k = airspeed_knob.header.position;
    knob_housing(cr, {static_cast<double>(k.x), static_cast<double>(k.y), 9.5});
}

// True airspeed on a ring inside the dial scale, clear of its numbers and of the KNOTS legend; at knob 0
// each number sits by its own indicated speed.
void paint_ring(Canvas& c) {
    const Circle d{50, 50, 19};
    dial_numbers(c.cr, d, scale(), kNumbers, d.r, 3.2, 0xE0E0E0);
}

// Temperature marks from 0 outwards both ways, the 0 mark centred in the window at knob 0, as far as the
// strip reaches.
void paint_strip(Canvas& c) {
    temperature_strip(c, airspeed_strip, kStrip, kWindowW, kMarkSpacing, double(kDialLarge.width) / kDial.width, kAmber);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(1000, kDial, kDialLarge, paint_dial),
        art::instrument(1001, {51, 9}, {81, 13}, [](Canvas& c) { pointer(c.cr, {15.5, 4.5}, 35, 12, 3.6); }),
        art::instrument(1003, kDial, kDialLarge, paint_ring),
        art::instrument(1005, kStrip, kStripLarge, paint_strip),
        art::instrument(1007, {17, 17}, {28, 28}, [](Canvas& c) { knob(c.cr, {8.5, 8.5, 8}, 16, 0.0); }),
    };
}

const art::Describe airspeed_art(describe);

}  // namespace
}  // namespace tarrow::artwork

// "Altimeter": the dial, the setting strip, the three hands and the setting knob.
#include <cstdio>
#include <string>

#include "art/strips.h"
#include "tarrow/instrument_art.h"
#include "tarrow/altimeter.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kDial{102, 102}, kDialLarge{158, 158};
constexpr Size kStrip{16, 355}, kStripLarge{22, 431};
// The window on the right through which the setting strip shows: as wide as the strip.
constexpr double kWindowH = 12;

// The hands have no table: the host turns them by what the hand routine gives, so the dial's marks
// are placed by the hundred-foot hand's own routine.
double hundreds_angle(double feet) {  // degrees
    fw::NeedleElement probe = altimeter_hundreds;
    probe.source.value = feet;
    return probe.callback(&probe);
}

void paint_dial(Canvas& c) {
    cairo_t* cr = c.cr;
    const fw::PixelPoint hub = altimeter_hundreds.header.position;
    const Circle d = round_instrument(cr, kDial, {static_cast<double>(hub.x), static_cast<double>(hub.y)});
    for (int feet = 0; feet < 1000; feet += 20) {
        const bool major = feet % 100 == 0;
        tick(cr, d, hundreds_angle(feet), major ? d.r - 5 : d.r - 3, d.r - 0.5, major ? 1.3 : 0.6);
    }
    for (int n = 0; n <= 9; ++n) dial_label(cr, d, hundreds_angle(n * 100), d.r - 9.5, std::to_string(n), 6.0);
    legend(cr, "ALT", 51, 33, 3.6);
    legend(cr, "100 FEET", 51, 70, 2.6, 0xC0C0C0, art::Font::Regular);
    const fw::PixelPoint w = altimeter_setting_strip.header.position;
    opening(cr, w.x, w.y, kStrip.width, kWindowH);
    index_mark(cr, {w.x + 0.5, w.y + kWindowH / 2}, 0, 3, 4);  // on the left edge of the window
    const fw::PixelPoint k = altimeter_knob.header.position;
    knob_housing(cr, {static_cast<double>(k.x), static_cast<double>(k.y), 10});
}

// Settings 28.1 (top) to 31.5 in steps of 0.1, each where the strip's routine places it.
void paint_strip(Canvas& c) {
    setting_strip(c, altimeter_setting_strip, kWindowH, double(kDialLarge.height) / kDial.height, 3.4);
}

// The ten-thousand-foot pointer: a thin needle with a small triangle at its tip.
void paint_ten_thousands(Canvas& c) {
    cairo_t* cr = c.cr;
    const double py = altimeter_ten_thousands.header.pivot.y + 0.5;
    colour(cr, kMarkWhite);
    cairo_move_to(cr, 1, py);
    cairo_line_to(cr, 36, py);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    index_mark(cr, {42.5, py}, 0, 7.5, 8);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(1030, kDial, kDialLarge, paint_dial),
        art::instrument(1031, {57, 7}, {91, 11}, [](Canvas& c) { pointer(c.cr, {18.5, 3.5}, 38, 16, 2.6); }),
        art::instrument(1032, {33, 11}, {52, 17}, [](Canvas& c) { pointer(c.cr, {11.5, 5.5}, 21, 10, 5.5); }),
        art::instrument(1033, {43, 9}, {69, 15}, paint_ten_thousands),
        art::instrument(1052, {17, 17}, {27, 27}, [](Canvas& c) { knob(c.cr, {8.5, 8.5, 8}, 16, 0.0); }),
        art::instrument(1053, kStrip, kStripLarge, paint_strip),
    };
}

const art::Describe altimeter_art(describe);

}  // namespace
}  // namespace tarrow::artwork

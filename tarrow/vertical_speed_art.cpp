// "Vertical Speed": the dial, zero at the left, UP above and DN below, and the needle.
#include <cmath>
#include <string>

#include "tarrow/instrument_art.h"
#include "tarrow/vertical_speed.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kDial{101, 101}, kDialLarge{158, 159};

void paint_dial(Canvas& c) {
    cairo_t* cr = c.cr;
    // The centre comes from the needle's own record, so the dial is drawn around the point the
    // needle turns on.
    const fw::PixelPoint hub = vsi_needle.header.position;
    const Circle d = round_instrument(cr, kDial, {static_cast<double>(hub.x), static_cast<double>(hub.y)});
    // Marks are placed through the needle's table, so a changed table moves scale and needle
    // together.
    const Calibration s(vsi_table, vsi_needle.table_size, hub);
    ticks(cr, d, s, -2000, 2000, 100, d.r - 4.5, d.r - 0.5, 0.6);
    ticks(cr, d, s, -2000, 2000, 500, d.r - 8, d.r - 0.5, 1.3);
    for (int fpm = -2000; fpm <= 2000; fpm += 500) {
        // Both halves carry the same figures: -1500 and 1500 each give "15". The two 2000 labels
        // are smaller because their table points, (93, 55) and (93, 44), lie only 11 pixels apart.
        dial_label(cr, d, s.angle(fpm), d.r - 13, std::to_string(std::abs(fpm) / 100), std::abs(fpm) == 2000 ? 4.5 : 5.5);
    }
    legend(cr, "UP", 30, 38, 4.0);
    legend(cr, "DN", 30, 62, 4.0);
    legend(cr, "VERTICAL SPEED", 52, 44, 2.2, 0xC0C0C0, art::Font::Regular);
    legend(cr, "100 FEET PER MIN", 52, 57, 2.2, 0xC0C0C0, art::Font::Regular);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(5046, kDial, kDialLarge, paint_dial),
        art::instrument(5047, {53, 9}, {85, 11}, [](Canvas& c) { pointer(c.cr, {15.5, 4.5}, 37, 12, 3.6); }),
    };
}

const art::Describe vertical_speed_art(describe);

}  // namespace
}  // namespace tarrow::artwork

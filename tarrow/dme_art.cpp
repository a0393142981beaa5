// "DME": the face with its display above the NAV1 and NAV2 legends, and the selector knob turned to
// either side.
#include <numbers>

#include "tarrow/dme.h"
#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;

void paint_face(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, 78, 37, 1.3, 2.4);
    // The display behind the three fields and their legends.
    const fw::PixelPoint first = dme_distance.header.position;
    const fw::PixelPoint last = dme_time.header.position;
    const double bottom = dme_distance_legend.header.position.y + dme_distance_legend.box_size[1];
    display_window(cr, first.x - 3, first.y - 1, last.x + dme_time.box_size[0] - first.x + 5, bottom - first.y + 1);
    const fw::PixelPoint k = dme_selector.header.position;
    const double cy = k.y + 5.5;
    legend(cr, "NAV1", k.x - 9, cy + 1, 3.0, kMarkWhite, Font::Regular);
    legend(cr, "NAV2", k.x + 20, cy + 1, 3.0, kMarkWhite, Font::Regular);
    knob_housing(cr, {k.x + 5.5, cy, 5.5});
}

// The knob with its index dot toward NAV1 (left) or NAV2 (right).
void paint_selector(Canvas& c, bool left) {
    cairo_t* cr = c.cr;
    knob(cr, {5.5, 5.5, 5.2}, 12);
    cairo_arc(cr, left ? 2.6 : 8.4, 5.5, 1.1, 0, 2 * kPi);
    colour(cr, kMarkWhite);
    cairo_fill(cr);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(7001, {78, 37}, {110, 53}, paint_face),
        art::instrument(7002, {11, 11}, {15, 15}, [](Canvas& c) { paint_selector(c, true); }),
        art::instrument(7003, {11, 11}, {15, 15}, [](Canvas& c) { paint_selector(c, false); }),
    };
}

const art::Describe dme_art(describe);

}  // namespace
}  // namespace tarrow::artwork

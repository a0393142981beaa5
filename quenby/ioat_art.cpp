// "IOAT": a small dark window on a faceplate, with its legend below.
#include "quenby/art_common.h"
#include "quenby/ioat.h"

namespace quenby::artwork {
namespace {

using namespace art;

void paint_ioat_window(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, 58, 20, 1.0, 2.0);
    const fw::PixelPoint p = ioat_text.header.position;
    display_window(cr, p.x - 1, p.y - 1, ioat_text.box_size[0] + 2, ioat_text.box_size[1] + 2);
    legend(cr, "OUTSIDE AIR TEMP", 29, 16.5, 2.2, kLegendGrey, Font::Regular);
}

std::vector<Bitmap> describe() { return {unlit(7000, {58, 20}, {91, 30}, paint_ioat_window)}; }

const Describe ioat_art(describe);

}  // namespace
}  // namespace quenby::artwork

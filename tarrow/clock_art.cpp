// "Clock": a dark display window in a grey frame.
#include "tarrow/clock.h"
#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
namespace {

using namespace art;

void paint_face(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, 48, 28, 1.2, 2.2);
    const fw::PixelPoint p = clock_display.header.position;
    display_window(cr, p.x, p.y, clock_display.box_size[0], clock_display.box_size[1]);
}

std::vector<art::Bitmap> describe() { return {art::instrument(2021, {48, 28}, {77, 45}, paint_face)}; }

const art::Describe clock_art(describe);

}  // namespace
}  // namespace tarrow::artwork

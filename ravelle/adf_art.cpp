// The ADF receiver's faceplate.
#include "adf.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

using namespace art;

constexpr Size kFace{161, 41}, kFaceLarge{258, 66};

void face(Canvas& c) {
    cairo_t* cr = c.cr;
    unit_face(c, kFace);
    const auto& d = adf_frequency;  // the window lies around the frequency display
    display_window(cr, d.header.position.x - 2, d.header.position.y - 2, d.box_size[0] + 4, d.box_size[1] + 4);

    const char* labels[] = {"ADF", "BFO", "FRQ", "FLT/ET", "SET/RST"};
    for (int i = 0; i < 5; ++i) push_button(cr, 6 + i * 15.5, 29, 13, 8, labels[i], i >= 3 ? 1.5 : 2.0);
    arrow(cr, 38, 48, 27.3, 1.5, 0.5, kMarkWhite);  // the swap arrow over FRQ

    const Circle off{104, 20, 5}, tuning{142, 23, 10};
    knob_recess(cr, off);
    knob(cr, off, 10);
    legend(cr, "OFF", 104, 30, 2.2);
    round_lamp(cr, {120, 12, 1.9}, kLampGreen, false);
    legend(cr, "ADF", 120, 18, 2.2);
    knob_recess(cr, tuning);  // the tuning knob, under its click halves
    concentric_knob(cr, tuning);
}

std::vector<art::Bitmap> describe() { return {unit_bitmap(11018, kFace, kFaceLarge, face)}; }

const art::Describe adf_art(describe);

}  // namespace
}  // namespace ravelle::artwork

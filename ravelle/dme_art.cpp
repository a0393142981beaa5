// The DME unit's faceplate and the two positions of its R1/R2 lever.
#include "dme.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

using namespace art;

constexpr Size kFace{161, 41}, kFaceLarge{258, 66};
constexpr Size kLever{8, 17}, kLeverLarge{11, 26};

void face(Canvas& c) {
    cairo_t* cr = c.cr;
    unit_face(c, kFace);
    display_window(cr, 4, 6, 105, 19);
    toggle(cr, 28, 32, 8, false);
    toggle(cr, 56, 32, 8, false);
    legend(cr, "OFF", 63, 32, 2.0);
    // The lever's slot; the icon draws the lever over it.
    const auto& s = dme_switch.header.position;
    colour(cr, 0x0A0A0B);
    cairo_rectangle(cr, s.x + 2.5, s.y + 1, 3, 15);
    cairo_fill(cr);
    legend(cr, "R 1", s.x + 14, s.y + 3, 2.2);
    legend(cr, "R 2", s.x + 14, s.y + 14, 2.2);
    const Circle k{148, 18, 8};
    knob_recess(cr, k);
    knob(cr, k, 16);
    legend(cr, "DME", 148, 32, 2.4);
}

std::vector<art::Bitmap> describe() {
    // The lever thrown up (R 1) or down (R 2), its bushing in the middle of the slot.
    return {
        unit_bitmap(11023, kFace, kFaceLarge, face),
        unit_bitmap(11024, kLever, kLeverLarge, [](Canvas& c) { toggle(c.cr, 4, 8.5, 10, true); }),
        unit_bitmap(11025, kLever, kLeverLarge, [](Canvas& c) { toggle(c.cr, 4, 8.5, 10, false); }),
    };
}

const art::Describe dme_art(describe);

}  // namespace
}  // namespace ravelle::artwork

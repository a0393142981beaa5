// The transponder's faceplate. The display window and the buttons are drawn where the records put the
// code display and the click areas, so that picture and clicks agree.
#include "ravelle.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

using namespace art;

constexpr Size kFace{161, 49}, kFaceLarge{258, 78};

// The row of buttons along the bottom, in the order of their click areas after the eight digit halves.
constexpr std::size_t kFirstButtonArea = 3 + 8;
constexpr const char* kButtonLabels[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "CLR", "VFR"};

// The rotary mode knob, its index at ALT, and its five positions around the upper half.
void mode_knob(cairo_t* cr, double x, double y) {
    const Circle k{x, y, 7};
    knob_recess(cr, k);
    knob(cr, k, 14, -20.0);
    const char* positions[] = {"OFF", "SBY", "TST", "ON", "ALT"};
    for (int i = 0; i < 5; ++i) dial_label(cr, k, -160 + 35 * i, 11, positions[i], 2.0);
}

void face(Canvas& c) {
    cairo_t* cr = c.cr;
    unit_face(c, kFace);
    const auto* code = reinterpret_cast<const fw::StringElement*>(transponder_gauge.elements[0]->children[0]);
    const fw::PixelPoint at = code->header.position;
    display_window(cr, at.x - 2, at.y - 2, code->box_size[0] + 4, code->box_size[1] + 4);

    push_button(cr, 10, 11, 18, 12, "IDT", 2.6);  // drawn only: it has no click area

    for (std::size_t i = 0; i < 10; ++i) {
        const fw::PixelBox b = transponder_gauge.mouse_areas[kFirstButtonArea + i].box;
        push_button(cr, b.x, b.y, b.width, b.height, kButtonLabels[i], i < 8 ? 3.0 : 2.2);
    }

    mode_knob(cr, 128, 20);
    legend(cr, "XPDR", 150, 6, 2.4);
}

std::vector<art::Bitmap> describe() { return {unit_bitmap(11026, kFace, kFaceLarge, face)}; }

const art::Describe transponder_art(describe);

}  // namespace
}  // namespace ravelle::artwork

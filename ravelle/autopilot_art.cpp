// The autopilot's faceplate and the six lit button legends. A lit legend covers the top-left part of its
// button, so both are drawn by one routine and the overlay matches the faceplate around it.
#include <array>

#include "ravelle.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

using namespace art;

constexpr Size kFace{161, 48}, kFaceLarge{258, 77};
constexpr Size kLitLarge{20, 13};
constexpr double kButtonWidth = 15, kButtonHeight = 12;

// The lamps follow the four lines among the faceplate's children, one per button, left to right.
constexpr std::size_t kFirstLamp = 4;

struct ModeButton {
    const char* label;
    Size lit;  // the lit legend's size, from the button's top-left corner
};
constexpr std::array<ModeButton, 6> kButtons = {{
    {"AP", {13, 8}}, {"HDG", {12, 8}}, {"NAV", {12, 8}}, {"APR", {13, 8}}, {"REV", {13, 8}}, {"ALT", {13, 8}},
}};

const fw::IconElement& lamp(std::size_t i) {
    return *reinterpret_cast<const fw::IconElement*>(autopilot_gauge.elements[0]->children[kFirstLamp + i]);
}

// One mode button with its top-left corner at (x, y); its legend sits in the part the lit image covers.
void mode_button(cairo_t* cr, double x, double y, const ModeButton& b, bool lit) {
    push_button(cr, x, y, kButtonWidth, kButtonHeight, "", 0);
    legend(cr, b.label, x + b.lit.width / 2.0, y + b.lit.height / 2.0 + 0.5, 2.6,
           lit ? kLegendLitColour : kButtonLegend);
}

void face(Canvas& c) {
    cairo_t* cr = c.cr;
    unit_face(c, kFace);
    display_window(cr, 25, 3, 113, 26);  // around the two mode lines and the two value lines

    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const fw::PixelPoint p = lamp(i).header.position;
        mode_button(cr, p.x, p.y, kButtons[i], false);
    }
    const fw::PixelPoint ap = lamp(0).header.position;
    legend(cr, "PR", ap.x + kButtonWidth / 2, ap.y - 3, 2.0);

    push_button(cr, 140, 13, 13, 8, "UP", 2.4);
    push_button(cr, 140, 25, 13, 8, "DN", 2.4);
}

std::vector<art::Bitmap> describe() {
    std::vector<art::Bitmap> out = {unit_bitmap(11031, kFace, kFaceLarge, face)};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        out.push_back(unit_bitmap(lamp(i).header.bitmap_id, kButtons[i].lit, kLitLarge,
                                  [i](Canvas& c) { mode_button(c.cr, 0, 0, kButtons[i], true); }));
    }
    return out;
}

const art::Describe autopilot_art(describe);

}  // namespace
}  // namespace ravelle::artwork

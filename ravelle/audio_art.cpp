// The audio panel's faceplate and its eight buttons with their bars lit.
#include "audio.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

using namespace art;

constexpr Size kFace{161, 31}, kFaceLarge{258, 50};
constexpr Size kButtonLarge{28, 27};

struct Button {
    const char* label;
    Size size;  // of the lit image, which covers the button
};
constexpr Button kButtons[8] = {
    {"COM 1", {18, 18}}, {"COM 2", {19, 18}}, {"BOTH", {19, 18}}, {"NAV 1", {18, 18}},
    {"NAV 2", {18, 18}}, {"MKR", {19, 18}},   {"DME", {19, 18}},  {"ADF", {18, 18}},
};

// One button at (x, y): its body, the indicator bar along the top and the label below it.
void button(cairo_t* cr, double x, double y, const Button& b, bool lit) {
    push_button(cr, x, y, 17, 17, "", 0);
    bar_lamp(cr, x + 3, y + 2.5, 11, 3, kLampGreen, lit);
    legend(cr, b.label, x + 8.5, y + 11.5, 2.4);
}

void face(Canvas& c) {
    unit_face(c, kFace);
    for (int i = 0; i < 8; ++i) {
        const auto& p = audio_lamps[i].header.position;
        button(c.cr, p.x, p.y, kButtons[i], false);
    }
}

std::vector<art::Bitmap> describe() {
    std::vector<art::Bitmap> out = {unit_bitmap(11038, kFace, kFaceLarge, face)};
    for (int i = 0; i < 8; ++i) {
        out.push_back(unit_bitmap(audio_lamps[i].header.bitmap_id, kButtons[i].size, kButtonLarge,
                                  [i](Canvas& c) { button(c.cr, 0, 0, kButtons[i], true); }));
    }
    return out;
}

const art::Describe audio_art(describe);

}  // namespace
}  // namespace ravelle::artwork

// The Norrel compass's bitmaps: the bezel with its window, and the card strip that slides behind it.
#include "art/art.h"
#include "art/compass.h"
#include "norrel.h"

namespace norrel {
namespace {

using namespace art;

constexpr Size kFace{70, 70}, kFaceLarge{111, 111};
constexpr Size kCard{294, 50}, kCardLarge{551, 88};

// The opening of the face in each rendering: the card painted for that rendering is laid out for it.
Window window_for(Rendering r) {
    return r == Rendering::Small ? compass_window(kFace, kCard.height) : compass_window(kFaceLarge, kCardLarge.height);
}

ModuleArt describe() {
    return {
        .name = "Norrel",
        .gauges = Linkage.gauges,
        .bitmaps = {
            unlit(8004, kFace, kFaceLarge, [](Canvas& c) { art::compass_face(c, window_for(c.rendering)); }),
            unlit(8005, kCard, kCardLarge, [](Canvas& c) { art::compass_card(c, window_for(c.rendering).width); }),
            unlit(8006, kFace, kFaceLarge, [](Canvas& c) { art::compass_blank(c); }),
        },
    };
}

const Register norrel_art(describe);

}  // namespace
}  // namespace norrel

// "Whiskey Compass": the face with its window, and the card strip that slides behind it.
#include "art/compass.h"
#include "tarrow/instrument_art.h"
#include "tarrow/whiskey_compass.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kFace{48, 28}, kFaceLarge{61, 44};
constexpr Size kCard{308, 25}, kCardLarge{492, 40};

// The opening of the face in each rendering: the card painted for that rendering is laid out for it.
Window window_for(Rendering r) {
    return r == Rendering::Small ? compass_window(kFace, kCard.height) : compass_window(kFaceLarge, kCardLarge.height);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(8004, kFace, kFaceLarge, [](Canvas& c) { compass_face(c, window_for(c.rendering)); }),
        art::instrument(8005, kCard, kCardLarge, [](Canvas& c) { compass_card(c, window_for(c.rendering).width); }),
    };
}

const art::Describe whiskey_compass_art(describe);

}  // namespace
}  // namespace tarrow::artwork

// What Tarrow's bitmap descriptions (<gauge>_art.cpp) share beyond the artwork library: the gathering of
// the gauges' descriptions into the module's artwork, the panel's own colours, and where a sprite's
// picture turns.
//
// How the host places the moving parts, which the pictures are laid out for:
// - a needle's bitmap is drawn pointing right, its `pivot` pixel at `position`;
// - a sprite's bitmap has its top-left at `position`, is shrunk by `texture_scale` and turns about
//   `pivot` (gauge pixels);
// - a moving image is seen through the opening (key-colour pixels) of its face nearest its position, a
//   sprite through the face's opening round its pivot; what the face paints on the window is in front.
#pragma once

#include <vector>

#include "art/art.h"
#include "art/shapes.h"

namespace tarrow::artwork {

// Colours of the attitude indicator (0xRRGGBB).
inline constexpr art::u32 kSkyColour = 0x2F7CC8;
inline constexpr art::u32 kGroundColour = 0x87582A;
inline constexpr art::u32 kDirectorYellow = 0xF2DC20;
inline constexpr art::u32 kArcWhite = 0xE8E8E8;

// The bitmap pixel a sprite turns about: (pivot - position) x texture_scale.
inline art::Point turn_centre(const fw::SpriteElement& e) {
    return {(e.header.pivot.x - e.header.position.x) * static_cast<double>(e.texture_scale[0]),
            (e.header.pivot.y - e.header.position.y) * static_cast<double>(e.texture_scale[1])};
}

}  // namespace tarrow::artwork

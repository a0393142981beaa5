// What Quenby's bitmap descriptions (<family>_art.cpp) share beyond the artwork library: the panel's own
// colours and where a part of a gauge lies in a picture drawn at (0, 0) of its gauge.
//
// How the host places the moving parts, which the pictures are laid out for:
// - a needle's bitmap is drawn pointing right, its `pivot` pixel at `position`;
// - a sprite's bitmap has its top-left at `position` and turns about `pivot` (gauge pixels);
// - a moving image is seen through the opening (key-colour pixels) that its gauge's face leaves.
#pragma once

#include "art/art.h"
#include "art/shapes.h"

namespace quenby::artwork {

inline constexpr art::u32 kSky = 0x3A86D0;
inline constexpr art::u32 kGround = 0x8A5A2C;
inline constexpr art::u32 kTrainerOrange = 0xF28A1E;
inline constexpr art::u32 kLegendGrey = 0xB8B8B8;
inline constexpr art::u32 kPanelGrey = 0x3C3E42;

inline art::Point at(fw::PixelPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The bitmap pixel a sprite (texture scale 1) turns about: its pivot less its position.
inline art::Point turn_centre(const fw::SpriteElement& e) {
    return {static_cast<double>(e.header.pivot.x - e.header.position.x),
            static_cast<double>(e.header.pivot.y - e.header.position.y)};
}

// Where a needle's picture stands at rest: its pivot pixel's centre.
inline art::Point hub(const fw::NeedleElement& e) { return {e.header.pivot.x + 0.5, e.header.pivot.y + 0.5}; }

}  // namespace quenby::artwork

// A module's bitmap resource as pixels: read by the one bitmap decoder (framework/bitmaps.h), with
// pixels of the key colour transparent. The renderer draws them; the cockpit server sends them to the
// page, which draws the gauges itself.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/bitmaps.h"

namespace host {

using fw::kKeyColour;

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // top-down, 0xAARRGGBB, alpha 0 (key) or 255

    bool transparent(int x, int y) const { return (argb[static_cast<std::size_t>(y) * width + x] >> 24) == 0; }
};

// Throws std::runtime_error saying what is wrong with a resource the decoder cannot read.
Pixels decode_dib(std::span<const std::uint8_t> bytes);

}  // namespace host

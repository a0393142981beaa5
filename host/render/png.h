// The renderer's pictures as PNG: Cairo's premultiplied pixels made straight and given to the core's
// encoder (host/core/png.h), which reuses the bands of rows that did not change from picture to picture.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "host/core/png.h"

namespace host::render {

// A pixel as Cairo keeps it (premultiplied) as straight 0xAARRGGBB.
std::uint32_t straight_argb(std::uint32_t premultiplied);

// The surface's pixels (ARGB32, premultiplied as Cairo keeps them) as straight 0xAARRGGBB, top-down
// and without row padding, into `out`; true if every one is opaque.
bool straight_pixels(cairo_surface_t* surface, std::vector<std::uint32_t>& out);

// The core's encoder (host/core/png.h) given Cairo's pictures.
class PngEncoder {
public:
    // The picture (an ARGB32 image surface, at least 1 x 1) as the bytes of a PNG file, valid until the
    // next call. Throws std::runtime_error if zlib fails.
    const std::vector<std::uint8_t>& encode(cairo_surface_t* surface);

private:
    host::PngEncoder encoder_;
};

}  // namespace host::render

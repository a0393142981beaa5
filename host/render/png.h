// PNG pictures encoded for speed: zlib at level 1 with no row filter, which on a panel's flat colours
// is both the fastest and the smallest of the cheap settings, and the picture deflated in bands of rows
// apart, so that an encoder given picture after picture of one size reuses the bands whose rows did not
// change. Opaque pictures are written as RGB, others as RGBA with straight colour.
#pragma once

#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace host::render {

// A pixel as Cairo keeps it (premultiplied) as straight 0xAARRGGBB.
std::uint32_t straight_argb(std::uint32_t premultiplied);

// The surface's pixels (ARGB32, premultiplied as Cairo keeps them) as straight 0xAARRGGBB, top-down
// and without row padding, into `out`; true if every one is opaque.
bool straight_pixels(cairo_surface_t* surface, std::vector<std::uint32_t>& out);

class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The picture (an ARGB32 image surface, at least 1 x 1) as the bytes of a PNG file, valid until the
    // next call. Throws std::runtime_error if zlib fails.
    const std::vector<std::uint8_t>& encode(cairo_surface_t* surface);

private:
    struct Band {
        std::vector<std::uint8_t> deflated;
        uLong adler = 0;
        uLong raw = 0;  // bytes before deflating
    };
    void deflate_band(Band& band, int y0, int y1, bool last);

    z_stream z_{};
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
    std::vector<std::uint32_t> pixels_, previous_;  // straight ARGB, top-down
    std::vector<Band> bands_;
    std::vector<std::uint8_t> rows_, out_;
};

}  // namespace host::render

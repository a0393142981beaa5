// PNG pictures encoded for speed: zlib at level 1 with no row filter, which on a panel's flat colours
// is both the fastest and the smallest of the cheap settings, and the picture deflated in bands of rows
// apart, so that an encoder given picture after picture of one size reuses the bands whose rows did not
// change. Opaque pictures are written as RGB, others as RGBA with straight colour. Pixels in, bytes
// out: the renderer gives it what it drew, the cockpit server the modules' bitmaps.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "bitmap.h"

namespace host {

class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Where the caller puts the next picture: straight 0xAARRGGBB, top-down, width x height of them.
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    // That picture (at least 1 x 1; `opaque` if every alpha is 255) as the bytes of a PNG file, valid
    // until the next call. Throws std::runtime_error if zlib fails or the size does not fit the pixels.
    const std::vector<std::uint8_t>& encode(int width, int height, bool opaque);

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
    std::vector<std::uint8_t> rows_, out_;
    std::vector<Band> bands_;
};

// A decoded bitmap as a PNG file. Throws std::runtime_error as the encoder does.
std::vector<std::uint8_t> png_of(const Pixels& pixels);

}  // namespace host

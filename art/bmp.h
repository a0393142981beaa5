// Bitmap files as the resources hold them: a 40-byte info header, a colour table for the palettised
// depths, then the pixel rows bottom-up, each padded to 4 bytes. A file adds the 14-byte file header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art.h"
#include "framework/bitmaps.h"

namespace art {

inline constexpr std::size_t kFileHeaderSize = 14;
inline constexpr std::size_t kInfoHeaderSize = 40;

// A palette and one index per pixel (top-down), made from keyed pixels. The key colour takes one entry
// when any pixel is transparent; no other entry has the key colour.
struct Palettised {
    std::vector<u32> palette;  // 0xRRGGBB
    std::vector<u8> indices;
};

// Reduces keyed pixels (0xAARRGGBB, alpha 0 or 255) to at most `max_colours` entries.
Palettised quantize(const std::vector<u32>& pixels, Size size, int max_colours);

// The whole .bmp file of a resource.
std::vector<u8> encode_bmp(const Resource& resource);

// A bitmap file read back: for the checks and the tests.
struct DecodedBmp {
    Size size;
    int bit_count;
    bool bottom_up;
    std::vector<u32> palette;  // 0xRRGGBB
    std::vector<u32> pixels;   // 0xRRGGBB, top-down
    std::vector<int> indices;  // palettised depths only, top-down
};

// Reads a .bmp file (with its file header) through the host's own decoder, and checks that the file is
// laid out as encode_bmp lays it out; throws std::runtime_error on anything it cannot read.
DecodedBmp decode_bmp(const std::vector<u8>& file);

// Bytes per padded row.
constexpr std::size_t row_stride(int width, int bit_count) {
    return fw::dib_row_stride(static_cast<std::size_t>(width), bit_count);
}

}  // namespace art

// A module's bitmap resource turned into pixels: the resource bytes are a 40-byte (or longer) info
// header, a colour table for the palettised depths and the rows, bottom-up unless the height is
// negative, each padded to 4 bytes. Pixels of the key colour are transparent.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host::render {

// The colour that stands for "no pixel here" in every bitmap (0xRRGGBB).
inline constexpr std::uint32_t kKeyColour = 0xFF00FF;

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // top-down, 0xAARRGGBB, alpha 0 (key) or 255

    bool transparent(int x, int y) const { return (argb[static_cast<std::size_t>(y) * width + x] >> 24) == 0; }
};

// Decodes uncompressed 1-, 4-, 8-, 24- and 32-bit bitmaps. Throws std::runtime_error saying what is wrong
// with anything else (short data, a compressed or zero-sized bitmap, an index past the colour table).
Pixels decode_dib(std::span<const std::uint8_t> bytes);

}  // namespace host::render

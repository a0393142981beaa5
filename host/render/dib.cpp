/*
 * Turns an uncompressed Windows bitmap held in memory, header first and without a file header,
 * into opaque or fully transparent ARGB pixels, top row first. decode_dib checks the header, then
 * the colour table, then that all rows are present, and reads pixels only after that; each check
 * relies on the ones before it. A failed check throws runtime_error.
 */
#include "dib.h"

#include <cstring>
#include <stdexcept>

namespace host::render {
namespace {

// Copied with memcpy because the position need not be aligned. The caller must have checked that
// the bytes exist.
std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::int32_t i32_at(std::span<const std::uint8_t> b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t u16_at(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// The top byte of the input is dropped before the comparison. The key colour becomes 0, fully
// transparent; any other colour becomes opaque.
std::uint32_t keyed(std::uint32_t rgb) { return (rgb & 0xFFFFFF) == kKeyColour ? 0 : 0xFF000000 | (rgb & 0xFFFFFF); }

// Far beyond any gauge bitmap; keeps the size arithmetic below in range.
constexpr std::int64_t kMaxSide = 1 << 15;

}  // namespace

Pixels decode_dib(std::span<const std::uint8_t> b) {
    // 40 bytes cover all the fixed fields read below, the last of which ends at byte 36.
    if (b.size() < 40) throw std::runtime_error("bitmap data shorter than its header");
    const std::uint32_t header_size = u32_at(b, 0);
    const std::int64_t width = i32_at(b, 4);
    const std::int64_t raw_height = i32_at(b, 8);
    const int bits = u16_at(b, 14);
    const std::uint32_t compression = u32_at(b, 16);
    const std::uint32_t colours_used = u32_at(b, 32);
    if (header_size < 40 || header_size > b.size()) throw std::runtime_error("bitmap header size is wrong");
    const bool top_down = raw_height < 0;
    // Negated in 64 bits, so even the lowest 32-bit height does not overflow; the size check then
    // refuses it.
    const std::int64_t height = top_down ? -raw_height : raw_height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        throw std::runtime_error("bitmap size " + std::to_string(width) + " x " + std::to_string(raw_height) + " is not drawable");
    }
    if (compression != 0 && !(compression == 3 && bits == 32)) throw std::runtime_error("compressed bitmaps are not read");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        throw std::runtime_error("bitmap depth " + std::to_string(bits) + " is not read");
    }

    std::vector<std::uint32_t> palette;
    std::size_t table_end = header_size;
    if (bits <= 8) {
        // A count of 0 means a full table: 16 entries at 4 bits, 256 at 8.
        const std::size_t entries = colours_used != 0 ? colours_used : (std::size_t{1} << bits);
        if (entries > 256 || header_size + entries * 4 > b.size()) throw std::runtime_error("bitmap colour table is cut short");
        for (std::size_t i = 0; i < entries; ++i) palette.push_back(u32_at(b, header_size + i * 4) & 0xFFFFFF);
        table_end += entries * 4;
    } else if (compression == 3) {
        table_end += 12;  // the three channel masks; only the usual BGRA layout is drawn
    }

    // Rows are padded to whole groups of 4 bytes. A row 5 pixels wide at 24 bits has 120 bits and
    // takes 16 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // table_end must be tested first, or the unsigned subtraction would wrap. The stride is at
    // least 4, because the width is at least 1.
    if (table_end > b.size() || (b.size() - table_end) / stride < static_cast<std::size_t>(height)) {
        throw std::runtime_error("bitmap rows are cut short");
    }

    Pixels out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.argb.resize(static_cast<std::size_t>(width * height));
    for (std::int64_t y = 0; y < height; ++y) {
        // Rows are stored bottom first unless the height was negative, so output row 0 normally
        // comes from the last stored row.
        const std::size_t row = table_end + static_cast<std::size_t>(top_down ? y : height - 1 - y) * stride;
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint32_t rgb;
            if (bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const unsigned byte = b[row + bit / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 is bit 8, so byte
                // 1 is shifted by 4; x = 3 is bit 12, the same byte shifted by 0.
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // A table shorter than the depth allows can leave an index without a colour: with
                // 10 entries at 4 bits, index 12 ends here.
                if (index >= palette.size()) throw std::runtime_error("bitmap pixel names a colour past its table");
                rgb = palette[index];
            } else {
                const std::size_t at = row + static_cast<std::size_t>(x) * (bits / 8);
                // Bytes are stored blue, green, red. The fourth byte of a 32-bit pixel is not
                // used.
                rgb = b[at] | (b[at + 1] << 8) | (static_cast<std::uint32_t>(b[at + 2]) << 16);
            }
            out.argb[static_cast<std::size_t>(y * width + x)] = keyed(rgb);
        }
    }
    return out;
}

}  // namespace host::render

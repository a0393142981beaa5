// What a module's bitmaps mean, for the artwork that makes them and the host that draws them: the
// numbers of a bitmap's companions, the key colour, how a needle's calibration table turns a value into
// an angle, and how a bitmap resource is read.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "records.h"

namespace fw {

// ---- Numbering ------------------------------------------------------------------------------------

// Beside bitmap N a module may carry N + 500, the same picture larger, and N + 40500, the large picture
// under warm panel lighting. No record names them; the host chooses among the three.
inline constexpr u32 kLargeOffset = 500;
inline constexpr u32 kLitOffset = 40500;

constexpr u32 large_bitmap(u32 id) { return id + kLargeOffset; }
constexpr u32 lit_bitmap(u32 id) { return id + kLitOffset; }

// A pixel of this colour (0xRRGGBB) is transparent; no other pixel of any bitmap has it.
inline constexpr u32 kKeyColour = 0xFF00FF;

// Warm panel lighting, the look of the N + 40500 renderings: the picture seen by an amber light of about
// 70 % strength, each channel scaled by its share of that light (red 0.80, green 0.52, blue 0.24). The
// host gives a picture without a lit rendering the same look at night.
inline constexpr double kPanelLitShares[3] = {0.80, 0.52, 0.24};  // red, green, blue

constexpr u32 panel_lit(u32 rgb) {
    auto share = [](u32 c, double k) { return static_cast<u32>(static_cast<double>(c & 0xFF) * k + 0.5); };
    return share(rgb >> 16, kPanelLitShares[0]) << 16 | share(rgb >> 8, kPanelLitShares[1]) << 8 | share(rgb, kPanelLitShares[2]);
}

// ---- Calibration ----------------------------------------------------------------------------------

// Where a needle points for a value. Each table point's direction is taken from the needle's position
// (degrees clockwise from the bitmap's own direction, to the right), each angle brought within half a
// turn of the one before so that the needle never goes the long way round between two points; a value
// between two points is interpolated, one beyond the table takes its end angle and a NaN the angle of
// the lowest value. Tables run in either order of value. The host draws no needle for a value that is
// not finite.
class Calibration {
public:
    // At least one point.
    Calibration(const NonlinearityPoint* table, int size, PixelPoint position) {
        if (!table || size < 1) throw std::invalid_argument("a calibration needs a point");
        double previous = 0;
        for (int i = 0; i < size; ++i) {
            const double dx = static_cast<double>(table[i].point.x) - position.x;
            const double dy = static_cast<double>(table[i].point.y) - position.y;
            double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (i > 0) {
                while (a - previous > 180) a -= 360;
                while (a - previous < -180) a += 360;
            }
            values_.push_back(table[i].value);
            angles_.push_back(a);
            previous = a;
        }
        if (values_.front() > values_.back()) {
            std::reverse(values_.begin(), values_.end());
            std::reverse(angles_.begin(), angles_.end());
        }
    }

    double angle(double value) const {
        if (!(value > values_.front())) return angles_.front();
        if (!(value < values_.back())) return angles_.back();
        for (std::size_t i = 1; i < values_.size(); ++i) {
            if (value <= values_[i]) {
                const double span = values_[i] - values_[i - 1];
                const double f = span > 0 ? (value - values_[i - 1]) / span : 1.0;
                return angles_[i - 1] + f * (angles_[i] - angles_[i - 1]);
            }
        }
        return angles_.back();
    }

private:
    std::vector<double> values_;  // ascending
    std::vector<double> angles_;
};

// ---- Reading a bitmap resource --------------------------------------------------------------------

// A resource is an info header (40 bytes or longer), a colour table for the palettised depths, then the
// rows, bottom-up unless the height is negative, each padded to 4 bytes. A bitmap file puts a 14-byte
// file header in front of it.
struct Dib {
    int width = 0;
    int height = 0;
    int bit_count = 0;
    bool bottom_up = true;
    std::size_t rows_at = 0;    // byte offset of the first stored row
    std::vector<u32> palette;   // 0xRRGGBB; palettised depths only
    std::vector<int> indices;   // top-down; palettised depths only
    std::vector<u32> pixels;    // 0xRRGGBB, top-down
};

// Bytes per padded row.
constexpr std::size_t dib_row_stride(std::size_t width, int bit_count) {
    return ((width * static_cast<std::size_t>(bit_count) + 31) / 32) * 4;
}

// Decodes uncompressed 1-, 4-, 8-, 24- and 32-bit bitmaps. Throws std::runtime_error saying what is wrong
// with anything else (short data, a compressed or zero-sized bitmap, an index past the colour table).
inline Dib decode_dib(std::span<const u8> b) {
    auto u32_at = [&](std::size_t at) {
        u32 v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto i32_at = [&](std::size_t at) {
        i32 v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto u16_at = [&](std::size_t at) {
        u16 v;
        std::memcpy(&v, b.data() + at, 2);
        return v;
    };
    // Far beyond any gauge bitmap; keeps the size arithmetic below in range.
    constexpr i64 kMaxSide = 1 << 15;

    if (b.size() < 40) throw std::runtime_error("bitmap data shorter than its header");
    const u32 header_size = u32_at(0);
    const i64 width = i32_at(4);
    const i64 raw_height = i32_at(8);
    const int bits = u16_at(14);
    const u32 compression = u32_at(16);
    const u32 colours_used = u32_at(32);
    if (header_size < 40 || header_size > b.size()) throw std::runtime_error("bitmap header size is wrong");
    const bool top_down = raw_height < 0;
    const i64 height = top_down ? -raw_height : raw_height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        throw std::runtime_error("bitmap size " + std::to_string(width) + " x " + std::to_string(raw_height) +
                                 " is not drawable");
    }
    if (compression != 0 && !(compression == 3 && bits == 32)) throw std::runtime_error("compressed bitmaps are not read");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        throw std::runtime_error("bitmap depth " + std::to_string(bits) + " is not read");
    }

    Dib d;
    d.width = static_cast<int>(width);
    d.height = static_cast<int>(height);
    d.bit_count = bits;
    d.bottom_up = !top_down;
    std::size_t table_end = header_size;
    if (bits <= 8) {
        const std::size_t entries = colours_used != 0 ? colours_used : (std::size_t{1} << bits);
        if (entries > 256 || header_size + entries * 4 > b.size()) {
            throw std::runtime_error("bitmap colour table is cut short");
        }
        for (std::size_t i = 0; i < entries; ++i) d.palette.push_back(u32_at(header_size + i * 4) & 0xFFFFFF);
        table_end += entries * 4;
    } else if (compression == 3) {
        table_end += 12;  // the three channel masks; only the usual BGRA layout is drawn
    }

    const std::size_t stride = dib_row_stride(static_cast<std::size_t>(width), bits);
    if (table_end > b.size() || (b.size() - table_end) / stride < static_cast<std::size_t>(height)) {
        throw std::runtime_error("bitmap rows are cut short");
    }
    d.rows_at = table_end;

    const std::size_t count = static_cast<std::size_t>(width * height);
    d.pixels.resize(count);
    if (bits <= 8) d.indices.resize(count);
    for (i64 y = 0; y < height; ++y) {
        const std::size_t row = table_end + static_cast<std::size_t>(top_down ? y : height - 1 - y) * stride;
        for (i64 x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(y * width + x);
            if (bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
                const unsigned byte = b[row + bit / 8];
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= d.palette.size()) throw std::runtime_error("bitmap pixel names a colour past its table");
                d.indices[at] = static_cast<int>(index);
                d.pixels[at] = d.palette[index];
            } else {
                const std::size_t p = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
                d.pixels[at] = b[p] | (u32{b[p + 1]} << 8) | (u32{b[p + 2]} << 16);
            }
        }
    }
    return d;
}

}  // namespace fw

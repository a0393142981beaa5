// A small gauge of our own for the renderer: records laid down in the test, bitmaps painted in it.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "art/bmp.h"
#include "host/render/renderer.h"

namespace render_test {

// Colours carry no alpha: paint() adds it and pixel() strips it, so a painted colour and a read
// one compare directly.
inline constexpr std::uint32_t kGrey = 0x404040;
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kYellow = 0xFFFF00;
// Its top byte is set, which no 0xRRGGBB colour has, so even white (0xFFFFFF) is distinct from it.
inline constexpr std::uint32_t kNone = 0xFFFFFFFF;  // a transparent pixel in a painting

struct Bitmaps {
    std::map<std::uint32_t, std::vector<std::uint8_t>> resources;  // as a module carries them: no file header

    // Asks `colour` for each pixel, row by row from the top, and encodes the result as a BMP.
    // Painting an id again replaces its bitmap.
    void paint(std::uint32_t id, int w, int h, const std::function<std::uint32_t(int, int)>& colour,
               art::Depth depth = art::Depth::Rgb24) {
        art::Resource r{id, {w, h}, depth, {}};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = colour(x, y);
                r.pixels.push_back(c == kNone ? 0u : 0xFF000000 | c);
            }
        }
        const auto file = art::encode_bmp(r);
        // A module's resource starts at the info header, so the file header is cut off.
        resources[id].assign(file.begin() + art::kFileHeaderSize, file.end());
    }
    void solid(std::uint32_t id, int w, int h, std::uint32_t rgb) {
        paint(id, w, h, [rgb](int, int) { return rgb; });
    }
    // The function refers to this object and its spans to the stored bytes: keep the Bitmaps
    // alive, and do not repaint an id while a span of it is in use. An unknown id gives an empty
    // span.
    host::render::BitmapSource source() const {
        return [this](std::uint32_t id) -> std::span<const std::uint8_t> {
            auto it = resources.find(id);
            if (it == resources.end()) return {};
            return it->second;
        };
    }
};

inline fw::ElementHeader header(fw::ElementKind kind, std::uint32_t bitmap, fw::PixelPoint position,
                                fw::PixelPoint pivot = {0, 0}) {
    return {.kind = kind, .bitmap_id = bitmap, .position = position, .pivot = pivot};
}

// The state keeps the address of `h`, so the header must outlive it.
inline host::ElementState state(fw::ElementHeader& h, int depth, double v0 = 0, double v1 = 0, double v2 = 0) {
    host::ElementState s;
    s.element = &h;
    s.depth = depth;
    s.value[0] = v0;
    s.value[1] = v1;
    s.value[2] = v2;
    return s;
}

// The pixel as 0xRRGGBB, or kNone where the picture is transparent.
inline std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::uint32_t p;
    std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
    // Only alpha 0 counts as transparent. A translucent pixel comes back with its premultiplied
    // colour: 0x80400000 reads as 0x400000.
    if ((p >> 24) == 0) return kNone;
    return p & 0xFFFFFF;
}

// The picture has a pixel mostly of `rgb` within `radius` of (x, y).
inline bool near_colour(cairo_surface_t* s, double x, double y, std::uint32_t rgb, int radius = 1) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
            // pixel() does not check its coordinates, so the parts of the square beyond the
            // picture are skipped here.
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            const std::uint32_t p = pixel(s, px, py);
            if (p == kNone) continue;
            bool close = true;
            // Each channel must be less than 80 from the wanted one, which lets antialiased edges
            // pass: for kRed, a red of 176 is close enough and 175 is not.
            for (int shift : {0, 8, 16}) {
                const int a = (p >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
                close = close && std::abs(a - b) < 80;
            }
            if (close) return true;
        }
    }
    return false;
}

}  // namespace render_test

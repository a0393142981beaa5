// Pictures are encoded in memory and written through the host's one file writer, which puts them
// beside their destination and renames them into place only when whole, over a regular file only.
#include "png.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/error.h"
#include "host/core/files.h"
#include "renderer.h"

namespace host::render {
namespace {

// Undoes premultiplication for one channel, rounding to nearest: c 64 at alpha 128 gives (16320 +
// 64) / 128 = 128. Alpha 0 yields 0 rather than dividing by it, and a channel larger than its
// alpha is capped at 255.
std::uint8_t straight(std::uint32_t c, std::uint32_t a) {
    return static_cast<std::uint8_t>(a == 255 ? c : a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a));
}

}  // namespace

std::uint32_t straight_argb(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    return a << 24 | static_cast<std::uint32_t>(straight((p >> 16) & 0xFF, a)) << 16 |
           static_cast<std::uint32_t>(straight((p >> 8) & 0xFF, a)) << 8 | straight(p & 0xFF, a);
}

bool straight_pixels(cairo_surface_t* surface, std::vector<std::uint32_t>& out) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        // Rows are copied one at a time because the stride may be wider than the pixels. ARGB32 is
        // stored as native 32-bit words, so the copy needs no byte swapping.
        std::memcpy(row, data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(w) * 4);
        // The mask starts with alpha bits only, so it survives unchanged only if each alpha in the
        // row is 255; a single 0xFE clears a bit.
        std::uint32_t all = 0xFF000000u;
        for (int x = 0; x < w; ++x) all &= row[x];
        if (all == 0xFF000000u) continue;  // an opaque row, as most of a panel: nothing to undo
        opaque = false;
        for (int x = 0; x < w; ++x) row[x] = straight_argb(row[x]);
    }
    return opaque;
}

const std::vector<std::uint8_t>& PngEncoder::encode(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Must precede the conversion, which takes the address of a row's first element.
    if (w <= 0 || h <= 0) throw std::runtime_error("the picture is empty");
    // The pixels go straight into the core encoder's own buffer, which the next call encodes.
    const bool opaque = straight_pixels(surface, encoder_.pixels());
    return encoder_.encode(w, h, opaque);
}

std::vector<std::uint8_t> png_bytes(cairo_surface_t* surface) {
    try {
        PngEncoder encoder;
        // The encoder's result is copied into the return value here, before the local encoder that
        // owns it is destroyed.
        return encoder.encode(surface);
    } catch (const std::runtime_error& e) {
        throw BadInput(std::string("cannot encode the picture: ") + e.what());
    }
}

void write_png(cairo_surface_t* surface, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        PngEncoder encoder;
        bytes = encoder.encode(surface);
    } catch (const std::runtime_error& e) {
        throw BadInput(path + ": cannot write the picture: " + e.what());
    }
    // Reached only once encoding has succeeded, so a failed encode leaves the destination
    // untouched.
    write_output_file(path, bytes, "picture");
}

}  // namespace host::render

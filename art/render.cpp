// From a description to keyed pixels: paint on a transparent Cairo surface, key what stays transparent,
// and light the N + 40500 renderings.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art.h"

namespace art {
namespace {

u8 channel(double v) { return static_cast<u8>(std::clamp(std::lround(v), 0L, 255L)); }

// A pixel at least half covered keeps its colour at full strength; the rest becomes the key.
u32 keyed(u32 premultiplied) {
    const u32 a = premultiplied >> 24;
    if (a < 128) return 0;
    auto un = [&](int shift) { return (((premultiplied >> shift) & 0xFF) * 255 + a / 2) / a; };
    return 0xFF000000 | (std::min(un(16), 255u) << 16) | (std::min(un(8), 255u) << 8) | std::min(un(0), 255u);
}

}  // namespace

// Warm panel lighting: the picture is seen by an amber light of about 70 % strength, so each channel is
// scaled by its share of that light (red 0.80, green 0.52, blue 0.24).
u32 lit_colour(u32 rgb) {
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return (u32{channel(r * 0.80)} << 16) | (u32{channel(g * 0.52)} << 8) | channel(b * 0.24);
}

Resource render_one(const Bitmap& bitmap, Rendering rendering) {
    Size size = bitmap.size;
    Depth depth = bitmap.depth;
    u32 id = bitmap.id;
    if (rendering == Rendering::Large) {
        if (!bitmap.large) throw std::logic_error("bitmap has no large rendering");
        size = *bitmap.large;
        depth = bitmap.large_depth;
        id += kLargeOffset;
    } else if (rendering == Rendering::Lit) {
        if (!bitmap.lit) throw std::logic_error("bitmap has no lit rendering");
        size = *bitmap.lit;
        depth = bitmap.lit_depth;
        id += kLitOffset;
    }
    if (size.width <= 0 || size.height <= 0) throw std::runtime_error("bitmap " + std::to_string(id) + " has no pixels");

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    cairo_t* cr = cairo_create(surface);
    Canvas canvas{cr, rendering, static_cast<double>(size.width) / bitmap.size.width,
                  static_cast<double>(size.height) / bitmap.size.height, size.width, size.height};
    cairo_scale(cr, canvas.scale_x, canvas.scale_y);
    if (bitmap.paint) bitmap.paint(canvas);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("painting bitmap " + std::to_string(id) + ": " + cairo_status_to_string(status));
    }

    Resource out{id, size, depth, {}};
    out.pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size.height; ++y) {
        const auto* row = reinterpret_cast<const u32*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < size.width; ++x) {
            u32 p = keyed(row[x]);
            if (p != 0 && rendering == Rendering::Lit) p = 0xFF000000 | lit_colour(p & 0xFFFFFF);
            out.pixels.push_back(p);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

std::vector<Resource> render(const Bitmap& bitmap) {
    std::vector<Resource> out;
    out.push_back(render_one(bitmap, Rendering::Small));
    if (bitmap.large) out.push_back(render_one(bitmap, Rendering::Large));
    if (bitmap.lit) out.push_back(render_one(bitmap, Rendering::Lit));
    return out;
}

}  // namespace art

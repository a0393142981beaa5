// From a description to keyed pixels: paint on a transparent Cairo surface, key what stays transparent,
// and light the N + 40500 renderings.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art.h"

namespace art {
namespace {

// A pixel at least half covered keeps its colour at full strength; the rest becomes the key.
u32 keyed(u32 premultiplied) {
    const u32 a = premultiplied >> 24;
    // Returning 0 makes the pixel the key. Kept pixels get a full alpha byte, so opaque black,
    // 0xFF000000, stays distinct from it.
    if (a < 128) return 0;
    // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128 gives (16320 + 64)
    // / 128 = 128.
    auto un = [&](int shift) { return (((premultiplied >> shift) & 0xFF) * 255 + a / 2) / a; };
    return 0xFF000000 | (std::min(un(16), 255u) << 16) | (std::min(un(8), 255u) << 8) | std::min(un(0), 255u);
}

}  // namespace

u32 lit_colour(u32 rgb) { return fw::panel_lit(rgb & 0xFFFFFF); }

namespace {

// Cairo tells user data apart by the key's address, so the contents do not matter.
const cairo_user_data_key_t kSelfLitKey{};

}  // namespace

// Adds the current path to the mask that render_one attached to the context, and does nothing when
// there is none. Call it before the fill, which consumes the path; the path is left in place for
// that fill.
void self_lit(cairo_t* cr) {
    auto* mask = static_cast<cairo_t*>(cairo_get_user_data(cr, &kSelfLitKey));
    if (!mask) return;
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_save(mask);
    // The copied path is in user coordinates, so the mask needs the same matrix for the shape to
    // land on the same pixels.
    cairo_set_matrix(mask, &m);
    cairo_new_path(mask);
    cairo_append_path(mask, path);
    cairo_set_fill_rule(mask, cairo_get_fill_rule(cr));
    cairo_fill(mask);
    cairo_restore(mask);
    cairo_path_destroy(path);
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
    // Under panel lighting, what marks itself self-lit is drawn into this mask too.
    cairo_surface_t* own_light = nullptr;
    cairo_t* own_light_cr = nullptr;
    if (rendering == Rendering::Lit) {
        own_light = cairo_image_surface_create(CAIRO_FORMAT_A8, size.width, size.height);
        own_light_cr = cairo_create(own_light);
        // No destroy function is given: render_one keeps ownership of the mask's context and
        // destroys it itself.
        cairo_set_user_data(cr, &kSelfLitKey, own_light_cr, nullptr);
    }
    // Paint functions work in the small bitmap's units; a small width of 100 and a large one of
    // 150 give a scale of 1.5.
    Canvas canvas{cr, rendering, static_cast<double>(size.width) / bitmap.size.width,
                  static_cast<double>(size.height) / bitmap.size.height, size.width, size.height};
    cairo_scale(cr, canvas.scale_x, canvas.scale_y);
    if (bitmap.paint) bitmap.paint(canvas);
    // A cairo context keeps its first error, so one check after painting covers all the calls, but
    // it must come before the context is destroyed.
    cairo_status_t status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS && own_light_cr) status = cairo_status(own_light_cr);
    cairo_destroy(cr);
    if (own_light_cr) cairo_destroy(own_light_cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    if (own_light) cairo_surface_flush(own_light);
    auto release = [&] {
        cairo_surface_destroy(surface);
        if (own_light) cairo_surface_destroy(own_light);
    };
    if (status != CAIRO_STATUS_SUCCESS) {
        release();
        throw std::runtime_error("painting bitmap " + std::to_string(id) + ": " + cairo_status_to_string(status));
    }

    Resource out{id, size, depth, {}};
    out.pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* own = own_light ? cairo_image_surface_get_data(own_light) : nullptr;
    // The mask has one byte per pixel, so its stride in bytes also serves as its stride in pixels.
    const int own_stride = own_light ? cairo_image_surface_get_stride(own_light) : 0;
    for (int y = 0; y < size.height; ++y) {
        const auto* row = reinterpret_cast<const u32*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < size.width; ++x) {
            u32 p = keyed(row[x]);
            const bool lights_itself = own && own[static_cast<std::ptrdiff_t>(y) * own_stride + x] >= 128;
            // Key pixels are left out, since the opaque alpha added here would turn them into
            // visible ones.
            if (p != 0 && rendering == Rendering::Lit && !lights_itself) p = 0xFF000000 | lit_colour(p & 0xFFFFFF);
            out.pixels.push_back(p);
        }
    }
    release();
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

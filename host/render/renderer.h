// Draws a refreshed gauge to an RGBA picture with Cairo: each element kind by a small function of its
// own, every moving part through one path from its value to an angle or an offset.
//
// Scale, lighting and windows: where each picture lies in a look, which rendering of a bitmap is drawn
// and the window a moving image or a sprite is seen through are the core's (host/core/gauge_geometry.h).
// Strings are self-lit displays and keep their colours at night.
//
// Layering. Elements are drawn in tree order, each over what is drawn before it, except that a moving
// image and a sprite are seen only through their window: so a bezel's opaque parts, and a mark painted
// on its window, stay in front of the cards turning behind it; static images below a sprite lie on top
// of it.
//
// Failures (host/core/failures.h). An element whose failure list holds a key the host has set is drawn
// by that record's action: 0 frozen (the host keeps what it showed when the key was set; it is drawn as
// kept), 1 at rest (every value it shows taken as 0, an icon its first image), 2 not drawn, 3 blank (a
// string shows its box and no text; other kinds as 2). Unknown actions draw as refreshed.
// Values. A NaN or infinite value leaves its element out; a string is drawn from the text its routine
// wrote, whatever its value.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/element_kinds.h"
#include "host/core/failures.h"
#include "host/core/gauge_geometry.h"
#include "host/core/host.h"

namespace host::render {

using host::BitmapSource;
using host::Look;

// A module's bitmaps decoded for drawing, with what is worked out from each once: its dimmed rendering
// and the openings in a face that strips are seen through. It holds one module's bitmaps by number, so a
// caller that draws again and again keeps one per loaded module and gives it with every scene.
struct BitmapStore;
std::shared_ptr<BitmapStore> make_bitmap_store();

// What one picture of a gauge is drawn from.
struct Scene {
    std::string gauge_name;                     // for messages
    std::span<const ElementState> elements;     // the tree, an element before its children
    BitmapSource bitmaps;
    std::set<std::uint32_t> failures;           // failure keys set
    std::uint32_t selection = 0;                // highlight selection state
    std::shared_ptr<BitmapStore> store;         // null: the bitmaps are decoded for this picture alone
};


struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The gauge as an ARGB32 image surface, transparent where no element draws. Throws BadInput if an
// element names a bitmap N the module does not carry or that cannot be read; a missing N + 500 or
// N + 40500 is not an error. An element whose value cannot be drawn (NaN or infinite) is left out.
Surface draw_gauge(const Scene& scene, const Look& look);

// The scene of a gauge the host has refreshed.
Scene scene_of(const Session& session, const GaugeView& gauge);

// The surface encoded as a PNG. Throws BadInput if it cannot be.
std::vector<std::uint8_t> png_bytes(cairo_surface_t* surface);

// Writes the surface as a PNG: to a temporary file beside `path`, then renamed over it, so that no
// partial file is left. Throws BadInput naming the file if it cannot be written.
void write_png(cairo_surface_t* surface, const std::string& path);

// Registers the renderer with the host's render hook (scenario `render` steps).
void register_renderer();

}  // namespace host::render

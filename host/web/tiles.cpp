// Tiles painted with the renderer (Cairo), each placement's PNG kept by look until its picture changes.
#include "tiles.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "cockpit.h"
#include "host/render/panel.h"
#include "host/render/renderer.h"

namespace host::web {
namespace {

// Cairo hands over the encoded file in pieces, so the callback appends each to the string passed
// as its closure; any status but success becomes a RequestError, and no partial PNG is returned.
std::string png_bytes(cairo_surface_t* surface) {
    std::string out;
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, write, &out) != CAIRO_STATUS_SUCCESS) {
        throw RequestError(RequestError::Kind::Failed, "cannot encode the picture");
    }
    return out;
}

class CairoTiles : public TilePainter {
public:
    explicit CairoTiles(std::size_t placements) : cache_(placements) {}

    // A repeated version returns the stored PNG without drawing. The new version is recorded only
    // after drawing and encoding succeed, so a throw leaves the old entry as it was and the next
    // call tries again.
    std::string paint(const LiveSession& live, std::size_t index, std::uint64_t version, bool night, bool large) override {
        // `at` throws for an index beyond the placements given at construction; the two flags then
        // pick one of four pictures.
        Cached& cached = cache_.at(index)[night][large];
        if (cached.version == version) return cached.png;
        const Placement& p = live.placements()[index];
        const Panel& panel = live.panels()[p.panel];
        const render::PanelWindow& w = panel.windows[static_cast<std::size_t>(p.gauge.window)];
        const render::Surface picture = render::draw_placed(scene(live, *p.view), p.gauge, night, large);
        // The window's ground and the gauge over it, painted as the panel paints them, seen through
        // the placement's box.
        render::Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, p.tile.width), std::max(1, p.tile.height)));
        cairo_t* cr = cairo_create(out.get());
        // Moves the gauge's corner to the surface's origin: with the window at x 100 and the gauge
        // at 20 within it, panel x 120 lands on pixel 0.
        cairo_translate(cr, -(w.x + p.gauge.x), -(w.y + p.gauge.y));
        // Red is the high byte of the three: 0xFF8000 gives 1.0, about 0.5 and 0.
        cairo_set_source_rgb(cr, ((w.colour >> 16) & 0xFF) / 255.0, ((w.colour >> 8) & 0xFF) / 255.0, (w.colour & 0xFF) / 255.0);
        cairo_rectangle(cr, w.x, w.y, w.width, w.height);
        cairo_fill(cr);
        render::paint_placed(cr, w, p.gauge, p.own.width, picture.get());
        // A Cairo context keeps its first error, so one check covers all the drawing above; it
        // must be read before the context is destroyed.
        const cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        if (status != CAIRO_STATUS_SUCCESS) throw RequestError(RequestError::Kind::Failed, "cannot draw the gauge");
        cairo_surface_flush(out.get());
        cached.png = png_bytes(out.get());
        cached.version = version;
        return cached.png;
    }

    // Only decoded bitmaps go; finished PNGs stay until their version changes.
    void forget_bitmaps() override { stores_.clear(); }

private:
    // Gauges of one module share a store, made at first use.
    render::Scene scene(const LiveSession& live, const GaugeView& g) {
        render::Scene s = render::scene_of(live.session(), g);
        auto& store = stores_[g.module];
        if (!store) store = render::make_bitmap_store();
        s.store = store;
        return s;
    }

    struct Cached {
        // Marks an empty entry, so a first request for version 0 still paints.
        std::uint64_t version = UINT64_MAX;
        std::string png;
    };
    std::vector<std::array<std::array<Cached, 2>, 2>> cache_;  // per placement, by night, large
    std::map<const SessionModule*, std::shared_ptr<render::BitmapStore>> stores_;  // decoded bitmaps, per module
};

}  // namespace

std::unique_ptr<TilePainter> tile_painter(std::size_t placements) { return std::make_unique<CairoTiles>(placements); }

}  // namespace host::web

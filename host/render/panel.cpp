/*
 * Composes gauges from several modules into one picture. Constructing a session loads the modules
 * and finds each placed gauge; frames are then run on that session, and drawing renders each gauge
 * to its own surface, fills the windows and paints the gauges over them. Gauges, their found
 * views, own widths and pictures share one index, so the panel's gauge list must not change or go
 * away while the session lives.
 */
#include "panel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/core/error.h"

namespace host::render {

Surface draw_placed(const Scene& scene, const PanelGauge& g, bool night, bool large) {
    // The small rendering comes first because its width is the own width that draws_large needs;
    // it is discarded when the large one is chosen.
    Surface small = draw_gauge(scene, {.large = false, .night = night});
    if (large || draws_large(g, cairo_image_surface_get_width(small.get()))) return draw_gauge(scene, {.large = true, .night = night});
    return small;
}

BitmapSize scaled_size(cairo_surface_t* picture, int width) {
    // The host:: qualifier is required, since the overload in this namespace hides the core's
    // function of the same name.
    return host::scaled_size({cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)}, width);
}

void paint_placed(cairo_t* cr, const PanelWindow& w, const PanelGauge& g, int own_width, cairo_surface_t* pic) {
    // Scaled on a surface of its own first, so that its pixels do not depend on where it is placed,
    // then set down on whole pixels of its window.
    const int width = drawn_width(g, own_width);
    const BitmapSize size = scaled_size(pic, width);
    Surface scaled;
    cairo_surface_t* source = pic;
    // At an unchanged width the picture itself is the source, so no resampling touches its pixels.
    if (size.width != cairo_image_surface_get_width(pic)) {
        scaled.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
        cairo_t* s = cairo_create(scaled.get());
        const double scale = static_cast<double>(width) / cairo_image_surface_get_width(pic);
        cairo_scale(s, scale, scale);
        cairo_set_source_surface(s, pic, 0, 0);
        // The filter belongs to the pattern made by the call above, so it can only be set after
        // the source.
        cairo_pattern_set_filter(cairo_get_source(s), CAIRO_FILTER_GOOD);
        cairo_paint(s);
        cairo_destroy(s);
        source = scaled.get();
    }
    // A clip can only shrink, so without the save and restore the next gauge would be confined to
    // this window too.
    cairo_save(cr);
    cairo_rectangle(cr, w.x, w.y, w.width, w.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, w.x + g.x, w.y + g.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

PanelSession::PanelSession(const Panel& panel, const std::string& module_dir) : panel_(panel) {
    // Every module loaded once, in the order of first mention.
    std::map<std::string, SessionModule*> modules;
    for (const PanelGauge& g : panel.gauges) {
        try {
            // A first mention inserts a null slot, and the reference lets the load below fill it
            // for later gauges of the same module.
            SessionModule*& m = modules[g.module];
            if (!m) {
                m = &session_.load(resolve_module(g.module, module_dir));
                stores_[m] = make_bitmap_store();
            }
            placed_.push_back(&m->gauge(g.gauge));
            own_widths_.push_back(own_size(*placed_.back()).width);
        } catch (const BadInput& e) {
            throw BadInput(g.file + ":" + std::to_string(g.line) + ": " + e.what());
        }
    }
}

Surface draw_panel(const Panel& panel, const PanelRun& run) {
    // The host state is set and the frames run over all the modules together; then each gauge is drawn.
    PanelSession ps(panel, run.module_dir);
    run.setup.apply_to(ps.session());
    return ps.draw(run.night);
}

Surface PanelSession::draw(bool night) {
    const Panel& panel = panel_;
    std::vector<Surface> pictures(panel.gauges.size());
    for (std::size_t i = 0; i < panel.gauges.size(); ++i) {
        Scene scene = scene_of(session_, *placed_[i]);
        scene.store = stores_[placed_[i]->module];
        pictures[i] = draw_gauge(scene, {.large = draws_large(panel.gauges[i], own_widths_[i]), .night = night});
    }
    const std::vector<int>& own_widths = own_widths_;

    // The canvas reaches from 0 to the furthest right and bottom edges: windows at x 0, width 400
    // and x 420, width 300 give 720. Gaps between windows stay transparent.
    int width = 0, height = 0;
    for (const auto& w : panel.windows) {
        width = std::max(width, w.x + w.width);
        height = std::max(height, w.y + w.height);
    }
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(out.get());
    for (const auto& w : panel.windows) {
        // The colour is 0xRRGGBB, so 0x336699 becomes 0.2, 0.4, 0.6.
        cairo_set_source_rgb(cr, ((w.colour >> 16) & 0xFF) / 255.0, ((w.colour >> 8) & 0xFF) / 255.0, (w.colour & 0xFF) / 255.0);
        cairo_rectangle(cr, w.x, w.y, w.width, w.height);
        cairo_fill(cr);
    }
    for (std::size_t i = 0; i < panel.gauges.size(); ++i) {
        const PanelGauge& g = panel.gauges[i];
        paint_placed(cr, panel.windows[static_cast<std::size_t>(g.window)], g, own_widths[i], pictures[i].get());
    }
    // Cairo keeps the first error in the context, so one check covers all the painting, but it
    // must be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw BadInput(panel.file + ": cannot draw the panel: " + cairo_status_to_string(status));
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace host::render

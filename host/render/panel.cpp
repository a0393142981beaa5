#include "panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>

#include "host/core/error.h"

namespace host::render {

Surface draw_placed(const Scene& scene, const PanelGauge& g, bool night, bool large) {
    Surface small = draw_gauge(scene, {.large = false, .night = night});
    if (large || draws_large(g, cairo_image_surface_get_width(small.get()))) return draw_gauge(scene, {.large = true, .night = night});
    return small;
}

BitmapSize scaled_size(cairo_surface_t* picture, int width) {
    return host::scaled_size({cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)}, width);
}

Surface scaled_to(cairo_surface_t* pic, int width) {
    const BitmapSize size = scaled_size(pic, width);
    if (size.width == cairo_image_surface_get_width(pic)) return Surface(cairo_surface_reference(pic));
    Surface scaled(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    cairo_t* s = cairo_create(scaled.get());
    const double scale = static_cast<double>(width) / cairo_image_surface_get_width(pic);
    cairo_scale(s, scale, scale);
    cairo_set_source_surface(s, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(s), CAIRO_FILTER_GOOD);
    cairo_paint(s);
    cairo_destroy(s);
    return scaled;
}

namespace {

// Sets a scaled picture down on whole pixels of its window.
void set_down(cairo_t* cr, const PanelWindow& w, const PanelGauge& g, cairo_surface_t* scaled) {
    cairo_save(cr);
    cairo_rectangle(cr, w.x, w.y, w.width, w.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, scaled, w.x + g.x, w.y + g.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void paint_placed(cairo_t* cr, const PanelWindow& w, const PanelGauge& g, int own_width, cairo_surface_t* pic) {
    const Surface scaled = scaled_to(pic, drawn_width(g, own_width));
    set_down(cr, w, g, scaled.get());
}

namespace {

// What a gauge's picture was drawn from: per element what the host recorded at its refresh and its
// header (where it stands, its bitmap, its flags), and what the whole session draws with. The records'
// other fields are laid down by the modules once; a routine that moved or hid an element is seen here.
struct Shown {
    std::array<std::byte, sizeof(fw::ElementHeader)> header;
    int axes;
    double value[3];
    int image;
    bool hidden;
    std::string text;

    void take(const ElementState& s) {
        std::memcpy(header.data(), s.element, header.size());
        axes = s.axes;
        std::memcpy(value, s.value, sizeof value);
        image = s.image;
        hidden = s.hidden;
        text = s.text;
    }
    // Values compare bit for bit, so that a NaN shown again is no change.
    bool same(const ElementState& s) const {
        return axes == s.axes && image == s.image && hidden == s.hidden && std::memcmp(value, s.value, sizeof value) == 0 &&
               text == s.text && std::memcmp(header.data(), s.element, header.size()) == 0;
    }
};

}  // namespace

struct PanelSession::Placed {
    GaugeView* view;
    int own_width;
    std::shared_ptr<BitmapStore> store;
    Surface picture;  // at its drawn width; null until first drawn
    Box area{};       // where it lies on the panel, within its window
    std::vector<Shown> shown;
    std::set<std::uint32_t> failures;
    std::uint32_t selection = 0;
    bool night = false;

    bool unchanged(const HostState& state, bool at_night) const {
        if (!picture || night != at_night || selection != state.selection || failures != state.failures) return false;
        if (shown.size() != view->elements.size()) return false;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!shown[i].same(view->elements[i])) return false;
        }
        return true;
    }
};

PanelSession::PanelSession(const Panel& panel, const std::string& module_dir) : panel_(panel) {
    // Every module loaded once, in the order of first mention.
    std::map<std::string, SessionModule*> modules;
    for (const PanelGauge& g : panel.gauges) {
        try {
            SessionModule*& m = modules[g.module];
            if (!m) {
                m = &session_.load(resolve_module(g.module, module_dir));
                stores_[m] = make_bitmap_store();
            }
            GaugeView* view = &m->gauge(g.gauge);
            placed_.push_back({.view = view, .own_width = own_size(*view).width, .store = stores_[m]});
        } catch (const BadInput& e) {
            throw BadInput(g.file + ":" + std::to_string(g.line) + ": " + e.what());
        }
    }
}

PanelSession::~PanelSession() = default;

Surface draw_panel(const Panel& panel, const PanelRun& run) {
    // The host state is set and the frames run over all the modules together; then each gauge is drawn.
    PanelSession ps(panel, run.module_dir);
    run.setup.apply_to(ps.session());
    return ps.draw_afresh(run.night);
}

void PanelSession::draw_gauge_of(Placed& p, std::size_t index, bool night) {
    const PanelGauge& g = panel_.gauges[index];
    Scene scene = scene_of(session_, *p.view);
    scene.store = p.store;
    const Surface picture = draw_gauge(scene, {.large = draws_large(g, p.own_width), .night = night});
    p.picture = scaled_to(picture.get(), drawn_width(g, p.own_width));
    const PanelWindow& w = panel_.windows[static_cast<std::size_t>(g.window)];
    const int x = w.x + g.x, y = w.y + g.y;
    p.area = {std::max(x, w.x), std::max(y, w.y), std::min(x + cairo_image_surface_get_width(p.picture.get()), w.x + w.width),
              std::min(y + cairo_image_surface_get_height(p.picture.get()), w.y + w.height)};
    const HostState& state = session_.state();
    p.shown.resize(p.view->elements.size());
    for (std::size_t i = 0; i < p.shown.size(); ++i) p.shown[i].take(p.view->elements[i]);
    p.failures = state.failures;
    p.selection = state.selection;
    p.night = night;
}

namespace {

BitmapSize panel_size(const Panel& panel) {
    int width = 0, height = 0;
    for (const auto& w : panel.windows) {
        width = std::max(width, w.x + w.width);
        height = std::max(height, w.y + w.height);
    }
    return {width, height};
}

}  // namespace

// Paints the windows and the gauges' pictures as they are, in panel order: everywhere, or only within
// one box (cleared first), which then comes out as the whole painting would make it.
void PanelSession::paint(cairo_t* cr, const std::vector<Placed>& placed, const Box* only) {
    cairo_save(cr);
    if (only) {
        cairo_rectangle(cr, only->x0, only->y0, only->x1 - only->x0, only->y1 - only->y0);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    const auto meets = [only](const Box& b) { return !only || (b.x0 < only->x1 && only->x0 < b.x1 && b.y0 < only->y1 && only->y0 < b.y1); };
    for (const auto& w : panel_.windows) {
        if (!meets({w.x, w.y, w.x + w.width, w.y + w.height})) continue;
        cairo_set_source_rgb(cr, ((w.colour >> 16) & 0xFF) / 255.0, ((w.colour >> 8) & 0xFF) / 255.0, (w.colour & 0xFF) / 255.0);
        cairo_rectangle(cr, w.x, w.y, w.width, w.height);
        cairo_fill(cr);
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!meets(placed[i].area)) continue;
        const PanelGauge& g = panel_.gauges[i];
        set_down(cr, panel_.windows[static_cast<std::size_t>(g.window)], g, placed[i].picture.get());
    }
    cairo_restore(cr);
}

cairo_surface_t* PanelSession::draw(bool night) {
    const bool whole = !canvas_ || night != canvas_night_;
    dirty_.clear();
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        Placed& p = placed_[i];
        if (!whole && p.unchanged(session_.state(), night)) continue;
        const Box before = p.area;
        draw_gauge_of(p, i, night);
        dirty_.push_back(before);
        if (before.x0 != p.area.x0 || before.y0 != p.area.y0 || before.x1 != p.area.x1 || before.y1 != p.area.y1) dirty_.push_back(p.area);
    }
    if (!canvas_) {
        const BitmapSize size = panel_size(panel_);
        canvas_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    }
    canvas_night_ = night;
    cairo_t* cr = cairo_create(canvas_.get());
    if (whole) {
        dirty_.assign(1, {0, 0, cairo_image_surface_get_width(canvas_.get()), cairo_image_surface_get_height(canvas_.get())});
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        paint(cr, placed_, nullptr);
    } else {
        for (const Box& b : dirty_) {
            if (b.x0 < b.x1 && b.y0 < b.y1) paint(cr, placed_, &b);
        }
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw BadInput(panel_.file + ": cannot draw the panel: " + cairo_status_to_string(status));
    cairo_surface_flush(canvas_.get());
    return canvas_.get();
}

Surface PanelSession::draw_afresh(bool night) {
    // Each gauge drawn into a placement of its own; the kept pictures are left as they are.
    std::vector<Placed> fresh;
    fresh.reserve(placed_.size());
    for (const Placed& p : placed_) fresh.push_back({.view = p.view, .own_width = p.own_width, .store = p.store});
    for (std::size_t i = 0; i < fresh.size(); ++i) draw_gauge_of(fresh[i], i, night);
    const BitmapSize size = panel_size(panel_);
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    cairo_t* cr = cairo_create(out.get());
    paint(cr, fresh, nullptr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw BadInput(panel_.file + ": cannot draw the panel: " + cairo_status_to_string(status));
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace host::render

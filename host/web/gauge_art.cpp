// What the page draws the gauges from: each placement's element tree (kinds, bitmaps, positions and
// pivots) and its module's bitmaps as PNG. The trees are read once, as the server starts; a bitmap is
// read on the host thread, since a rebuilt module may be loaded in place of the one placed.
#include <cairo.h>

#include <cstring>

#include "cockpit.h"
#include "framework/bitmaps.h"
#include "framework/element_kinds.h"
#include "host/core/module.h"
#include "host/render/dib.h"
#include "host/render/renderer.h"
#include "json.h"

namespace host::web {
namespace {

// The kinds the page draws itself; a gauge with any other is shown by its tile.
bool page_draws(std::uint32_t kind) {
    return kind == fw::kStaticImage || kind == fw::kNeedle || kind == fw::kSlider || kind == fw::kIcon;
}

}  // namespace

Json Cockpit::element_layout() const {
    Json gauges = Json::array();
    for (const Placement& p : live_.placements()) {
        Json elements = Json::array();
        bool drawable = true;
        for (const ElementState& s : p.view->elements) {
            const fw::ElementHeader& h = *s.element;
            drawable = drawable && page_draws(h.kind);
            const fw::ElementKindInfo* info = fw::element_kind(h.kind);
            Json e = {{"k", info ? info->label : "unknown"}, {"d", s.depth}, {"b", h.bitmap_id}, {"x", h.position.x}, {"y", h.position.y},
                      {"px", h.pivot.x}, {"py", h.pivot.y}};
            if (h.kind == fw::kIcon) e["n"] = fw::icon_images(reinterpret_cast<const fw::IconElement&>(h));
            // The bitmaps that have a rendering of their own for night lighting; the rest are dimmed.
            const fw::BitmapRun run = fw::element_bitmaps(h);
            Json lit = Json::array();
            for (std::uint32_t k = 0; k < run.count; ++k) {
                if (!p.view->module->library().bitmap(fw::lit_bitmap(run.first + k)).empty()) lit.push_back(run.first + k);
            }
            e["lit"] = std::move(lit);
            Json big = Json::array();  // and those with a larger rendering
            for (std::uint32_t k = 0; k < run.count; ++k) {
                if (!p.view->module->library().bitmap(fw::large_bitmap(run.first + k)).empty()) big.push_back(run.first + k);
            }
            e["big"] = std::move(big);
            elements.push_back(std::move(e));
        }
        gauges.push_back({{"page", drawable}, {"large", draws_large(p.gauge, p.own.width)}, {"width", p.own.width}, {"height", p.own.height}, {"elements", std::move(elements)}});
    }
    return {{"night_shares", {fw::kPanelLitShares[0], fw::kPanelLitShares[1], fw::kPanelLitShares[2]}}, {"large_ratio", kDefaultLargeRatio}, {"gauges", std::move(gauges)}};
}

std::string Cockpit::bitmap_png(std::size_t placement, std::uint32_t id) {
    check_placement(placement);
    std::vector<std::uint8_t> bytes;
    on_host([&] {
        const auto b = live_.placements()[placement].view->module->library().bitmap(id);
        bytes.assign(b.begin(), b.end());
    }, false);
    if (bytes.empty()) throw RequestError(RequestError::Kind::NotFound, "the module carries no bitmap " + std::to_string(id));
    render::Pixels px;
    try {
        px = render::decode_dib(bytes);
    } catch (const std::runtime_error& e) {
        throw RequestError(RequestError::Kind::Failed, "bitmap " + std::to_string(id) + ": " + e.what());
    }
    // Premultiplied ARGB is the same as straight where alpha is 0 or 255, as a bitmap's always is.
    render::Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.width, px.height));
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < px.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < px.width; ++x) {
            const std::uint32_t c = px.argb[static_cast<std::size_t>(y) * px.width + x];
            row[x] = (c >> 24) == 0 ? 0 : c;
        }
    }
    cairo_surface_mark_dirty(s.get());
    std::string out;
    const auto write = [](void* closure, const unsigned char* d, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(d), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(s.get(), write, &out) != CAIRO_STATUS_SUCCESS) {
        throw RequestError(RequestError::Kind::Failed, "cannot encode the bitmap");
    }
    return out;
}

}  // namespace host::web

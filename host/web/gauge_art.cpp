// What the page draws the gauges from: each placement's element tree (kinds, bitmaps, positions and
// pivots, what each kind is drawn with, and the windows moving images and sprites are seen through in
// each look), the pixel font and segment layout of the displays, and the modules' bitmaps as PNG. The
// trees are read once, as the server starts; a bitmap is read on the host thread, since a rebuilt
// module may be loaded in place of the one placed.
#include <cmath>
#include <cstring>

#include "cockpit.h"
#include "framework/bitmaps.h"
#include "framework/element_kinds.h"
#include "host/core/bitmap.h"
#include "host/core/display_text.h"
#include "host/core/error.h"
#include "host/core/gauge_geometry.h"
#include "host/core/module.h"
#include "host/core/png.h"
#include "json.h"

namespace host::web {
namespace {

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// A window's opening as a PNG data address, white where the opening is, transparent elsewhere.
std::string mask_png(const WindowShape& w) {
    Pixels px{.width = w.mask_width, .height = w.mask_height};
    px.argb.reserve(w.mask.size());
    for (const std::uint8_t inside : w.mask) px.argb.push_back(inside ? 0xFFFFFFFF : 0);
    return "data:image/png;base64," + base64(png_of(px));
}

Json window_json(const WindowShape& w) {
    Json j = {{"x", w.x}, {"y", w.y}, {"w", w.width}, {"h", w.height}, {"sw", w.strip_width}, {"sh", w.strip_height}};
    if (w.mask_width > 0 && w.mask_height > 0) {
        j["mask"] = {{"png", mask_png(w)}, {"x", w.mask_x}, {"y", w.mask_y}, {"sx", w.mask_sx}, {"sy", w.mask_sy}};
    }
    return j;
}

// What each kind is drawn with beyond its header.
void add_kind_fields(Json& e, const fw::ElementHeader& h) {
    if (h.kind == fw::kIcon) e["n"] = fw::icon_images(reinterpret_cast<const fw::IconElement&>(h));
    if (h.kind == fw::kSprite) {
        const auto& s = reinterpret_cast<const fw::SpriteElement&>(h);
        auto texture = [](float t) { return std::isfinite(t) && t > 0.0f ? static_cast<double>(t) : 1.0; };
        e["ts"] = {texture(s.texture_scale[0]), texture(s.texture_scale[1])};
    }
    if (h.kind == fw::kString) {
        const auto& s = reinterpret_cast<const fw::StringElement&>(h);
        e["box"] = {s.box_size[0], s.box_size[1]};
        e["fg"] = s.fg_color, e["bg"] = s.bg_color, e["hl"] = s.highlight_color;
        e["flags"] = s.text_flags, e["cells"] = s.max_chars;
        e["font"] = std::string(s.font_name, strnlen(s.font_name, sizeof s.font_name));
    }
}

Json pixel_font_json() {
    Json glyphs = Json::object();
    for (const PixelGlyph& g : pixel_font()) {
        Json rows = Json::array();
        for (const char* r : g.rows) rows.push_back(r);
        glyphs[std::string(1, g.c)] = std::move(rows);
    }
    return {{"rows", kPixelRows}, {"smallest", kSmallestSegmentLetter}, {"glyphs", std::move(glyphs)}};
}

Json segments_json() {
    const SegmentShares& s = kSegmentShares;
    return {{"ink_width_per_cell", s.ink_width_per_cell}, {"ink_height_per_box", s.ink_height_per_box}, {"narrowest", s.narrowest},
            {"segment_per_height", s.segment_per_height}, {"seven", std::string(kSevenSegmentCharacters)},
            {"faces", {kSevenSegment, kFourteenSegment}}};
}

}  // namespace

Json Cockpit::element_layout() const {
    Json gauges = Json::array();
    for (const Placement& p : live_.placements()) {
        Json elements = Json::array();
        // A kind no module lays down draws nothing, in the tiles as here.
        bool drawable = true;
        const LoadedModule* module = &p.view->module->library();
        for (const ElementState& s : p.view->elements) {
            const fw::ElementHeader& h = *s.element;
            const fw::ElementKindInfo* info = fw::element_kind(h.kind);
            Json e = {{"k", info ? info->label : "unknown"}, {"d", s.depth}, {"b", h.bitmap_id}, {"x", h.position.x}, {"y", h.position.y},
                      {"px", h.pivot.x}, {"py", h.pivot.y}};
            add_kind_fields(e, h);
            // The bitmaps that have a rendering of their own for night lighting; the rest are dimmed.
            const fw::BitmapRun run = fw::element_bitmaps(h);
            Json lit = Json::array();
            for (std::uint32_t k = 0; k < run.count; ++k) {
                if (!module->bitmap(fw::lit_bitmap(run.first + k)).empty()) lit.push_back(run.first + k);
            }
            e["lit"] = std::move(lit);
            Json big = Json::array();  // and those with a larger rendering
            for (std::uint32_t k = 0; k < run.count; ++k) {
                if (!module->bitmap(fw::large_bitmap(run.first + k)).empty()) big.push_back(run.first + k);
            }
            e["big"] = std::move(big);
            e["w"] = Json::object();
            elements.push_back(std::move(e));
        }
        // The windows, per look "night:large", as the tiles find them. A gauge whose bitmaps cannot
        // be drawn is left to its tile, which says why.
        const BitmapSource source = [module](std::uint32_t id) { return module->bitmap(id); };
        DecodedBitmaps decoded;
        try {
            for (const bool night : {false, true}) {
                for (const bool large : {false, true}) {
                    const auto windows = GaugeGeometry(p.gauge.gauge, p.view->elements, source, decoded, {.large = large, .night = night}).windows();
                    for (std::size_t k = 0; k < windows.size(); ++k) {
                        if (windows[k]) elements[k]["w"][std::to_string(night) + ":" + std::to_string(large)] = window_json(*windows[k]);
                    }
                }
            }
        } catch (const host::BadInput&) {
            drawable = false;
        }
        gauges.push_back({{"page", drawable}, {"large", draws_large(p.gauge, p.own.width)}, {"width", p.own.width}, {"height", p.own.height}, {"elements", std::move(elements)}});
    }
    return {{"night_shares", {fw::kPanelLitShares[0], fw::kPanelLitShares[1], fw::kPanelLitShares[2]}}, {"large_ratio", kDefaultLargeRatio},
            {"pixel_font", pixel_font_json()}, {"segments", segments_json()}, {"gauges", std::move(gauges)}};
}

std::string Cockpit::bitmap_png(std::size_t placement, std::uint32_t id) {
    check_placement(placement);
    std::vector<std::uint8_t> bytes;
    on_host([&] {
        const auto b = live_.placements()[placement].view->module->library().bitmap(id);
        bytes.assign(b.begin(), b.end());
    }, Effect::Reads);
    if (bytes.empty()) throw RequestError(RequestError::Kind::NotFound, "the module carries no bitmap " + std::to_string(id));
    try {
        const std::vector<std::uint8_t> png = png_of(decode_dib(bytes));
        return {png.begin(), png.end()};
    } catch (const std::runtime_error& e) {
        throw RequestError(RequestError::Kind::Failed, "bitmap " + std::to_string(id) + ": " + e.what());
    }
}

}  // namespace host::web

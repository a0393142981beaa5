/*
 * Turns a gauge's element tree and bitmaps into drawing geometry: which rendering stands for a
 * bitmap, at what size, and through which window a moving part is seen. The constructor decodes
 * the bitmaps the elements name and sets the root size, the ratio and the parent table that later
 * queries rely on. A window query climbs to the element's face, converts the gauge point to pixels
 * of the face's rendering, finds an opening there and converts its box back. Bitmaps and their
 * flood fills are cached, so repeated queries reuse them.
 */
#include "gauge_geometry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "error.h"
#include "framework/bitmaps.h"
#include "panel.h"

namespace host {
namespace {

// Labels 4-connected transparent regions, so two regions touching only at a corner stay separate.
// An explicit stack replaces recursion, which a large region could drive too deep. A region's
// label is its index in `boxes`.
Openings flood_fill(const Pixels& px) {
    const int w = px.width, hgt = px.height;
    Openings o;
    std::vector<int>& label = o.label;
    label.assign(static_cast<std::size_t>(w) * hgt, -1);
    std::vector<int> stack;
    for (int start = 0; start < w * hgt; ++start) {
        if (label[static_cast<std::size_t>(start)] >= 0 || !px.transparent(start % w, start / w)) continue;
        const int id = static_cast<int>(o.boxes.size());
        // The box starts inside out, so the first pixel taken from the stack sets all four sides.
        Openings::Box b{w, hgt, 0, 0, false};
        stack.push_back(start);
        // Labelled when pushed, not when popped: a pixel reached from several neighbours enters
        // the stack once.
        label[static_cast<std::size_t>(start)] = id;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            // The ends are exclusive: a region of the single pixel (3, 5) gets x0 = 3, x1 = 4, y0
            // = 5, y1 = 6.
            b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
            if (x == 0 || y == 0 || x == w - 1 || y == hgt - 1) b.edge = true;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= hgt) continue;
                const int k = n[1] * w + n[0];
                if (label[static_cast<std::size_t>(k)] >= 0 || !px.transparent(n[0], n[1])) continue;
                label[static_cast<std::size_t>(k)] = id;
                stack.push_back(k);
            }
        }
        o.boxes.push_back(b);
    }
    return o;
}

std::string kind_name(std::uint32_t kind) {
    const fw::ElementKindInfo* k = fw::element_kind(kind);
    return k ? k->label : "element of kind " + std::to_string(kind);
}

}  // namespace

// Compares squared distances to the boxes, not to the regions' own pixels. On a tie the lower
// index wins, which is the region met first in row order.
int Openings::find(double qx, double qy, bool holding) const {
    int best = -1;
    double best_distance = 0;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const Box& b = boxes[k];
        if (b.edge) continue;
        // Zero while the point is between the sides, otherwise the gap to the nearer one: for a
        // box from 10 to 20, qx = 15 gives 0, qx = 23 gives 3 and qx = 6 gives 4.
        const double dx = std::max({b.x0 - qx, 0.0, qx - b.x1});
        const double dy = std::max({b.y0 - qy, 0.0, qy - b.y1});
        const double d = dx * dx + dy * dy;
        if (holding && d > 0) continue;
        if (best < 0 || d < best_distance) best = static_cast<int>(k), best_distance = d;
    }
    return best;
}

// `k` must be an index into `boxes`; -1, the result of a failed find(), would select the opaque
// pixels instead.
std::vector<std::uint8_t> Openings::mask(int k) const {
    std::vector<std::uint8_t> out(label.size());
    for (std::size_t p = 0; p < label.size(); ++p) out[p] = label[p] == k ? 0xFF : 0;
    return out;
}

// The fill runs once per bitmap, and the returned reference stays good as long as the bitmap
// lives.
const Openings& DecodedBitmap::openings() const {
    if (!openings_) openings_ = std::make_unique<Openings>(flood_fill(pixels_));
    return *openings_;
}

// The cache is keyed by number alone, so one instance must serve one source. A bitmap that cannot
// be decoded throws before anything is stored, so asking again tries again.
const DecodedBitmap* DecodedBitmaps::find(const BitmapSource& source, std::uint32_t id) {
    auto it = bitmaps_.find(id);
    if (it != bitmaps_.end()) return it->second.get();
    std::unique_ptr<DecodedBitmap> bitmap;
    const auto bytes = source ? source(id) : std::span<const std::uint8_t>{};
    if (!bytes.empty()) {
        try {
            bitmap = std::make_unique<DecodedBitmap>(id, decode_dib(bytes));
        } catch (const std::runtime_error& e) {
            throw BadInput("bitmap " + std::to_string(id) + ": " + e.what());
        }
    }
    // Absence is stored too, as null, so a missing companion rendering is asked of the source
    // once. The pointer stays valid as the map grows, because each bitmap has its own allocation.
    return bitmaps_.emplace(id, std::move(bitmap)).first->second.get();
}

// Checks the named bitmaps first, then takes the gauge's size from the root's normal rendering,
// whatever the look. Parents come last and need only the depths.
GaugeGeometry::GaugeGeometry(const std::string& gauge_name, std::span<const ElementState> elements, BitmapSource source,
                             DecodedBitmaps& bitmaps, Look look)
    : elements_(elements), source_(std::move(source)), bitmaps_(bitmaps), look_(look) {
    if (elements_.empty()) throw BadInput(gauge_name + ": the gauge has no elements");
    // Every bitmap an element names must be there; only the companions may be missing.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const fw::ElementHeader& h = *elements_[i].element;
        const fw::BitmapRun run = fw::element_bitmaps(h);
        for (std::uint32_t k = 0; k < run.count; ++k) {
            const std::uint32_t id = run.first + k;
            if (!find(id)) {
                throw BadInput(gauge_name + ": element " + std::to_string(i) + " (" + kind_name(h.kind) + ") names bitmap " +
                               std::to_string(id) + ", which the module does not carry");
            }
        }
    }
    const fw::ElementHeader& root = *elements_.front().element;
    const DecodedBitmap* small = find(root.bitmap_id);
    if (!small) throw BadInput(gauge_name + ": the root element draws no bitmap");
    width_ = small->pixels().width;
    height_ = small->pixels().height;
    if (look_.large) {
        if (const DecodedBitmap* large = find(fw::large_bitmap(root.bitmap_id))) {
            // A root 200 pixels wide with a large rendering of 300 gives x = 1.5; the axes may
            // differ.
            ratio_ = {static_cast<double>(large->pixels().width) / width_, static_cast<double>(large->pixels().height) / height_};
        } else {
            ratio_ = {kDefaultLargeRatio, kDefaultLargeRatio};
        }
    }
    parents_.assign(elements_.size(), -1);
    std::vector<int> open;  // the last element seen at each depth
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const int depth = std::max(0, elements_[i].depth);
        // Cutting the list to this depth drops entries of a finished branch. For depths 0, 1, 2, 1
        // the last element's parent is element 0, and the depth-2 entry is gone before anything
        // can take it for an ancestor.
        open.resize(static_cast<std::size_t>(depth) + 1, -1);
        parents_[i] = depth > 0 ? open[static_cast<std::size_t>(depth) - 1] : -1;
        open[static_cast<std::size_t>(depth)] = static_cast<int>(i);
    }
}

// At night a lit rendering wins over the large one. The size is the caller's in every case, so
// changing the look changes the detail but not the place taken up.
GaugeGeometry::Picture GaugeGeometry::picture(std::uint32_t id, double width, double height) {
    Picture p{.width = width, .height = height};
    const DecodedBitmap* day = look_.large ? find(fw::large_bitmap(id)) : nullptr;
    if (!day) day = find(id);
    if (look_.night) {
        if (const DecodedBitmap* lit = find(fw::lit_bitmap(id))) {
            p.image = lit;
            return p;
        }
        p.dimmed = true;
    }
    p.image = day;
    return p;
}

GaugeGeometry::Picture GaugeGeometry::element_picture(std::uint32_t id, double texture_x, double texture_y) {
    const Pixels& n = pixels(id);
    return picture(id, n.width / texture_x, n.height / texture_y);
}

// Sized from the large rendering even when the night look draws another image: a large strip 300
// pixels wide at ratio 1.5 takes 200 gauge pixels.
GaugeGeometry::Picture GaugeGeometry::strip_picture(const fw::ElementHeader& h) {
    Picture strip = element_picture(h.bitmap_id);
    if (look_.large) {
        if (const DecodedBitmap* large = find(fw::large_bitmap(h.bitmap_id))) {
            strip.width = large->pixels().width / ratio_.x;
            strip.height = large->pixels().height / ratio_.y;
        }
    }
    return strip;
}

// Dereferences without a check, so `id` must be a bitmap the constructor has verified, not a
// companion number that may be absent.
const Pixels& GaugeGeometry::pixels(std::uint32_t id) { return find(id)->pixels(); }

// Climbs past ancestors of other kinds to the nearest static image; -1 once the root is passed
// without one.
int GaugeGeometry::face_of(std::size_t i) const {
    int face = parents_[i];
    while (face >= 0 && elements_[static_cast<std::size_t>(face)].element->kind != fw::kStaticImage)
        face = parents_[static_cast<std::size_t>(face)];
    return face;
}

// The opening is sought in the rendering this look draws, so its box and mask fit the picture on
// screen even where renderings differ in size.
std::optional<GaugeGeometry::Window> GaugeGeometry::face_window(std::size_t i, fw::PixelPoint at, bool holding) {
    const int face = face_of(i);
    if (face < 0) return std::nullopt;
    const fw::ElementHeader& ph = *elements_[static_cast<std::size_t>(face)].element;
    const Picture pp = element_picture(ph.bitmap_id);
    const Pixels& px = pp.image->pixels();
    // Gauge pixels per rendering pixel. A face 100 wide drawn from a 150-pixel rendering has sx =
    // 2/3, so a point 40 gauge pixels from its left edge is looked up at pixel 60.
    const double sx = pp.width / px.width, sy = pp.height / px.height;
    const double qx = (at.x - ph.position.x) / sx, qy = (at.y - ph.position.y) / sy;
    const int opening = pp.image->openings().find(qx, qy, holding);
    if (opening < 0) return std::nullopt;
    const Openings::Box& b = pp.image->openings().boxes[static_cast<std::size_t>(opening)];
    return Window{ph.position.x + b.x0 * sx, ph.position.y + b.y0 * sy, (b.x1 - b.x0) * sx, (b.y1 - b.y0) * sy, pp.image, opening,
                  static_cast<double>(ph.position.x), static_cast<double>(ph.position.y), sx, sy};
}

GaugeGeometry::Window GaugeGeometry::window_for(std::size_t i, const Picture& strip) {
    const fw::ElementHeader& h = *elements_[i].element;
    if (auto w = face_window(i, h.position, false)) return *w;
    // Clipped at the right and bottom only: at x = 150 in a gauge 200 wide, a strip of 80 keeps
    // 50. The null face tells windows() to leave the mask out.
    return {static_cast<double>(h.position.x), static_cast<double>(h.position.y), std::min(strip.width, width_ - h.position.x),
            std::min(strip.height, height_ - h.position.y), nullptr, -1, 0, 0, 1, 1};
}

// A moving image gets a window in every case, through the fallback of window_for(). A sprite gets
// one only if an opening's box holds its pivot, and its strip size stays 0.
std::vector<std::optional<WindowShape>> GaugeGeometry::windows() {
    std::vector<std::optional<WindowShape>> out(elements_.size());
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const fw::ElementHeader& h = *elements_[i].element;
        std::optional<Window> w;
        Picture strip;
        if (h.kind == fw::kMovingImage) {
            strip = strip_picture(h);
            w = window_for(i, strip);
        } else if (h.kind == fw::kSprite) {
            w = face_window(i, h.pivot, true);
        }
        if (!w) continue;
        WindowShape& shape = out[i].emplace();
        shape = {.x = w->x, .y = w->y, .width = w->width, .height = w->height, .mask_x = w->mask_x, .mask_y = w->mask_y,
                 .mask_sx = w->mask_sx, .mask_sy = w->mask_sy, .strip_width = strip.width, .strip_height = strip.height};
        if (w->face) {
            shape.mask_width = w->face->pixels().width;
            shape.mask_height = w->face->pixels().height;
            // The mask covers the face's whole rendering, not just the opening's box, which is why
            // its origin and scale are the face's.
            shape.mask = w->face->openings().mask(w->opening);
        }
    }
    return out;
}

}  // namespace host

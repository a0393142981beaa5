#include "renderer.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "dib.h"
#include "framework/bitmaps.h"
#include "framework/element_kinds.h"
#include "host/core/error.h"
#include "host/core/module.h"
#include "host/core/panel.h"
#include "host/core/render_hook.h"
#include "text.h"

namespace host::render {
namespace {

using fw::ElementHeader;

bool finite(double v) { return std::isfinite(v); }

// ---- Bitmaps --------------------------------------------------------------------------------------

// The openings of a picture: its transparent regions, found once by a flood fill, and the mask of each
// one a window has been made of.
struct Openings {
    struct Box {
        int x0, y0, x1, y1;  // bounding box, pixels, end exclusive
        bool edge;           // reaches the picture's edge: the ground around a dial, not a window
    };
    std::vector<int> label;  // per pixel: its region, or -1 where opaque
    std::vector<Box> boxes;
    std::map<int, Surface> masks;
};

struct Image {
    Pixels pixels;
    Surface surface;
    Surface under_panel_light;
    std::unique_ptr<Openings> openings;
};

// The picture as it is, or (`night`) under the panel lighting that the lit renderings are drawn in: a
// picture without one looks like its lit neighbours at night.
Surface surface_of(const Pixels& p, bool night) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height));
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    cairo_surface_flush(s.get());
    for (int y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.argb[static_cast<std::size_t>(y) * p.width + x];
            if ((c >> 24) == 0) {
                row[x] = 0;
                continue;
            }
            row[x] = 0xFF000000 | (night ? fw::panel_lit(c & 0xFFFFFF) : c & 0xFFFFFF);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

}  // namespace

struct BitmapStore {
    std::map<std::uint32_t, std::unique_ptr<Image>> images;  // null where the module has no such bitmap
};

std::shared_ptr<BitmapStore> make_bitmap_store() { return std::make_shared<BitmapStore>(); }

namespace {

class BitmapCache {
public:
    BitmapCache(BitmapSource source, std::shared_ptr<BitmapStore> store)
        : source_(std::move(source)), store_(store ? std::move(store) : make_bitmap_store()) {}

    // Null if the module does not carry the bitmap; throws BadInput if it cannot be read.
    const Image* find(std::uint32_t id) {
        auto& images = store_->images;
        auto it = images.find(id);
        if (it != images.end()) return it->second.get();
        std::unique_ptr<Image> image;
        const auto bytes = source_ ? source_(id) : std::span<const std::uint8_t>{};
        if (!bytes.empty()) {
            image = std::make_unique<Image>();
            try {
                image->pixels = decode_dib(bytes);
            } catch (const std::runtime_error& e) {
                throw BadInput("bitmap " + std::to_string(id) + ": " + e.what());
            }
            image->surface = surface_of(image->pixels, false);
        }
        return images.emplace(id, std::move(image)).first->second.get();
    }

    cairo_surface_t* under_panel_light(const Image& image) {
        auto& img = const_cast<Image&>(image);
        if (!img.under_panel_light) img.under_panel_light = surface_of(img.pixels, true);
        return img.under_panel_light.get();
    }

private:
    BitmapSource source_;
    std::shared_ptr<BitmapStore> store_;
};

// ---- From a value to what is drawn ----------------------------------------------------------------

// The one path every moving part takes: through the calibration table if there is one (to an angle),
// then times `factor` plus `offset`.
struct Mapping {
    std::optional<fw::Calibration> table;
    double factor = 1.0;
    double offset = 0.0;
};

double shown(const Mapping& m, double v) {
    if (m.table && finite(v)) v = m.table->angle(v);
    return v * m.factor + m.offset;
}

Mapping needle_mapping(const fw::NeedleElement& e) {
    Mapping m;
    // Copied out of the packed record before they are handed on.
    const fw::NonlinearityPoint* table = e.table;
    const int size = e.table_size;
    const fw::PixelPoint position = e.header.position;
    if (table && size > 0) m.table.emplace(table, size, position);
    return m;
}

Mapping scaled(double factor) { return {.factor = factor}; }

// A moving image along one axis: value `min` shows the strip from offset 0, `max` from `travel`.
Mapping strip_mapping(double min, double max, double travel) {
    const double factor = travel / (max - min);
    return {.factor = factor, .offset = -min * factor};
}

// ---- The gauge ------------------------------------------------------------------------------------

struct Ratio {
    double x = 1.0;
    double y = 1.0;
};

// The rendering of a bitmap that is drawn, and the size in gauge pixels it is drawn at.
struct Picture {
    const Image* image = nullptr;
    cairo_surface_t* surface = nullptr;
    double width = 0;
    double height = 0;
};

// A window that a moving image or a sprite is seen through: an opening in its face's picture.
struct Window {
    double x, y, width, height;  // gauge pixels
    cairo_surface_t* mask;       // the opening's pixels, in the parent picture's pixels; null: no mask
    double mask_x, mask_y;       // where the parent picture lies, gauge pixels
    double mask_sx, mask_sy;     // gauge pixels per parent picture pixel
};

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

std::string kind_name(std::uint32_t kind) {
    const fw::ElementKindInfo* k = fw::element_kind(kind);
    return k ? k->label : "element of kind " + std::to_string(kind);
}

class Painter {
public:
    Painter(const Scene& scene, const Look& look) : scene_(scene), look_(look), bitmaps_(scene.bitmaps, scene.store) {}

    Surface run() {
        prepare();
        const int out_w = static_cast<int>(std::lround(size_x_ * ratio_.x));
        const int out_h = static_cast<int>(std::lround(size_y_ * ratio_.y));
        target_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out_w, out_h));
        if (cairo_surface_status(target_.get()) != CAIRO_STATUS_SUCCESS) {
            throw BadInput(scene_.gauge_name + ": cannot make a " + std::to_string(out_w) + " x " + std::to_string(out_h) + " picture");
        }
        for (std::size_t i = 0; i < scene_.elements.size(); ++i) draw_element(i);
        cairo_surface_flush(target_.get());
        return std::move(target_);
    }

    std::vector<std::optional<WindowShape>> windows() {
        prepare();
        std::vector<std::optional<WindowShape>> out(scene_.elements.size());
        for (std::size_t i = 0; i < scene_.elements.size(); ++i) {
            const ElementHeader& h = *scene_.elements[i].element;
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
            if (w->mask) {
                cairo_surface_flush(w->mask);
                shape.mask_width = cairo_image_surface_get_width(w->mask);
                shape.mask_height = cairo_image_surface_get_height(w->mask);
                const unsigned char* data = cairo_image_surface_get_data(w->mask);
                const int stride = cairo_image_surface_get_stride(w->mask);
                for (int y = 0; y < shape.mask_height; ++y) shape.mask.insert(shape.mask.end(), data + y * stride, data + y * stride + shape.mask_width);
            }
        }
        return out;
    }

private:
    void prepare() {
        if (scene_.elements.empty()) throw BadInput(scene_.gauge_name + ": the gauge has no elements");
        check_bitmaps();
        const ElementHeader& root = *scene_.elements.front().element;
        const Image* small = bitmaps_.find(root.bitmap_id);
        if (!small) throw BadInput(scene_.gauge_name + ": the root element draws no bitmap");
        size_x_ = small->pixels.width;
        size_y_ = small->pixels.height;
        if (look_.large) {
            if (const Image* large = bitmaps_.find(fw::large_bitmap(root.bitmap_id))) {
                ratio_ = {static_cast<double>(large->pixels.width) / size_x_, static_cast<double>(large->pixels.height) / size_y_};
            } else {
                ratio_ = {kDefaultLargeRatio, kDefaultLargeRatio};
            }
        }
        find_parents();
    }

    // Every bitmap an element names must be there; only the companions may be missing.
    void check_bitmaps() {
        for (std::size_t i = 0; i < scene_.elements.size(); ++i) {
            const ElementHeader& h = *scene_.elements[i].element;
            const fw::BitmapRun run = fw::element_bitmaps(h);
            for (std::uint32_t k = 0; k < run.count; ++k) {
                const std::uint32_t id = run.first + k;
                if (!bitmaps_.find(id)) {
                    throw BadInput(scene_.gauge_name + ": element " + std::to_string(i) + " (" + kind_name(h.kind) +
                                   ") names bitmap " + std::to_string(id) + ", which the module does not carry");
                }
            }
        }
    }

    void find_parents() {
        parents_.assign(scene_.elements.size(), -1);
        std::vector<int> open;  // the last element seen at each depth
        for (std::size_t i = 0; i < scene_.elements.size(); ++i) {
            const int depth = std::max(0, scene_.elements[i].depth);
            open.resize(static_cast<std::size_t>(depth) + 1, -1);
            parents_[i] = depth > 0 ? open[static_cast<std::size_t>(depth) - 1] : -1;
            open[static_cast<std::size_t>(depth)] = static_cast<int>(i);
        }
    }

    // The rendering of bitmap `id` for this look, drawn `width` x `height` gauge pixels.
    Picture picture(std::uint32_t id, double width, double height) {
        Picture p{.width = width, .height = height};
        const Image* day = look_.large ? bitmaps_.find(fw::large_bitmap(id)) : nullptr;
        if (!day) day = bitmaps_.find(id);
        if (look_.night) {
            if (const Image* lit = bitmaps_.find(fw::lit_bitmap(id))) {
                p.image = lit;
                p.surface = lit->surface.get();
                return p;
            }
            p.image = day;
            p.surface = bitmaps_.under_panel_light(*day);
            return p;
        }
        p.image = day;
        p.surface = day->surface.get();
        return p;
    }

    // The picture of bitmap N at N's own size in gauge pixels (divided by a sprite's texture scale).
    Picture element_picture(std::uint32_t id, double texture_x = 1.0, double texture_y = 1.0) {
        const Image* n = bitmaps_.find(id);
        return picture(id, n->pixels.width / texture_x, n->pixels.height / texture_y);
    }

    Context context() {
        Context cr(cairo_create(target_.get()));
        cairo_scale(cr.get(), ratio_.x, ratio_.y);
        return cr;
    }

    // Paints the picture with its top-left corner at the origin of the current user space.
    static void paint(cairo_t* cr, const Picture& p) {
        cairo_save(cr);
        cairo_scale(cr, p.width / p.image->pixels.width, p.height / p.image->pixels.height);
        cairo_set_source_surface(cr, p.surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    void draw_element(std::size_t i) {
        const ElementState& s = scene_.elements[i];
        const ElementHeader& h = *s.element;
        if (s.hidden) return;
        // A frozen element is drawn as the host kept it, as is one whose failure key is not set; actions
        // no module lays down draw as refreshed.
        const std::uint32_t action = drawn_failure_action(h, scene_.failures, i == 0);
        if (action == kFailureRemoved || (action == kFailureBlank && h.kind != fw::kString)) return;
        double v[3] = {s.value[0], s.value[1], s.value[2]};
        if (action == kFailureAtRest) v[0] = v[1] = v[2] = 0.0;
        Context cr = context();
        // A kind no module lays down draws nothing.
        fw::visit_element(h, [&](const auto& e) { draw(cr.get(), {i, v, action}, e); });
        // A context in an error state draws nothing more; as each element has its own, only this
        // element is lost. The picture itself must still be sound.
        if (cairo_surface_status(target_.get()) != CAIRO_STATUS_SUCCESS) {
            throw BadInput(scene_.gauge_name + ": the picture could not be drawn: " +
                           cairo_status_to_string(cairo_surface_status(target_.get())));
        }
    }

    // What an element is drawn from beside its record: its place in the tree and its values as shown.
    struct Drawn {
        std::size_t index;
        const double* v;
        std::uint32_t action;
    };

    void draw(cairo_t* cr, const Drawn&, const fw::StaticImageElement& e) { draw_static(cr, e.header); }
    void draw(cairo_t* cr, const Drawn& d, const fw::NeedleElement& e) {
        draw_needle(cr, e, d.action == kFailureAtRest ? rest_angle(e) : shown(needle_mapping(e), d.v[0]));
    }
    void draw(cairo_t* cr, const Drawn& d, const fw::StringElement& e) {
        draw_string(cr, e, d.action == kFailureBlank ? "" : scene_.elements[d.index].text);
    }
    void draw(cairo_t* cr, const Drawn& d, const fw::SliderElement& e) { draw_slider(cr, e, d.v); }
    void draw(cairo_t* cr, const Drawn& d, const fw::IconElement& e) {
        draw_icon(cr, e, d.action == kFailureAtRest ? 0 : scene_.elements[d.index].image);
    }
    void draw(cairo_t* cr, const Drawn& d, const fw::MovingImageElement& e) { draw_moving_image(cr, d.index, e, d.v); }
    void draw(cairo_t* cr, const Drawn& d, const fw::SpriteElement& e) { draw_sprite(cr, d.index, e, d.v); }

    void draw_static(cairo_t* cr, const ElementHeader& h) {
        cairo_translate(cr, h.position.x, h.position.y);
        paint(cr, element_picture(h.bitmap_id));
    }

    // At rest a needle shows a reading of zero: the angle its table gives for 0, or without a table
    // where an untabled hand rests.
    double rest_angle(const fw::NeedleElement& e) {
        const Mapping m = needle_mapping(e);
        if (m.table) return shown(m, 0.0);
        const Pixels& p = bitmaps_.find(e.header.bitmap_id)->pixels;
        return untabled_rest_angle(e.header.pivot, p.width, p.height);
    }

    // Turned by `angle` about its pivot, which is placed at its position.
    void draw_needle(cairo_t* cr, const fw::NeedleElement& e, double angle) {
        if (!finite(angle)) return;
        cairo_translate(cr, e.header.position.x, e.header.position.y);
        cairo_rotate(cr, angle * std::numbers::pi / 180.0);
        cairo_translate(cr, -e.header.pivot.x, -e.header.pivot.y);
        paint(cr, element_picture(e.header.bitmap_id));
    }

    void draw_slider(cairo_t* cr, const fw::SliderElement& e, const double* v) {
        const double dx = shown(scaled(e.scale_x), v[0]);
        const double dy = shown(scaled(e.scale_y), v[1]);
        if (!finite(dx) || !finite(dy)) return;
        cairo_translate(cr, e.header.position.x + dx, e.header.position.y + dy);
        paint(cr, element_picture(e.header.bitmap_id));
    }

    // Image `image` of the icon's icon_count; anything outside them draws nothing.
    void draw_icon(cairo_t* cr, const fw::IconElement& e, int image) {
        if (image < 0 || image >= fw::icon_images(e)) return;
        cairo_translate(cr, e.header.position.x, e.header.position.y);
        paint(cr, element_picture(e.header.bitmap_id + static_cast<std::uint32_t>(image)));
    }

    // Shifted along the axes of its own turned frame, turned about its pivot in gauge coordinates, and
    // seen through the window of its face that lies round the pivot: a card turning behind a bezel,
    // whose opaque parts (a mask, a reference mark painted on the window) stay in front. A face with no
    // window round the pivot has the sprite lying on it, like a ring printed over a dial.
    // A sprite's frame is the screen's mirrored left to right: its x grows leftward and its y downward.
    // So a positive angle turns it counterclockwise, against a needle (a card turned by its setting
    // brings that heading to the top; a part turned by minus a needle's angle turns with the needle),
    // and a positive x offset moves it left (a deviation bar scaled by minus its dots per unit stands
    // right for a positive deviation, as a course needle does).
    void draw_sprite(cairo_t* cr, std::size_t i, const fw::SpriteElement& e, const double* v) {
        const double dx = shown(scaled(e.scale_x), v[0]);
        const double dy = shown(scaled(e.scale_y), v[1]);
        const double angle = shown(scaled(e.scale_angle), v[2]);
        if (!finite(dx) || !finite(dy) || !finite(angle)) return;
        auto texture = [](float t) { return std::isfinite(t) && t > 0.0f ? static_cast<double>(t) : 1.0; };
        const double px = e.header.pivot.x, py = e.header.pivot.y;
        const std::optional<Window> window = face_window(i, e.header.pivot, true);
        if (window) cairo_push_group(cr);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, -angle * std::numbers::pi / 180.0);
        cairo_translate(cr, -px - dx, -py + dy);
        cairo_translate(cr, e.header.position.x, e.header.position.y);
        paint(cr, element_picture(e.header.bitmap_id, texture(e.texture_scale[0]), texture(e.texture_scale[1])));
        cairo_restore(cr);
        if (window) {
            cairo_pop_group_to_source(cr);
            show_through(cr, *window);
        }
    }

    // Paints the current source through a window: its opening's own pixels, or its rectangle.
    static void show_through(cairo_t* cr, const Window& w) {
        if (w.mask) {
            cairo_translate(cr, w.mask_x, w.mask_y);
            cairo_scale(cr, w.mask_sx, w.mask_sy);
            cairo_mask_surface(cr, w.mask, 0, 0);
        } else {
            cairo_rectangle(cr, w.x, w.y, w.width, w.height);
            cairo_fill(cr);
        }
    }

    // A window onto a larger strip: along each axis with travel, value min shows the strip from its
    // start and max from its far end; across it the strip's edge lies on the window's edge.
    void draw_moving_image(cairo_t* cr, std::size_t i, const fw::MovingImageElement& e, const double* v) {
        const Picture strip = strip_picture(e.header);
        const Window w = window_for(i, strip);
        double x = w.x, y = w.y;
        if (e.min_x != e.max_x) x -= held(shown(strip_mapping(e.min_x, e.max_x, strip.width - w.width), v[0]), strip.width - w.width);
        if (e.min_y != e.max_y) y -= held(shown(strip_mapping(e.min_y, e.max_y, strip.height - w.height), v[1]), strip.height - w.height);
        if (!finite(x) || !finite(y)) return;
        // In whole pixels of the picture, so that the strip's fine marks stay sharp as it slides.
        x = std::round(x * ratio_.x) / ratio_.x;
        y = std::round(y * ratio_.y) / ratio_.y;

        cairo_push_group(cr);
        cairo_translate(cr, x, y);
        paint(cr, strip);
        cairo_pop_group_to_source(cr);
        show_through(cr, w);
    }

    // A strip is drawn at its own size in the large look: its large rendering is laid out for the large
    // face's opening.
    Picture strip_picture(const ElementHeader& h) {
        Picture strip = element_picture(h.bitmap_id);
        if (look_.large) {
            if (const Image* large = bitmaps_.find(fw::large_bitmap(h.bitmap_id))) {
                strip.width = large->pixels.width / ratio_.x;
                strip.height = large->pixels.height / ratio_.y;
            }
        }
        return strip;
    }

    // An offset along a strip's travel held at the travel's ends: a value past min or max shows the
    // strip's end, never the ground beyond it. Not a number stays so.
    static double held(double offset, double travel) {
        return std::min(std::max(offset, std::min(0.0, travel)), std::max(0.0, travel));
    }

    // The nearest static image above element i: the face it is seen on. -1 if there is none.
    int face_of(std::size_t i) const {
        int face = parents_[i];
        while (face >= 0 && scene_.elements[static_cast<std::size_t>(face)].element->kind != fw::kStaticImage)
            face = parents_[static_cast<std::size_t>(face)];
        return face;
    }

    // The window in element i's face that holds the gauge point `at` (`holding`), or else the one
    // nearest to it; nothing if the face has no such opening or the element no face.
    std::optional<Window> face_window(std::size_t i, fw::PixelPoint at, bool holding) {
        const int face = face_of(i);
        if (face < 0) return std::nullopt;
        const ElementHeader& ph = *scene_.elements[static_cast<std::size_t>(face)].element;
        const Picture pp = element_picture(ph.bitmap_id);
        const Pixels& px = pp.image->pixels;
        const double sx = pp.width / px.width, sy = pp.height / px.height;
        const double qx = (at.x - ph.position.x) / sx, qy = (at.y - ph.position.y) / sy;
        const auto opening = find_opening(*pp.image, qx, qy, holding);
        if (!opening) return std::nullopt;
        return Window{ph.position.x + opening->x0 * sx, ph.position.y + opening->y0 * sy,
                      (opening->x1 - opening->x0) * sx, (opening->y1 - opening->y0) * sy,
                      opening->mask, static_cast<double>(ph.position.x), static_cast<double>(ph.position.y), sx, sy};
    }

    // The opening in the face's picture that holds the element's position, or the one nearest to it; the
    // face is the nearest static image above the strip (a strip may hang below a turning ring). Openings
    // that reach the picture's edge are the ground around a dial, not windows. Without a static ancestor
    // or an opening, the window is the strip's own place clipped to the gauge.
    Window window_for(std::size_t i, const Picture& strip) {
        const ElementHeader& h = *scene_.elements[i].element;
        if (auto w = face_window(i, h.position, false)) return *w;
        return {static_cast<double>(h.position.x), static_cast<double>(h.position.y),
                std::min(strip.width, size_x_ - h.position.x), std::min(strip.height, size_y_ - h.position.y), nullptr, 0, 0, 1, 1};
    }

    struct Opening {
        int x0, y0, x1, y1;     // bounding box, pixels, end exclusive
        cairo_surface_t* mask;  // kept with the picture
    };

    // The regions are found once per picture, and each opening's mask made once. `holding`: only an
    // opening whose bounding box holds the point will do.
    static std::optional<Opening> find_opening(const Image& image, double qx, double qy, bool holding) {
        auto& img = const_cast<Image&>(image);
        if (!img.openings) img.openings = flood_fill(img.pixels);
        Openings& o = *img.openings;
        int best = -1;
        double best_distance = 0;
        for (std::size_t k = 0; k < o.boxes.size(); ++k) {
            const Openings::Box& b = o.boxes[k];
            if (b.edge) continue;
            const double dx = std::max({b.x0 - qx, 0.0, qx - b.x1});
            const double dy = std::max({b.y0 - qy, 0.0, qy - b.y1});
            const double d = dx * dx + dy * dy;
            if (holding && d > 0) continue;
            if (best < 0 || d < best_distance) best = static_cast<int>(k), best_distance = d;
        }
        if (best < 0) return std::nullopt;
        Surface& mask = o.masks[best];
        if (!mask) {
            const int w = img.pixels.width, hgt = img.pixels.height;
            mask.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, w, hgt));
            cairo_surface_flush(mask.get());
            unsigned char* data = cairo_image_surface_get_data(mask.get());
            const int stride = cairo_image_surface_get_stride(mask.get());
            for (int y = 0; y < hgt; ++y) {
                for (int x = 0; x < w; ++x) data[y * stride + x] = o.label[static_cast<std::size_t>(y) * w + x] == best ? 0xFF : 0;
            }
            cairo_surface_mark_dirty(mask.get());
        }
        const Openings::Box& b = o.boxes[static_cast<std::size_t>(best)];
        return Opening{b.x0, b.y0, b.x1, b.y1, mask.get()};
    }

    static std::unique_ptr<Openings> flood_fill(const Pixels& px) {
        const int w = px.width, hgt = px.height;
        auto o = std::make_unique<Openings>();
        std::vector<int>& label = o->label;
        label.assign(static_cast<std::size_t>(w) * hgt, -1);
        std::vector<int> stack;
        for (int start = 0; start < w * hgt; ++start) {
            if (label[static_cast<std::size_t>(start)] >= 0 || !px.transparent(start % w, start / w)) continue;
            const int id = static_cast<int>(o->boxes.size());
            Openings::Box b{w, hgt, 0, 0, false};
            stack.push_back(start);
            label[static_cast<std::size_t>(start)] = id;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int x = at % w, y = at / w;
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
            o->boxes.push_back(b);
        }
        return o;
    }

    void draw_string(cairo_t* cr, const fw::StringElement& e, const std::string& text) {
        const double bw = e.box_size[0], bh = e.box_size[1];
        if (!(bw > 0 && bh > 0)) return;
        cairo_translate(cr, e.header.position.x, e.header.position.y);
        set_colour(cr, e.bg_color);
        cairo_rectangle(cr, 0, 0, bw, bh);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, bw, bh);
        cairo_clip(cr);
        const std::vector<bool> lit = lit_characters(e, scene_.selection, text.size());
        const TextBox box{.width = bw, .height = bh, .flags = e.text_flags, .max_chars = e.max_chars};
        draw_text(cr, box, std::string(e.font_name, strnlen(e.font_name, sizeof e.font_name)), text, lit, e.fg_color,
                  e.highlight_color);
    }

    const Scene& scene_;
    Look look_;
    BitmapCache bitmaps_;
    Ratio ratio_;
    double size_x_ = 0, size_y_ = 0;
    Surface target_;
    std::vector<int> parents_;
};

}  // namespace

Surface draw_gauge(const Scene& scene, const Look& look) { return Painter(scene, look).run(); }

std::vector<std::optional<WindowShape>> windows_of(const Scene& scene, const Look& look) { return Painter(scene, look).windows(); }

std::vector<bool> lit_characters(const fw::StringElement& e, std::uint32_t selection, std::size_t length) {
    std::vector<bool> lit(length, false);
    if (!e.highlights || selection == 0) return lit;
    for (int i = 0; i < kMaxHighlights && e.highlights[i].select_state != 0; ++i) {
        const fw::HighlightRange* r = &e.highlights[i];
        if (r->select_state != selection) continue;
        for (std::size_t c = r->first_char; c <= r->last_char && c < lit.size(); ++c) lit[c] = true;
    }
    return lit;
}

Scene scene_of(const Session& session, const GaugeView& gauge) {
    Scene s;
    s.gauge_name = gauge.name;
    s.elements = gauge.elements;
    const LoadedModule* module = &gauge.module->library();
    s.bitmaps = [module](std::uint32_t id) { return module->bitmap(id); };
    s.failures = session.state().failures;
    s.selection = session.state().selection;
    return s;
}

void register_renderer() {
    set_renderer([](const RenderRequest& r) {
        const Surface s = draw_gauge(scene_of(r.session, r.gauge), {.large = r.large, .night = r.night});
        write_png(s.get(), r.file);
    });
}

}  // namespace host::render

#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "dib.h"
#include "framework/bitmaps.h"
#include "framework/element_kinds.h"
#include "host/core/display_text.h"
#include "host/core/error.h"
#include "host/core/module.h"
#include "host/core/render_hook.h"
#include "text.h"

namespace host::render {
namespace {

using fw::ElementHeader;

bool finite(double v) { return std::isfinite(v); }

// ---- Bitmaps --------------------------------------------------------------------------------------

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

// An opening of a picture as an A8 mask the size of the picture.
Surface mask_of(const DecodedBitmap& image, int opening) {
    const Pixels& px = image.pixels();
    const std::vector<std::uint8_t> inside = image.openings().mask(opening);
    Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, px.width, px.height));
    cairo_surface_flush(mask.get());
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (int y = 0; y < px.height; ++y) {
        std::copy_n(inside.begin() + static_cast<std::ptrdiff_t>(y) * px.width, px.width, data + static_cast<std::ptrdiff_t>(y) * stride);
    }
    cairo_surface_mark_dirty(mask.get());
    return mask;
}

}  // namespace

// The decoded bitmaps and, made from them once each as they are first drawn, their surfaces by day and
// dimmed at night and the masks of their openings.
struct BitmapStore {
    DecodedBitmaps decoded;
    std::map<std::uint32_t, Surface> day, dimmed;
    std::map<std::pair<std::uint32_t, int>, Surface> masks;

    cairo_surface_t* surface(const DecodedBitmap& image, bool dim) {
        Surface& s = (dim ? dimmed : day)[image.id()];
        if (!s) s = surface_of(image.pixels(), dim);
        return s.get();
    }
    cairo_surface_t* mask(const DecodedBitmap& image, int opening) {
        Surface& s = masks[{image.id(), opening}];
        if (!s) s = mask_of(image, opening);
        return s.get();
    }
};

std::shared_ptr<BitmapStore> make_bitmap_store() { return std::make_shared<BitmapStore>(); }

namespace {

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

using Picture = GaugeGeometry::Picture;
using Window = GaugeGeometry::Window;

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

class Painter {
public:
    Painter(const Scene& scene, const Look& look)
        : scene_(scene),
          store_(scene.store ? scene.store : make_bitmap_store()),
          geometry_(scene.gauge_name, scene.elements, scene.bitmaps, store_->decoded, look) {}

    Surface run() {
        const GaugeGeometry::Ratio ratio = geometry_.ratio();
        const int out_w = static_cast<int>(std::lround(geometry_.width() * ratio.x));
        const int out_h = static_cast<int>(std::lround(geometry_.height() * ratio.y));
        target_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out_w, out_h));
        if (cairo_surface_status(target_.get()) != CAIRO_STATUS_SUCCESS) {
            throw BadInput(scene_.gauge_name + ": cannot make a " + std::to_string(out_w) + " x " + std::to_string(out_h) + " picture");
        }
        for (std::size_t i = 0; i < scene_.elements.size(); ++i) draw_element(i);
        cairo_surface_flush(target_.get());
        return std::move(target_);
    }

private:
    Context context() {
        Context cr(cairo_create(target_.get()));
        cairo_scale(cr.get(), geometry_.ratio().x, geometry_.ratio().y);
        return cr;
    }

    // Paints the picture with its top-left corner at the origin of the current user space.
    void paint(cairo_t* cr, const Picture& p) {
        const Pixels& px = p.image->pixels();
        cairo_save(cr);
        cairo_scale(cr, p.width / px.width, p.height / px.height);
        cairo_set_source_surface(cr, store_->surface(*p.image, p.dimmed), 0, 0);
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
        paint(cr, geometry_.element_picture(h.bitmap_id));
    }

    // At rest a needle shows a reading of zero: the angle its table gives for 0, or without a table
    // where an untabled hand rests.
    double rest_angle(const fw::NeedleElement& e) {
        const Mapping m = needle_mapping(e);
        if (m.table) return shown(m, 0.0);
        const Pixels& p = geometry_.pixels(e.header.bitmap_id);
        return untabled_rest_angle(e.header.pivot, p.width, p.height);
    }

    // Turned by `angle` about its pivot, which is placed at its position.
    void draw_needle(cairo_t* cr, const fw::NeedleElement& e, double angle) {
        if (!finite(angle)) return;
        cairo_translate(cr, e.header.position.x, e.header.position.y);
        cairo_rotate(cr, angle * std::numbers::pi / 180.0);
        cairo_translate(cr, -e.header.pivot.x, -e.header.pivot.y);
        paint(cr, geometry_.element_picture(e.header.bitmap_id));
    }

    void draw_slider(cairo_t* cr, const fw::SliderElement& e, const double* v) {
        const double dx = shown(scaled(e.scale_x), v[0]);
        const double dy = shown(scaled(e.scale_y), v[1]);
        if (!finite(dx) || !finite(dy)) return;
        cairo_translate(cr, e.header.position.x + dx, e.header.position.y + dy);
        paint(cr, geometry_.element_picture(e.header.bitmap_id));
    }

    // Image `image` of the icon's icon_count; anything outside them draws nothing.
    void draw_icon(cairo_t* cr, const fw::IconElement& e, int image) {
        if (image < 0 || image >= fw::icon_images(e)) return;
        cairo_translate(cr, e.header.position.x, e.header.position.y);
        paint(cr, geometry_.element_picture(e.header.bitmap_id + static_cast<std::uint32_t>(image)));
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
        const std::optional<Window> window = geometry_.face_window(i, e.header.pivot, true);
        if (window) cairo_push_group(cr);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, -angle * std::numbers::pi / 180.0);
        cairo_translate(cr, -px - dx, -py + dy);
        cairo_translate(cr, e.header.position.x, e.header.position.y);
        paint(cr, geometry_.element_picture(e.header.bitmap_id, texture(e.texture_scale[0]), texture(e.texture_scale[1])));
        cairo_restore(cr);
        if (window) {
            cairo_pop_group_to_source(cr);
            show_through(cr, *window);
        }
    }

    // Paints the current source through a window: its opening's own pixels, or its rectangle.
    void show_through(cairo_t* cr, const Window& w) {
        if (w.face) {
            cairo_translate(cr, w.mask_x, w.mask_y);
            cairo_scale(cr, w.mask_sx, w.mask_sy);
            cairo_mask_surface(cr, store_->mask(*w.face, w.opening), 0, 0);
        } else {
            cairo_rectangle(cr, w.x, w.y, w.width, w.height);
            cairo_fill(cr);
        }
    }

    // A window onto a larger strip: along each axis with travel, value min shows the strip from its
    // start and max from its far end; across it the strip's edge lies on the window's edge.
    void draw_moving_image(cairo_t* cr, std::size_t i, const fw::MovingImageElement& e, const double* v) {
        const Picture strip = geometry_.strip_picture(e.header);
        const Window w = geometry_.window_for(i, strip);
        double x = w.x, y = w.y;
        if (e.min_x != e.max_x) x -= held(shown(strip_mapping(e.min_x, e.max_x, strip.width - w.width), v[0]), strip.width - w.width);
        if (e.min_y != e.max_y) y -= held(shown(strip_mapping(e.min_y, e.max_y, strip.height - w.height), v[1]), strip.height - w.height);
        if (!finite(x) || !finite(y)) return;
        // In whole pixels of the picture, so that the strip's fine marks stay sharp as it slides.
        const GaugeGeometry::Ratio ratio = geometry_.ratio();
        x = std::round(x * ratio.x) / ratio.x;
        y = std::round(y * ratio.y) / ratio.y;

        cairo_push_group(cr);
        cairo_translate(cr, x, y);
        paint(cr, strip);
        cairo_pop_group_to_source(cr);
        show_through(cr, w);
    }

    // An offset along a strip's travel held at the travel's ends: a value past min or max shows the
    // strip's end, never the ground beyond it. Not a number stays so.
    static double held(double offset, double travel) {
        return std::min(std::max(offset, std::min(0.0, travel)), std::max(0.0, travel));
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
    std::shared_ptr<BitmapStore> store_;
    GaugeGeometry geometry_;
    Surface target_;
};

}  // namespace

Surface draw_gauge(const Scene& scene, const Look& look) { return Painter(scene, look).run(); }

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

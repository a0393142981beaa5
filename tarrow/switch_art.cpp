/*
 * Paints the parts shared by the switch pictures with cairo. A labelled rocker first covers its
 * panel, then sizes its text from the panel and gives the rocker the height the legends leave. The
 * gradient fill works on whatever path the caller has built.
 */
#include "tarrow/switch_art.h"

#include <algorithm>
#include <utility>

namespace tarrow::artwork {

using namespace art;

void fill_gradient(cairo_t* cr, double x0, double y0, double x1, double y1, u32 from, u32 to) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [at, rgb] : {std::pair{0.0, from}, std::pair{1.0, to}}) {
        cairo_pattern_add_color_stop_rgb(g, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                         (rgb & 0xFF) / 255.0);
    }
    // The context keeps its own reference to the pattern, so ours can be dropped after the fill,
    // which also clears the path.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void switch_panel(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    colour(cr, 0x2A2B2E);
    cairo_fill(cr);
    cairo_restore(cr);
}

void labelled_rocker(cairo_t* cr, Size size, const std::vector<std::string>& name, Rocker state,
                     const std::string& top, bool sideways) {
    const double w = size.width, h = size.height;
    switch_panel(cr, w, h);
    const double text = std::clamp(std::min(w, h) * 0.1, 2.2, 3.0);
    if (!sideways) {
        legend(cr, top, w / 2, text * 0.9 + 1, text * 0.8, kMarkWhite);
        // For 29 by 45 with two name lines, text is 2.9, ry 7.72 and rh 45 - 7.72 - 11.2 = 26.08.
        const double rw = w * 0.58, ry = text * 1.8 + 2.5, rh = h - ry - (text * 1.5 * name.size() + 2.5);
        rocker(cr, (w - rw) / 2, ry, rw, rh, state);
        for (std::size_t i = 0; i < name.size(); ++i) {
            legend(cr, name[i], w / 2, ry + rh + 1.5 + text * (0.6 + 1.5 * i), text, kMarkWhite);
        }
        return;
    }
    // Across: the rocker on the left two thirds turned a quarter clockwise, the legend below it.
    const double rh = h * 0.62, rw = w * 0.7;
    cairo_save(cr);
    cairo_translate(cr, w / 2, 1.5 + rh / 2);
    cairo_rotate(cr, 1.5707963267948966);
    // Width and height are swapped because the quarter turn exchanges them.
    rocker(cr, -rh / 2, -rw / 2, rh, rw, state);
    cairo_restore(cr);
    for (std::size_t i = 0; i < name.size(); ++i) {
        legend(cr, name[i], w / 2, 1.5 + rh + 1.5 + text * (0.6 + 1.5 * i), text, kMarkWhite);
    }
    // Here top is not drawn; it only switches the L and R marks on.
    if (!top.empty()) {
        legend(cr, "L", 3, 1.5 + rh / 2, text, kMarkWhite);
        legend(cr, "R", w - 3, 1.5 + rh / 2, text, kMarkWhite);
    }
}

}  // namespace tarrow::artwork

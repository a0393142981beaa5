// The look that Tarrow's switch pictures share: the panel they stand in, and a rocker with its legends.
#pragma once

#include <string>
#include <vector>

#include "art/art.h"
#include "art/shapes.h"

namespace tarrow::artwork {

// About 1.6 times the small size, as the large renderings are.
inline art::Size large_of(art::Size s) {
    return {static_cast<int>(s.width * 1.6 + 0.5), static_cast<int>(s.height * 1.6 + 0.5)};
}

// Fills the current path with a gradient from `from` at (x0, y0) to `to` at (x1, y1) (0xRRGGBB).
void fill_gradient(cairo_t* cr, double x0, double y0, double x1, double y1, art::u32 from, art::u32 to);

// Fills (0, 0, w, h) with the panel's dark paint, opaque to its corners.
void switch_panel(cairo_t* cr, double w, double h);

// A rocker standing in the panel of size `size`: PUSH ON (or `top`) above it and the name lines below.
// With `sideways` the rocker lies across the panel and its "up" half is the right one.
void labelled_rocker(cairo_t* cr, art::Size size, const std::vector<std::string>& name, art::Rocker state,
                     const std::string& top = "PUSH ON", bool sideways = false);

}  // namespace tarrow::artwork

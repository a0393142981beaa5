/*
 * Resets the transform, fills the bitmap near-black and returns 1 for the small rendering,
 * large_per_small otherwise.
 */
#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
double strip_in_own_pixels(art::Canvas& c, double large_per_small) {
    cairo_identity_matrix(c.cr);
    art::colour(c.cr, 0x080808);
    cairo_paint(c.cr);
    return c.rendering == art::Rendering::Small ? 1.0 : large_per_small;
}

}  // namespace tarrow::artwork

// Drawing primitives for instrument parts, in the context's current units. Colours are 0xRRGGBB.
#pragma once

#include <cairo.h>

#include "art.h"

namespace art {

// Sets the source to an opaque 0xRRGGBB colour.
void colour(cairo_t* cr, u32 rgb);

// A painted-metal square bezel with rounded corners filling (x, y, w, h).
void square_bezel(cairo_t* cr, double x, double y, double w, double h, double corner);

// A slotted screw head at (x, y), the slot turned `slot_degrees` from horizontal.
void screw(cairo_t* cr, double x, double y, double radius, double slot_degrees);

}  // namespace art

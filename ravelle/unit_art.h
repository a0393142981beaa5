// The stack's bitmaps are described unit by unit, beside each unit (<unit>_art.cpp); this gathers them
// into the module's artwork and gives the units what they share beyond the artwork library: their
// faceplate, colours and swap arrows. Windows, knobs, buttons, lamps and legends are the library's.
#pragma once

#include <vector>

#include "art/art.h"
#include "art/shapes.h"

namespace ravelle::artwork {

using art::Canvas;
using art::Size;
using art::u32;

// A Ravelle bitmap: 8-bit, with a larger rendering (+500) and its night-lit copy (+40500) of that size.
inline art::Bitmap unit_bitmap(u32 id, Size size, Size large, art::Paint paint) {
    return art::instrument(id, size, large, std::move(paint));
}

// Colours (0xRRGGBB).
inline constexpr u32 kButtonColour = 0x3A3B3F;     // the middle of a push button's face
inline constexpr u32 kArrowColour = 0x707070;      // an unlit swap arrow
inline constexpr u32 kLampGreen = 0x3CFF5A;        // the audio panel's bars and the small lamps
inline constexpr u32 kLegendLitColour = 0xFFB030;  // a lit legend, in the displays' amber

// The whole faceplate of `size` small pixels, its screws small and tucked into the corners: the units'
// windows and controls come close to them.
void unit_face(Canvas& c, Size size);

// The dark recess round a knob of the faceplate, drawn before the knob: it sets the knob off the face.
void knob_recess(cairo_t* cr, const art::Circle& knob);

// A swap legend's arrow along y from x `from` to its head at `to` (either way), `head` long.
void arrow(cairo_t* cr, double from, double to, double y, double head, double line, u32 rgb);

// The double arrow of a swap legend filling (x, y, w, h): one arrow each way.
void double_arrow(cairo_t* cr, double x, double y, double w, double h, u32 rgb);

}  // namespace ravelle::artwork

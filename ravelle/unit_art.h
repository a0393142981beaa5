// The stack's bitmaps are described unit by unit, beside each unit (<unit>_art.cpp); this gathers them
// into the module's artwork and gives the units one look: the faceplate, its display windows, knobs,
// buttons and legends.
#pragma once

#include <string>
#include <vector>

#include "art/art.h"
#include "art/shapes.h"
#include "art/text.h"

namespace ravelle::artwork {

using art::Canvas;
using art::Size;
using art::u32;

// Registers one unit's bitmap descriptions; one static object in each unit's art source.
struct UnitArt {
    explicit UnitArt(std::vector<art::Bitmap> (*describe)());
};

// Every registered unit's bitmaps, in one list.
std::vector<art::Bitmap> stack_bitmaps();

// A Ravelle bitmap: 8-bit, with a larger rendering (+500) and its night-lit copy (+40500) of that size.
inline art::Bitmap unit_bitmap(u32 id, Size size, Size large, art::Paint paint) {
    return art::instrument(id, size, large, std::move(paint));
}

// Colours (0xRRGGBB).
inline constexpr u32 kFaceColour = 0x232427;     // the units' dark grey faceplate
inline constexpr u32 kLegendColour = 0xD8D8D8;   // white legends
inline constexpr u32 kWindowColour = 0x050505;   // the display windows
inline constexpr u32 kButtonColour = 0x3A3B3F;
inline constexpr u32 kLampUnlit = 0x2B3A2B;
inline constexpr u32 kLampGreen = 0x3CFF5A;
inline constexpr u32 kLegendLitColour = 0xFFB030;  // a lit legend, in the displays' amber

// The whole faceplate of `size` small pixels: dark grey with a lighter edge and four corner screws.
void unit_face(Canvas& c, Size size);

// A dark display window with a thin bevel.
void display_window(cairo_t* cr, double x, double y, double w, double h);

// A legend in the units' white, centred on (x, y), `size` the height of a capital.
void legend(cairo_t* cr, const std::string& text, double x, double y, double size, u32 rgb = kLegendColour);

// A round knob centred on (x, y); `ridges` notches around its edge (0 for a smooth knob).
void knob(cairo_t* cr, double x, double y, double radius, int ridges = 0);

// A large concentric tuning knob: an outer ring and a smaller inner knob.
void concentric_knob(cairo_t* cr, double x, double y, double radius);

// A rectangular push button with its label.
void push_button(cairo_t* cr, double x, double y, double w, double h, const std::string& label = "",
                 double label_size = 0);

// A small round indicator lamp.
void lamp(cairo_t* cr, double x, double y, double radius, u32 rgb = kLampUnlit);

}  // namespace ravelle::artwork

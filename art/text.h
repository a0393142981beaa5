// Legends in the B612 family, found through fontconfig.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

enum class Font { Regular, Bold, Mono };

// The font face for a style; throws std::runtime_error naming the missing family if it is not installed.
cairo_font_face_t* font_face(Font font);

enum class Align { Left, Centre, Right };

// Draws `text` in the current source colour with its ink centred vertically on y and placed on x by
// `align`; `size` is the height of a capital letter, in the context's units.
void text(cairo_t* cr, const std::string& text, double x, double y, double size, Font font = Font::Bold,
          Align align = Align::Centre);

// Width of the ink of `text` at that capital height.
double text_width(cairo_t* cr, const std::string& text, double size, Font font = Font::Bold);

}  // namespace art

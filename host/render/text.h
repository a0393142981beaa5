// The text of a string element: single-byte text in code page 1252, drawn in a digital font for the
// display face the record names, aligned in its box by the record's text flags. The faces' tables, the
// pixel font and the decoding are the core's (host/core/display_text.h), which the page draws by too.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/display_text.h"

namespace host::render {

struct TextBox {
    double width;
    double height;
    std::uint32_t flags;     // the Windows text-drawing flags: 0x1 centred, 0x2 right-aligned, 0x4 vertically centred
    std::uint32_t max_chars;
};

// 0x00BBGGRR.
void set_colour(cairo_t* cr, std::uint32_t colour);

// The font face drawn for a record's font name: the seven-segment face for "Quartz" where the text has
// only what seven segments show, the fourteen-segment face for other Quartz texts, the name as given
// otherwise.
std::string font_face_for(const std::string& font_name, const std::string& text);

// Where the characters of a "Quartz" text stand: like a segment display, the box holds max_chars equal
// cells side by side, one per character, points, colons and blanks included, and the text fills
// `length` of them from cell `first`: the first cell, the last ones for right-aligned text, and for
// centred text the middle ones, a shorter text leaving the odd spare cell at its right.
struct SegmentLayout {
    double pitch;       // cell width, box pixels
    std::size_t first;  // the cell of the text's first character
};
SegmentLayout segment_layout(const TextBox& box, std::size_t length);

// Draws `text` in the box whose top-left corner is the user-space origin; character i is drawn in
// `highlight` where lit[i] is set, in `colour` otherwise. A "Quartz" text is drawn as a segment
// display, each character centred in its cell, as high as the box and its cell allow; points, commas
// and colons are dots at least a pixel of the picture across. A Quartz text with letters that would be
// drawn too small for the segment face's diagonals to show is drawn instead from a pixel font five
// pixels of the picture high, aligned in the box by the flags, where the box holds it with a pixel to
// spare round it. Other faces are drawn as proportional
// text, as large as the box holds max_chars of them.
void draw_text(cairo_t* cr, const TextBox& box, const std::string& font_name, const std::string& text,
               const std::vector<bool>& lit, std::uint32_t colour, std::uint32_t highlight);

}  // namespace host::render

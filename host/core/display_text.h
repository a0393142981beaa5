// What a string element's display shows, as the renderer draws it and the cockpit page draws it too:
// its single-byte text in code page 1252 as UTF-8, which characters the host's selection highlights,
// and the tables of the digital faces (the segment faces, the characters seven segments show, how a
// segment character fills its cell, and the pixel font of letters too small for segments).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/element_kinds.h"

namespace host {

// The text as UTF-8: code page 1252 decoded, control characters and unassigned bytes as spaces.
std::string utf8_from_cp1252(std::string_view text);

// Which characters of a string's text of `length` characters are drawn in its highlight colour, for
// the host's selection state.
std::vector<bool> lit_characters(const fw::StringElement& e, std::uint32_t selection, std::size_t length);

// The segment faces, and what the seven-segment face shows: digits, blanks and minus signs from the face,
// points, commas and colons drawn as dots.
inline constexpr const char* kSevenSegment = "DSEG7 Classic";
inline constexpr const char* kFourteenSegment = "DSEG14 Classic";
inline constexpr std::string_view kSevenSegmentCharacters = "0123456789 -.:,";

// Letters too small for the fourteen-segment face's diagonals to show (an M drawn 5 pixels tall reads as
// an N) are drawn from a pixel font five rows high on the picture's own pixels instead: a glyph is its
// five rows, '#' lit, each row as wide as the glyph.
inline constexpr int kPixelRows = 5;
struct PixelGlyph {
    char c;
    const char* rows[kPixelRows];
    int width() const { return static_cast<int>(std::strlen(rows[0])); }
};
std::span<const PixelGlyph> pixel_font();
// The glyph of `c`, null if the font has none.
const PixelGlyph* pixel_glyph(char c);
// Below this many pixels of the picture, a segment character's diagonals no longer show.
inline constexpr double kSmallestSegmentLetter = 7;

// How a segment character fills its cell and the box.
struct SegmentShares {
    double ink_width_per_cell;  // of a cell, the character's ink
    double ink_height_per_box;  // of the box's height, the character's ink
    double narrowest;           // a character is drawn narrower than its face, down to this, before lower
    double segment_per_height;  // a segment's thickness, of the character's height
};
inline constexpr SegmentShares kSegmentShares{0.76, 0.68, 0.6, 0.11};

}  // namespace host

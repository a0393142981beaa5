// A magnetic compass seen through a window: the bezel that leaves the window open, and the card strip
// that slides behind it.
//
// The host shows a sliding card through the opening its parent leaves (the key-colour pixels): along the
// travel the opening shows the strip from offset (v - min) / (max - min) x (strip length - opening length)
// on, and the strip's top row lies at the opening's top. With limits 360 and 0 the strip's left end is
// shown for heading 360 and its right end for 0, so the mark for the heading shown sits at the middle of
// the opening, under the lubber line, and both ends of the strip carry N there.
#pragma once

#include "art.h"

namespace art {

// The opening in a compass face, in that rendering's pixels.
struct Window {
    int x;
    int y;
    int width;
    int height;
};

// The opening of a face of `face` pixels whose card strip is `card_height` pixels high: 5/7 of the face
// wide (rounded to an even number, so the lubber line sits on a pixel edge), as high as the card, centred.
Window compass_window(Size face, int card_height);

// The bezel: a dark square with screws, the opening left transparent, and a lubber line down the middle
// of the opening over the card's ticks.
void compass_face(Canvas& canvas, const Window& window);

// A blank bezel with no opening.
void compass_blank(Canvas& canvas);

// The card strip for an opening `window_width` pixels wide: white marks on black, a tick every 5 degrees,
// longer at every 10, and the headings every 30 degrees (N 3 6 E 12 15 S 21 24 W 30 33) reading from left
// to right in decreasing heading, from past north at the left end (heading 360) to past north at the
// right end (heading 0).
void compass_card(Canvas& canvas, int window_width);

// Where the mark of heading `degrees` (0 to 360) sits along a strip `strip_length` pixels long seen
// through an opening `window_width` wide: the pixel edge the middle of the opening shows for that heading.
double compass_mark_position(double degrees, int strip_length, int window_width);

}  // namespace art

/*
 * Draws one string element's text into its box with cairo, taking one of three routes. Faces other
 * than "Quartz" go out as proportional text sized from the box; "Quartz" texts are laid out in
 * equal cells and drawn with a segment face, unless the letters would come out too small and a
 * pixel font fits. The pixel route reports whether it drew, so a refusal falls through to the
 * segment route. All three take byte i of the text as character i, which keeps the highlight flags
 * in step.
 */
#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace host::render {
namespace {

bool is_seven_segment(char c) { return c != '\0' && kSevenSegmentCharacters.find(c) != std::string_view::npos; }

}  // namespace

// Red sits in the lowest byte, so 0x0000FF is pure red; the top byte is ignored.
void set_colour(cairo_t* cr, std::uint32_t c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// One character outside the seven-segment set moves the whole text to the fourteen-segment face.
// An empty text counts as seven-segment.
std::string font_face_for(const std::string& font_name, const std::string& text) {
    if (font_name != "Quartz") return font_name;
    const bool seven = std::all_of(text.begin(), text.end(), is_seven_segment);
    return seven ? kSevenSegment : kFourteenSegment;
}

namespace {

// Proportional text in a named face, sized to the box and aligned by the flags.
void draw_proportional(cairo_t* cr, const TextBox& box, const std::string& face, const std::string& text,
                       const std::vector<bool>& lit, std::uint32_t colour, std::uint32_t highlight) {
    cairo_select_font_face(cr, face.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // As large as the box allows: most of its height, and the longest text across its width.
    const double margin = std::max(1.0, box.height * 0.12);
    double size = box.height * 0.72;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t cell;
    cairo_text_extents(cr, "8", &cell);
    // Sized by max_chars rather than by the text itself, so the size holds steady while the text
    // changes. A max_chars of 0 counts as 1.
    const double longest = cell.x_advance * std::max<std::uint32_t>(1, box.max_chars);
    if (longest > 0 && longest > box.width - 2 * margin) {
        // With a box 60 wide and 20 high, margin is 2.4 and size 14.4; if ten 8s measure 80, the
        // size becomes 14.4 * 55.2 / 80 = 9.9. The 8 is then measured again because the baseline
        // below uses its extents.
        size *= (box.width - 2 * margin) / longest;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, "8", &cell);
    }

    std::vector<std::string> glyphs;
    std::vector<double> advances;
    double total = 0;
    for (const char& c : text) {
        const std::string g = utf8_from_cp1252(std::string_view(&c, 1));
        cairo_text_extents_t ext;
        cairo_text_extents(cr, g.c_str(), &ext);
        glyphs.push_back(g);
        advances.push_back(ext.x_advance);
        total += ext.x_advance;
    }

    double x = margin;
    // Right alignment wins where both horizontal flags are set, and bottom (0x8) wins over
    // vertical centring below.
    if (box.flags & 0x2) x = box.width - margin - total;
    else if (box.flags & 0x1) x = (box.width - total) / 2;
    // The bearing is negative for ink above the baseline, so subtracting it puts the top of the 8
    // at the margin.
    double baseline = -cell.y_bearing + margin;  // top
    if (box.flags & 0x8) baseline = box.height - margin;
    else if (box.flags & 0x4) baseline = (box.height - cell.height) / 2 - cell.y_bearing;

    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // A `lit` shorter than the text leaves the remaining characters in the plain colour.
        set_colour(cr, i < lit.size() && lit[i] ? highlight : colour);
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, glyphs[i].c_str());
        x += advances[i];
    }
}

// The dot of a point, a comma or a colon: a square as thick as a segment and never thinner than a pixel
// of the picture, so that it shows at every scale.
void segment_dot(cairo_t* cr, double cx, double bottom, double side) {
    cairo_rectangle(cr, cx - side / 2, bottom - side, side, side);
    cairo_fill(cr);
}


// Draws the text in the pixel font, one pixel apart, aligned in the box by its flags, when every
// character has a glyph and the text fits the box with a pixel to spare on each side; false otherwise.
bool draw_pixel_text(cairo_t* cr, const TextBox& box, const std::string& text, const std::vector<bool>& lit,
                     std::uint32_t colour, std::uint32_t highlight) {
    std::vector<const PixelGlyph*> glyphs;
    // Starts at -1 because each glyph adds a gap column and the last needs none: three glyphs 3
    // wide give -1 + 4 + 4 + 4 = 11.
    int width = -1;
    for (char c : text) {
        const PixelGlyph* g = pixel_glyph(c);
        // Both refusals come before anything is drawn, so the caller can still draw the text
        // another way.
        if (!g) return false;
        glyphs.push_back(g);
        width += g->width() + 1;
    }
    if (glyphs.empty()) return true;
    double ox = 0, oy = 0, bw = box.width, bh = box.height;
    // From here on the box is measured in device pixels, as the font's pixels must be whole ones
    // whatever the scale.
    cairo_user_to_device(cr, &ox, &oy);
    cairo_user_to_device_distance(cr, &bw, &bh);
    if (width + 2 > bw || kPixelRows + 2 > bh) return false;

    double x = ox + 1;
    if (box.flags & 0x2) x = ox + bw - 1 - width;
    else if (box.flags & 0x1) x = ox + (bw - width) / 2;
    double y = oy + 1;
    if (box.flags & 0x8) y = oy + bh - 1 - kPixelRows;
    else if (box.flags & 0x4) y = oy + (bh - kPixelRows) / 2;
    int left = static_cast<int>(std::lround(x));
    const int top = static_cast<int>(std::lround(y));

    cairo_save(cr);
    // Coordinates are now device pixels; with `left` and `top` rounded, each square covers exactly
    // one pixel and stays sharp.
    cairo_identity_matrix(cr);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        set_colour(cr, i < lit.size() && lit[i] ? highlight : colour);
        const int w = glyphs[i]->width();
        for (int r = 0; r < kPixelRows; ++r) {
            for (int col = 0; col < w; ++col) {
                if (glyphs[i]->rows[r][col] == '#') cairo_rectangle(cr, left + col, top + r, 1, 1);
            }
        }
        // Filled glyph by glyph, since the next one may have another colour; the fill also empties
        // the path.
        cairo_fill(cr);
        left += w + 1;
    }
    cairo_restore(cr);
    return true;
}
}  // namespace

SegmentLayout segment_layout(const TextBox& box, std::size_t length) {
    // At least one cell, so that a max_chars of 0 does not divide by zero.
    const std::size_t cells = std::max<std::size_t>(1, box.max_chars);
    SegmentLayout l{.pitch = box.width / static_cast<double>(cells), .first = 0};
    if (length < cells) {
        const std::size_t spare = cells - length;
        // Five characters in 8 cells leave 3 spare: right-aligned text starts at cell 3, centred
        // text at cell 1 with two cells free at its right. A text longer than the cells starts at
        // 0 and runs past the box.
        if (box.flags & 0x2) l.first = spare;
        else if (box.flags & 0x1) l.first = spare / 2;
    }
    return l;
}

void draw_text(cairo_t* cr, const TextBox& box, const std::string& font_name, const std::string& text,
               const std::vector<bool>& lit, std::uint32_t colour, std::uint32_t highlight) {
    const std::string face = font_face_for(font_name, text);
    if (font_name != "Quartz") {
        draw_proportional(cr, box, face, text, lit, colour, highlight);
        return;
    }
    const SegmentLayout layout = segment_layout(box, text.size());
    cairo_select_font_face(cr, face.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Any size would do for measuring; 100 is undone by the factor 100 in the font matrix below.
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t eight;
    cairo_text_extents(cr, "8", &eight);
    if (!(eight.width > 0 && eight.height > 0)) return;

    // The character as high as the box allows and as wide as its cell allows, narrowed first.
    const double room = layout.pitch * kSegmentShares.ink_width_per_cell;
    double height = box.height * kSegmentShares.ink_height_per_box;
    // If the 8 measures 50 by 80, height is 20 and room is 10, its ink would be 12.5 wide, so
    // narrow is 0.8. Were the narrowest share 0.9, narrow would stay there and the height drop to
    // 10 / (0.9 * 0.625) = 17.8.
    double narrow = std::min(1.0, room / (height * eight.width / eight.height));
    if (narrow < kSegmentShares.narrowest) {
        narrow = kSegmentShares.narrowest;
        height = room / (kSegmentShares.narrowest * eight.width / eight.height);
    }
    if (face == kFourteenSegment) {
        double device_height = 0, high = height;
        cairo_user_to_device_distance(cr, &device_height, &high);
        // Judged by the height in device pixels, so the same text may change route with the scale.
        if (std::abs(high) < kSmallestSegmentLetter && draw_pixel_text(cr, box, text, lit, colour, highlight)) return;
    }
    // For that 8 at height 20 and narrow 0.8, sy is 0.25 and sx 0.2, giving ink 10 wide.
    const double sy = height / eight.height, sx = sy * narrow;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 100 * sx, 100 * sy);
    cairo_set_font_matrix(cr, &m);

    double one_x = 1, one_y = 1;
    cairo_device_to_user_distance(cr, &one_x, &one_y);
    // The length of one device pixel in user units is the lower bound.
    const double dot = std::max({height * kSegmentShares.segment_per_height * 1.2, std::abs(one_x), std::abs(one_y)});
    const double top = (box.height - height) / 2;
    const double baseline = top + height;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Places come from the index alone, never from glyph advances, so characters stay put when
        // their neighbours change.
        const double cell = static_cast<double>(layout.first + i) * layout.pitch;
        const double cx = cell + layout.pitch / 2;
        set_colour(cr, i < lit.size() && lit[i] ? highlight : colour);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case ' ': break;
            case '.': segment_dot(cr, cx, baseline, dot); break;
            case ':':
                // The dots are centred at 30 % and 70 % of the height; half a dot is added because
                // segment_dot takes the lower edge.
                segment_dot(cr, cx, top + height * 0.3 + dot / 2, dot);
                segment_dot(cr, cx, top + height * 0.7 + dot / 2, dot);
                break;
            case ',':
                segment_dot(cr, cx, baseline, dot);
                // The tail hangs below the baseline, slanting to the left: for a dot of 5 it
                // reaches 2 down at the right and 7 at the left.
                cairo_move_to(cr, cx + dot / 2, baseline);
                cairo_line_to(cr, cx + dot / 2, baseline + dot * 0.4);
                cairo_line_to(cr, cx - dot / 2, baseline + dot * 1.4);
                cairo_line_to(cr, cx - dot / 2, baseline);
                cairo_close_path(cr);
                cairo_fill(cr);
                break;
            default: {
                const std::string g = utf8_from_cp1252(std::string_view(&text[i], 1));
                // Every character stands where the face's 8 would, centred in its cell.
                cairo_move_to(cr, cx - (eight.x_bearing + eight.width / 2) * sx, baseline);
                cairo_show_text(cr, g.c_str());
                // Showing text leaves a current point behind; clearing it lets the next character
                // start from an empty path.
                cairo_new_path(cr);
            }
        }
    }
}

}  // namespace host::render

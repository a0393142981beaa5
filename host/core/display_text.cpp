/*
 * Turns a string element's bytes into UTF-8, works out which of its characters are highlighted,
 * and holds the pixel font. The text passes byte by byte through decode, which maps code page 1252
 * to a code point, and then append_utf8, which encodes it. One input byte gives exactly one
 * character, so positions in the source text still count characters in the result. Nothing here
 * changes state; the tables are constants.
 */
#include "display_text.h"

#include "module.h"

namespace host {
namespace {

// Code page 1252 at 0x80 to 0x9F; 0 where the code page assigns nothing.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Handles code points up to 0xFFFF, which covers whatever decode returns; there is no four-byte
// form. The euro sign 0x20AC takes the last branch and becomes E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// From 0xA0 up, code page 1252 and Unicode agree, so the byte is already the code point.
char32_t decode(unsigned char b) {
    if (b < 0x20 || b == 0x7F) return U' ';
    if (b >= 0x80 && b < 0xA0) return kHighControls[b - 0x80] ? kHighControls[b - 0x80] : U' ';
    return b;
}

constexpr PixelGlyph kPixelFontGlyphs[] = {
    {'A', {".##.", "#..#", "####", "#..#", "#..#"}}, {'B', {"###.", "#..#", "###.", "#..#", "###."}},
    {'C', {".###", "#...", "#...", "#...", ".###"}}, {'D', {"###.", "#..#", "#..#", "#..#", "###."}},
    {'E', {"####", "#...", "###.", "#...", "####"}}, {'F', {"####", "#...", "###.", "#...", "#..."}},
    {'G', {".###", "#...", "#.##", "#..#", ".###"}}, {'H', {"#..#", "#..#", "####", "#..#", "#..#"}},
    {'I', {"#", "#", "#", "#", "#"}},                {'J', {"...#", "...#", "...#", "#..#", ".##."}},
    {'K', {"#..#", "#.#.", "##..", "#.#.", "#..#"}}, {'L', {"#...", "#...", "#...", "#...", "####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}}, {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'O', {".##.", "#..#", "#..#", "#..#", ".##."}}, {'P', {"###.", "#..#", "###.", "#...", "#..."}},
    {'Q', {".##.", "#..#", "#..#", "#.##", ".###"}}, {'R', {"###.", "#..#", "###.", "#.#.", "#..#"}},
    {'S', {".###", "#...", ".##.", "...#", "###."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#..#", "#..#", "#..#", "#..#", ".##."}}, {'V', {"#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}}, {'X', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'Y', {"#...#", ".#.#.", "..#..", "..#..", "..#.."}}, {'Z', {"####", "...#", ".##.", "#...", "####"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},      {'1', {".#", "##", ".#", ".#", ".#"}},
    {'2', {"###", "..#", "###", "#..", "###"}},      {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},      {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}},      {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},      {'9', {"###", "#.#", "###", "..#", "###"}},
    {'-', {"...", "...", "###", "...", "..."}},      {'.', {".", ".", ".", ".", "#"}},
    {':', {".", "#", ".", "#", "."}},                {' ', {"..", "..", "..", "..", ".."}},
};

}  // namespace

std::string utf8_from_cp1252(std::string_view text) {
    std::string out;
    for (const char c : text) append_utf8(out, decode(static_cast<unsigned char>(c)));
    return out;
}

// The highlight list ends at the first entry whose select_state is 0, or after kMaxHighlights
// entries. Ranges that share the selection add up.
std::vector<bool> lit_characters(const fw::StringElement& e, std::uint32_t selection, std::size_t length) {
    std::vector<bool> lit(length, false);
    if (!e.highlights || selection == 0) return lit;
    for (int i = 0; i < kMaxHighlights && e.highlights[i].select_state != 0; ++i) {
        const fw::HighlightRange* r = &e.highlights[i];
        if (r->select_state != selection) continue;
        // last_char is included, and a range running past the text is cut: 2 to 4 in a text of
        // length 4 lights characters 2 and 3.
        for (std::size_t c = r->first_char; c <= r->last_char && c < lit.size(); ++c) lit[c] = true;
    }
    return lit;
}

std::span<const PixelGlyph> pixel_font() { return kPixelFontGlyphs; }

// The match is exact, so a lowercase letter gives null. The pointer leads into the constant table
// and stays valid.
const PixelGlyph* pixel_glyph(char c) {
    for (const PixelGlyph& g : kPixelFontGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

}  // namespace host

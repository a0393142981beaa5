/*
 * Encodes small made-up pictures with encode_bmp and checks the result in two ways: raw bytes at
 * fixed header offsets, and pixels read back through decode_bmp. The pictures come from a function
 * of x and y, so the expected colour at a position can be worked out again after the round trip.
 * Damaged copies of a good file must make the decoder throw. The last test covers the
 * panel-lighting colour change, which has to respect the same key colour as the encoder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "art/bmp.h"

namespace art {
namespace {

// Each byte is widened to u32 before its shift, so a top byte of 0x80 or more never lands in the
// sign bit of an int. The caller must make sure that four bytes exist from `at`.
u32 le32(const std::vector<u8>& b, std::size_t at) {
    return u32{b[at]} | (u32{b[at + 1]} << 8) | (u32{b[at + 2]} << 16) | (u32{b[at + 3]} << 24);
}
unsigned le16(const std::vector<u8>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Pixels are stored row by row from the top, so (x, y) is at y * width + x. The parameter is a
// plain function pointer, so a lambda passed here cannot capture anything.
Resource image(Size size, Depth depth, u32 (*pixel)(int x, int y)) {
    Resource r{1, size, depth, {}};
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) r.pixels.push_back(pixel(x, y));
    return r;
}

struct HeaderCase {
    Depth depth;
    Size size;
    std::size_t stride;
};

TEST(BitmapFile, HeaderDescribesThePaddedBottomUpRows) {
    // Rows are padded to a multiple of four bytes. Five pixels take 5 bytes at 8 bits (stride 8),
    // 3 bytes at 4 bits (stride 4) and 15 bytes at 24 bits (stride 16); four pixels at 24 bits
    // fill 12 bytes and need no padding.
    const HeaderCase cases[] = {
        {Depth::Indexed8, {5, 3}, 8}, {Depth::Indexed8, {8, 2}, 8}, {Depth::Indexed4, {5, 3}, 4},
        {Depth::Indexed4, {9, 1}, 8}, {Depth::Rgb24, {5, 3}, 16}, {Depth::Rgb24, {4, 2}, 12},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.depth));
        SCOPED_TRACE(c.size.width);
        Resource r = image(c.size, c.depth, [](int x, int y) { return 0xFF000000 | u32(x * 40) << 16 | u32(y * 90); });
        std::vector<u8> f = encode_bmp(r);
        // A palettised file's colour count is read from the file, since the palette is only as
        // long as the encoder made it. The pixel offset depends on it: 15 colours would put the
        // rows at 14 + 40 + 60 = 114.
        const std::size_t colours = c.depth == Depth::Rgb24 ? 0 : le32(f, 14 + 32);
        const std::size_t offset = 14 + 40 + 4 * colours;
        EXPECT_EQ(f[0], 'B');
        EXPECT_EQ(f[1], 'M');
        EXPECT_EQ(le32(f, 2), f.size());
        EXPECT_EQ(le32(f, 10), offset);
        EXPECT_EQ(le32(f, 14), 40u);
        EXPECT_EQ(le32(f, 18), static_cast<u32>(c.size.width));
        EXPECT_EQ(le32(f, 22), static_cast<u32>(c.size.height)) << "positive height: bottom-up rows";
        EXPECT_EQ(le16(f, 26), 1u);
        EXPECT_EQ(le16(f, 28), static_cast<unsigned>(c.depth));
        EXPECT_EQ(le32(f, 30), 0u) << "uncompressed";
        EXPECT_EQ(le32(f, 34), c.stride * static_cast<std::size_t>(c.size.height));
        EXPECT_EQ(row_stride(c.size.width, static_cast<int>(c.depth)), c.stride);
        EXPECT_EQ(f.size(), offset + c.stride * static_cast<std::size_t>(c.size.height));
        if (c.depth != Depth::Rgb24) {
            EXPECT_GT(colours, 0u) << "the colour count is always written";
            EXPECT_LE(colours, std::size_t{1} << static_cast<int>(c.depth));
        }
        // The bytes past each row's pixels are zero.
        const std::size_t used = (static_cast<std::size_t>(c.size.width) * static_cast<std::size_t>(c.depth) + 7) / 8;
        for (int y = 0; y < c.size.height; ++y)
            for (std::size_t i = used; i < c.stride; ++i) EXPECT_EQ(f[offset + c.stride * y + i], 0) << "row " << y;
    }
}

TEST(BitmapFile, FirstStoredRowIsTheBottomOne) {
    for (Depth depth : {Depth::Indexed4, Depth::Indexed8, Depth::Rgb24}) {
        Resource r = image({3, 2}, depth, [](int, int y) { return y == 0 ? 0xFF102030u : 0xFFA0B0C0u; });
        std::vector<u8> f = encode_bmp(r);
        const std::size_t offset = le32(f, 10);
        if (depth == Depth::Rgb24) {
            EXPECT_EQ(f[offset], 0xC0);  // blue of the bottom row first
            EXPECT_EQ(f[offset + 2], 0xA0);
        } else {
            const int bits = static_cast<int>(depth);
            // At 4 bits two pixels share a byte and the left one is in the high half.
            const int first = bits == 8 ? f[offset] : f[offset] >> 4;
            const std::size_t entry = 14 + 40 + 4 * static_cast<std::size_t>(first);
            // A palette entry is stored blue, green, red and a spare byte, so read as
            // little-endian it is already 0xRRGGBB once the mask drops the spare byte.
            EXPECT_EQ(le32(f, entry) & 0xFFFFFF, 0xA0B0C0u) << bits;
        }
        // The decoder turns the rows back to top-down order, so the first pixel is from the
        // picture's top row although the file stores that row last.
        DecodedBmp d = decode_bmp(f);
        EXPECT_EQ(d.pixels.front(), 0x102030u);
        EXPECT_EQ(d.pixels.back(), 0xA0B0C0u);
    }
}

TEST(BitmapFile, FewColoursKeepTheirExactValues) {
    const u32 colours[] = {0x000000, 0xFFFFFF, 0x123456, 0xFF0000, 0x00FF01};
    Resource r = image({5, 4}, Depth::Indexed4, [](int x, int) {
        // Repeats the table above because the lambda has to stay free of captures.
        const u32 c[] = {0x000000, 0xFFFFFF, 0x123456, 0xFF0000, 0x00FF01};
        return 0xFF000000 | c[x];
    });
    for (Depth depth : {Depth::Indexed4, Depth::Indexed8}) {
        r.depth = depth;
        DecodedBmp d = decode_bmp(encode_bmp(r));
        // The picture has no transparent pixel, so the palette holds the five colours and no entry
        // for the key.
        EXPECT_EQ(d.palette.size(), 5u);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(d.pixels[y * 5 + x], colours[x]);
    }
}

// A picture with more colours than the palette holds, transparent holes, and opaque pixels at and beside
// the key colour.
u32 busy_pixel(int x, int y) {
    if ((x + 2 * y) % 7 == 0) return 0;  // transparent
    // Here 3 + 2 * 3 = 9 leaves 2 when divided by 7, and the next pixel leaves 3, so the
    // transparency rule above takes neither.
    if (x == 3 && y == 3) return 0xFFFF00FF;  // opaque, exactly the key colour
    if (x == 4 && y == 3) return 0xFFFE00FE;  // opaque, next to it
    // x * 8 and y * 8 reach at most 248, so red and green alone tell these pixels apart. That
    // gives over 800 colours, which forces even the 8-bit palette to merge some.
    return 0xFF000000 | u32(x * 8) << 16 | u32(y * 8) << 8 | u32((x * y) & 0xFF);
}

TEST(BitmapFile, KeyColourMarksExactlyTheTransparentPixelsAfterQuantizing) {
    for (Depth depth : {Depth::Indexed4, Depth::Indexed8, Depth::Rgb24}) {
        SCOPED_TRACE(static_cast<int>(depth));
        Resource r = image({32, 32}, depth, busy_pixel);
        DecodedBmp d = decode_bmp(encode_bmp(r));
        if (depth != Depth::Rgb24) {
            // A second key entry would let an opaque pixel be drawn as a hole.
            EXPECT_EQ(std::count(d.palette.begin(), d.palette.end(), kKeyColour), 1);
        }
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool hole = (busy_pixel(x, y) >> 24) == 0;
                // Checked both ways: a hole must decode to the key, and an opaque pixel must not,
                // even the one painted in exactly that colour.
                EXPECT_EQ(d.pixels[y * 32 + x] == kKeyColour, hole) << x << "," << y;
            }
        }
    }
}

TEST(BitmapFile, QuantizedPaletteStaysCloseToTheColours) {
    Resource r = image({64, 16}, Depth::Indexed8, [](int x, int y) {
        return 0xFF000000 | u32(x * 4) << 16 | u32(y * 16) << 8 | u32(255 - x * 4);
    });
    DecodedBmp d = decode_bmp(encode_bmp(r));
    EXPECT_LE(d.palette.size(), 256u);
    for (std::size_t i = 0; i < d.pixels.size(); ++i) {
        // The source pixel carries alpha in its top byte and the decoded one does not, so it is
        // masked off before comparing.
        const u32 want = r.pixels[i] & 0xFFFFFF, got = d.pixels[i];
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(static_cast<int>((want >> shift) & 0xFF), static_cast<int>((got >> shift) & 0xFF), 24) << i;
        }
    }
}

TEST(BitmapFile, UnreadableFilesAreRefused) {
    Resource r = image({4, 4}, Depth::Indexed8, [](int, int) { return 0xFF808080u; });
    std::vector<u8> f = encode_bmp(r);
    // The last three bytes belong to the final pixel row, so the headers stay whole and only the
    // data runs short.
    std::vector<u8> cut(f.begin(), f.end() - 3);
    EXPECT_THROW(decode_bmp(cut), std::runtime_error);
    std::vector<u8> wrong = f;
    wrong[0] = 'X';
    EXPECT_THROW(decode_bmp(wrong), std::runtime_error);
}

// The file is read by the host's own decoder; what the host cannot read, or what encode_bmp would not
// have written, is refused.
TEST(BitmapFile, FilesTheHostCannotReadOrLaidOutOtherwiseAreRefused) {
    Resource r = image({4, 4}, Depth::Indexed8, [](int, int) { return 0xFF808080u; });
    const std::vector<u8> f = encode_bmp(r);
    struct Case {
        std::size_t at;
        u8 byte;
        const char* what;
    };
    // Each case overwrites the low byte of one header field. With a single palette entry the rows
    // start at 14 + 40 + 4 = 58, so 0x40, which is 64, no longer matches the end of the colour
    // table.
    const Case cases[] = {
        {10, 0x40, "rows not after the colour table"},
        {14 + 14, 7, "a depth the host does not read"},
        {14 + 16, 1, "compressed"},
        {14 + 4, 0, "no width"},
    };
    for (const auto& c : cases) {
        std::vector<u8> bad = f;
        bad[c.at] = c.byte;
        EXPECT_THROW(decode_bmp(bad), std::runtime_error) << c.what;
    }
}

TEST(Lighting, WarmsAndDimsAndNeverGivesTheKey) {
    EXPECT_EQ(lit_colour(0x000000), 0x000000u);
    const u32 white = lit_colour(0xFFFFFF);
    const int r = (white >> 16) & 0xFF, g = (white >> 8) & 0xFF, b = white & 0xFF;
    // Red above green above blue is the warm tint, and red below 255 shows that even the strongest
    // channel is dimmed.
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
    EXPECT_LT(r, 255);
    // The key marks holes in a bitmap, so lighting must not hand it back as an ordinary colour.
    EXPECT_NE(lit_colour(kKeyColour), kKeyColour);
}

}  // namespace
}  // namespace art

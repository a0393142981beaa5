// The replay's encoders against the decoders that read their output: PNG bands reused from picture to
// picture, and lossless WebP written by runs, each read back to the very pixels given.
#include <cairo.h>
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <cstring>
#include <random>
#include <vector>

#include "host/render/png.h"
#include "host/render/renderer.h"
#include "host/render/webp.h"

namespace render_test {
namespace {

using host::render::Surface;

// Blocks of 7 by 5 pixels, each XORed with its own offset, so neighbouring rows and columns are
// not all alike. At (7, 5) the offset is 0x010305 + 0x030100 = 0x040405, which turns 0xFF203040
// into 0xFF243445. At the sizes used here the offset stays below 24 bits, so the fill's alpha
// survives.
Surface picture(int w, int h, std::uint32_t fill) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo wants a flush before its pixels are touched directly, and a mark_dirty afterwards so
    // that it does not go on with stale contents.
    cairo_surface_flush(s.get());
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get()));
        for (int x = 0; x < w; ++x) row[x] = fill ^ static_cast<std::uint32_t>((x / 7) * 0x010305 + (y / 5) * 0x030100);
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// Stores the word as given: a translucent colour must already be premultiplied, and (x, y) must
// lie inside the surface, since nothing is checked.
void set(cairo_surface_t* s, int x, int y, std::uint32_t argb) {
    cairo_surface_flush(s);
    std::memcpy(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, &argb, 4);
    cairo_surface_mark_dirty(s);
}

// A read position in a byte vector that it points to without owning; the vector must outlive the
// reading.
struct Reading {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// Cairo calls this repeatedly, each time for exactly `length` bytes. A PNG cut short runs out
// here, and the error ends up as the status of the surface being made.
cairo_status_t read_from(void* closure, unsigned char* data, unsigned int length) {
    auto& r = *static_cast<Reading*>(closure);
    if (r.at + length > r.bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r.bytes->data() + r.at, length);
    r.at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The PNG read back by Cairo, pixel for pixel like the picture (premultiplied both ways).
void expect_reads_back(const std::vector<std::uint8_t>& png, cairo_surface_t* expected) {
    Reading r{&png};
    const Surface got(cairo_image_surface_create_from_png_stream(read_from, &r));
    ASSERT_EQ(cairo_surface_status(got.get()), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(expected), h = cairo_image_surface_get_height(expected);
    // The sizes must agree before the rows are compared, because the loop walks both surfaces by
    // the expected size. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(cairo_image_surface_get_width(got.get()), w);
    ASSERT_EQ(cairo_image_surface_get_height(got.get()), h);
    int unlike = 0;
    for (int y = 0; y < h; ++y) {
        // Row by row, since the two strides may differ and any padding at a row's end is not part
        // of the picture. All four bytes of a pixel count, alpha included.
        unlike += std::memcmp(cairo_image_surface_get_data(got.get()) + y * cairo_image_surface_get_stride(got.get()),
                              cairo_image_surface_get_data(expected) + y * cairo_image_surface_get_stride(expected),
                              static_cast<std::size_t>(w) * 4) != 0;
    }
    EXPECT_EQ(unlike, 0) << "rows unlike the picture";
}

TEST(PngEncoder, PictureAfterPictureReadsBackAsEachOneWasDrawn) {
    // One encoder given a sequence: rows changed in one band, in the last (short) band, nowhere, then a
    // pixel turned transparent (the whole picture as RGBA), back to opaque, and another size.
    host::render::PngEncoder encoder;
    // The same surface and encoder serve up to the last picture, so each encoding differs from the
    // one before by just the pixels set in between.
    const Surface s = picture(70, 41, 0xFF203040);
    expect_reads_back(encoder.encode(s.get()), s.get());
    set(s.get(), 3, 20, 0xFFFFFFFF);
    expect_reads_back(encoder.encode(s.get()), s.get());
    set(s.get(), 69, 40, 0xFF000000);
    expect_reads_back(encoder.encode(s.get()), s.get());
    expect_reads_back(encoder.encode(s.get()), s.get());
    set(s.get(), 0, 0, 0);
    set(s.get(), 1, 0, 0x80400000);  // half transparent dark red, premultiplied
    const std::vector<std::uint8_t> rgba = encoder.encode(s.get());
    // Byte 25 of a PNG is the colour type: 8 bytes of signature, 4 of chunk length, 4 of chunk
    // name, 4 of width, 4 of height and 1 of bit depth come before it.
    EXPECT_EQ(rgba[25], 6) << "colour type RGBA";
    expect_reads_back(rgba, s.get());
    set(s.get(), 0, 0, 0xFF123456);
    set(s.get(), 1, 0, 0xFF654321);
    const std::vector<std::uint8_t> rgb = encoder.encode(s.get());
    // With both pixels opaque again no transparency is left, so the encoder must drop back from
    // RGBA instead of staying with the last type.
    EXPECT_EQ(rgb[25], 2) << "colour type RGB";
    expect_reads_back(rgb, s.get());
    const Surface other = picture(1, 1, 0xFF00FF00);
    expect_reads_back(encoder.encode(other.get()), other.get());
}

TEST(PngEncoder, AnEmptyPictureIsRefused) {
    host::render::PngEncoder encoder;
    const Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
    // A surface of 0 by 0 is valid to Cairo, so the refusal has to come from the encoder.
    EXPECT_THROW(encoder.encode(s.get()), std::runtime_error);
}

// A module's bitmap as the cockpit page gets it (the core's encoder, no Cairo): its key colour
// transparent, every other pixel as it was.
TEST(PngEncoder, ABitmapReadsBackWithItsKeyColourTransparent) {
    struct Case {
        const char* what;
        host::Pixels px;
        int colour_type;
    };
    // The key pixels are words of zero. The opaque magenta 0xFFFF00FF beside them must stay a
    // colour like the others.
    const std::vector<Case> cases = {
        {"opaque", {3, 2, {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000}}, 2},
        {"with key pixels", {2, 2, {0x00000000, 0xFF123456, 0xFFFF00FF, 0x00000000}}, 6},
    };
    for (const Case& k : cases) {
        const std::vector<std::uint8_t> png = host::png_of(k.px);
        EXPECT_EQ(png[25], k.colour_type) << k.what;
        const Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, k.px.width, k.px.height));
        cairo_surface_flush(s.get());
        for (int y = 0; y < k.px.height; ++y) {
            // The pixels can be copied straight into a premultiplied surface because alpha here is
            // either 0 with no colour or 255, where both forms are the same.
            std::memcpy(cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get()),
                        &k.px.argb[static_cast<std::size_t>(y * k.px.width)], static_cast<std::size_t>(k.px.width) * 4);
        }
        cairo_surface_mark_dirty(s.get());
        expect_reads_back(png, s.get());
    }
    host::PngEncoder encoder;
    // Five pixels where 2 x 3 needs six.
    encoder.pixels().assign(5, 0xFF000000);
    EXPECT_THROW(encoder.encode(2, 3, true), std::runtime_error) << "pixels that do not fill the size";
}

TEST(RunsLossless, DecodesToThePixelsGiven) {
    // The fixed seed gives the same noise and islands on every run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Case {
        const char* what;
        int w, h;
        std::vector<std::uint32_t> px;
    };
    std::vector<Case> cases;
    // Red 255 under alpha 128 cannot be a premultiplied colour: this encoder takes straight alpha
    // and must keep it as it is.
    cases.push_back({"one pixel", 1, 1, {0x80FF0000}});
    // One WebP copy covers at most 4096 pixels, so 9000 equal ones need more than two.
    cases.push_back({"a run longer than one copy", 9000, 1, std::vector<std::uint32_t>(9000, 0)});
    cases.push_back({"the widest row", 16384, 2, std::vector<std::uint32_t>(32768, 0xFF102030)});
    std::vector<std::uint32_t> noise(97 * 31);
    for (auto& p : noise) p = random();  // every literal different: deep prefix codes
    cases.push_back({"noise", 97, 31, noise});
    // A sub-frame: transparent but for a few islands of a few colours, rows repeating.
    std::vector<std::uint32_t> sparse(300 * 200, 0);
    // Islands stay inside the frame: x reaches at most 279 + 19 = 298 and y 189 + 9 = 198. The
    // width is drawn afresh at each step of the inner loop, which leaves ragged right edges, but
    // the pixel at x0 is painted in each row.
    for (int k = 0; k < 40; ++k) {
        const int x0 = static_cast<int>(random() % 280), y0 = static_cast<int>(random() % 190);
        const std::uint32_t c = 0xFF000000 | (random() % 6) * 0x2A2A2A;
        for (int y = y0; y < y0 + 10; ++y) {
            for (int x = x0; x < x0 + 1 + static_cast<int>(random() % 20); ++x) sparse[static_cast<std::size_t>(y) * 300 + static_cast<std::size_t>(x)] = c;
        }
    }
    cases.push_back({"a sparse sub-frame", 300, 200, sparse});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> webp = host::render::encode_runs_lossless(c.px, c.w, c.h);
        int w = 0, h = 0;
        // On a little-endian machine the bytes B, G, R, A are the 0xAARRGGBB words of the input,
        // so the two can be compared as memory. The decoder allocates the buffer, hence WebPFree
        // below.
        std::uint8_t* got = WebPDecodeBGRA(webp.data(), webp.size(), &w, &h);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(std::memcmp(got, c.px.data(), c.px.size() * 4), 0);
        WebPFree(got);
    }
    // Against 300 x 200 x 4 = 240000 bytes of raw pixels.
    EXPECT_LT(host::render::encode_runs_lossless(sparse, 300, 200).size(), 3000u) << "runs and repeated rows are short";
    EXPECT_THROW(host::render::encode_runs_lossless({}, 0, 1), std::invalid_argument);
    // 97 x 30 is 2910 pixels, but the noise holds 3007.
    EXPECT_THROW(host::render::encode_runs_lossless(noise, 97, 30), std::invalid_argument);
}

}  // namespace
}  // namespace render_test

/*
 * Builds a tiny module, renders it with build and passes description and files to check, which
 * must return an empty list when they agree and a readable message when they do not. The element
 * records are shared by the tests, while module() returns a fresh description each time that a
 * test may alter. It must run before the gauge list is walked, because it also attaches the
 * elements to the gauge.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "art/art.h"
#include "art/bmp.h"

namespace art {
namespace {
using namespace fw;

// A small gauge: a face 100 with a two-image icon 200/201 and a text that names no bitmap.
GaugeHeader test_gauge{};
StringElement readout = {.header = {.kind = kString, .bitmap_id = kNoBitmap}};
// Two images starting at 200 make the icon name 200 and 201, though only the first number is in
// the record.
IconElement lamp = {.header = {.kind = kIcon, .bitmap_id = 200}, .icon_count = 2};
ElementHeader* face_children[] = {&lamp.header, &readout.header, nullptr};
StaticImageElement face = {.header = {.kind = kStaticImage, .bitmap_id = 100, .children = face_children}};
ElementHeader* roots[] = {&face.header};
GaugeHeader* gauges[] = {&test_gauge, nullptr};

void fill(Canvas& c) {
    cairo_set_source_rgb(c.cr, 0.5, 0.5, 0.5);
    cairo_paint(c.cr);
}

ModuleArt module() {
    test_gauge.elements = roots;
    return {.name = "Test",
            .gauges = gauges,
            .bitmaps = {
                instrument(100, {10, 10}, {16, 16}, fill),
                {.id = 200, .size = {6, 4}, .depth = Depth::Indexed4, .large = Size{9, 6}, .paint = fill},
                {.id = 201, .size = {6, 4}, .depth = Depth::Rgb24, .paint = fill},
            }};
}

// Looks for a part of a message, so further problems in the list do not matter.
bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

TEST(ArtworkCheck, NamedBitmapsIncludeEveryImageOfAnIconAndNoTextBox) {
    ModuleArt m = module();
    EXPECT_EQ(named_bitmaps(m.gauges), (std::vector<u32>{100, 200, 201}));
}

TEST(ArtworkCheck, AgreeingArtworkHasNoProblems) {
    ModuleArt m = module();
    std::vector<Encoded> files = build(m);
    std::vector<u32> ids;
    for (const Encoded& f : files) ids.push_back(f.id);
    // A large rendering is numbered 500 above its small one (100 gives 600) and a lit one 40000
    // above the large (40600). Bitmap 201 has no large size, and 200 has no lit rendering.
    EXPECT_EQ(ids, (std::vector<u32>{100, 200, 201, 600, 700, 40600}));
    EXPECT_EQ(check(m, files), std::vector<std::string>{});
    EXPECT_EQ(decode_bmp(files[1].file).bit_count, 4);
    EXPECT_EQ(decode_bmp(files[2].file).bit_count, 24);
    // Index 4 is bitmap 700, the large form of 200: it is written with 8 bits although the small
    // one has 4.
    EXPECT_EQ(decode_bmp(files[4].file).size, (Size{9, 6}));
    EXPECT_EQ(decode_bmp(files[4].file).bit_count, 8);
}

TEST(ArtworkCheck, EachDisagreementIsReported) {
    struct Case {
        const char* what;
        void (*spoil)(ModuleArt&, std::vector<Encoded>&);
        const char* problem;
    };
    // File indexes follow the ascending numbers: 0 is 100, 2 is 201, 3 is 600 and 4 is 700. Byte
    // 18 is the low byte of the width, so 11 there contradicts the described 10. The added 600
    // clashes with the large rendering of 100.
    const Case cases[] = {
        {"an icon image nobody describes",
         [](ModuleArt& m, std::vector<Encoded>&) { m.bitmaps.pop_back(); },
         "bitmap 201 is named by an element but not described"},
        {"a number described twice",
         [](ModuleArt& m, std::vector<Encoded>&) { m.bitmaps.push_back({.id = 600, .size = {2, 2}, .paint = fill}); },
         "bitmap 600 is described twice"},
        {"a described large rendering missing",
         [](ModuleArt&, std::vector<Encoded>& f) { f.erase(f.begin() + 3); },
         "bitmap 600 is described but not rendered"},
        {"a rendering nobody describes",
         [](ModuleArt&, std::vector<Encoded>& f) { f.push_back({40700, f[4].file}); },
         "bitmap 40700 is rendered but not described"},
        {"a rendering of the wrong size",
         [](ModuleArt&, std::vector<Encoded>& f) { f[0].file[18] = 11; },
         "bitmap 100 is 11 x 10, described as 10 x 10"},
        {"a file that cannot be read",
         [](ModuleArt&, std::vector<Encoded>& f) { f[2].file.resize(20); },
         "bitmap 201 cannot be read back"},
    };
    for (const Case& c : cases) {
        ModuleArt m = module();
        // Rendered from a separate description, so spoiling m leaves the files as they were.
        std::vector<Encoded> files = build(module());
        c.spoil(m, files);
        std::vector<std::string> problems = check(m, files);
        EXPECT_TRUE(mentions(problems, c.problem)) << c.what << ": " << ::testing::PrintToString(problems);
    }
}

TEST(ArtworkCheck, WrongDepthIsReported) {
    ModuleArt m = module();
    std::vector<Encoded> files = build(m);
    // Changed after rendering, so the file still has 4 bits.
    m.bitmaps[1].depth = Depth::Indexed8;
    EXPECT_TRUE(mentions(check(m, files), "bitmap 200 has 4 bits per pixel, described with 8"));
}

// A module's one direct-colour bitmap may be the panel-lighting rendering of a palettised one.
TEST(ArtworkCheck, ALitRenderingDescribedAsDirectColourIsWrittenAndCheckedSo) {
    ModuleArt m = module();
    m.bitmaps[0].lit_depth = Depth::Rgb24;
    std::vector<Encoded> files = build(m);
    // The lit rendering has the highest number and comes last; the checks below rely on that.
    ASSERT_EQ(files.back().id, 40600u);
    EXPECT_EQ(decode_bmp(files.back().file).bit_count, 24);
    EXPECT_EQ(decode_bmp(files[0].file).bit_count, 8) << "the small rendering keeps its own depth";
    EXPECT_EQ(check(m, files), std::vector<std::string>{});
    // The same files against an unaltered description must fail, which shows that the lit depth is
    // compared too.
    EXPECT_TRUE(mentions(check(module(), files), "bitmap 40600 has 24 bits per pixel, described with 8"));
}

}  // namespace
}  // namespace art

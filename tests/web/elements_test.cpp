// What the page draws a gauge from beside its bitmaps: the poses of moving images (their share of the
// strip's travel) and of strings (which characters the selection highlights), and the window the
// renderer finds for a strip or a sprite, which the page cuts its part out with.
#include <gtest/gtest.h>

#include <cmath>

#include "host/core/error.h"
#include "host/core/gauge_geometry.h"
#include "host/web/elements.h"
#include "tests/render/fixture.h"

namespace {

using render_test::header;
using render_test::kGrey;
using render_test::kNone;
using render_test::state;

TEST(ElementPoses, AMovingImageStandsAtItsShareOfTheTravelHeldAtItsEnds) {
    struct Case {
        double min, max, value;
        bool drawn;
        double share;
    };
    const Case cases[] = {
        {0, 100, 25, true, 0.25},   {0, 100, 100, true, 1},      {0, 100, 250, true, 1},  {0, 100, -5, true, 0},
        {360, 0, 90, true, 0.75},   {360, 0, 400, true, 0},      {50, 50, 80, true, 0},   // no travel: stays at the start
        {0, 100, NAN, false, 0},
    };
    for (const Case& c : cases) {
        fw::MovingImageElement strip{.header = header(fw::kMovingImage, 100, {0, 0}), .min_x = c.min, .max_x = c.max};
        host::GaugeView view;
        view.elements.push_back(state(strip.header, 0, c.value, 0));
        const auto poses = host::web::poses_of(view, {}, 0);
        ASSERT_EQ(poses.size(), 1u);
        EXPECT_EQ(poses[0].drawn, c.drawn) << c.min << ".." << c.max << " at " << c.value;
        if (c.drawn) EXPECT_DOUBLE_EQ(poses[0].v[0], c.share) << c.min << ".." << c.max << " at " << c.value;
        EXPECT_EQ(poses[0].v[1], 0) << "an axis without travel";
    }
}

TEST(ElementPoses, AStringCarriesTheCharactersItsSelectionStateHighlights) {
    fw::HighlightRange highlights[3] = {{4, 1, 2}, {5, 3, 9}, {0, 0, 0}};
    fw::StringElement text{.header = header(fw::kString, fw::kNoBitmap, {0, 0}), .max_chars = 6, .highlights = highlights};
    struct Case {
        std::uint32_t selection;
        const char* lit;  // empty: none highlighted, so none sent
    };
    const Case cases[] = {{0, ""}, {4, "01100"}, {5, "00011"}, {7, ""}};  // state 5's range runs past the text
    for (const Case& c : cases) {
        host::GaugeView view;
        view.elements.push_back(state(text.header, 0));
        view.elements.back().text = "12.34";
        const auto poses = host::web::poses_of(view, {}, c.selection);
        EXPECT_EQ(poses[0].text, "12.34");
        EXPECT_EQ(poses[0].lit, c.lit) << "selection " << c.selection;
    }
}

// A face 40 x 30 with a window 10 x 6 at (5, 4), and a solid bezel round it.
struct WindowedFace {
    render_test::Bitmaps bitmaps;
    fw::StaticImageElement face{.header = header(fw::kStaticImage, 100, {0, 0})};
    fw::MovingImageElement strip{.header = header(fw::kMovingImage, 200, {6, 5}), .min_x = 0, .max_x = 10};
    fw::SpriteElement card{.header = header(fw::kSprite, 300, {0, 0}, {30, 20}), .texture_scale = {1, 1}};
    std::vector<host::ElementState> states;
    WindowedFace() {
        bitmaps.paint(100, 40, 30, [](int x, int y) { return x >= 5 && x < 15 && y >= 4 && y < 10 ? kNone : kGrey; });
        bitmaps.solid(200, 50, 6, kGrey);
        bitmaps.solid(300, 20, 20, kGrey);
        states = {state(face.header, 0), state(strip.header, 1), state(card.header, 1)};
    }
};

TEST(PageWindows, AStripIsSeenThroughItsFacesOpeningAndASpriteOnAnOpaqueFaceThroughNone) {
    WindowedFace g;
    const host::BitmapSource source = g.bitmaps.source();
    host::DecodedBitmaps decoded;
    const auto windows = host::GaugeGeometry("windowed", g.states, source, decoded, {}).windows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_FALSE(windows[0]) << "a static image is seen through no window";
    ASSERT_TRUE(windows[1]);
    const host::WindowShape& w = *windows[1];
    EXPECT_EQ(w.x, 5);
    EXPECT_EQ(w.y, 4);
    EXPECT_EQ(w.width, 10);
    EXPECT_EQ(w.height, 6);
    EXPECT_EQ(w.strip_width, 50);
    ASSERT_EQ(w.mask_width, 40);
    ASSERT_EQ(w.mask_height, 30);
    ASSERT_EQ(w.mask.size(), 40u * 30u);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool opening = x >= 5 && x < 15 && y >= 4 && y < 10;
            EXPECT_EQ(w.mask[static_cast<std::size_t>(y) * 40 + x] != 0, opening) << x << ", " << y;
        }
    }
    EXPECT_FALSE(windows[2]) << "the sprite's pivot lies on the bezel: it lies on the face";
}

// The window is found in the rendering the look draws: the face's larger one (its opening one pixel
// further right there) in the large look and its lit one at night, whose pixels stand 40/64 of a gauge
// pixel apart; the strip in the large look is its large rendering at its own size.
TEST(PageWindows, EachLookFindsItsWindowInTheFacesRenderingItDraws) {
    WindowedFace g;
    auto larger = [](int shift) {
        return [shift](int x, int y) { return x >= 8 + shift && x < 24 + shift && y >= 6 && y < 16 ? kNone : kGrey; };
    };
    g.bitmaps.paint(fw::large_bitmap(100), 64, 48, larger(1));
    g.bitmaps.paint(fw::lit_bitmap(100), 64, 48, larger(0));
    g.bitmaps.solid(fw::large_bitmap(200), 100, 10, kGrey);
    struct Case {
        host::Look look;
        int mask_width, opening_x;  // the rendering's width, where its opening starts in it
        double sx, strip_width;
    };
    const Case cases[] = {
        {{}, 40, 5, 1, 50},
        {{.large = true}, 64, 9, 40.0 / 64, 100 / 1.6},
        {{.night = true}, 64, 8, 40.0 / 64, 50},
    };
    for (const Case& c : cases) {
        const std::string look = std::string(c.look.large ? "large" : "small") + (c.look.night ? " night" : " day");
        const host::BitmapSource source = g.bitmaps.source();
        host::DecodedBitmaps decoded;
        const auto windows = host::GaugeGeometry("windowed", g.states, source, decoded, c.look).windows();
        ASSERT_TRUE(windows[1]) << look;
        const host::WindowShape& w = *windows[1];
        EXPECT_EQ(w.mask_width, c.mask_width) << look;
        EXPECT_DOUBLE_EQ(w.mask_sx, c.sx) << look;
        EXPECT_DOUBLE_EQ(w.x, c.opening_x * c.sx) << look;
        EXPECT_DOUBLE_EQ(w.strip_width, c.strip_width) << look;
        ASSERT_EQ(w.mask.size(), static_cast<std::size_t>(w.mask_width) * w.mask_height) << look;
        const int row = w.mask_height / 4;
        EXPECT_EQ(w.mask[static_cast<std::size_t>(row) * w.mask_width + c.opening_x - 1], 0) << look << ": left of the opening";
        EXPECT_NE(w.mask[static_cast<std::size_t>(row) * w.mask_width + c.opening_x], 0) << look << ": its first column";
    }
}

TEST(PageWindows, AGaugeThatNamesABitmapItsModuleLacksIsRefused) {
    WindowedFace g;
    g.bitmaps.resources.erase(200);
    const host::BitmapSource source = g.bitmaps.source();
    host::DecodedBitmaps decoded;
    EXPECT_THROW(host::GaugeGeometry("windowed", g.states, source, decoded, {}), host::BadInput);
}

}  // namespace

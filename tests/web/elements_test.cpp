// What the page draws a gauge from beside its bitmaps: the poses of moving images (their share of the
// strip's travel) and of strings (which characters the selection highlights), and the window the
// renderer finds for a strip or a sprite, which the page cuts its part out with.
#include <gtest/gtest.h>

#include <cmath>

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
    host::render::Scene scene{.gauge_name = "windowed", .elements = g.states, .bitmaps = g.bitmaps.source()};
    const auto windows = host::render::windows_of(scene, {});
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_FALSE(windows[0]) << "a static image is seen through no window";
    ASSERT_TRUE(windows[1]);
    const host::render::WindowShape& w = *windows[1];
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

}  // namespace

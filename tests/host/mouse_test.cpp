#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "framework/builders.h"
#include "tests/support/case_names.h"
#include "host/core/error.h"
#include "host/core/mouse.h"

namespace {

using namespace fw;

i32 no_handler(HandlerPoint*, u32) { return 0; }

// A 100 x 80 gauge: a level at (10,10) holding a level at (5,5) relative to it, so at (15,15) in the
// gauge; each inner box is relative to the level around it.
const MouseRect kNested[] = {
    level_begin({0, 0, 0, 0}, 1000),
        tooltip(1001),
        level_begin({10, 10, 40, 30}, 2000),
            tooltip(2001, 2002, 2001),
            level_begin({5, 5, 10, 10}, 3000),
                tooltip(3001),
                handler_area({0, 0, 10, 10}, 5, 0x20000000, no_handler),  // (15,15) to (24,24)
            level_end(),
            key_area({20, 0, 10, 10}, 1, 0x20200000, 0x10064),  // (30,10) to (39,19)
            key_area({0, 0, 0, 0}, 2, 0x20000000, 0x10065),      // covers nothing
            key_area({25, 0, 10, 10}, 1, 0x20200000, 0x10066),  // overlaps the one before it
        level_end(),
    level_end(),
    list_end(),
};

struct HitCase {
    PixelPoint p;
    std::vector<u32> help;  // of the innermost level under the point
    int area;               // item index, -1 for none
};

class NestedHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(NestedHitTest, InnermostLevelGivesTheTooltipAndTheFirstAreaTakesTheClick) {
    const auto map = host::read_mouse_map(kNested, 100, 80);
    const HitCase& c = GetParam();
    EXPECT_EQ(host::help_numbers(map, host::level_at(map, c.p)), c.help);
    EXPECT_EQ(host::area_at(map, c.p), c.area);
}

// Items: 0 outer level, 1 middle level, 2 inner level, 3 handler area, 4, 5, 6 key areas.
INSTANTIATE_TEST_SUITE_P(
    Points, NestedHitTest,
    testing::Values(HitCase{{0, 0}, {1000, 1001}, -1}, HitCase{{99, 79}, {1000, 1001}, -1},
                    HitCase{{100, 40}, {}, -1}, HitCase{{-1, 40}, {}, -1}, HitCase{{40, 80}, {}, -1},
                    HitCase{{10, 10}, {2000, 2001}, -1}, HitCase{{49, 39}, {2000, 2001}, -1},
                    HitCase{{50, 39}, {1000, 1001}, -1}, HitCase{{15, 15}, {3000, 3001}, 3},
                    HitCase{{24, 24}, {3000, 3001}, 3}, HitCase{{25, 25}, {2000, 2001}, -1},
                    HitCase{{5, 5}, {1000, 1001}, -1}, HitCase{{30, 10}, {2000, 2001}, 4},
                    HitCase{{39, 19}, {2000, 2001}, 4}, HitCase{{40, 12}, {2000, 2001}, 6},
                    HitCase{{10, 11}, {2000, 2001}, -1}));

TEST(MouseMap, BoxesAreMadeAbsoluteThroughEveryEnclosingLevel) {
    const auto map = host::read_mouse_map(kNested, 100, 80);
    ASSERT_EQ(map.items.size(), 7u);
    EXPECT_EQ(map.items[2].box.x, 15);
    EXPECT_EQ(map.items[3].box.x, 15);
    EXPECT_EQ(map.items[3].box.y, 15);
    EXPECT_EQ(map.items[4].box.x, 30);
    EXPECT_EQ(map.items[3].parent, 2);
    EXPECT_EQ(map.items[3].depth, 3);
}

TEST(MouseMap, AnUnmeasuredGaugeTakesTheOutermostLevelAsUnbounded) {
    const auto map = host::read_mouse_map(kNested, 0, 0);
    EXPECT_EQ(host::help_numbers(map, host::level_at(map, {500, 500})), (std::vector<u32>{1000, 1001}));
}

TEST(MouseMap, TheCompassListGivesATooltipAndNoArea) {
    const MouseRect compass[] = {level_begin({0, 0, 0, 0}, 43895), tooltip(12728), level_end(), list_end()};
    const auto map = host::read_mouse_map(compass, 70, 70);
    for (const PixelPoint p : {PixelPoint{0, 0}, PixelPoint{35, 35}, PixelPoint{69, 69}}) {
        EXPECT_EQ(host::help_numbers(map, host::level_at(map, p)), (std::vector<u32>{43895, 12728}));
        EXPECT_EQ(host::area_at(map, p), -1);
    }
}

TEST(MouseMap, BoxesAtTheEdgeOfTheIntegerRangeDoNotOverflow) {
    const MouseRect list[] = {level_begin({0, 0, 0, 0}), level_begin({0x7FFFFFF0, 0, 0x7FFFFFFF, 10}),
                              key_area({0, 0, 0x7FFFFFFF, 10}, 5, 0x20000000, 0x10000), level_end(), level_end(),
                              list_end()};
    const auto map = host::read_mouse_map(list, 0, 0);
    EXPECT_EQ(host::area_at(map, {0x7FFFFFF5, 5}), 2);
    EXPECT_EQ(host::area_at(map, {5, 5}), -1);
}

struct BadList {
    const char* why;
    std::vector<MouseRect> list;
};

class MalformedMouseList : public testing::TestWithParam<BadList> {};

TEST_P(MalformedMouseList, IsRefusedAsBadInput) {
    EXPECT_THROW(host::read_mouse_map(GetParam().list.data(), 10, 10), host::BadInput) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MalformedMouseList,
    testing::Values(BadList{"ends inside a level", {level_begin({}), list_end()}},
                    BadList{"closes a level never opened", {level_end(), list_end()}},
                    BadList{"tooltip outside a level", {tooltip(1), list_end()}},
                    BadList{"area outside a level", {key_area({0, 0, 1, 1}, 5, 0x20000000, 0x10000), list_end()}},
                    BadList{"unknown kind", {level_begin({}), MouseRect{.rect_kind = 9}, level_end(), list_end()}}),
                         test_support::named_by<&BadList::why>{});

}  // namespace

namespace {

// What a front end outlines for an area: its box inside every level around it, the outermost zero box
// standing for the gauge's extent (or for no bound where the gauge has none).
TEST(MouseMap, AnAreasVisibleBoxIsWhereTheHitTestCanFindIt) {
    const fw::MouseRect edge[] = {
        fw::level_begin({0, 0, 0, 0}, 0),
            fw::key_area({90, 70, 20, 20}, 1, 0x20000000, 0x10064),  // past the gauge's corner
            fw::level_begin({10, 10, 20, 20}, 0),
                fw::key_area({15, -5, 10, 10}, 1, 0x20000000, 0x10065),  // half out of its level
                fw::key_area({30, 0, 5, 5}, 1, 0x20000000, 0x10066),     // wholly out of it
            fw::level_end(),
        fw::level_end(),
        fw::list_end(),
    };
    struct Case {
        const fw::MouseRect* list;
        std::int32_t width, height;
        int item;
        std::optional<host::VisibleBox> box;
    };
    const Case cases[] = {
        {kNested, 100, 80, 3, host::VisibleBox{15, 15, 10, 10}},
        {kNested, 100, 80, 4, host::VisibleBox{30, 10, 10, 10}},
        {kNested, 100, 80, 5, std::nullopt},  // a zero box covers nothing
        {kNested, 100, 80, 6, host::VisibleBox{35, 10, 10, 10}},
        {edge, 100, 80, 1, host::VisibleBox{90, 70, 10, 10}},
        {edge, 0, 0, 1, host::VisibleBox{90, 70, 20, 20}},  // a gauge with no extent bounds nothing
        {edge, 100, 80, 3, host::VisibleBox{25, 10, 5, 5}},
        {edge, 100, 80, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto map = host::read_mouse_map(c.list, c.width, c.height);
        const auto box = host::visible_box(map, c.item);
        ASSERT_EQ(box.has_value(), c.box.has_value()) << "item " << c.item;
        if (!box) continue;
        EXPECT_EQ(std::tie(box->x, box->y, box->width, box->height), std::tie(c.box->x, c.box->y, c.box->width, c.box->height))
            << "item " << c.item;
        // Its far corner is a point where the hit test finds the area.
        const fw::PixelPoint corner{static_cast<std::int32_t>(box->x + box->width - 1), static_cast<std::int32_t>(box->y + box->height - 1)};
        EXPECT_EQ(host::area_at(map, corner), c.item) << "item " << c.item;
    }
}

}  // namespace

// Pixel probes of a fixture gauge: one behaviour per test, the cases in tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "art/art.h"
#include "fixture.h"
#include "framework/element_kinds.h"
#include "host/core/error.h"
#include "host/render/dib.h"

namespace render_test {
namespace {

using host::ElementState;
using host::render::draw_gauge;
using host::render::Look;
using host::render::Scene;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A 100 x 100 grey dial (bitmap 100) that the elements under test are children of.
struct Gauge {
    Bitmaps bitmaps;
    fw::StaticImageElement root{.header = header(fw::kStaticImage, 100, {0, 0})};
    std::vector<ElementState> states;

    Gauge() {
        bitmaps.solid(100, 100, 100, kGrey);
        states.push_back(state(root.header, 0));
    }
    host::render::Surface draw(Look look = {}, std::set<std::uint32_t> failures = {}, std::uint32_t selection = 0) {
        Scene scene{.gauge_name = "Fixture", .elements = states, .bitmaps = bitmaps.source(),
                    .failures = std::move(failures), .selection = selection};
        return draw_gauge(scene, look);
    }
};

// ---- Needles --------------------------------------------------------------------------------------

// A red needle 31 x 3 drawn pointing right, turning about its left end, at the dial's centre.
struct NeedleGauge : Gauge {
    fw::NonlinearityPoint table[5] = {
        {{80, 50}, 0.0, 0}, {{50, 80}, 10.0, 0}, {{20, 50}, 20.0, 0}, {{50, 20}, 30.0, 0}, {{80, 50}, 40.0, 0},
    };
    fw::NeedleElement needle{.header = header(fw::kNeedle, 200, {50, 50}, {0, 1})};
    NeedleGauge() {
        bitmaps.solid(200, 31, 3, kRed);
        states.push_back(state(needle.header, 1));
    }
};

struct NeedleCase {
    bool table;
    double value;
    double tip_degrees;  // clockwise from pointing right
};

TEST(Needle, TipLandsOnTheDirectionTheTableOrTheDegreesGive) {
    const NeedleCase cases[] = {
        {true, 0.0, 0},     {true, 10.0, 90},   {true, 20.0, 180},  {true, 30.0, 270},  {true, 40.0, 360},
        {true, 5.0, 45},    {true, 35.0, 315},  {true, -10.0, 0},   {true, 50.0, 360},  // clamped to the ends
        {false, 0.0, 0},    {false, 90.0, 90},  {false, -45.0, -45}, {false, 200.0, 200},
    };
    for (const auto& c : cases) {
        NeedleGauge g;
        if (c.table) g.needle.table = g.table, g.needle.table_size = 5;
        g.states[1].value[0] = c.value;
        auto pic = g.draw();
        const double a = c.tip_degrees * std::numbers::pi / 180.0;
        EXPECT_TRUE(near_colour(pic.get(), 50 + 28 * std::cos(a), 50 + 28 * std::sin(a), kRed))
            << "value " << c.value << (c.table ? " through the table" : " in degrees");
        EXPECT_FALSE(near_colour(pic.get(), 50 - 20 * std::cos(a), 50 - 20 * std::sin(a), kRed, 0))
            << "value " << c.value << ": the needle also points the other way";
    }
}

TEST(Needle, NeverTakesTheLongWayRoundBetweenTablePoints) {
    // From just above the left to just below it: the way between is through the left, not the right.
    NeedleGauge g;
    fw::NonlinearityPoint across[2] = {{{20, 45}, 0.0, 0}, {{20, 55}, 1.0, 0}};
    g.needle.table = across;
    g.needle.table_size = 2;
    g.states[1].value[0] = 0.5;
    auto pic = g.draw();
    EXPECT_TRUE(near_colour(pic.get(), 22, 50, kRed));
    EXPECT_FALSE(near_colour(pic.get(), 78, 50, kRed, 0));
}

TEST(Needle, DescendingTableIsInterpolatedLikeAnAscendingOne) {
    NeedleGauge g;
    fw::NonlinearityPoint descending[3] = {{{80, 50}, 127.0, 0}, {{50, 80}, 0.0, 0}, {{20, 50}, -128.0, 0}};
    g.needle.table = descending;
    g.needle.table_size = 3;
    g.states[1].value[0] = -64.0;  // half way from straight down to straight left
    auto pic = g.draw();
    const double a = 135 * std::numbers::pi / 180.0;
    EXPECT_TRUE(near_colour(pic.get(), 50 + 28 * std::cos(a), 50 + 28 * std::sin(a), kRed));
}

// ---- Icons, sliders, sprites ----------------------------------------------------------------------

TEST(Icon, ShowsTheImageItsIndexSelectsAndNothingOutsideItsCount) {
    struct Case {
        int image;
        std::uint32_t colour;
    };
    const Case cases[] = {{0, kRed}, {1, kGreen}, {2, kBlue}, {-1, kGrey}, {3, kGrey}, {7, kGrey}};
    for (const auto& c : cases) {
        Gauge g;
        fw::IconElement icon{.header = header(fw::kIcon, 300, {10, 10}), .icon_count = 3};
        g.bitmaps.solid(300, 10, 10, kRed);
        g.bitmaps.solid(301, 10, 10, kGreen);
        g.bitmaps.solid(302, 10, 10, kBlue);
        g.bitmaps.solid(303, 10, 10, kYellow);  // the next bitmap along, not one of the icon's
        g.states.push_back(state(icon.header, 1));
        g.states.back().image = c.image;
        auto pic = g.draw();
        EXPECT_EQ(pixel(pic.get(), 15, 15), c.colour) << "image " << c.image;
    }
}

// What an icon's count means is one rule: the artwork check asks for the images the renderer can draw,
// and a count that is no count of images (0, negative, or past any icon) names none and draws none.
TEST(Icon, ArtworkCheckAsksForTheImagesTheRendererDraws) {
    struct Case {
        int icon_count;
        std::vector<fw::u32> named;
        std::uint32_t at_value_0;
    };
    const Case cases[] = {{3, {100, 300, 301, 302}, kRed}, {1, {100, 300}, kRed}, {0, {100}, kGrey},
                          {-2, {100}, kGrey}, {65, {100}, kGrey}};
    for (const auto& c : cases) {
        Gauge g;
        fw::IconElement icon{.header = header(fw::kIcon, 300, {10, 10}), .icon_count = c.icon_count};
        fw::ElementHeader* children[] = {&icon.header, nullptr};
        g.root.header.children = children;
        fw::ElementHeader* roots[] = {&g.root.header};
        fw::GaugeHeader gauge{.elements = roots};
        fw::GaugeHeader* gauges[] = {&gauge, nullptr};
        EXPECT_EQ(art::named_bitmaps(gauges), c.named) << "icon_count " << c.icon_count;

        for (std::uint32_t id = 300; id < 303; ++id) g.bitmaps.solid(id, 10, 10, kRed);
        g.states.push_back(state(icon.header, 1, 0.0));
        g.states.back().image = fw::icon_image(icon, 0.0);
        auto pic = g.draw();
        EXPECT_EQ(pixel(pic.get(), 15, 15), c.at_value_0) << "icon_count " << c.icon_count;
    }
}

TEST(Slider, MovesByValueTimesScale) {
    struct Case {
        double x, y, scale_x, scale_y;
        int at_x, at_y;
    };
    const Case cases[] = {{0, 0, 1, 1, 10, 10}, {5, 0, 2, 1, 20, 10}, {0, 3, 1, -4, 10, -2}, {-2, 1.5, 5, 10, 0, 25}};
    for (const auto& c : cases) {
        Gauge g;
        fw::SliderElement slider{.header = header(fw::kSlider, 400, {10, 10}), .scale_x = c.scale_x, .scale_y = c.scale_y};
        g.bitmaps.solid(400, 4, 4, kGreen);
        g.states.push_back(state(slider.header, 1, c.x, c.y));
        auto pic = g.draw();
        const int top = c.at_y < 0 ? 0 : c.at_y;  // a slider partly off the dial shows its lower part
        EXPECT_EQ(pixel(pic.get(), c.at_x + 1, top + 1), kGreen) << c.x << "," << c.y;
        EXPECT_EQ(pixel(pic.get(), c.at_x + 5, c.at_y + 5 < 0 ? 0 : c.at_y + 5), kGrey) << c.x << "," << c.y;
    }
}

TEST(Sprite, ShiftsAlongItsTurnedFrameAndTurnsAgainstANeedleAboutItsPivotAtOneOverTextureScale) {
    struct Case {
        double x, y, angle;
        float texture;
        double centre_x, centre_y;  // where the 20-pixel square's centre lands
    };
    const Case cases[] = {
        {0, 0, 0, 1.0f, 50, 50},
        {10, 0, 0, 1.0f, 40, 50},    // x of its own frame grows leftward
        {0, 10, 0, 1.0f, 50, 60},    // and its y downward
        {10, 0, 90, 1.0f, 50, 60},   // x turned a quarter counterclockwise is down the dial
        {0, 10, 90, 1.0f, 60, 50},   // and its y is to the right
        {0, 0, 0, 2.0f, 50, 50},     // a 40-pixel bitmap drawn 20 pixels wide
        {10, 0, 90, 2.0f, 50, 60},
        {10, 0, -90, 1.0f, 50, 40},  // a negative angle turns it like a needle
    };
    for (const auto& c : cases) {
        Gauge g;
        fw::SpriteElement sprite{.header = header(fw::kSprite, 500, {40, 40}, {50, 50}),
                                 .scale_x = 1, .scale_y = 1, .scale_angle = 1,
                                 .texture_scale = {c.texture, c.texture}};
        const int side = c.texture == 1.0f ? 20 : 40;
        g.bitmaps.paint(500, side, side, [side](int x, int) { return x < side / 2 ? kGreen : kBlue; });
        g.states.push_back(state(sprite.header, 1, c.x, c.y, c.angle));
        auto pic = g.draw();
        const double half = 10;  // half the drawn square
        // The left (green) half before turning lies on the side the turn takes it to.
        const double a = -c.angle * std::numbers::pi / 180.0;  // in screen sense
        const double gx = c.centre_x - 0.5 * half * std::cos(a), gy = c.centre_y - 0.5 * half * std::sin(a);
        const double bx = c.centre_x + 0.5 * half * std::cos(a), by = c.centre_y + 0.5 * half * std::sin(a);
        EXPECT_TRUE(near_colour(pic.get(), gx, gy, kGreen, 0)) << c.x << "," << c.y << "," << c.angle;
        EXPECT_TRUE(near_colour(pic.get(), bx, by, kBlue, 0)) << c.x << "," << c.y << "," << c.angle;
        EXPECT_EQ(pixel(pic.get(), static_cast<int>(c.centre_x + half + 2), static_cast<int>(c.centre_y + half + 2)), kGrey);
    }
}

// A face with a round window of radius 30 about (50,50) and a red dot painted on it at the centre, a
// second small window at the top left, and a blue sprite turning about the centre.
struct SpriteWindowGauge : Gauge {
    fw::SpriteElement sprite{.header = header(fw::kSprite, 500, {0, 0}, {50, 50}), .scale_x = 1, .scale_y = 1,
                             .scale_angle = 1, .texture_scale = {1, 1}};
    fw::StaticImageElement pointer{.header = header(fw::kStaticImage, 501, {47, 22})};
    explicit SpriteWindowGauge(bool round_window) {
        bitmaps.paint(100, 100, 100, [round_window](int x, int y) {
            const double r = std::hypot(x + 0.5 - 50, y + 0.5 - 50);
            if (r < 3) return kRed;
            if (round_window && r < 30) return kNone;
            return x >= 5 && x < 15 && y >= 5 && y < 15 ? kNone : kGrey;
        });
        bitmaps.solid(500, 100, 100, kBlue);
        bitmaps.solid(501, 6, 6, kYellow);
        states.push_back(state(sprite.header, 1, 0, 0, 30));
        states.push_back(state(pointer.header, 2));
    }
};

// A sprite turns behind the window of the face it sits in: the face's opaque parts and whatever is
// painted on its window stay in front, the static images below the sprite lie on top of it. A face
// with no window round the sprite's pivot has the sprite lying on it.
TEST(Sprite, IsSeenOnlyThroughTheWindowOfItsFaceRoundItsPivot) {
    struct Case {
        bool round_window;
        int x, y;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {true, 50, 30, kBlue},    {true, 70, 60, kBlue},   {true, 50, 50, kRed},  {true, 50, 10, kGrey},
        {true, 80, 80, kGrey},    {true, 10, 10, kNone},   {true, 49, 24, kYellow},
        {false, 50, 30, kBlue},   {false, 80, 80, kBlue},  {false, 49, 24, kYellow},
    };
    for (const auto& c : cases) {
        for (bool large : {false, true}) {
            SpriteWindowGauge g(c.round_window);
            auto pic = g.draw({.large = large});
            const double k = large ? 1.6 : 1.0;
            EXPECT_EQ(pixel(pic.get(), static_cast<int>((c.x + 0.5) * k), static_cast<int>((c.y + 0.5) * k)), c.colour)
                << (c.round_window ? "round window" : "no window round the pivot") << " at " << c.x << "," << c.y
                << (large ? " large" : "");
        }
    }
}

// ---- Moving images --------------------------------------------------------------------------------

// A dial with a 20 x 10 window at (30,40) and transparent corners, and a 60 x 10 strip whose column k
// has red k * 4.
struct WindowGauge : Gauge {
    fw::MovingImageElement strip{.header = header(fw::kMovingImage, 600, {0, 0})};
    WindowGauge() {
        bitmaps.paint(100, 100, 100, [](int x, int y) {
            const bool window = x >= 30 && x < 50 && y >= 40 && y < 50;
            const bool corner = x < 5 && y < 5;
            return window || corner ? kNone : kGrey;
        });
        bitmaps.paint(600, 60, 10, [](int x, int) { return static_cast<std::uint32_t>(x * 4) << 16 | 0x80; });
        states.push_back(state(strip.header, 1));
    }
};

TEST(MovingImage, WindowShowsTheStripFromItsOffsetWhateverTheOrderOfTheLimits) {
    struct Case {
        double min, max, value;
        int first_column;  // the strip column under the window's left edge
    };
    // Past either end the strip is held at that end.
    const Case cases[] = {{0, 100, 0, 0},   {0, 100, 100, 40},  {0, 100, 50, 20},    {360, 0, 360, 0}, {360, 0, 0, 40},
                          {360, 0, 90, 30}, {0, 100, 150, 40},  {0, 100, -1e300, 0}, {360, 0, 400, 0}, {360, 0, -40, 40}};
    for (const auto& c : cases) {
        WindowGauge g;
        g.strip.min_x = c.min;
        g.strip.max_x = c.max;
        g.states[1].value[0] = c.value;
        auto pic = g.draw();
        for (int k : {0, 7, 19}) {
            EXPECT_EQ(pixel(pic.get(), 30 + k, 45), static_cast<std::uint32_t>((c.first_column + k) * 4) << 16 | 0x80)
                << "value " << c.value << " column " << k;
        }
    }
}

TEST(MovingImage, StripNeverCoversTheDialAroundItsWindow) {
    WindowGauge g;
    g.strip.min_x = 0;
    g.strip.max_x = 100;
    g.states[1].value[0] = 50;
    auto pic = g.draw();
    for (auto [x, y] : {std::pair{29, 45}, {50, 45}, {40, 39}, {40, 50}, {10, 45}}) EXPECT_EQ(pixel(pic.get(), x, y), kGrey) << x << "," << y;
    EXPECT_EQ(pixel(pic.get(), 2, 2), kNone) << "the ground round the dial is no window";
}

// A face with two windows, each with its own strip: a store kept across pictures, as a caller that
// redraws keeps one, gives every picture exactly as a fresh one does, each window its own opening.
TEST(MovingImage, StoreKeptAcrossPicturesDrawsWhatAFreshOneDoes) {
    Gauge g;
    g.bitmaps.paint(100, 100, 100, [](int x, int y) {
        const bool window = x >= 30 && x < 50 && ((y >= 40 && y < 50) || (y >= 70 && y < 80));
        return window ? kNone : kGrey;
    });
    g.bitmaps.paint(600, 60, 10, [](int x, int) { return static_cast<std::uint32_t>(x * 4) << 16 | 0x80; });
    g.bitmaps.paint(601, 60, 10, [](int x, int) { return static_cast<std::uint32_t>(x * 4) << 8 | 0x40; });
    fw::MovingImageElement upper{.header = header(fw::kMovingImage, 600, {30, 40}), .min_x = 0, .max_x = 100};
    fw::MovingImageElement lower{.header = header(fw::kMovingImage, 601, {30, 70}), .min_x = 0, .max_x = 100};
    g.states.push_back(state(upper.header, 1));
    g.states.push_back(state(lower.header, 1));
    const auto store = host::render::make_bitmap_store();
    auto draw = [&](Look look, std::shared_ptr<host::render::BitmapStore> kept) {
        Scene scene{.gauge_name = "Fixture", .elements = g.states, .bitmaps = g.bitmaps.source(), .store = std::move(kept)};
        return draw_gauge(scene, look);
    };
    for (const Look look : {Look{}, Look{.large = true}, Look{.night = true}, Look{}}) {
        for (const double value : {0.0, 50.0, 100.0}) {
            g.states[1].value[0] = g.states[2].value[0] = value;
            auto fresh = draw(look, nullptr);
            auto kept = draw(look, store);
            const int w = cairo_image_surface_get_width(fresh.get()), h = cairo_image_surface_get_height(fresh.get());
            ASSERT_EQ(cairo_image_surface_get_width(kept.get()), w);
            int differing = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) differing += pixel(fresh.get(), x, y) != pixel(kept.get(), x, y);
            }
            EXPECT_EQ(differing, 0) << "large " << look.large << " night " << look.night << " value " << value;
            if (!look.large && !look.night) {
                const auto column = static_cast<std::uint32_t>(value / 100.0 * 40.0);
                EXPECT_EQ(pixel(kept.get(), 30, 45), column * 4 << 16 | 0x80) << value;
                EXPECT_EQ(pixel(kept.get(), 30, 75), column * 4 << 8 | 0x40) << value;
            }
        }
    }
}

// ---- Strings --------------------------------------------------------------------------------------

struct StringGauge : Gauge {
    fw::HighlightRange highlights[2] = {{4, 1, 1}, {0, 0, 0}};
    fw::StringElement text{.header = header(fw::kString, fw::kNoBitmap, {10, 40}),
                           .box_size = {80, 20},
                           .fg_color = 0x0000FF,         // red, as 0x00BBGGRR
                           .bg_color = 0x000000,
                           .highlight_color = 0x00FF00,  // green
                           .font_name = "Quartz",
                           .text_flags = fw::kTextRightAligned,
                           .max_chars = 10,
                           .highlights = highlights};
    StringGauge(const char* shown) {
        states.push_back(state(text.header, 1));
        states.back().text = shown;
    }
    // Whether any pixel of a column range of the box has the colour.
    static bool any(cairo_surface_t* s, int x0, int x1, std::uint32_t rgb) {
        for (int x = x0; x < x1; ++x) {
            for (int y = 41; y < 59; ++y) {
                if (near_colour(s, x, y, rgb, 0)) return true;
            }
        }
        return false;
    }
};

TEST(String, DrawsItsTextInItsColoursWhereItsFlagsAlignIt) {
    struct Case {
        std::uint32_t flags;
        bool left, middle, right;  // red in the box's left, middle and right fifths
    };
    const Case cases[] = {{fw::kTextRightAligned, false, false, true}, {fw::kTextCentred, false, true, false}};
    for (const auto& c : cases) {
        StringGauge g("12");
        g.text.text_flags = c.flags;
        auto pic = g.draw();
        EXPECT_EQ(StringGauge::any(pic.get(), 10, 26, kRed), c.left) << std::hex << c.flags;
        EXPECT_EQ(StringGauge::any(pic.get(), 42, 58, kRed), c.middle) << std::hex << c.flags;
        EXPECT_EQ(StringGauge::any(pic.get(), 74, 90, kRed), c.right) << std::hex << c.flags;
        EXPECT_EQ(pixel(pic.get(), 11, 41), 0x000000u) << "the box has its background colour";
    }
}

TEST(String, HighlightRangeColoursItsCharactersOnlyInItsSelectionState) {
    for (std::uint32_t selection : {0u, 4u, 5u}) {
        StringGauge g("123");
        auto pic = g.draw({}, {}, selection);
        EXPECT_EQ(StringGauge::any(pic.get(), 10, 90, kGreen), selection == 4) << "selection " << selection;
        EXPECT_TRUE(StringGauge::any(pic.get(), 10, 90, kRed)) << "selection " << selection;
    }
}

// A segment display gives every character a cell of its own, so that a point, a comma, a colon or a
// minus sign shows where it stands even in cells as narrow as the radios' (6 pixels).
TEST(String, PointsColonsAndMinusSignsShowInTheirOwnCells) {
    struct Case {
        const char* text;
        int mark;  // the cell of the mark
    };
    const Case cases[] = {{"05.3", 2}, {"12:34", 2}, {"-5", 0}, {"1,500", 1}, {"123.45 118.00", 10}};
    for (const auto& c : cases) {
        StringGauge g(c.text);
        const int n = static_cast<int>(std::strlen(c.text));
        g.text.max_chars = static_cast<std::uint16_t>(n);
        g.text.box_size[0] = 6 * n;
        g.text.text_flags = fw::kTextCentred;
        auto pic = g.draw();
        EXPECT_TRUE(StringGauge::any(pic.get(), 10 + 6 * c.mark, 16 + 6 * c.mark, kRed)) << c.text;
        EXPECT_TRUE(StringGauge::any(pic.get(), 10 + 6 * (c.mark + 1), 16 + 6 * (c.mark + 1), kRed)) << c.text << ": the digit after it";
    }
}

TEST(String, TextOutsideTheSegmentFacesStillDraws) {
    StringGauge g("ALT \x80\x01");  // letters, a euro sign and a control byte
    auto pic = g.draw();
    EXPECT_TRUE(StringGauge::any(pic.get(), 10, 90, kRed));
}

// ---- Hidden, undrawable values, failures ----------------------------------------------------------

TEST(Hidden, HidesTheElementButNotItsChildren) {
    Gauge g;
    fw::StaticImageElement bars{.header = header(fw::kStaticImage, 110, {10, 10})};
    fw::StaticImageElement pointer{.header = header(fw::kStaticImage, 111, {60, 60})};
    g.bitmaps.solid(110, 20, 20, kBlue);
    g.bitmaps.solid(111, 10, 10, kYellow);
    g.states.push_back(state(bars.header, 1));
    g.states.back().hidden = true;
    g.states.push_back(state(pointer.header, 2));
    auto pic = g.draw();
    EXPECT_EQ(pixel(pic.get(), 20, 20), kGrey);
    EXPECT_EQ(pixel(pic.get(), 65, 65), kYellow);
}

TEST(UndrawableValue, LeavesOnlyThatElementUndrawn) {
    struct Case {
        fw::ElementKind kind;
        double v[3];
    };
    const Case cases[] = {
        {fw::kNeedle, {kNaN, 0, 0}},      {fw::kNeedle, {kInf, 0, 0}},       {fw::kSlider, {kNaN, 0, 0}},
        {fw::kSlider, {0, -kInf, 0}},     {fw::kSprite, {0, 0, kNaN}},       {fw::kSprite, {kInf, 0, 0}},
        {fw::kMovingImage, {kNaN, 0, 0}}, {fw::kSlider, {1e300, 0, 0}},    {fw::kSprite, {0, -1e300, 0}},
    };
    for (const auto& c : cases) {
        Gauge g;
        fw::NeedleElement needle{.header = header(fw::kNeedle, 120, {20, 20})};
        fw::SliderElement slider{.header = header(fw::kSlider, 120, {20, 20}), .scale_x = 1, .scale_y = 1};
        fw::SpriteElement sprite{.header = header(fw::kSprite, 120, {20, 20}, {25, 25}), .scale_x = 1, .scale_y = 1,
                                 .scale_angle = 1, .texture_scale = {1, 1}};
        fw::MovingImageElement strip{.header = header(fw::kMovingImage, 120, {20, 20}), .min_x = 0, .max_x = 1};
        fw::ElementHeader* h = c.kind == fw::kNeedle ? &needle.header
                               : c.kind == fw::kSlider ? &slider.header
                               : c.kind == fw::kSprite ? &sprite.header
                                                       : &strip.header;
        fw::StaticImageElement after{.header = header(fw::kStaticImage, 121, {70, 70})};
        g.bitmaps.solid(120, 10, 10, kRed);
        g.bitmaps.solid(121, 10, 10, kYellow);
        g.states.push_back(state(*h, 1, c.v[0], c.v[1], c.v[2]));
        g.states.push_back(state(after.header, 1));
        auto pic = g.draw();
        EXPECT_EQ(pixel(pic.get(), 22, 22), kGrey) << "kind " << c.kind;
        EXPECT_EQ(pixel(pic.get(), 75, 75), kYellow) << "kind " << c.kind << ": the rest of the gauge";
        EXPECT_EQ(pixel(pic.get(), 5, 95), kGrey) << "kind " << c.kind << ": the dial";
    }
}

TEST(Failure, EachActionHasItsMeaningWhileItsKeyIsSet) {
    struct Case {
        std::uint32_t action;
        bool key_set;
        bool table;
        const char* expect;  // "down" as refreshed; at rest "right" (the table's 0) or "up" (a hand's 0); "none"
    };
    const Case cases[] = {{0, true, false, "down"}, {1, true, false, "up"}, {1, true, true, "right"},
                          {2, true, false, "none"}, {3, true, false, "none"}, {9, true, false, "down"},
                          {1, false, false, "down"}, {2, false, false, "down"}};
    for (const auto& c : cases) {
        NeedleGauge g;
        fw::FailureRecord failures[] = {{7, c.action}, {0, 0}};
        g.needle.header.failures = failures;
        if (c.table) g.needle.table = g.table, g.needle.table_size = 5;
        g.states[1].value[0] = c.table ? 10.0 : 90.0;  // down either way
        auto pic = g.draw({}, c.key_set ? std::set<std::uint32_t>{7} : std::set<std::uint32_t>{5});
        const bool down = near_colour(pic.get(), 50, 75, kRed), right = near_colour(pic.get(), 75, 50, kRed);
        const bool up = near_colour(pic.get(), 50, 25, kRed);
        EXPECT_EQ(down, std::string(c.expect) == "down") << "action " << c.action << " table " << c.table;
        EXPECT_EQ(right, std::string(c.expect) == "right") << "action " << c.action << " table " << c.table;
        EXPECT_EQ(up, std::string(c.expect) == "up") << "action " << c.action << " table " << c.table;
    }
}

TEST(Failure, BlankStringKeepsItsBoxAndLosesItsText) {
    StringGauge g("88");
    fw::FailureRecord failures[] = {{20, 3}, {0, 0}};
    g.text.header.failures = failures;
    g.text.bg_color = 0x202020;
    auto pic = g.draw({}, {20});
    EXPECT_FALSE(StringGauge::any(pic.get(), 10, 90, kRed));
    EXPECT_EQ(pixel(pic.get(), 50, 50), 0x202020u);
}

// ---- Scale and lighting ---------------------------------------------------------------------------

// Root 100 x 100 with a 160 x 160 large rendering; a child with a large rendering out of that ratio,
// and one with none.
struct ScaledGauge : Gauge {
    fw::StaticImageElement with_large{.header = header(fw::kStaticImage, 110, {20, 20})};
    fw::StaticImageElement without_large{.header = header(fw::kStaticImage, 120, {60, 60})};
    ScaledGauge() {
        bitmaps.solid(600, 160, 160, 0x303080);
        bitmaps.solid(110, 10, 10, kRed);
        bitmaps.solid(610, 30, 30, kGreen);
        bitmaps.solid(120, 10, 10, kBlue);
        states.push_back(state(with_large.header, 1));
        states.push_back(state(without_large.header, 1));
    }
};

TEST(Scale, LargePictureDrawsTheLargeBitmapsAtTheRootsRatio) {
    ScaledGauge g;
    auto pic = g.draw({.large = true});
    ASSERT_EQ(cairo_image_surface_get_width(pic.get()), 160);
    ASSERT_EQ(cairo_image_surface_get_height(pic.get()), 160);
    EXPECT_EQ(pixel(pic.get(), 5, 5), 0x303080u) << "the root's large bitmap, not its small one scaled";
    EXPECT_EQ(pixel(pic.get(), 33, 33), kGreen) << "the child's large bitmap";
    EXPECT_EQ(pixel(pic.get(), 46, 46), kGreen) << "drawn at its small size times 1.6";
    EXPECT_EQ(pixel(pic.get(), 50, 50), 0x303080u) << "not at its own large size";
    EXPECT_EQ(pixel(pic.get(), 97, 97), kBlue) << "a bitmap without a large rendering, scaled";
    EXPECT_EQ(pixel(pic.get(), 113, 113), 0x303080u);

    auto small = g.draw();
    ASSERT_EQ(cairo_image_surface_get_width(small.get()), 100);
    EXPECT_EQ(pixel(small.get(), 25, 25), kRed);
}

// A picture without a lit rendering is seen at night under the same amber light as one with it: red,
// green and blue keep 0.80, 0.52 and 0.24 of their strength, not one grey share.
TEST(Lighting, NightDrawsTheLitRenderingWhereThereIsOneAndLightsTheDayPictureAlikeElsewhere) {
    for (bool large : {false, true}) {
        ScaledGauge g;
        g.bitmaps.solid(40600, 160, 160, 0x604020);
        auto pic = g.draw({.large = large, .night = true});
        const double r = large ? 1.6 : 1.0;
        EXPECT_EQ(pixel(pic.get(), 5, 5), 0x604020u) << "the root's lit rendering, scaled to the size drawn";
        const std::uint32_t child = pixel(pic.get(), static_cast<int>(25 * r), static_cast<int>(25 * r));
        const std::uint32_t blue = pixel(pic.get(), static_cast<int>(65 * r), static_cast<int>(65 * r));
        EXPECT_EQ(child, large ? 0x008500u : 0xCC0000u) << std::hex << child << ": 610 is green, 110 red";
        EXPECT_EQ(blue, 0x00003Du) << std::hex << blue;
    }
}

// ---- Bad input ------------------------------------------------------------------------------------

TEST(BadInput, MissingBitmapIsAnErrorAndAMissingCompanionIsNot) {
    Gauge g;
    fw::IconElement icon{.header = header(fw::kIcon, 300, {10, 10}), .icon_count = 2};
    g.bitmaps.solid(300, 10, 10, kRed);  // 301 is missing
    g.states.push_back(state(icon.header, 1));
    g.states.back().image = 0;
    try {
        g.draw();
        ADD_FAILURE() << "no error";
    } catch (const host::BadInput& e) {
        EXPECT_NE(std::string(e.what()).find("bitmap 301"), std::string::npos) << e.what();
    }
    g.bitmaps.solid(301, 10, 10, kGreen);
    EXPECT_NO_THROW(g.draw({.large = true, .night = true}));
}

TEST(BadInput, UnreadableBitmapIsAnErrorNamingIt) {
    Gauge g;
    g.bitmaps.resources[100].resize(20);
    try {
        g.draw();
        ADD_FAILURE() << "no error";
    } catch (const host::BadInput& e) {
        EXPECT_NE(std::string(e.what()).find("bitmap 100"), std::string::npos) << e.what();
    }
}

// ---- Bitmap resources -----------------------------------------------------------------------------

TEST(Dib, EveryDepthReadsBackItsPixelsWithTheKeyColourTransparent) {
    for (art::Depth depth : {art::Depth::Indexed4, art::Depth::Indexed8, art::Depth::Rgb24}) {
        Bitmaps b;
        auto colour = [](int x, int y) { return x == y ? kNone : (x < 3 ? kRed : y < 2 ? kGreen : kBlue); };
        b.paint(1, 7, 5, colour, depth);  // odd width: rows are padded
        const auto px = host::render::decode_dib(b.resources[1]);
        ASSERT_EQ(px.width, 7);
        ASSERT_EQ(px.height, 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const std::uint32_t want = colour(x, y);
                const std::uint32_t got = px.argb[static_cast<std::size_t>(y) * 7 + x];
                EXPECT_EQ(want == kNone ? 0u : 0xFF000000 | want, got) << static_cast<int>(depth) << " bits at " << x << "," << y;
            }
        }
    }
}

TEST(Dib, MalformedDataIsRefused) {
    Bitmaps b;
    b.solid(1, 4, 4, kRed);
    const auto good = b.resources[1];
    auto with = [&](std::size_t at, std::int32_t v) {
        auto bytes = good;
        std::memcpy(bytes.data() + at, &v, 4);
        return bytes;
    };
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, std::vector<std::uint8_t>(good.begin(), good.begin() + 39), std::vector<std::uint8_t>(good.begin(), good.end() - 1),
        with(4, 0), with(8, 0), with(4, -3), with(16, 1) /* compressed */, with(0, 12) /* header too short */,
        with(4, 1 << 20),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_THROW(host::render::decode_dib(bad[i]), std::runtime_error) << "case " << i;
}

}  // namespace
}  // namespace render_test

// Quenby's gauges drawn through the host: the heading bug on the card at the selected heading, the
// annunciator's LOW FUEL legend lighting a frame after its side lamp, and the VOR1 OFF flag.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "host/core/host.h"
#include "host/render/panel.h"

namespace render_test {
namespace {

struct Quenby {
    host::Session host;
    host::SessionModule& quenby = host.load(std::string(GAUGES_MODULE_DIR) + "Quenby.so");
    host::render::Surface draw(const char* gauge, const std::vector<std::pair<std::uint32_t, double>>& values) {
        for (auto [n, v] : values) host.state().variables.set_float(n, v);
        host.frame();
        return host::render::draw_gauge(host::render::scene_of(host, quenby.gauge(gauge)), {});
    }
};

constexpr std::uint32_t kBugOrange = 0xF28A1E, kLitPiece = 0xC07018, kFlagRed = 0xD42020;

// The point `radius` from (cx, cy) toward `degrees` clockwise from straight up.
std::pair<double, double> at(double cx, double cy, double degrees, double radius) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {cx + radius * std::sin(a), cy - radius * std::cos(a)};
}

TEST(QuenbyHeadingIndicator, BugStandsAtTheSelectedHeadingOnTheTurnedCard) {
    Quenby q;
    const struct {
        double heading, selected;
    } cases[] = {{0, 0}, {90, 90}, {200, 290}, {350, 10}, {60, 330}};
    for (const auto& c : cases) {
        auto pic = q.draw("Heading_Indicator", {{84, c.heading}, {107, c.selected}});
        const double relative = c.selected - c.heading;
        auto [x, y] = at(50, 48, relative, 34);
        EXPECT_TRUE(near_colour(pic.get(), x, y, kBugOrange, 1)) << c.heading << " " << c.selected;
        auto [ox, oy] = at(50, 48, relative + 180, 34);
        EXPECT_FALSE(near_colour(pic.get(), ox, oy, kBugOrange, 1)) << "opposite, " << c.heading << " " << c.selected;
    }
}

// The small aeroplane is part of the bezel: nose up at every heading while the card turns beneath it.
TEST(QuenbyHeadingIndicator, AeroplaneStaysNoseUpWhateverTheHeading) {
    Quenby q;
    for (double heading : {0.0, 45.0, 90.0, 200.0, 315.0}) {
        auto pic = q.draw("Heading_Indicator", {{84, heading}, {107, heading + 180}});  // the bug out of the way
        EXPECT_TRUE(near_colour(pic.get(), 50, 40.5, kBugOrange, 0)) << "nose, heading " << heading;
        EXPECT_TRUE(near_colour(pic.get(), 57.5, 47, kBugOrange, 0)) << "right wing, heading " << heading;
        EXPECT_TRUE(near_colour(pic.get(), 42.5, 47, kBugOrange, 0)) << "left wing, heading " << heading;
        EXPECT_FALSE(near_colour(pic.get(), 43, 41, kBugOrange, 1)) << "nothing turned, heading " << heading;
    }
}

// At one standard rate (half the turn rate's bound) the wing tip lines up with the face's two-minute
// mark, on either side; there is no mark at the stop, where the rate is twice that.
TEST(QuenbyTurnIndicator, WingTipReachesTheTwoMinuteMarkAtStandardRate) {
    Quenby q;
    constexpr double kStandardRate = 8192.0 / 15;
    constexpr std::uint32_t kMark = 0xF0F0EC;
    for (double side : {1.0, -1.0}) {
        auto pic = q.draw("Turn_Indicator", {{70, side * kStandardRate}});
        // The wing's direction from the hub (50,48) toward the table's standard-rate point (79,58) or (79,38).
        const double a = std::atan2(10.0 * side, 29.0);
        // The lower wing tip, the right one in a right turn, and the mark beyond it.
        const double tip = 26, mark = 37;
        const double cx = 50 + side * std::cos(a) * tip, cy = 48 + side * std::sin(a) * tip;
        const double mx = 50 + side * std::cos(a) * mark, my = 48 + side * std::sin(a) * mark;
        EXPECT_TRUE(near_colour(pic.get(), cx, cy, kMark, 1)) << "wing tip " << side;
        EXPECT_TRUE(near_colour(pic.get(), mx, my, kMark, 0)) << "mark beyond it " << side;
        const double stop = std::atan2(22.0 * side, 21.0);
        EXPECT_FALSE(near_colour(pic.get(), 50 + side * std::cos(stop) * 37, 48 + side * std::sin(stop) * 37, kMark, 0))
            << side;
    }
    // L and R stand below the marks, beside the tube's ends, not under the tube.
    auto level = q.draw("Turn_Indicator", {{70, 0}});
    const double legend = std::atan2(10.0, 29.0) + 15 * std::numbers::pi / 180;
    for (double side : {1.0, -1.0}) {
        EXPECT_TRUE(near_colour(level.get(), 50 + side * std::cos(legend) * 35, 48 + std::sin(legend) * 35, kMark, 1))
            << (side > 0 ? "R" : "L");
    }
}

TEST(QuenbyAnnunciator, LowFuelLightsTheFrameAfterItsSideLampAndGoesDarkTheFrameAfter) {
    Quenby q;
    auto lit = [](const host::render::Surface& pic, double x, double y) { return near_colour(pic.get(), x, y, kLitPiece, 0); };
    const double low_x = 15, low_y = 15.5, left_x = 3, left_y = 15.5;  // inside each piece, clear of its legend
    auto first = q.draw("Annunciator", {{304, 5}, {303, 20}});
    EXPECT_TRUE(lit(first, left_x, left_y));
    EXPECT_FALSE(lit(first, low_x, low_y));
    auto second = q.draw("Annunciator", {});
    EXPECT_TRUE(lit(second, low_x, low_y));
    auto filled = q.draw("Annunciator", {{304, 20}});
    EXPECT_FALSE(lit(filled, left_x, left_y));
    EXPECT_TRUE(lit(filled, low_x, low_y));
    auto after = q.draw("Annunciator", {});
    EXPECT_FALSE(lit(after, low_x, low_y));
}

TEST(QuenbyVor1, OffFlagShowsOnlyWithoutToOrFrom) {
    Quenby q;
    for (const auto& [to_from, off] : {std::pair{0.0, true}, {1.0, false}, {-1.0, false}}) {
        auto pic = q.draw("VOR1", {{853, to_from}, {849, 0}, {854, 0}});
        EXPECT_EQ(near_colour(pic.get(), 59, 42, kFlagRed, 2), off) << to_from;
    }
}

TEST(QuenbyPanel, PlacesEveryGaugeOnceAndDrawsEachWhereItIsPlaced) {
    const auto panel = host::render::read_panel(std::string(GAUGES_PANELS_DIR) + "quenby.panel");
    std::set<std::string> listed, placed;
    {
        Quenby q;  // one host at a time: this one goes before the panel's
        for (const auto& g : q.quenby.gauges()) listed.insert(g.name);
    }
    for (const auto& g : panel.gauges) {
        EXPECT_EQ(g.module, "Quenby") << g.gauge;
        EXPECT_TRUE(placed.insert(g.gauge).second) << g.gauge << " placed twice";
    }
    EXPECT_EQ(placed, listed);
    host::render::PanelRun run{.module_dir = GAUGES_MODULE_DIR};
    auto pic = host::render::draw_panel(panel, run);
    for (const auto& g : panel.gauges) {
        const auto& w = panel.windows[static_cast<std::size_t>(g.window)];
        const int x = w.x + g.x + g.width.value_or(8) / 4, y = w.y + g.y + 2;  // inside the gauge's top edge
        EXPECT_NE(pixel(pic.get(), x, y), w.colour) << g.gauge << " is drawn where it is placed";
    }
}

}  // namespace
}  // namespace render_test

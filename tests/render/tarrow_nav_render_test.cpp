// Tarrow's navigation instruments drawn through the host: where the HSI's card puts its headings, where
// the heading marker and the deviation bar stand, and the VOR2 and ADF cards turned to their settings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "fixture.h"
#include "host/core/host.h"

namespace render_test {
namespace {

struct Tarrow {
    host::Session host;
    host::SessionModule& tarrow = host.load(std::string(GAUGES_MODULE_DIR) + "Tarrow.so");
    host::render::Surface draw(const char* gauge, const std::vector<std::pair<std::uint32_t, double>>& values) {
        for (auto [n, v] : values) host.state().variables.set_float(n, v);
        host.frame();
        return host::render::draw_gauge(host::render::scene_of(host, tarrow.gauge(gauge)), {});
    }
};

constexpr double kCentreX = 59, kCentreY = 58;       // the HSI's turning centre
constexpr double kHeadingRadius = 32.5;              // where the card's headings stand from it
constexpr std::uint32_t kWhite = 0xF0F0EC, kOrange = 0xF07818, kYellow = 0xF0C020;

// The point `radius` from (cx, cy) toward `degrees` clockwise from straight up.
std::pair<double, double> at(double cx, double cy, double degrees, double radius) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {cx + radius * std::sin(a), cy - radius * std::cos(a)};
}

TEST(HsiCard, PutsTheHeadingsNumberUnderTheLubberLine) {
    Tarrow t;
    // Headings with a number of the card at the top, and headings halfway between two numbers.
    for (double heading : {0.0, 30.0, 90.0, 180.0, 270.0, 330.0}) {
        auto pic = t.draw("HSI", {{84, heading}});
        auto [x, y] = at(kCentreX, kCentreY, 0, kHeadingRadius);
        EXPECT_TRUE(near_colour(pic.get(), x, y, kWhite, 2)) << "a number at the top for heading " << heading;
    }
    for (double heading : {15.0, 45.0, 195.0}) {
        auto pic = t.draw("HSI", {{84, heading}});
        auto [x, y] = at(kCentreX, kCentreY, 0, kHeadingRadius);
        EXPECT_FALSE(near_colour(pic.get(), x, y, kWhite, 1)) << "no number at the top for heading " << heading;
    }
    // At heading 10 north stands 10 degrees left of the top, not right of it.
    auto pic = t.draw("HSI", {{84, 10}});
    auto [nx, ny] = at(kCentreX, kCentreY, -10, kHeadingRadius);
    auto [mx, my] = at(kCentreX, kCentreY, 10, kHeadingRadius);
    EXPECT_TRUE(near_colour(pic.get(), nx, ny, kWhite, 1));
    EXPECT_FALSE(near_colour(pic.get(), mx, my, kWhite, 1));
}

TEST(HsiCard, CarriesTheHeadingMarkerAtTheSelectedHeading) {
    Tarrow t;
    const struct {
        double heading, selected;
    } cases[] = {{0, 0}, {90, 120}, {200, 110}, {350, 20}};
    for (const auto& c : cases) {
        auto pic = t.draw("HSI", {{84, c.heading}, {855, c.selected}});
        auto [x, y] = at(kCentreX, kCentreY, c.selected - c.heading, 41);
        EXPECT_TRUE(near_colour(pic.get(), x, y, kOrange, 1)) << c.heading << " " << c.selected;
        auto [ox, oy] = at(kCentreX, kCentreY, c.selected - c.heading + 180, 41);
        EXPECT_FALSE(near_colour(pic.get(), ox, oy, kOrange, 1)) << c.heading << " " << c.selected;
    }
}

// The bar turns with the course pointer and stands one dot (11 pixels) across the pointer's line, to the
// right for a positive deviation as every course needle of both panels swings; without a signal it
// stands on the line.
TEST(HsiDeviationBar, StandsAcrossTheCoursePointerByTheDeviation) {
    Tarrow t;
    const struct {
        double heading, course, deviation, received, side;  // side: dots to the right of the course line
    } cases[] = {{30, 90, 0.5, 1, 1}, {30, 90, -0.5, 1, -1}, {0, 0, 0.5, 1, 1}, {120, 300, 0.5, 1, 1},
                 {30, 90, 0.5, 0, 0}};
    for (const auto& c : cases) {
        auto pic = t.draw("HSI", {{84, c.heading}, {854, c.course}, {849, c.deviation}, {851, c.received}, {853, 1}});
        const double relative = c.course - c.heading;
        // 12 pixels down the line from the centre: clear of the to/from arrow, inside the pointer's gap.
        auto [lx, ly] = at(kCentreX, kCentreY, relative + 180, 12);
        auto [x, y] = at(lx, ly, relative + 90, 11 * c.side);
        EXPECT_TRUE(near_colour(pic.get(), x, y, kYellow, 1)) << c.heading << " " << c.course << " " << c.deviation;
        if (c.side != 0) {
            auto [ox, oy] = at(lx, ly, relative + 90, -11 * c.side);
            EXPECT_FALSE(near_colour(pic.get(), ox, oy, kYellow, 1)) << c.heading << " " << c.course;
        }
    }
}

// The VOR2's card brings the selected course, and the ADF's card its setting, to the top.
TEST(CourseCards, BringTheirSettingToTheTop) {
    Tarrow t;
    const struct {
        const char* gauge;
        std::uint32_t variable;
        double cx, cy, radius;
    } cards[] = {{"VOR2", 54, 50, 50, 32.5}, {"ADF", 22, 46, 46, 24.5}};
    for (const auto& card : cards) {
        for (double setting : {0.0, 90.0, 240.0}) {
            auto pic = t.draw(card.gauge, {{card.variable, setting}, {39, 90}});  // the ADF pointer aside
            auto [x, y] = at(card.cx, card.cy, 0, card.radius);
            EXPECT_TRUE(near_colour(pic.get(), x, y, kWhite, 2)) << card.gauge << " " << setting;
        }
        auto pic = t.draw(card.gauge, {{card.variable, 10}, {39, 90}});
        auto [nx, ny] = at(card.cx, card.cy, -10, card.radius);
        auto [mx, my] = at(card.cx, card.cy, 10, card.radius);
        EXPECT_TRUE(near_colour(pic.get(), nx, ny, kWhite, 1)) << card.gauge;
        EXPECT_FALSE(near_colour(pic.get(), mx, my, kWhite, 1)) << card.gauge;
    }
}

// The deviation needle hangs from above the card and swings to the table's ends, which run downwards:
// 127 to the right, -128 to the left.
TEST(Vor2Needle, SwingsToTheEndsOfItsDescendingTable) {
    Tarrow t;
    const struct {
        double deviation;
        double end_x;  // the table point the needle points at
    } cases[] = {{127, 72}, {-128, 28}, {400, 72}, {0, 50}};
    for (const auto& c : cases) {
        auto pic = t.draw("VOR2", {{50, c.deviation}});
        // Part way from the pivot (50,21) toward the point, inside the fixed face and clear of its dots.
        const double x = 50 + 0.45 * (c.end_x - 50), y = 21 + 0.45 * (61 - 21);
        EXPECT_TRUE(near_colour(pic.get(), x, y, kWhite, 1)) << c.deviation;
        if (c.end_x != 50) EXPECT_FALSE(near_colour(pic.get(), 100 - x, y, kWhite, 1)) << c.deviation;
    }
}

}  // namespace
}  // namespace render_test

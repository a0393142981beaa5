// Tarrow's switches and indicators drawn through the host: the lamp that is lit, the marker where its
// step puts it, the selector's pointer at the side selected.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "host/core/host.h"

namespace render_test {
namespace {

struct Tarrow {
    host::Session host;
    host::SessionModule& tarrow = host.load(std::string(GAUGES_MODULE_DIR) + "Tarrow.so");
    host::VariableStore& variables = host.state().variables;
    host::render::Surface draw(const char* gauge) {
        host.frame();
        return host::render::draw_gauge(host::render::scene_of(host, tarrow.gauge(gauge)), {});
    }
};

// Bright red, bright green, or neither, at the centres of the gear light's two lamps.
TEST(TarrowGearLight, LightsRedInTransitAndGreenOnlyWhenDown) {
    const struct {
        double extension;
        bool red, green;
    } cases[] = {{0, false, false}, {8000, true, false}, {16382, true, false}, {16383, false, true}};
    for (const auto& c : cases) {
        Tarrow t;
        t.variables.set_float(332, c.extension);
        auto pic = t.draw("Gear Light");
        EXPECT_EQ(near_colour(pic.get(), 5, 5, 0xD42020, 0), c.red) << c.extension;
        EXPECT_EQ(near_colour(pic.get(), 16, 5, 0x1E9E46, 0), c.green) << c.extension;
    }
}

// The green marker stands a whole step below the closed mark at 0.01 and halfway down at 0.5; the
// scale's own dark track is what shows where it is not.
TEST(TarrowCowlFlapDisplay, MarkerStandsAtItsStep) {
    const struct {
        double open;
        double marker_y;  // the marker's middle row
    } cases[] = {{0, 9.5}, {0.01, 14}, {0.5, 32}, {1, 54.5}};
    for (const auto& c : cases) {
        Tarrow t;
        t.variables.set_float(362, c.open);
        auto pic = t.draw("Cowl Flap Display");
        EXPECT_TRUE(near_colour(pic.get(), 8.5, c.marker_y, 0x1E9E46, 0)) << c.open;
        EXPECT_FALSE(near_colour(pic.get(), 8.5, c.marker_y + 3, 0x1E9E46, 0)) << c.open << ": below it";
    }
}

// The handle reaches out to L or R: near the side selected the plate is covered, on the other side it
// shows. A position without an image of its own (1) shows L.
TEST(TarrowFuelSelector, HandlePointsAtTheSideSelected) {
    constexpr std::uint32_t kPlate = 0x141416;
    const struct {
        int position;
        double tip_x, other_x;
    } cases[] = {{2, 10, 34}, {1, 10, 34}, {3, 34, 10}};
    for (const auto& c : cases) {
        Tarrow t;
        t.variables.set_integer(307, c.position);
        auto pic = t.draw("Fuel Selector");
        EXPECT_FALSE(near_colour(pic.get(), c.tip_x, 22, kPlate, 0)) << c.position;
        EXPECT_TRUE(near_colour(pic.get(), c.other_x, 22, kPlate, 0)) << c.position;
    }
}

int brightness(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); }

// A push switch's rocker is pressed in at the bottom while off and at the top while on: the pressed
// half is the darker one.
TEST(TarrowPushSwitch, RockerIsPressedAtTheTopOnlyWhileOn) {
    for (const double on : {0.0, 1.0}) {
        Tarrow t;
        t.variables.set_float(778, on);
        auto pic = t.draw("Standby Vac");
        const int upper = brightness(pixel(pic.get(), 14, 15)), lower = brightness(pixel(pic.get(), 14, 26));
        if (on != 0) {
            EXPECT_LT(upper, lower);
        } else {
            EXPECT_GT(upper, lower);
        }
    }
}

// The SPEED BRAKE legend is grey until the speed brake is out, then amber.
TEST(TarrowSpeedBrake, LegendLightsAmberWhenOut) {
    for (const double out : {0.0, 1.0}) {
        Tarrow t;
        t.variables.set_float(325, out);
        auto pic = t.draw("Speed Brake");
        int amber = 0;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 24; ++x) amber += near_colour(pic.get(), x, y, 0xFFA820, 0);
        }
        if (out != 0) {
            EXPECT_GT(amber, 10);
        } else {
            EXPECT_EQ(amber, 0);
        }
    }
}

}  // namespace
}  // namespace render_test

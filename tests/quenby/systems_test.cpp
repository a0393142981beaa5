// Quenby's digital display, engine gauges and annunciators as the host calls them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "quenby/annunciators.h"
#include "quenby/engine.h"
#include "quenby/ioat.h"

namespace {

using namespace quenby;
using fw::f64;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// A string element with a buffer of its own, its spare bytes marked so that a write past the bound shows.
struct Display {
    fw::StringElement* e;
    char buffer[32];
    explicit Display(fw::StringElement& element) : e(&element) {
        std::memset(buffer, '#', sizeof buffer);
        e->text = buffer;
    }
    ~Display() { e->text = nullptr; }
    std::string show(f64 a, f64 b, f64 c = 0) {
        e->sources[0].value = a;
        e->sources[1].value = b;
        e->sources[2].value = c;
        last = e->callback(e);
        EXPECT_EQ(buffer[e->max_chars + 1], '#') << "nothing written past the buffer";
        return buffer;
    }
    f64 last = 0;
};

TEST(QuenbyIoat, ShowsFahrenheitOrCelsiusWithTheCodePagesDegreeSign) {
    Display d(ioat_text);
    const struct {
        f64 temperature;  // degrees Celsius
        f64 unit;
        const char* text;
        f64 result;
    } cases[] = {
        {15, 0, " 59 \xB0" "F", 59},    {15, 1, " 15 \xB0" "C", 15},  {0, 0, " 32 \xB0" "F", 32},
        {0, 1, "  0 \xB0" "C", 0},      {-40, 0, "-40 \xB0" "F", -40}, {-40, 1, "-40 \xB0" "C", -40},
        {1200, 1, "999 \xB0" "C", 999}, {-150, 1, "-99 \xB0" "C", -99}, {-80, 0, "-99 \xB0" "F", -99},
        {20.7, 1, " 20 \xB0" "C", 20.7}, {15, kNaN, " 15 \xB0" "C", 15},  // a NaN unit counts as Celsius
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.show(c.temperature / 256, c.unit), c.text) << c.temperature << " unit " << c.unit;
        EXPECT_NEAR(d.last, c.result, 1e-9) << c.temperature;
    }
    EXPECT_EQ(d.show(kNaN, 1).size(), 6u);  // a NaN temperature is shown within the six characters
    EXPECT_TRUE(std::isnan(d.last));
}

TEST(QuenbyHourMeter, DrumsRollOverTogetherLikeAMechanicalCounter) {
    const struct {
        f64 seconds;
        f64 drums[6];
    } cases[] = {
        {3600, {0, 0, 0, 1, 0, 0}},
        {359964, {0, 0, 9, 9, 9, 9}},
        {35982, {0, 0, 0.5, 9.5, 9.5, 9.5}},
        {0, {0, 0, 0, 0, 0, 0}},
        {-500, {0, 0, 0, 0, 0, 0}},  // a negative running time counts as 0
        {kNaN, {0, 0, 0, 0, 0, 0}},
        {36000000, {0, 0, 0, 0, 0, 0}},  // 10000 hours: every drum wraps to 0
    };
    for (const auto& c : cases) {
        for (int k = 1; k <= 6; ++k) {
            EXPECT_NEAR(hour_meter_digit(c.seconds, k), c.drums[k - 1], 1e-6) << c.seconds << " s, drum " << k;
            // Each drum element rolls its own digit.
            hour_drums[k - 1].source_y.value = c.seconds;
            EXPECT_EQ(hour_drums[k - 1].callback_y(&hour_drums[k - 1]), hour_meter_digit(c.seconds, k)) << k;
        }
    }
    EXPECT_EQ(hour_meter_weights[0], 1000);
    EXPECT_EQ(hour_meter_weights[5], 0.01);
}

TEST(QuenbyTachometer, NeedleStaysWithinZeroTo3500) {
    const struct {
        f64 in, out;
    } cases[] = {{-10, 0}, {0, 0}, {250, 250}, {3500, 3500}, {4000, 3500}};
    for (const auto& c : cases) {
        tach_needle.source.value = c.in;
        EXPECT_EQ(tach_needle.callback(&tach_needle), c.out) << c.in;
    }
    tach_needle.source.value = kNaN;
    EXPECT_TRUE(std::isnan(tach_needle.callback(&tach_needle)));
}

// ---- Annunciators ---------------------------------------------------------------------------------

f64 lamp(fw::IconElement& e, f64 v) {
    e.source.value = v;
    return e.callback(&e);
}

TEST(QuenbyAnnunciator, EachLampLightsOnItsOwnSourceAndANaNLightsNone) {
    const struct {
        fw::IconElement* lamp;
        f64 value;
        f64 image;
    } cases[] = {
        {&volts_piece, 12, -1},       {&volts_piece, 18, -1},       {&volts_piece, 18.01, 0},
        {&volts_piece, 24, 0},        {&volts_piece, 24.5, 0},      {&volts_piece, 24.6, -1},
        {&volts_piece, kNaN, -1},     {&oil_press_piece, 2879, 0},  {&oil_press_piece, 2880, -1},
        {&oil_press_piece, kNaN, -1}, {&vac_piece, 2.9, 0},         {&left_vacuum_piece, 2.9, 0},
        {&right_vacuum_piece, 2.9, 0}, {&vac_piece, 3, -1},         {&vac_piece, kNaN, -1},
        {&left_low_fuel_piece, 7.9, 0}, {&left_low_fuel_piece, 8, -1}, {&right_low_fuel_piece, kNaN, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(lamp(*c.lamp, c.value), c.image) << c.lamp->header.bitmap_id << " at " << c.value;
}

class LowFuel : public ::testing::Test {
protected:
    void SetUp() override { left_low_fuel_flag = right_low_fuel_flag = 0; }
    void TearDown() override { left_low_fuel_flag = right_low_fuel_flag = 0; }
    // One refresh of the chain as the host runs it: LOW FUEL first, then the two side lamps.
    struct Frame {
        f64 low, left, right;
    };
    Frame frame(f64 left_tank, f64 right_tank) {
        Frame f;
        f.low = low_fuel_piece.callback(&low_fuel_piece);
        f.left = lamp(left_low_fuel_piece, left_tank);
        f.right = lamp(right_low_fuel_piece, right_tank);
        return f;
    }
};

TEST_F(LowFuel, LegendFollowsTheSideLampsOneFrameLater) {
    const struct {
        f64 left_tank, right_tank;
        f64 low, left, right;
    } frames[] = {
        {7.9, 20, -1, 0, -1},  // L lights; LOW FUEL has not seen it yet
        {7.9, 20, 0, 0, -1},   // and lights on the next frame
        {20, 7.9, 0, -1, 0},   // R alone keeps it lit
        {8, 8, 0, -1, -1},     // both sides dark: LOW FUEL still shows the last frame
        {8, 8, -1, -1, -1},    // and goes dark on the one after
        {kNaN, 20, -1, -1, -1},
        {20, 20, -1, -1, -1},  // a NaN tank left no flag behind
    };
    for (const auto& f : frames) {
        const Frame got = frame(f.left_tank, f.right_tank);
        EXPECT_EQ(got.low, f.low) << f.left_tank << " " << f.right_tank;
        EXPECT_EQ(got.left, f.left) << f.left_tank;
        EXPECT_EQ(got.right, f.right) << f.right_tank;
    }
}

TEST_F(LowFuel, LegendReadsOnlyTheFlagsNotItsOwnElement) {
    low_fuel_piece.source.value = 0;
    EXPECT_EQ(low_fuel_piece.callback(&low_fuel_piece), -1);
    right_low_fuel_flag = 1;
    EXPECT_EQ(low_fuel_piece.callback(nullptr), 0);
}

TEST(QuenbyMarkerLights, EachBeaconLightsItsOwnLamp) {
    const struct {
        f64 beacon, image;
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}};
    for (const auto& c : cases) EXPECT_EQ(lamp(omi_lights_icon, c.beacon), c.image) << c.beacon;
}

}  // namespace

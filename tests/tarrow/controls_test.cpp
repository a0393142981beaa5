// The trim, flap and cowl-flap controls and the throttle quadrant as the host calls them: the rockers'
// press block from code 14 to code 15, their halves pressed, held, released and crossed; the flap
// switch; every stepping ladder at its edges; the lever rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tarrow/thrust_controls.h"
#include "tarrow/trim_controls.h"
#include "tests/support/fake_host.h"

namespace {

using namespace tarrow;
using fw::f32;
using fw::f64;
using fw::i32;
using fw::u32;
using test_support::Call;
using test_support::FakeHost;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
constexpr f64 kInf = std::numeric_limits<f64>::infinity();

// ---- The rockers ----------------------------------------------------------------------------------

// One rocker: its gauge, its two halves' handlers and the events they send.
struct RockerUnderTest {
    RockerGauge* g;
    fw::MouseHandler first, second;
    u32 first_event, second_event;
};

// The halves as the mouse list holds them (the rudder switch lists its left, second, half first).
std::vector<RockerUnderTest> rockers() {
    return {
        {&elevator_trim_switch, elevator_trim_switch.mouse_areas[2].mouse_handler,
         elevator_trim_switch.mouse_areas[3].mouse_handler, 65615, 65607},
        {&cowl_flap_switch, cowl_flap_switch.mouse_areas[2].mouse_handler,
         cowl_flap_switch.mouse_areas[3].mouse_handler, 66244, 66243},
        {&rudder_trim_switch, rudder_trim_switch.mouse_areas[3].mouse_handler,
         rudder_trim_switch.mouse_areas[2].mouse_handler, 66279, 66278},
    };
}

class Rockers : public ::testing::Test {
protected:
    // Every rocker gives its block back, whatever a test left.
    void TearDown() override {
        for (const auto& r : rockers()) r.g->gauge.gauge_callback(&r.g->gauge, fw::kGaugeCodeRemove);
    }
    static f64 image(const RockerUnderTest& r) { return r.g->state.callback(&r.g->state); }
    static i32 press(const RockerUnderTest& r, fw::MouseHandler half, u32 flags) {
        fw::HandlerPoint p{4, 6, &r.g->gauge};
        return half(&p, flags);
    }
    FakeHost host_;
};

TEST_F(Rockers, WithoutABlockShowNeutralAndSendNothing) {
    for (const auto& r : rockers()) {
        ASSERT_EQ(fw::u64{r.g->gauge.user_word}, 0u) << std::string(r.g->gauge.name);
        EXPECT_EQ(image(r), 0.0);
        for (u32 flags : {0x20000000u, 0x00200000u, fw::kMouseRelease}) {
            EXPECT_EQ(press(r, r.first, flags), 0);
            EXPECT_EQ(press(r, r.second, flags), 0);
        }
        EXPECT_EQ(fw::u64{r.g->gauge.user_word}, 0u);
    }
    EXPECT_TRUE(FakeHost::calls.empty());
}

TEST_F(Rockers, CodeFourteenGivesAClearedBlockAndFifteenTakesItBack) {
    for (const auto& r : rockers()) {
        fw::GaugeHeader& g = r.g->gauge;
        g.gauge_callback(&g, fw::kGaugeCodeInstall);
        const SwitchPressState* s = press_state(&g);
        ASSERT_NE(s, nullptr) << std::string(g.name);
        EXPECT_EQ(s->first_pressed, 0u);
        EXPECT_EQ(s->second_pressed, 0u);
        for (u32 other : {0u, 2u, 13u, 16u}) g.gauge_callback(&g, other);
        EXPECT_EQ(press_state(&g), s) << "other codes leave the block alone";
        g.gauge_callback(&g, fw::kGaugeCodeRemove);
        EXPECT_EQ(fw::u64{g.user_word}, 0u);
        g.gauge_callback(&g, fw::kGaugeCodeRemove);  // a second 15 has nothing to free
        EXPECT_EQ(fw::u64{g.user_word}, 0u);
    }
    EXPECT_TRUE(FakeHost::calls.empty());
}

// A second code 14 keeps the block the gauge holds, released, instead of allocating another and losing
// the first; the sanitizer build's leak check sees what would be lost after 14, 14, 15.
TEST_F(Rockers, ARepeatedCodeFourteenReusesTheBlockWithBothHalvesReleased) {
    for (const auto& r : rockers()) {
        fw::GaugeHeader& g = r.g->gauge;
        g.gauge_callback(&g, fw::kGaugeCodeInstall);
        const SwitchPressState* s = press_state(&g);
        press(r, r.first, 0x20000000);
        ASSERT_EQ(image(r), 1.0);
        g.gauge_callback(&g, fw::kGaugeCodeInstall);
        EXPECT_EQ(press_state(&g), s) << std::string(g.name);
        EXPECT_EQ(image(r), 0.0) << "both halves released";
        EXPECT_EQ(s->first_pressed, 0u);
        EXPECT_EQ(s->second_pressed, 0u);
        g.gauge_callback(&g, fw::kGaugeCodeRemove);
        EXPECT_EQ(fw::u64{g.user_word}, 0u);
    }
}

TEST_F(Rockers, HoldingAHalfSendsItsEventOnEveryPressCallAndReleaseReturnsToNeutral) {
    for (const auto& r : rockers()) {
        SCOPED_TRACE(std::string(r.g->gauge.name));
        r.g->gauge.gauge_callback(&r.g->gauge, fw::kGaugeCodeInstall);
        FakeHost::calls.clear();
        for (u32 flags : {0x20000000u, 0x00200000u, 0x20200000u}) {
            EXPECT_EQ(press(r, r.first, flags), 0);
            EXPECT_EQ(image(r), 1.0);
        }
        EXPECT_EQ(FakeHost::calls, std::vector<Call>(3, Call{"key", r.first_event, 0}));
        // The other subscribed bits change nothing and send nothing.
        FakeHost::calls.clear();
        for (u32 flags : {0x04000000u, 0x00800000u}) {
            press(r, r.first, flags);
            press(r, r.second, flags);
        }
        EXPECT_EQ(image(r), 1.0);
        EXPECT_TRUE(FakeHost::calls.empty());
        EXPECT_EQ(press(r, r.first, fw::kMouseRelease), 0);
        EXPECT_EQ(image(r), 0.0);
        // The second half the same way round.
        press(r, r.second, 0x20000000);
        EXPECT_EQ(image(r), 2.0);
        press(r, r.second, fw::kMouseRelease);
        EXPECT_EQ(image(r), 0.0);
        EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"key", r.second_event, 0}}));
    }
}

TEST_F(Rockers, PressingOneHalfWhileTheOtherIsHeldLetsGoOfTheOther) {
    for (const auto& r : rockers()) {
        SCOPED_TRACE(std::string(r.g->gauge.name));
        r.g->gauge.gauge_callback(&r.g->gauge, fw::kGaugeCodeInstall);
        const SwitchPressState* s = press_state(&r.g->gauge);
        press(r, r.first, 0x20000000);
        press(r, r.second, 0x20000000);  // the upper flag still set: the lower press clears it
        EXPECT_EQ(image(r), 2.0);
        EXPECT_EQ(s->first_pressed, 0u);
        press(r, r.second, fw::kMouseRelease);
        EXPECT_EQ(image(r), 0.0) << "the first half stays released";
        press(r, r.second, 0x20000000);
        press(r, r.first, 0x20000000);
        EXPECT_EQ(image(r), 1.0);
        EXPECT_EQ(s->second_pressed, 0u);
        press(r, r.first, fw::kMouseRelease);
        // A release of the half that is not held leaves the held one alone.
        press(r, r.first, 0x20000000);
        press(r, r.second, fw::kMouseRelease);
        EXPECT_EQ(image(r), 1.0);
    }
}

TEST_F(Rockers, ImagePrefersTheSecondHalfWhenBothFlagsAreSet) {
    const auto r = rockers().front();
    r.g->gauge.gauge_callback(&r.g->gauge, fw::kGaugeCodeInstall);
    *press_state(&r.g->gauge) = {1, 1};
    EXPECT_EQ(image(r), 2.0);
    *press_state(&r.g->gauge) = {7, 0};
    EXPECT_EQ(image(r), 1.0);
}

// ---- "Flaps Switch" -------------------------------------------------------------------------------

TEST(FlapSwitch, IsUpAtZeroDownFrom16380AndInTheMiddleBetween) {
    const struct {
        f64 v, image;
    } cases[] = {{0, 1},     {-0.0, 1},  {1, 0},       {16379, 0}, {16379.99, 0},
                 {16380, 2}, {16383, 2}, {20000, 2},   {-1, 0},    {kNaN, 0}};
    for (const auto& c : cases) {
        flaps_switch.state.source.value = c.v;
        EXPECT_EQ(flaps_switch.state.callback(&flaps_switch.state), c.image) << c.v;
    }
}

// ---- The stepping indicators ----------------------------------------------------------------------

struct StepCase {
    f64 in, out;
};

void expect_steps(StepIndicatorGauge& g, bool x_axis, const std::vector<StepCase>& cases) {
    fw::SliderElement& m = g.marker;
    for (const auto& c : cases) {
        (x_axis ? m.source_x : m.source_y).value = c.in;
        EXPECT_EQ(x_axis ? m.callback_x(&m) : m.callback_y(&m), c.out) << std::string(g.gauge.name) << " at " << c.in;
    }
}

TEST(StepIndicators, CowlFlapsRoundUpToTenthsOfTheirTravel) {
    expect_steps(cowl_flap_display, false,
                 {{-1, 0}, {0, 0}, {0.01, 0.1}, {0.1, 0.1}, {0.10000001, 0.2}, {0.95, 1}, {1, 1}, {1.5, 1},
                  {kNaN, 1}, {-kInf, 0}});
}

// Eleven steps from -1 to 1 leave none at the centre: trim 0 shows the first step right of it.
TEST(StepIndicators, RudderTrimHasNoCentreStep) {
    expect_steps(rudder_trim_display, true,
                 {{-2, 0}, {-1, 0}, {-0.99, 0.18181818181818188}, {0, 1.0909090909090908},
                  {0.0909, 1.0909090909090908}, {0.1, 1.2727272727272727}, {0.99, 2}, {1, 2}, {3, 2}, {kNaN, 1}});
}

// The top step comes out a hair under 0.34, so exactly 0.34 takes the fall-back, drawn at the same place.
TEST(StepIndicators, ElevatorTrimAtThePointThreeFourEdges) {
    expect_steps(elevator_trim_display, false,
                 {{-1, 0.68}, {-0.34, 0.68}, {-0.33, 0.6276923076923078}, {0, 0.31384615384615383},
                  {0.3399999999999999, 1.1102230246251565e-16}, {0.34, 0}, {0.5, 0}, {kNaN, 0}});
}

TEST(StepIndicators, WingFlapsStepInThirteenthsOfTheFullTravel) {
    expect_steps(wing_flap_display, false,
                 {{-5, 0}, {0, 0}, {1, 1260.2307692307693}, {1260.2307692307693, 1260.2307692307693},
                  {1260.24, 2520.4615384615386}, {16382, 16383}, {16383, 16383}, {20000, 16383}, {kNaN, 16383}});
}

// ---- The throttle quadrant ------------------------------------------------------------------------

class Levers : public ::testing::Test {
protected:
    void TearDown() override { thrust_controls_gauge.display_scale = 0; }
    // Calls a lever's handler at y with the gauge's display_scale set to s.
    static u32 parameter_at(fw::MouseHandler lever, f32 s, i32 y) {
        thrust_controls_gauge.display_scale = s;
        fw::HandlerPoint p{20, y, &thrust_controls_gauge};
        FakeHost::calls.clear();
        EXPECT_EQ(lever(&p, 0x20000000), 0);
        EXPECT_EQ(FakeHost::calls.size(), 1u);
        return static_cast<u32>(FakeHost::calls.empty() ? 0 : FakeHost::calls[0].b);
    }
    FakeHost host_;
};

TEST_F(Levers, ClickHeightSetsTheLeverFromTheTopAtScalesOneAndTwo) {
    const struct {
        f32 scale;
        i32 y;
        u32 parameter;
    } cases[] = {
        {1, 0, 16384}, {1, 17, 10922}, {1, 26, 8031}, {1, 50, 321}, {1, 51, 0}, {1, 200, 0}, {1, -5, 16384},
        {2, 0, 16384}, {2, 51, 8192}, {2, 102, 0}, {2, 101, 160},
        // 1.6 x 51 in single precision is 81.599998..., a little short of 81.6: y = 51 gives 6143, where a
        // product formed in double would give 6144.
        {1.6f, 51, 6143}, {1.6f, 0, 16384},
        // A scale that makes no length: a zero or NaN scale at the top sets the lever to 0, as does a
        // click below a zero scale (an infinite fraction); a negative scale puts every click at the top.
        {0, 0, 0}, {0, 10, 0}, {std::numeric_limits<f32>::quiet_NaN(), 10, 0}, {-1, 10, 16384},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parameter_at(throttle_lever_click, c.scale, c.y), c.parameter) << c.scale << " " << c.y;
    }
}

TEST_F(Levers, EachLeverSendsItsOwnEventWhateverTheFlags) {
    const struct {
        fw::MouseHandler lever;
        u32 event;
    } cases[] = {{thrust_controls_mouse_areas[2].mouse_handler, 65697},
                 {thrust_controls_mouse_areas[7].mouse_handler, 65767},
                 {thrust_controls_mouse_areas[12].mouse_handler, 65773}};
    thrust_controls_gauge.display_scale = 1;
    for (const auto& c : cases) {
        for (u32 flags : {fw::kMouseWordPress, fw::kMouseWordDrag, fw::kMouseWordDragOutside, fw::kMouseWordRelease}) {
            FakeHost::calls.clear();
            fw::HandlerPoint p{0, 17, &thrust_controls_gauge};
            EXPECT_EQ(c.lever(&p, flags), 0);
            EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"key", c.event, 10922}})) << c.event << " " << flags;
        }
    }
}

}  // namespace

// Quenby's navigation displays as the host calls them: the VOR1 flags and course knob, the ADF card and
// pointer, and the one-line DME text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "quenby/nav.h"
#include "tarrow/instruments/navigation.h"
#include "tests/support/fake_host.h"

namespace {

using namespace quenby;
using fw::f64;
using test_support::FakeHost;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
constexpr f64 kInf = std::numeric_limits<f64>::infinity();

TEST(QuenbyVor1, FlagShowsToFromOrOffByTheSignOfTheToFromValue) {
    const struct {
        f64 value, image;
    } cases[] = {{0.2, 0}, {1, 0}, {-0.2, 1}, {-1, 1}, {0, 2}, {-0.0, 2}, {kNaN, 2}};
    for (const auto& c : cases) {
        vor1_flag.source.value = c.value;
        EXPECT_EQ(vor1_flag.callback(&vor1_flag), c.image) << c.value;
    }
}

TEST(QuenbyVor1, CourseKnobReadsVariable45WhereTarrowsReads54) {
    FakeHost host;
    FakeHost::set(45, 120);
    FakeHost::set(54, 300);
    EXPECT_EQ(vor1_knob.callback(&vor1_knob), -120);
    EXPECT_EQ(instruments::course_knob_angle<54>(&vor1_knob), -300);  // the same routine with Tarrow's variable
    EXPECT_EQ(FakeHost::read_numbers(), (std::vector<fw::u32>{45, 54}));
    const fw::NonlinearityPoint* table = vor1_knob.table;  // copies: the packed fields may be misaligned
    const fw::i32 limit = vor1_knob.max_degrees_per_tick;
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(limit, 0);
}

TEST(QuenbyAdf, CardFollowsItsSettingAndThePointerTheBearingLessAQuarter) {
    FakeHost host;
    FakeHost::set(22, 35);
    adf_card.source_angle.value = 250;  // the heading it names is not used
    EXPECT_EQ(adf_card.callback_angle(&adf_card), 35);
    EXPECT_EQ(FakeHost::read_numbers(), (std::vector<fw::u32>{22}));
    for (f64 bearing : {0.0, 90.0, 359.0}) {
        adf_pointer.source.value = bearing;
        EXPECT_EQ(adf_pointer.callback(&adf_pointer), bearing - 90);
    }
    const auto callback = adf_knob.callback;  // a copy: the packed field may be misaligned
    EXPECT_EQ(callback, nullptr);
}

struct DmeLine {
    char buffer[32];
    DmeLine() {
        std::memset(buffer, '#', sizeof buffer);
        dme_line.text = buffer;
    }
    ~DmeLine() { dme_line.text = nullptr; }
    std::string show(f64 distance, f64 speed, f64 minutes) {
        dme_line.sources[0].value = distance;
        dme_line.sources[1].value = speed;
        dme_line.sources[2].value = minutes;
        result = dme_line.callback(&dme_line);
        EXPECT_EQ(buffer[21], '#') << "nothing written past the buffer";
        return buffer;
    }
    f64 result = 0;
};

TEST(QuenbyDme, ShowsDistanceSpeedAndTimeOnOneLine) {
    DmeLine d;
    const struct {
        f64 distance, speed, minutes;
        const char* text;
        f64 result;
    } cases[] = {
        {12.34, 120, 6, "12.3NM 120KT  6M", 61200012},
        {1500, 180, 45, "1500NM 180KT 45M", 451801500},
        {5, 90, 3, " 5.0NM  90KT  3M", 30900005},
        {999.95, 100, 10, "999.9NM 100KT 10M", 101000999},
        {1000, 100, 10, "1000NM 100KT 10M", 101001000},
        {25000, 100, 10, "9999NM 100KT 10M", 101009999},
        {10, -5, -3, "10.0NM   0KT  0M", 10},
        {10, 1500, 150, "10.0NM 999KT 99M", 999990010},
        {-2, 120, 6, " 0.0NM 120KT  6M", 61200000},
        {-1, 120, 6, "----NM ---KT --M", -1},
        {-1.5, 120, 6, "----NM ---KT --M", -1},  // the test is on the whole part
        {kNaN, kNaN, kNaN, " 0.0NM   0KT  0M", 0},
        // Too large for an integer: held at the top of the range before the conversion, not wrapped.
        {3e9, 120, 6, "9999NM 120KT  6M", 61209999},
        {10, 5e9, 5e9, "10.0NM 999KT 99M", 999990010},
        {10, -5e9, -5e9, "10.0NM   0KT  0M", 10},
        {-3e9, 120, 6, " 0.0NM 120KT  6M", 61200000},
        {kInf, kInf, kInf, "9999NM 999KT 99M", 999999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.show(c.distance, c.speed, c.minutes), c.text) << c.distance;
        EXPECT_EQ(d.result, c.result) << c.distance;
    }
}

// A distance just below 0 has a whole part of 0 and a negative tenth; it shows 0.0, not 0.-5.
TEST(QuenbyDme, ANegativeDistanceNeverShowsANegativeTenth) {
    DmeLine d;
    for (f64 distance : {-0.5, -0.05, -0.99, -0.0}) {
        EXPECT_EQ(d.show(distance, 120, 6), " 0.0NM 120KT  6M") << distance;
        EXPECT_EQ(d.result, 61200000) << distance;
    }
    EXPECT_EQ(d.show(0.55, 120, 6), " 0.5NM 120KT  6M");
}

TEST(QuenbyDme, SelectorPointsToN1OnlyForExactlyOne) {
    const struct {
        fw::i32 receiver;
        f64 image;
    } cases[] = {{1, 0}, {0, 1}, {2, 1}, {-1, 1}};
    for (const auto& c : cases) {
        fw::set_int_value(dme_selector.source, c.receiver);
        EXPECT_EQ(dme_selector.callback(&dme_selector), c.image) << c.receiver;
    }
}

}  // namespace

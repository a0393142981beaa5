// The course and bearing indicators of both panels drawn through the host: for the same sign of deviation
// each course indicator's bar or needle stands on the same side of its centre, and each bearing pointer
// is told from its reciprocal at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "host/core/host.h"

namespace render_test {
namespace {

using Values = std::vector<std::pair<std::uint32_t, double>>;

// The picture of one gauge of one module after a frame with `values` set.
host::render::Surface draw(const std::string& module, const char* gauge, const Values& values) {
    host::Session host;
    host::SessionModule& m = host.load(std::string(GAUGES_MODULE_DIR) + module + ".so");
    for (auto [n, v] : values) host.state().variables.set_float(n, v);
    host.frame();
    return host::render::draw_gauge(host::render::scene_of(host, m.gauge(gauge)), {});
}

// The mean x of the pixels that differ between two pictures of one size: where a part that moved went
// to and came from. NaN if none differ.
double moved_x(cairo_surface_t* a, cairo_surface_t* b) {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    double sum = 0;
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixel(a, x, y) != pixel(b, x, y)) sum += x, ++n;
        }
    }
    return n ? sum / n : std::nan("");
}

TEST(CourseIndicators, DeflectToTheSameSideForTheSameSignOfDeviation) {
    const struct {
        const char* module;
        const char* gauge;
        std::uint32_t deviation;  // the variable its bar or needle shows
        double amount;            // a deviation of about half the scale
        double centre_x;          // where the bar or needle stands when centred
        Values signal;            // a received signal, course at the top
    } indicators[] = {
        {"Tarrow", "HSI", 849, 0.5, 59, {{851, 1}, {853, 1}, {84, 0}, {854, 0}}},
        {"Tarrow", "VOR2", 50, 60, 50, {{52, 1}, {54, 0}}},
        {"Quenby", "VOR1", 849, 0.5, 45, {{853, 1}, {854, 0}}},
    };
    for (const auto& c : indicators) {
        auto with = [&](double deviation) {
            Values v = c.signal;
            v.emplace_back(c.deviation, deviation);
            return draw(c.module, c.gauge, v);
        };
        const auto centred = with(0), right = with(c.amount), left = with(-c.amount);
        EXPECT_GT(moved_x(centred.get(), right.get()), c.centre_x + 2) << c.gauge << " with a positive deviation";
        EXPECT_LT(moved_x(centred.get(), left.get()), c.centre_x - 2) << c.gauge << " with a negative deviation";
    }
}

// A receiver that has failed (key 20) loses its needle and its TO/FROM flag, and shows OFF in the flag's
// window although its last signal said TO; a working one shows TO there.
TEST(FailedReceivers, ShowTheirOffFlag) {
    const struct {
        const char* module;
        const char* gauge;
        std::uint32_t to_from;  // the to/from variable, set to TO: an integer 1 (VOR2) or a positive float
        bool integer;
        double x, y;  // inside the OFF flag's window
    } receivers[] = {{"Tarrow", "VOR2", 52, true, 62.5, 50.5}, {"Quenby", "VOR1", 853, false, 59, 42}};
    constexpr std::uint32_t kFlagRed = 0xD42020;
    for (const auto& c : receivers) {
        for (const bool failed : {false, true}) {
            host::Session host;
            host::SessionModule& m = host.load(std::string(GAUGES_MODULE_DIR) + c.module + ".so");
            if (c.integer) host.state().variables.set_integer(c.to_from, 1);
            else host.state().variables.set_float(c.to_from, 1.0);
            if (failed) host.state().failures.insert(20);
            host.frame();
            auto pic = host::render::draw_gauge(host::render::scene_of(host, m.gauge(c.gauge)), {});
            EXPECT_EQ(near_colour(pic.get(), c.x, c.y, kFlagRed, 1), failed) << c.gauge << " failed " << failed;
        }
    }
}

// How many rows of the band x0..x1, y0..y1 hold at least two bright pixels: the height of a letter there
// (an N's two strokes).
int letter_height(cairo_surface_t* s, int x0, int x1, int y0, int y1) {
    int rows = 0;
    for (int y = y0; y <= y1; ++y) {
        int bright = 0;
        for (int x = x0; x <= x1; ++x) {
            const std::uint32_t p = pixel(s, x, y);
            bright += p != kNone && (p >> 16) > 0xA0 && ((p >> 8) & 0xFF) > 0xA0 && (p & 0xFF) > 0xA0;
        }
        rows += bright >= 2;
    }
    return rows;
}

// The course cards' N, with the course at 0 at the top under the index, reads at least 5 pixels tall at
// 1x: an E that reads as an F, or an N as a blur, is a misread course.
TEST(CourseCards, LettersAtLeastFivePixelsTallAtOneToOne) {
    const struct {
        const char* module;
        const char* gauge;
        int cx, top, bottom;  // the card's top centre: the rows from below its north tick to its inner edge
    } cards[] = {{"Tarrow", "VOR2", 50, 50 - 38, 50 - 31}, {"Quenby", "VOR1", 45, 45 - 35, 45 - 25}};
    for (const auto& c : cards) {
        auto pic = draw(c.module, c.gauge, {});
        EXPECT_GE(letter_height(pic.get(), c.cx - 3, c.cx + 3, c.top, c.bottom), 5) << c.gauge;
    }
}

// The widest run of bearing-pointer yellow across the rows from `from` to `to` pixels above the hub at
// (cx, cy) (below it for negative distances), within 5 pixels of the pointer's line.
int widest_yellow(cairo_surface_t* s, double cx, double cy, double from, double to) {
    int widest = 0;
    for (double d = from; d <= to; d += 1) {
        int run = 0;
        for (int x = static_cast<int>(cx) - 5; x <= static_cast<int>(cx) + 5; ++x) {
            const std::uint32_t p = pixel(s, x, static_cast<int>(std::lround(cy - d)));
            const bool yellow = p != kNone && (p >> 16) > 0xC8 && ((p >> 8) & 0xFF) > 0x96 && (p & 0xFF) < 0x64;
            run += yellow;
        }
        widest = std::max(widest, run);
    }
    return widest;
}

// The pointer at a bearing of 0 points up: its arrowhead is broad near its tip, and on the other side,
// as far from the hub as the head reaches, there is no pointer at all: the tail is short and thin.
TEST(BearingPointers, ArrowheadAtTheBearingAndAShortThinTail) {
    const struct {
        const char* module;
        double cx, cy, length;  // the hub and how far the head reaches
    } pointers[] = {{"Tarrow", 46.5, 46.5, 30}, {"Quenby", 46.5, 46.5, 27.5}};
    for (const auto& c : pointers) {
        auto pic = draw(c.module, "ADF", {{39, 0}, {22, 45}});  // the card's N aside
        EXPECT_GE(widest_yellow(pic.get(), c.cx, c.cy, c.length * 0.7, c.length * 0.9), 5) << c.module << " head";
        EXPECT_EQ(widest_yellow(pic.get(), c.cx, c.cy, -c.length * 0.95, -c.length * 0.45), 0) << c.module << " tail";
        EXPECT_LE(widest_yellow(pic.get(), c.cx, c.cy, -c.length * 0.25, -4), 3) << c.module << " tail width";
    }
}

}  // namespace
}  // namespace render_test

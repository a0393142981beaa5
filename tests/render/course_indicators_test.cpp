// Every course indicator of both panels drawn through the host: for the same sign of deviation each
// one's bar or needle stands on the same side of its centre.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace render_test

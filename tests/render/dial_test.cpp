// The numbers the artwork prints on a dial and the pointer the host draws: Tarrow's airspeed pointer,
// refreshed at each numbered speed, points at that number of the dial, at both sizes. The numbers are
// found in the dial bitmap itself and the pointer in the drawn picture, so that the two ends of the
// calibration (the artwork's layout and the renderer's angle) are checked against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/core/host.h"
#include "host/render/dib.h"

namespace render_test {
namespace {

// Degrees clockwise from straight up, in [0, 360): the top of the dial, where no number stands, is the seam.
double bearing(double dx, double dy) {
    const double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi + 90.0;
    return std::fmod(a + 720.0, 360.0);
}

double bearing_difference(double a, double b) {
    const double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
    return std::abs(d);
}

// A light grey or white pixel: the marks of a dark dial face.
bool light(std::uint32_t argb) {
    if ((argb >> 24) == 0) return false;
    return ((argb >> 16) & 0xFF) >= 0x70 && ((argb >> 8) & 0xFF) >= 0x70 && (argb & 0xFF) >= 0x70;
}

struct Airspeed {
    host::Session host;
    host::SessionModule& tarrow = host.load(std::string(GAUGES_MODULE_DIR) + "Tarrow.so");
    host::render::Surface draw(double knots, bool large) {
        host.state().variables.set_float(61, knots);
        host.frame();
        return host::render::draw_gauge(host::render::scene_of(host, tarrow.gauge("Airspeed")), {.large = large});
    }
};

// The bearings of the printed numbers: the light pixels of the dial's number band (inside the ticks,
// outside the true-airspeed ring), gathered into runs of bearing; runs too small to be a number are left
// out. Radii are in pixels of the small dial.
std::vector<double> number_bearings(const host::render::Pixels& dial, double cx, double cy, double k) {
    std::vector<double> marks;
    for (int y = 0; y < dial.height; ++y) {
        for (int x = 0; x < dial.width; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy) / k;
            if (r < 22.0 || r > 33.0 || !light(dial.argb[static_cast<std::size_t>(y) * dial.width + x])) continue;
            marks.push_back(bearing(dx, dy));
        }
    }
    std::sort(marks.begin(), marks.end());
    std::vector<double> out;
    std::size_t first = 0;
    for (std::size_t i = 1; i <= marks.size(); ++i) {
        if (i < marks.size() && marks[i] - marks[i - 1] < 4.0) continue;
        const std::size_t n = i - first;
        if (static_cast<double>(n) >= 8.0 * k * k) {
            double sum = 0;
            for (std::size_t j = first; j < i; ++j) sum += marks[j];
            out.push_back(sum / static_cast<double>(n));
        }
        first = i;
    }
    return out;
}

// The pointer's bearing in the picture of one speed: where that picture differs from the pictures of
// two speeds far from it (and from each other), between the hub and the dial's numbers. Only the pointer
// moves with the speed; each of the other two pointers differs from one picture only.
double pointer_bearing(cairo_surface_t* pic, cairo_surface_t* other, cairo_surface_t* third, double cx, double cy,
                       double k) {
    double sx = 0, sy = 0;
    const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy) / k;
            if (r < 12.0 || r > 30.0) continue;
            const std::uint32_t p = pixel(pic, x, y);
            if (p == pixel(other, x, y) || p == pixel(third, x, y)) continue;
            sx += dx / r, sy += dy / r;
        }
    }
    return bearing(sx, sy);
}

TEST(AirspeedDial, PointerDrawnForEachNumberedSpeedPointsAtThatNumber) {
    const double numbered[] = {40, 60, 80, 100, 120, 140, 160, 180, 200};
    struct Case {
        bool large;
        std::uint32_t dial;
    };
    for (const Case c : {Case{false, 1000}, Case{true, 1500}}) {
        SCOPED_TRACE(c.large ? "large" : "small");
        Airspeed gauge;
        const host::render::Pixels dial = host::render::decode_dib(gauge.tarrow.library().bitmap(c.dial));
        const double k = dial.width / 100.0;  // the gauge is 100 pixels wide, its pivot at (50, 50)
        const double cx = 50 * k, cy = 50 * k;
        const std::vector<double> numbers = number_bearings(dial, cx, cy, k);
        ASSERT_EQ(numbers.size(), std::size(numbered)) << "the dial's numbers, found by bearing";
        std::vector<host::render::Surface> pictures;
        for (const double knots : numbered) pictures.push_back(gauge.draw(knots, c.large));
        ASSERT_EQ(cairo_image_surface_get_width(pictures[0].get()), dial.width);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const std::size_t n = numbers.size();
            const double pointer = pointer_bearing(pictures[i].get(), pictures[(i + 3) % n].get(),
                                                   pictures[(i + 6) % n].get(), cx, cy, k);
            EXPECT_LT(bearing_difference(pointer, numbers[i]), 5.0)
                << numbered[i] << " kt: pointer at " << pointer << " degrees, the number at " << numbers[i];
        }
    }
}

}  // namespace
}  // namespace render_test

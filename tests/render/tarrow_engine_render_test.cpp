// Tarrow's engine dials and lights drawn through the host: each needle lies on the mark its dial prints
// for the value, and each lamp glows in its legend's colour only while lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "fixture.h"
#include "host/core/host.h"

namespace render_test {
namespace {

struct Tarrow {
    host::Session host;
    host::SessionModule& tarrow = host.load(std::string(GAUGES_MODULE_DIR) + "Tarrow.so");
    host::render::Surface draw(const std::string& gauge, std::initializer_list<std::pair<std::uint32_t, double>> values,
                               host::render::Look look = {}) {
        for (const auto& [variable, value] : values) host.state().variables.set_float(variable, value);
        host.frame();
        return host::render::draw_gauge(host::render::scene_of(host, tarrow.gauge(gauge)), look);
    }
};

int brightness(std::uint32_t rgb) { return (((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3; }

// The brightest pixel within one pixel of (x, y).
int brightest(cairo_surface_t* s, double x, double y) {
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const std::uint32_t p = pixel(s, static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy);
            if (p != kNone) best = std::max(best, brightness(p));
        }
    return best;
}

// A point `r` gauge pixels from the "Left Fuel" needle's pivot (22, 32) towards a table point, in the
// large picture (72 x 65 for the 47 x 43 dial).
struct Ray {
    double to_x, to_y;
    std::pair<double, double> at(double r) const {
        const double dx = to_x - 22, dy = to_y - 32, d = std::hypot(dx, dy);
        return {(22 + dx / d * r) * 72.0 / 47, (32 + dy / d * r) * 65.0 / 43};
    }
};

// The table points of 11, 22 and 33 gallons, and the rays halfway between them.
const Ray k11{21, 11}, k22{27, 12}, k33{34, 13}, kBetween11And22{24, 11.5}, kBetween22And33{30.5, 12.5};

TEST(TarrowFuelDial, PrintsItsMajorMarksOnTheRaysTheNeedleTakesForThem) {
    Tarrow t;
    auto pic = t.draw("Left Fuel", {{304, 44}}, {.large = true});  // the needle out of the way, at F
    for (const Ray& mark : {k11, k22, k33}) {
        const auto [x, y] = mark.at(20.3);  // inside the minor ticks: only the major marks reach here
        EXPECT_GT(brightest(pic.get(), x, y), 170) << "mark at " << mark.to_x;
    }
    for (const Ray& gap : {kBetween11And22, kBetween22And33}) {
        const auto [x, y] = gap.at(20.3);
        EXPECT_LT(brightest(pic.get(), x, y), 90) << "gap at " << gap.to_x;
    }
}

TEST(TarrowFuelDial, NeedleLiesOnTheMarkOfTheQuantityAndOnNoOther) {
    const struct {
        double gallons;
        const Ray* on;
        const Ray* off;
    } cases[] = {{22, &k22, &k33}, {33, &k33, &k22}, {11, &k11, &k22}, {0, nullptr, &k11}};
    for (const auto& c : cases) {
        Tarrow t;
        auto pic = t.draw("Left Fuel", {{304, c.gallons}}, {.large = true});
        if (c.on) {
            const auto [x, y] = c.on->at(13);
            EXPECT_GT(brightest(pic.get(), x, y), 170) << c.gallons << " gallons";
        }
        const auto [x, y] = c.off->at(13);
        EXPECT_LT(brightest(pic.get(), x, y), 90) << c.gallons << " gallons, off its mark";
    }
}

struct Channels {
    int r, g, b;
};
Channels channels(std::uint32_t rgb) {
    return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

enum class Hue { Green, Red, Amber, Blue };

bool shows(std::uint32_t rgb, Hue hue) {
    const Channels c = channels(rgb);
    switch (hue) {
        case Hue::Green: return c.g > 110 && c.g > c.r + 40 && c.g > c.b + 40;
        case Hue::Red: return c.r > 110 && c.r > c.g + 40 && c.r > c.b + 40;
        case Hue::Amber: return c.r > 110 && c.g > 50 && c.r > c.b + 60 && c.g > c.b + 30;
        case Hue::Blue: return c.b > 110 && c.b > c.r + 40;
    }
    return false;
}

// A pixel of a lamp's glass beside its legend, at 1x.
std::uint32_t glass(cairo_surface_t* s, int lamp_x, int lamp_y) { return pixel(s, lamp_x + 2, lamp_y + 6); }

TEST(TarrowAnnunciator, EachLegendGlowsInItsColourOnlyWhileLit) {
    const struct {
        const char* legend;
        int x, y;
        std::uint32_t variable;
        double lit, unlit;
        Hue hue;
    } lamps[] = {
        {"GEAR DOWN", 3, 4, 332, 16383, 0, Hue::Green},   {"GEAR UNSAFE", 24, 4, 332, 100, 16383, Hue::Red},
        {"LEFT FUEL", 45, 4, 304, 2, 20, Hue::Red},       {"SPEED BRAKE", 87, 4, 326, 1, 0, Hue::Amber},
        {"PROP DEICE", 108, 18, 904, 1, 0, Hue::Blue},    {"PITOT HEAT", 129, 4, 13, 1, 0, Hue::Green},
        {"HI/LO VAC", 3, 18, 353, 1, 5, Hue::Red},        {"STBY VAC", 87, 18, 778, 1, 0, Hue::Amber},
        {"BOOST PUMP", 129, 18, 367, 1, 0, Hue::Green},   {"ALT AIR", 108, 4, 397, 1, 0, Hue::Amber},
    };
    // By night too: a lit lamp lights itself and keeps its colour; the panel lighting does not tint it.
    for (const bool night : {false, true}) {
        for (const auto& l : lamps) {
            Tarrow t;
            auto lit = t.draw("Annunciator", {{l.variable, l.lit}}, {.night = night});
            EXPECT_TRUE(shows(glass(lit.get(), l.x, l.y), l.hue))
                << l.legend << " lit, night " << night << ": " << std::hex << glass(lit.get(), l.x, l.y);
            auto dark = t.draw("Annunciator", {{l.variable, l.unlit}}, {.night = night});
            EXPECT_LT(brightness(glass(dark.get(), l.x, l.y)), 60) << l.legend << " unlit, night " << night;
        }
    }
}

TEST(TarrowMasterCaution, WarnGlowsAmberWhileAWarningIsLit) {
    Tarrow t;
    auto lit = t.draw("Master Caution", {{304, 2}});
    EXPECT_TRUE(shows(pixel(lit.get(), 2, 8), Hue::Amber)) << std::hex << pixel(lit.get(), 2, 8);
    auto dark = t.draw("Master Caution",
                       {{304, 20}, {303, 20}, {332, 16383}, {353, 5}, {761, 14}, {763, 14}});
    EXPECT_LT(brightness(pixel(dark.get(), 2, 8)), 60);
}

TEST(TarrowMarkerLights, OnlyTheBeaconsLampGlowsAndTheNightPictureIsDirectColour) {
    const struct {
        double marker;
        int lit;  // 0 O, 1 M, 2 I, -1 none
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}};
    const int glass_x[3] = {8, 20, 31};  // beside each letter, inside the glass
    const Hue hue[2] = {Hue::Blue, Hue::Amber};  // the outer and middle lamps; the inner one is white
    for (const bool night : {false, true}) {
        for (const auto& c : cases) {
            Tarrow t;
            auto pic = t.draw("OMI Lights", {{354, c.marker}}, {.night = night});
            for (int lamp = 0; lamp < 3; ++lamp) {
                const std::uint32_t p = pixel(pic.get(), glass_x[lamp], 7);
                if (lamp == c.lit) {
                    EXPECT_GT(brightness(p), 110) << "marker " << c.marker << " lamp " << lamp << " night " << night;
                    if (lamp < 2) {
                        EXPECT_TRUE(shows(p, hue[lamp])) << "lamp " << lamp << std::hex << " " << p;
                    }
                } else {
                    EXPECT_LT(brightness(p), 70) << "marker " << c.marker << " lamp " << lamp << " night " << night;
                }
            }
        }
    }
    Tarrow t;
    const auto bit_count = [&](std::uint32_t id) {
        const auto dib = t.tarrow.library().bitmap(id);
        std::uint16_t bits = 0;
        if (dib.size() >= 16) std::memcpy(&bits, dib.data() + 14, sizeof bits);
        return bits;
    };
    EXPECT_EQ(bit_count(46519), 24) << "Tarrow's one 24-bit bitmap";
    EXPECT_EQ(bit_count(6019), 8);
    EXPECT_EQ(bit_count(46520), 8);
}

}  // namespace
}  // namespace render_test

// Pixel probes of the built gauges: what a pilot reads off each picture, checked where the records and
// the mouse areas say it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "host/core/host.h"

namespace render_test {
namespace {

using host::render::Look;

// One module loaded through the host, its gauges drawn after a frame.
struct Module {
    host::Host host;
    explicit Module(const std::string& name) { host.load(std::string(GAUGES_MODULE_DIR) + name + ".so"); }
    host::render::Surface draw(const std::string& gauge, Look look = {}) {
        host.frame();
        return host::render::draw_gauge(host::render::scene_of(host, host.gauge(gauge)), look);
    }
};

// ---- Segment displays: each digit drawn over its own click area -----------------------------------

// Columns (gauge pixels, from the left edge) of the rows y0..y1 that hold a highlighted character: ink
// that the selection turned white, told from the amber text and the black ground by its blue.
std::vector<double> highlighted_columns(cairo_surface_t* selected, cairo_surface_t* plain, double ratio, int y0, int y1) {
    std::vector<double> columns;
    const int w = cairo_image_surface_get_width(selected);
    for (int x = 0; x < w; ++x) {
        for (int y = static_cast<int>(y0 * ratio); y < static_cast<int>(y1 * ratio); ++y) {
            const std::uint32_t p = pixel(selected, x, y);
            if (p != kNone && p != pixel(plain, x, y) && (p & 0xFF) > 0x70) {
                columns.push_back((x + 0.5) / ratio);
                break;
            }
        }
    }
    return columns;
}

struct Span {
    double x0, x1;  // gauge pixels, end exclusive
    bool holds(double x) const { return x >= x0 && x < x1; }
};

// A host variable set before drawing: an integer-typed one (a frequency, a code) or a float.
struct Setting {
    std::uint32_t number;
    double value;
    bool integer = true;
};

void apply(host::Host& h, const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
        if (s.integer) h.variables().set_integer(s.number, static_cast<std::int32_t>(s.value));
        else h.variables().set_float(s.number, s.value);
    }
}

struct DigitCase {
    const char* gauge;
    std::vector<Setting> settings;
    std::uint32_t selection;                                      // highlights the digits of `area`
    int y0, y1;                                                   // the display's rows
    Span area;                                                    // their click area (upper and lower halves, or both halves of a group)
    std::vector<Span> others;                                     // the click areas of the display's other digits
};

// Frequencies and codes of full-width digits, so that every cell is inked.
const std::vector<Setting> kNavComm1 = {{23, 0x8888}, {617, 0x8888}, {24, 0x8888}, {872, 0x8888}};
const std::vector<Setting> kNavComm2 = {{870, 0x8888}, {871, 0x8888}};
const std::vector<Setting> kAdf = {{16, 0x888}, {18, 0x808}, {17, 1.0, false}};  // the long form
const std::vector<Setting> kXpndr = {{740, 1.0, false}, {38, 0x0000}};

TEST(SegmentDisplay, EveryDigitIsDrawnOverItsOwnClickAreaAtBothScales) {
    const Span com_integers{41, 57}, com_decimals{62, 72}, nav_integers{118, 134}, nav_decimals{139, 149};
    const Span adf_hundreds{10, 29}, adf_tens{31, 40}, adf_units{41, 50}, adf_tenths{61, 70};
    auto xpndr = [](int i) { return Span{36.0 + 15 * i, 51.0 + 15 * i}; };
    const std::vector<DigitCase> cases = {
        {"Ravelle Nav-Comm 1", kNavComm1, 4, 7, 25, com_integers, {com_decimals}},
        {"Ravelle Nav-Comm 1", kNavComm1, 5, 7, 25, com_decimals, {com_integers}},
        {"Ravelle Nav-Comm 1", kNavComm1, 6, 7, 25, nav_integers, {nav_decimals}},
        {"Ravelle Nav-Comm 1", kNavComm1, 7, 7, 25, nav_decimals, {nav_integers}},
        {"Ravelle Nav-Comm 2", kNavComm2, 27, 7, 25, com_integers, {com_decimals}},
        {"Ravelle Nav-Comm 2", kNavComm2, 28, 7, 25, com_decimals, {com_integers}},
        {"Ravelle ADF", kAdf, 19, 8, 23, adf_hundreds, {adf_tens, adf_units, adf_tenths}},
        {"Ravelle ADF", kAdf, 20, 8, 23, adf_tens, {adf_hundreds, adf_units, adf_tenths}},
        {"Ravelle ADF", kAdf, 21, 8, 23, adf_units, {adf_hundreds, adf_tens, adf_tenths}},
        {"Ravelle ADF", kAdf, 29, 8, 23, adf_tenths, {adf_hundreds, adf_tens, adf_units}},
        {"Ravelle Xpndr", kXpndr, 10, 9, 27, xpndr(0), {xpndr(1), xpndr(2), xpndr(3)}},
        {"Ravelle Xpndr", kXpndr, 11, 9, 27, xpndr(1), {xpndr(0), xpndr(2), xpndr(3)}},
        {"Ravelle Xpndr", kXpndr, 12, 9, 27, xpndr(2), {xpndr(0), xpndr(1), xpndr(3)}},
        {"Ravelle Xpndr", kXpndr, 13, 9, 27, xpndr(3), {xpndr(0), xpndr(1), xpndr(2)}},
    };
    for (const DigitCase& c : cases) {
        Module ravelle("Ravelle");
        apply(ravelle.host, c.settings);
        const int small_width = cairo_image_surface_get_width(ravelle.draw(c.gauge).get());
        for (bool large : {false, true}) {
            ravelle.host.selection = 0;
            auto plain = ravelle.draw(c.gauge, {.large = large});
            ravelle.host.selection = c.selection;
            auto pic = ravelle.draw(c.gauge, {.large = large});
            const double ratio = static_cast<double>(cairo_image_surface_get_width(pic.get())) / small_width;
            const auto ink = highlighted_columns(pic.get(), plain.get(), ratio, c.y0, c.y1);
            const std::string what = std::string(c.gauge) + " state " + std::to_string(c.selection) + (large ? " large" : "");
            ASSERT_FALSE(ink.empty()) << what;
            const double centre = (ink.front() + ink.back()) / 2;
            EXPECT_TRUE(c.area.holds(centre)) << what << ": digits centred at " << centre << ", area " << c.area.x0 << " to " << c.area.x1;
            for (const Span& other : c.others) {
                const auto inside = std::find_if(ink.begin(), ink.end(), [&](double x) { return other.holds(x); });
                EXPECT_EQ(inside, ink.end()) << what << ": ink at " << *inside << " in the area from " << other.x0;
            }
        }
    }
}

}  // namespace
}  // namespace render_test

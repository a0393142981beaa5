// Pixel probes of the built gauges: what a pilot reads off each picture, checked where the records and
// the mouse areas say it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "host/core/host.h"

namespace render_test {
namespace {

using host::render::Look;

// One module loaded in a host session, its gauges drawn after a frame.
struct Module {
    host::Session session;
    host::SessionModule& module;
    host::HostState& host = session.state();
    explicit Module(const std::string& name) : module(session.load(std::string(GAUGES_MODULE_DIR) + name + ".so")) {}
    host::render::Surface draw(const std::string& gauge, Look look = {}) {
        session.frame();
        return host::render::draw_gauge(host::render::scene_of(session, module.gauge(gauge)), look);
    }
};

// The largest difference of two colours (0xRRGGBB) in any channel.
double distance(std::uint32_t a, std::uint32_t b) {
    double d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<double>((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)));
    return d;
}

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

void apply(host::HostState& h, const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
        if (s.integer) h.variables.set_integer(s.number, static_cast<std::int32_t>(s.value));
        else h.variables.set_float(s.number, s.value);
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

// The digits are sized to their boxes: at 1x, as high as most of the box where the cells are wide
// enough (the transponder's four), and still more than half of it where thirteen share a box.
TEST(SegmentDisplay, DigitsFillMostOfTheirBoxAtOneToOne) {
    struct Case {
        const char* gauge;
        std::vector<Setting> settings;
        int y0, y1;        // the box's rows
        int x0, x1;        // its columns
        int least_rows;    // rows with ink
    };
    const Case cases[] = {
        {"Ravelle Xpndr", kXpndr, 9, 27, 36, 96, 11},
        {"Ravelle Nav-Comm 1", kNavComm1, 7, 25, 3, 71, 10},
        {"Ravelle ADF", kAdf, 8, 23, 10, 78, 9},
    };
    for (const Case& c : cases) {
        Module ravelle("Ravelle");
        apply(ravelle.host, c.settings);
        auto pic = ravelle.draw(c.gauge);
        int rows = 0;
        for (int y = c.y0; y < c.y1; ++y) {
            bool ink = false;
            for (int x = c.x0; x < c.x1 && !ink; ++x) {
                const std::uint32_t p = pixel(pic.get(), x, y);
                ink = p != kNone && (p >> 16) >= 0x50;  // amber, however thinly a segment covers the pixel
            }
            rows += ink;
        }
        EXPECT_GE(rows, c.least_rows) << c.gauge;
    }
}

// ---- Small legends: letters told apart at 1x -------------------------------------------------------

// The letters lit in red in a box of a picture, left to right: each the lit pixels of a run of columns
// that blank columns part, as rows of '#' and '.' from its top lit row to its bottom one.
std::vector<std::vector<std::string>> red_letters(cairo_surface_t* s, int x0, int y0, int w, int h) {
    auto lit = [&](int x, int y) {
        const std::uint32_t p = pixel(s, x, y);
        return p != kNone && (p >> 16) > 0xA0 && ((p >> 8) & 0xFF) < 0x60;
    };
    int top = y0 + h, bottom = y0 - 1;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (lit(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    std::vector<std::vector<std::string>> letters;
    bool in_letter = false;
    for (int x = x0; x < x0 + w; ++x) {
        std::string column;
        for (int y = top; y <= bottom; ++y) column += lit(x, y) ? '#' : '.';
        const bool any = column.find('#') != std::string::npos;
        if (any && !in_letter) letters.emplace_back(column.size());
        in_letter = any;
        if (!any) continue;
        for (std::size_t r = 0; r < column.size(); ++r) letters.back()[r] += column[r];
    }
    return letters;
}

// An M, not an N: an odd number of columns, both sides lit top to bottom, and the middle column lit
// at the vertex between them but dark at the top and bottom.
bool reads_as_m(const std::vector<std::string>& rows) {
    if (rows.size() < 5 || rows[0].size() < 5 || rows[0].size() % 2 == 0) return false;
    const std::size_t mid = rows[0].size() / 2, last = rows[0].size() - 1;
    bool vertex = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r][0] != '#' || rows[r][last] != '#') return false;
        if (r > 0 && r + 1 < rows.size()) vertex = vertex || rows[r][mid] == '#';
    }
    return vertex && rows.front()[mid] == '.' && rows.back()[mid] == '.';
}

// The DME's legends at 1x: NM, KT and MIN, each letter apart from the next, at least 5 pixels tall, and
// the M an M: with the fourteen-segment face's diagonals blurred they read NN, KT and NIN.
TEST(DmeLegends, ReadAtOneToOne) {
    struct Case {
        int x, y;            // the legend's box, 14 x 8
        std::size_t letters;
        int m;               // which letter is the M, -1 for none
    };
    const Case cases[] = {{11, 13, 2, 1}, {33, 13, 2, -1}, {53, 13, 3, 0}};
    Module tarrow("Tarrow");
    auto pic = tarrow.draw("DME");
    for (const Case& c : cases) {
        const auto letters = red_letters(pic.get(), c.x, c.y, 14, 8);
        ASSERT_EQ(letters.size(), c.letters) << c.x;
        for (const auto& l : letters) EXPECT_GE(l.size(), 5u) << c.x;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            EXPECT_EQ(reads_as_m(letters[i]), static_cast<int>(i) == c.m) << c.x << " letter " << i;
        }
    }
}

// ---- The attitude indicator -----------------------------------------------------------------------

constexpr std::uint32_t kSky = 0x2F7CC8, kGround = 0x87582A, kAeroplane = 0xF07818;
constexpr double kPivotX = 58, kPivotY = 56;  // the ring's and the card's turn centre, gauge pixels
constexpr double kWindowProbe = 46;           // well inside the window's rim
constexpr double kMaskTop = 29;               // below the centre: the fixed lower mask

struct Attitude {
    Module tarrow{"Tarrow"};
    host::render::Surface draw(double bank, double pitch, bool large) {
        tarrow.host.variables.set_float(80, bank);
        tarrow.host.variables.set_float(78, pitch);
        return tarrow.draw("Attitude", {.large = large});
    }
};

// Every pixel of the window is sky or ground (or a mark on them), never a dark patch, and there is one
// horizon, which moves with pitch: the sky side of it is never ground and the ground side never sky,
// whatever the bank and pitch, on both panels. Neither the ring's nor the card's edge ever shows as a
// second horizon. Beside the card's sides, which the card's bitmap cannot reach, the horizon is the
// level line: one horizon across the window at level pitch, a step there as pitch grows.
TEST(AttitudeWindow, OneHorizonMovingWithPitchAtEveryBankAndPitch) {
    const struct {
        const char* module;
        double width, height, pivot_x, pivot_y, probe, mask_top;  // gauge pixels
        double per_degree, bound;                                 // how the card moves with pitch
        double card_left, card_right;                             // the card's reach from the pivot
        std::uint32_t sky, ground;
    } attitudes[] = {
        {"Tarrow", 118, 113, kPivotX, kPivotY, kWindowProbe, kMaskTop, 0.9, 30, 38, 20 + 134 / 1.7 - 58, kSky, kGround},
        {"Quenby", 100, 100, 50, 50, 38, 17, 10.0 / 9, 28, 34, 66, 0x3A86D0, 0x8A5A2C},
    };
    for (const auto& c : attitudes) {
        for (bool large : {false, true}) {
            Module m(c.module);
            for (double bank : {-45.0, 0.0, 15.0, 30.0, 60.0}) {
                for (double pitch : {-c.bound, -15.0, -5.0, 0.0, 10.0, 20.0, c.bound}) {
                    m.host.variables.set_float(80, bank);
                    m.host.variables.set_float(78, pitch);
                    auto pic = m.draw("Attitude", {.large = large});
                    const double kx = cairo_image_surface_get_width(pic.get()) / c.width;
                    const double ky = cairo_image_surface_get_height(pic.get()) / c.height;
                    // The ring's angle is -bank, and a sprite turns counterclockwise by its angle: the horizon,
                    // and its upward normal, turn clockwise by the bank; pitch moves it down that normal.
                    const double t = bank * std::numbers::pi / 180.0;
                    const double nx = std::sin(t), ny = -std::cos(t), shift = pitch * c.per_degree;
                    int uncovered = 0, wrong_side = 0, dark = 0;
                    for (double gy = c.pivot_y - c.probe; gy < c.pivot_y + c.mask_top; gy += 0.5) {
                        for (double gx = c.pivot_x - c.probe; gx <= c.pivot_x + c.probe; gx += 0.5) {
                            const double dx = gx - c.pivot_x, dy = gy - c.pivot_y;
                            if (std::hypot(dx, dy) > c.probe) continue;
                            const std::uint32_t p = pixel(pic.get(), static_cast<int>(gx * kx), static_cast<int>(gy * ky));
                            if (p == kNone) {
                                ++uncovered;
                                continue;
                            }
                            // Above the aeroplane's dark stand (Quenby's), nothing dark.
                            if (dy < -3) dark += std::max({p >> 16, (p >> 8) & 0xFF, p & 0xFF}) < 0x50;
                            // Along the horizon, from the pivot: beyond the card's sides the level line is
                            // the horizon; within a pixel of them, either.
                            const double along = dx * std::cos(t) + dy * std::sin(t);
                            if (std::abs(along + c.card_left) < 1.5 || std::abs(along - c.card_right) < 1.5) continue;
                            const bool beside = along < -c.card_left || along > c.card_right;
                            const double side = dx * nx + dy * ny + (beside ? 0 : shift);  // above: positive
                            if (side > 2 && distance(p, c.ground) < 40) ++wrong_side;
                            if (side < -2 && distance(p, c.sky) < 40) ++wrong_side;
                        }
                    }
                    const std::string what = std::string(c.module) + (large ? " large" : " small") + " bank " +
                                             std::to_string(bank) + " pitch " + std::to_string(pitch);
                    EXPECT_EQ(uncovered, 0) << what;
                    EXPECT_EQ(wrong_side, 0) << what;
                    EXPECT_EQ(dark, 0) << what;
                }
            }
        }
    }
}

// The reference aeroplane and the lower mask are painted on the bezel; what turns behind the window
// never covers them.
TEST(AttitudeWindow, ReferenceAeroplaneAndMaskStayInFront) {
    struct Case {
        double bank, pitch;
    };
    for (const Case c : {Case{0, 0}, Case{30, 0}, Case{30, 10}, Case{-20, -15}}) {
        for (bool large : {false, true}) {
            Attitude a;
            auto pic = a.draw(c.bank, c.pitch, large);
            const double kx = cairo_image_surface_get_width(pic.get()) / 118.0, ky = cairo_image_surface_get_height(pic.get()) / 113.0;
            const std::string what = std::string(large ? "large" : "small") + " bank " + std::to_string(c.bank) + " pitch " + std::to_string(c.pitch);
            for (double wing : {-16.0, 16.0}) {
                EXPECT_TRUE(near_colour(pic.get(), (kPivotX + wing) * kx, kPivotY * ky, kAeroplane, 1)) << what << ": wing at " << wing;
            }
            EXPECT_TRUE(near_colour(pic.get(), kPivotX * kx, kPivotY * ky, kAeroplane, 1)) << what << ": centre dot";
            const std::uint32_t mask = pixel(pic.get(), static_cast<int>(kPivotX * kx), static_cast<int>((kPivotY + 38) * ky));
            EXPECT_GT(distance(mask, kSky), 40) << what << ": the mask";
            EXPECT_GT(distance(mask, kGround), 40) << what << ": the mask";
        }
    }
}

// The attitude indicator's failure leaves the horizon where it was when the key was set (at rest when
// it was set before the first picture), whatever the aircraft does after.
TEST(AttitudeFailure, HorizonStaysWhereItWasWhenTheKeyWasSet) {
    struct Case {
        bool before_first_picture;
        double bank_then, bank_now;
    };
    for (const Case c : {Case{true, 0, 30}, Case{false, 20, -30}, Case{false, -10, 45}}) {
        host::render::Surface want;
        {
            Attitude a;
            want = a.draw(c.before_first_picture ? 0 : c.bank_then, 0, false);
        }
        Attitude b;
        if (c.before_first_picture) b.tarrow.host.failures.insert(8);
        b.draw(c.bank_then, 0, false);
        b.tarrow.host.failures.insert(8);
        auto got = b.draw(c.bank_now, 10, false);
        int differing = 0;
        for (int y = 10; y < 100; ++y) {
            for (int x = 12; x < 104; ++x) differing += pixel(got.get(), x, y) != pixel(want.get(), x, y);
        }
        EXPECT_EQ(differing, 0) << "bank then " << c.bank_then << ", now " << c.bank_now;
    }
}

// A failed altimeter's hands rest at zero, straight up, as a dial's hands do: not at their pictures' own
// direction, to the right, which reads as 2,750 feet.
TEST(AltimeterFailure, HandsRestPointingUp) {
    const struct {
        const char* module;
        double hub_x, hub_y;
    } altimeters[] = {{"Tarrow", 51.5, 51.5}, {"Quenby", 51.5, 49.5}};
    for (const auto& c : altimeters) {
        Module m(c.module);
        m.host.variables.set_float(74, 2750);
        m.host.failures.insert(7);
        auto pic = m.draw("Altimeter");
        EXPECT_TRUE(near_colour(pic.get(), c.hub_x, c.hub_y - 14, 0xF0F0EC, 1)) << c.module << ": a hand up";
        EXPECT_FALSE(near_colour(pic.get(), c.hub_x + 14, c.hub_y, 0xF0F0EC, 1)) << c.module << ": none to the right";
    }
}

// A failed engine dial (key 20 takes away its face and needle) keeps its face: the panel shows the
// instrument without its needle, not a hole.
TEST(EngineDialFailure, KeepsTheFaceAndLosesTheNeedle) {
    Module m("Tarrow");
    m.host.variables.set_float(390, 2000);
    const auto working = m.draw("Tachometer");
    m.host.failures.insert(20);
    const auto failed = m.draw("Tachometer");
    const int w = cairo_image_surface_get_width(failed.get()), h = cairo_image_surface_get_height(failed.get());
    int holes = 0, changed = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            holes += pixel(failed.get(), x, y) == kNone && pixel(working.get(), x, y) != kNone;
            changed += pixel(failed.get(), x, y) != pixel(working.get(), x, y);
        }
    }
    EXPECT_EQ(holes, 0);
    EXPECT_GT(changed, 20) << "the needle is gone";
}

// ---- The turn coordinator ------------------------------------------------------------------------

// The standard-rate marks lie where the aeroplane's table puts one standard rate (546, half the bound
// the aeroplane stops at), so that a standard-rate turn puts its wing on them; none lies at the stop.
// The L and R legends beside them are not covered by the inclinometer.
TEST(TurnCoordinator, StandardRateMarksAndLegendsShow) {
    constexpr double kHubX = 50, kHubY = 48;
    const double rate = std::atan2(57.0 - kHubY, 77.0 - kHubX), stop = std::atan2(70.0 - kHubY, 71.0 - kHubX);
    struct Case {
        double angle, radius;  // from the aeroplane's hub; the left side mirrored
        bool light;
        const char* what;
    };
    const Case cases[] = {
        {rate, 36.5, true, "standard-rate mark"},
        {stop, 40, false, "nothing at the stop"},
        {rate + 15 * std::numbers::pi / 180, 36, true, "legend"},
    };
    for (bool large : {false, true}) {
        Module tarrow("Tarrow");
        auto pic = tarrow.draw("Turn Coordinator", {.large = large});
        const double k = cairo_image_surface_get_width(pic.get()) / 100.0;
        for (const Case& c : cases) {
            for (int side : {-1, 1}) {
                const double x = kHubX + side * std::cos(c.angle) * c.radius, y = kHubY + std::sin(c.angle) * c.radius;
                EXPECT_EQ(near_colour(pic.get(), x * k, y * k, 0xF0F0EC, static_cast<int>(2 * k)), c.light)
                    << c.what << (side < 0 ? " left" : " right") << (large ? " large" : "");
            }
        }
    }
}

// ---- The altitude alerter -------------------------------------------------------------------------

// The lamps' legends stay on their glass and the names of the two lines stand clear of the lamps: the
// pixel columns either side of a lamp's right edge hold no legend ink at either scale, and each name
// shows over several rows of the large picture.
TEST(AltitudeAlerter, LegendsStayOnTheirLampsAndTheLineNamesClearOfThem) {
    constexpr double kLampEnd = 7 + 14;  // the lamps' right edge, gauge pixels
    for (bool large : {false, true}) {
        Module tarrow("Tarrow");
        auto pic = tarrow.draw("Altitude Alerter", {.large = large});
        const double k = cairo_image_surface_get_width(pic.get()) / 92.0;
        for (auto [name, top] : {std::pair{"VS", 10}, std::pair{"ALT", 21}}) {
            const int y0 = static_cast<int>(top * k), y1 = static_cast<int>((top + 11) * k);
            int edge_ink = 0, name_rows = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = static_cast<int>((kLampEnd - 1) * k); x < static_cast<int>((kLampEnd + 1) * k); ++x) {
                    const std::uint32_t p = pixel(pic.get(), x, y);
                    edge_ink += p != kNone && std::min({p >> 16, (p >> 8) & 0xFF, p & 0xFF}) >= 0x58;
                }
                bool ink = false;
                for (int x = static_cast<int>((kLampEnd + 1) * k); x < static_cast<int>(27 * k); ++x) {
                    ink = ink || distance(pixel(pic.get(), x, y), 0xF0F0EC) < 110;
                }
                name_rows += ink;
            }
            const std::string what = std::string(name) + (large ? " large" : "");
            EXPECT_EQ(edge_ink, 0) << what << ": legend ink at the lamp's edge";
            if (large) EXPECT_GE(name_rows, 3) << what;
        }
    }
}

// ---- Moving strips held at their ends -------------------------------------------------------------

// The pixels of a rectangle of gauge pixels.
std::vector<std::uint32_t> region(cairo_surface_t* s, int x0, int y0, int x1, int y1) {
    std::vector<std::uint32_t> out;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) out.push_back(pixel(s, x, y));
    }
    return out;
}

bool has_light_pixel(const std::vector<std::uint32_t>& pixels) {
    return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != kNone && distance(p, 0xF0F0F0) < 60; });
}

TEST(MovingStrip, AirspeedTemperatureWindowShowsAMarkAtAndPastBothEnds) {
    struct Case {
        double knob;      // host variable 62
        double held_at;   // the knob setting whose strip offset it shows: an end of the travel
    };
    for (const Case c : {Case{-46.5, -46.5}, Case{-80, -46.5}, Case{43.5, 43.5}, Case{70, 43.5}}) {
        Module tarrow("Tarrow");
        tarrow.host.variables.set_float(61, 100);  // the pointer clear of the window
        tarrow.host.variables.set_float(62, c.held_at);
        auto want = tarrow.draw("Airspeed");
        tarrow.host.variables.set_float(62, c.knob);
        auto got = tarrow.draw("Airspeed");
        const auto window = region(got.get(), 44, 18, 56, 29);
        EXPECT_TRUE(has_light_pixel(window)) << "knob " << c.knob << ": the window shows a mark";
        EXPECT_EQ(window, region(want.get(), 44, 18, 56, 29)) << "knob " << c.knob << " shows the strip's end";
    }
}

TEST(MovingStrip, CompassCardHeldAtItsEndsPastThem) {
    struct Case {
        double heading, held_at;
    };
    for (const Case c : {Case{400, 360}, Case{-40, 0}, Case{720, 360}}) {
        Module norrel("Norrel");
        norrel.host.variables.set_float(83, c.held_at);
        auto want = norrel.draw("Norrel");
        norrel.host.variables.set_float(83, c.heading);
        auto got = norrel.draw("Norrel");
        EXPECT_EQ(region(got.get(), 0, 0, 70, 70), region(want.get(), 0, 0, 70, 70)) << "heading " << c.heading;
    }
}

}  // namespace
}  // namespace render_test

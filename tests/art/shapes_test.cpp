/*
 * Tests how gauge values become angles and how dial parts are painted. The Calibration tests
 * compare angles with the table's own points as seen from the centre. The drawing tests paint on a
 * black Surface and probe single pixels, bright where paint belongs and dark beside it. Angles are
 * in degrees with y growing downwards, so 0 points right and 90 down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/shapes.h"

namespace art {
namespace {

// A pointer that turns about (50, 50), calibrated at eleven points round the dial.
constexpr fw::NonlinearityPoint kDial[] = {
    {{50, 9}, 0, 0},    {{71, 17}, 40, 0},  {{87, 37}, 60, 0},  {{86, 67}, 80, 0},  {{62, 88}, 100, 0},  {{37, 81}, 120, 0},
    {{21, 67}, 140, 0}, {{16, 51}, 160, 0}, {{14, 35}, 180, 0}, {{24, 21}, 200, 0}, {{31, 16}, 205, 0},
};
// A descending table whose points lie on a line.
constexpr fw::NonlinearityPoint kDescending[] = {{{30, 10}, 127, 0}, {{40, 10}, 0, 0}, {{50, 10}, -128, 0}};

// Angles a full turn apart count as equal: for the table value 180, 202.6 and atan2's -157.4 name
// the same direction, and their difference of 360 wraps to 0.
double wrapped(double degrees) { return std::remainder(degrees, 360.0); }

double screen_angle(fw::PixelPoint p, fw::PixelPoint from) {
    return std::atan2(p.y - from.y, p.x - from.x) * 180.0 / M_PI;
}

TEST(Calibration, EachTableValueGetsTheAngleOfItsPoint) {
    const Calibration cal(kDial, {50, 50});
    for (const auto& p : kDial) EXPECT_NEAR(wrapped(cal.angle(p.value) - screen_angle(p.point, {50, 50})), 0, 1e-9) << p.value;
    const Calibration down(kDescending, {40, 40});
    for (const auto& p : kDescending) EXPECT_NEAR(wrapped(down.angle(p.value) - screen_angle(p.point, {40, 40})), 0, 1e-9) << p.value;
}

TEST(Calibration, BetweenPointsTheAngleIsInterpolatedTheShortWayRound) {
    const Calibration cal(kDial, {50, 50});
    struct Row {
        double value, low, high;
    };
    // 170 lies between the points of 160 (178 degrees) and 180 (203 degrees, past the half turn).
    const Row rows[] = {{20, -90, -57}, {170, 178, 203}, {190, 203, 229}, {202.5, 229, 241}};
    // Averaging 178.3 and -157.4 directly would put 170 near 10 degrees, on the opposite side of
    // the dial; carrying on past 180 gives about 190.5. The bounds also require that angles are
    // not folded back at 180.
    for (const Row& r : rows) {
        const double a = cal.angle(r.value);
        EXPECT_GT(a, r.low) << r.value;
        EXPECT_LT(a, r.high) << r.value;
    }
    const double mid = cal.angle(50), a40 = cal.angle(40), a60 = cal.angle(60);
    EXPECT_NEAR(mid, (a40 + a60) / 2, 1e-9);
}

TEST(Calibration, ValuesBeyondTheTableTakeItsEndAngles) {
    const Calibration cal(kDial, {50, 50});
    EXPECT_EQ(cal.angle(-5), cal.angle(0));
    EXPECT_EQ(cal.angle(250), cal.angle(205));
    // NaN compares false with any bound, so it needs a result of its own: the angle of the table's
    // first point.
    EXPECT_EQ(cal.angle(std::nan("")), cal.angle(0));
    const Calibration down(kDescending, {40, 40});
    EXPECT_EQ(down.angle(500), down.angle(127));
    EXPECT_EQ(down.angle(-500), down.angle(-128));
}

TEST(Calibration, RefusesATableWithFewerThanTwoPoints) {
    EXPECT_THROW(Calibration(kDial, 1, {50, 50}), std::invalid_argument);
}

// Paints on a 100 x 100 black surface and reads back the brightness of pixels.
struct Surface {
    Surface() : s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100)), cr(cairo_create(s)) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    // Coordinates are cut to whole pixels, so 39.5 reads row 39. The flush must precede the read,
    // and the stride counts bytes, so the row is found before the cast. RGB24 keeps green in bits
    // 8 to 15.
    int green(double x, double y) {
        cairo_surface_flush(s);
        const auto* row = reinterpret_cast<const u32*>(cairo_image_surface_get_data(s) +
                                                       static_cast<int>(y) * cairo_image_surface_get_stride(s));
        return (row[static_cast<int>(x)] >> 8) & 0xFF;
    }
    // Declared before cr because members are initialised in this order and cairo_create needs the
    // surface.
    cairo_surface_t* s;
    cairo_t* cr;
};

TEST(DialMarks, TicksPointAtTheTablePoints) {
    Surface out;
    const Calibration cal(kDial, {50, 50});
    const Circle dial{50, 50, 45};
    ticks(out.cr, dial, cal, 0, 200, 20, 30, 44, 1.5);
    for (const auto& p : kDial) {
        if (static_cast<int>(p.value) % 20 != 0) continue;
        // Just inside the table point, along the line from the centre.
        const double a = std::atan2(p.point.y - 50.0, p.point.x - 50.0);
        EXPECT_GT(out.green(50 + std::cos(a) * 36, 50 + std::sin(a) * 36), 128) << p.value;
    }
    // Nothing between two marks.
    const double a = cal.angle(30) * M_PI / 180;
    EXPECT_LT(out.green(50 + std::cos(a) * 36, 50 + std::sin(a) * 36), 64);
}

TEST(Pointer, PointsRightFromItsHub) {
    Surface out;
    // With the hub at x = 20 the tip lies at 20 + 60 = 80 and the tail ends at 20 - 8 = 12; the
    // probes sit on either side of both ends.
    pointer(out.cr, {20, 50}, 60, 8, 6, 0xFFFFFF);
    EXPECT_GT(out.green(75, 50), 128) << "near the tip";
    EXPECT_GT(out.green(14, 50), 128) << "the tail";
    EXPECT_LT(out.green(82, 50), 32) << "past the tip";
    EXPECT_LT(out.green(8, 50), 32) << "past the tail";
    EXPECT_LT(out.green(50, 56), 32) << "beside the blade";
}

TEST(IndexMark, FillsFromItsBaseToTheTipItPointsWith) {
    struct Row {
        double angle;
        Point inside, base_corner, beside_base, past_tip;
    };
    // Tip at (50, 50), 20 long and 20 wide at the base.
    const Row rows[] = {
        {90, {50, 45}, {42, 32}, {36, 31}, {50, 54}},   // pointing down: the base is above
        {0, {45, 50}, {32, 42}, {31, 36}, {54, 50}},    // pointing right: the base is to the left
        {-90, {50, 55}, {42, 67}, {36, 69}, {50, 46}},  // pointing up
    };
    for (const Row& r : rows) {
        Surface out;
        // At 90 degrees the base runs from (40, 30) to (60, 30). At y = 32 the mark is 18 from its
        // tip, so it reaches 9 to either side and x = 42 is just inside.
        index_mark(out.cr, {50, 50}, r.angle, 20, 20, 0xFFFFFF);
        EXPECT_GT(out.green(r.inside.x, r.inside.y), 128) << r.angle;
        EXPECT_GT(out.green(r.base_corner.x, r.base_corner.y), 128) << r.angle << " as wide as its base";
        EXPECT_LT(out.green(r.beside_base.x, r.beside_base.y), 32) << r.angle << " outside the side";
        EXPECT_LT(out.green(r.past_tip.x, r.past_tip.y), 32) << r.angle << " past the tip";
    }
}

TEST(Lamps, ALitLampGlowsAndAnUnlitOneKeepsItsColourDim) {
    Surface unlit, lit;
    round_lamp(unlit.cr, {30, 30, 10}, 0x3CFF5A, false);
    round_lamp(lit.cr, {30, 30, 10}, 0x3CFF5A, true);
    bar_lamp(unlit.cr, 10, 70, 60, 12, 0x3CFF5A, false);
    bar_lamp(lit.cr, 10, 70, 60, 12, 0x3CFF5A, true);
    for (Point glass : {Point{30, 30}, Point{40, 76}}) {
        EXPECT_GT(lit.green(glass.x, glass.y), 200) << glass.x;
        EXPECT_GT(unlit.green(glass.x, glass.y), 40) << glass.x << " still tinted";
        EXPECT_LT(unlit.green(glass.x, glass.y), 100) << glass.x << " but dark";
    }
    EXPECT_LT(lit.green(30, 39.5), 32) << "the rim stays dark";
    EXPECT_LT(lit.green(30, 45), 8) << "nothing outside the lamp";
}

TEST(Knobs, AConcentricKnobsInnerKnobStandsApartFromTheOuterOne) {
    Surface out;
    concentric_knob(out.cr, {50, 50, 40});
    // Straight below the centre the probes fall on rows 68, 73 and 82: the inner knob, the ring
    // just outside it, and the outer knob's face.
    const int shadow = out.green(50, 50 + 40 * 0.55 * 1.05);
    EXPECT_LT(shadow, out.green(50, 50 + 40 * 0.8)) << "darker than the outer knob's face";
    EXPECT_LT(shadow, out.green(50, 50 + 40 * 0.45)) << "darker than the inner knob";
    EXPECT_LT(out.green(50, 95), 8) << "nothing outside the knob";
}

TEST(Legend, AShapeDrawnAfterALegendDoesNotStartWhereTheTextEnded) {
    Surface out;
    legend(out.cr, "TEXT", 15, 12, 6, 0xFFFFFF);
    // cairo_arc draws a line from the current point, if there is one, to the arc's start, and
    // showing text leaves one. Calling cairo_new_path here would hide a legend that does not clear
    // its point.
    cairo_arc(out.cr, 85, 85, 6, 0, 2 * M_PI);
    cairo_set_line_width(out.cr, 2);
    cairo_set_source_rgb(out.cr, 1, 1, 1);
    cairo_stroke(out.cr);
    for (int x = 35; x < 75; ++x) {
        for (int y = 25; y < 75; ++y) ASSERT_LT(out.green(x, y), 32) << "stray line at " << x << ", " << y;
    }
    EXPECT_GT(out.green(91, 85), 128) << "the circle itself";
}

}  // namespace
}  // namespace art

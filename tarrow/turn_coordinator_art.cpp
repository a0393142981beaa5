// "Turn Coordinator": the face with its wing-level and standard-rate marks and the inclinometer tube,
// the ball, the tube's glass, the flag window and the miniature aeroplane.
#include <cmath>
#include <numbers>

#include "tarrow/instrument_art.h"
#include "tarrow/turn_coordinator.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;
constexpr Size kFace{100, 100}, kFaceLarge{158, 158};

// One standard rate of turn (the two-minute turn the face is marked for) in the turn rate's units: the
// aeroplane reaches its stop at twice that, the bound the turn rate is held to.
constexpr double kStandardRate = kTurnBound / 2;

// The ball's centre at rest, and the tube it rolls in.
Point ball_rest() { return {turn_ball.header.position.x + 5.0, turn_ball.header.position.y + 6.5}; }
constexpr double kTubeHalfLength = 24, kTubeHalfHeight = 7;

// The tube bends up by one pixel per 64 units of deflection, the way the ball's scales move it.
double tube_rise(double dx) { return std::abs(dx / turn_ball.scale_x) * turn_ball.scale_y; }

void tube_path(cairo_t* cr, double inset) {
    const Point b = ball_rest();
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double dx = -kTubeHalfLength + 2 * kTubeHalfLength * i / steps;
        cairo_line_to(cr, b.x + dx, b.y + tube_rise(dx) - kTubeHalfHeight + inset);
    }
    for (int i = steps; i >= 0; --i) {
        const double dx = -kTubeHalfLength + 2 * kTubeHalfLength * i / steps;
        cairo_line_to(cr, b.x + dx, b.y + tube_rise(dx) + kTubeHalfHeight - inset);
    }
    cairo_close_path(cr);
}

void paint_face(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kFace, {50, 50});
    const Circle hub{static_cast<double>(turn_aeroplane.header.position.x),
                     static_cast<double>(turn_aeroplane.header.position.y), d.r};
    // The aeroplane's wing tips at wings level and at one standard rate either way, from its table; the
    // L and R legends below the standard-rate marks, clear of the tube.
    const Calibration s(turn_table, turn_aeroplane.table_size, turn_aeroplane.header.position);
    const double level = s.angle(0), rate = s.angle(kStandardRate) - level;
    for (double a : {level, level + 180}) tick(cr, hub, a, 32, 41, 2.2);
    for (double a : {level + rate, level + 180 - rate}) tick(cr, hub, a, 32, 41, 2.2);
    dial_label(cr, hub, level + 180 - rate - 15, 36, "L", 5.5);
    dial_label(cr, hub, level + rate + 15, 36, "R", 5.5);
    legend(cr, "TURN COORDINATOR", 50, 20, 3.0);
    legend(cr, "2 MIN", 50, 86, 3.4);
    legend(cr, "NO PITCH INFORMATION", 50, 91.5, 2.2, 0xB0B0B0, art::Font::Regular);
    // The inclinometer tube, liquid-filled.
    tube_path(cr, 0);
    art::colour(cr, 0x202022);
    cairo_fill(cr);
    tube_path(cr, 0.8);
    art::colour(cr, 0xD8D4C4);
    cairo_fill(cr);
}

void paint_ball(Canvas& c) { inclinometer_ball(c.cr, {5, 6.5, 4.6}); }

// The glass: two wire marks a ball's width apart and a gleam along the top of the tube.
void paint_glass(Canvas& c) { inclinometer_glass(c.cr, ball_rest(), kTubeHalfLength, kTubeHalfHeight, 5.6); }

void paint_flag(Canvas& c, bool raised) {
    cairo_t* cr = c.cr;
    art::colour(cr, 0x0A0A0A);
    cairo_paint(cr);
    if (raised) {
        cairo_rectangle(cr, 1, 1, 7, 8);
        art::colour(cr, 0xD01818);
        cairo_fill(cr);
        cairo_rectangle(cr, 2, 4, 5, 2);
        art::colour(cr, 0xF0F0F0);
        cairo_fill(cr);
    }
}

// The miniature aeroplane from behind: wings, the fuselage at the pivot, a fin and a tail plane.
void paint_aeroplane(Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = turn_aeroplane.header.pivot.x + 0.5, cy = turn_aeroplane.header.pivot.y;
    art::colour(cr, kMarkWhite);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, 1.5, cy);
    cairo_line_to(cr, 59.5, cy);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, 1.5);
    cairo_move_to(cr, cx - 7, 6);
    cairo_line_to(cr, cx + 7, 6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 3.6, 0, 2 * kPi);
    cairo_fill(cr);
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(5037, kFace, kFaceLarge, paint_face),
        art::instrument(5040, {61, 18}, {94, 25}, paint_aeroplane),
        art::instrument(5041, {10, 13}, {16, 20}, paint_ball),
        art::instrument(5042, {9, 10}, {15, 17}, [](Canvas& c) { paint_flag(c, false); }),
        art::instrument(5043, {9, 10}, {15, 17}, [](Canvas& c) { paint_flag(c, true); }),
        art::unlit(5044, kFace, kFaceLarge, paint_glass),
    };
}

const art::Describe turn_coordinator_art(describe);

}  // namespace
}  // namespace tarrow::artwork

// The six flight instruments of the trainer: white marks on black dials in square cases.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "art/strips.h"
#include "quenby/art_common.h"
#include "quenby/flight.h"

namespace quenby::artwork {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;

// ---- "Airspeed" -----------------------------------------------------------------------------------

constexpr Size kAsiDial{100, 100}, kAsiDialLarge{158, 158};
constexpr Size kAsiStrip{375, 11}, kAsiStripLarge{450, 17};
constexpr double kTempWindowW = 12, kTempWindowH = 11;
constexpr double kTempMarkSpacing = 11.7;
const std::vector<double> kKnots = {40, 60, 80, 100, 120, 140, 160, 180, 200};

Calibration airspeed_scale() { return Calibration(airspeed_table, airspeed_pointer.header.position); }

// Flap range white, normal range green, caution yellow and the never-exceed line red.
void paint_airspeed_dial(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kAsiDial, {50, 50});
    const Calibration s = airspeed_scale();
    band(cr, d, s, 40, 85, d.r - 7, d.r - 4.6, kMarkWhite);
    band(cr, d, s, 48, 129, d.r - 4.6, d.r - 1, kGreen);
    band(cr, d, s, 129, 163, d.r - 4.6, d.r - 1, kYellow);
    tick(cr, d, s.angle(163), d.r - 7.5, d.r - 0.5, 1.4, kRed);
    ticks(cr, d, s, 40, 200, 5, d.r - 4, d.r - 1, 0.6);
    ticks(cr, d, s, 40, 200, 10, d.r - 7, d.r - 1, 1.0);
    dial_numbers(cr, d, s, kKnots, d.r - 13.5, 4.4);
    legend(cr, "KNOTS", 50, 39, 2.4, kLegendGrey, Font::Regular);
    opening(cr, airspeed_strip.header.position.x, airspeed_strip.header.position.y, kTempWindowW, kTempWindowH);
    index_mark(cr, {50, airspeed_strip.header.position.y - 0.2}, 90, 2.3, 3);
    knob_housing(cr, {at(airspeed_knob.header.position).x, at(airspeed_knob.header.position).y, 9});
}

void paint_airspeed_ring(Canvas& c) {
    const Circle d{50, 50, 46};
    dial_numbers(c.cr, d, airspeed_scale(), {60, 80, 100, 120, 140, 160, 180}, d.r - 24, 2.2, 0xA8A8A8);
}

// Temperatures 30 down to 0 and up to 30 again, 0 in the window at knob 0.
void paint_airspeed_strip(Canvas& c) {
    temperature_strip(c, airspeed_strip, kAsiStrip, kTempWindowW, kTempMarkSpacing,
                      double(kAsiDialLarge.width) / kAsiDial.width, kTrainerOrange);
}

// ---- "Attitude" -----------------------------------------------------------------------------------

constexpr Size kAiSize{100, 100}, kAiLarge{158, 158};
constexpr double kAiWindow = 40;  // radius of the window about the turn centre (50, 50)

// The bezel round a window onto the ring and card, with the lower mask that carries the knob.
void paint_attitude_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kAiSize, {50, 50});
    (void)d;
    const Circle window{50, 50, kAiWindow};
    opening(cr, window);
    cairo_save(cr);
    cairo_arc(cr, 50, 50, kAiWindow + 0.5, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_move_to(cr, 0, 100);
    cairo_line_to(cr, 0, 76);
    cairo_curve_to(cr, 30, 68, 70, 68, 100, 76);
    cairo_line_to(cr, 100, 100);
    cairo_close_path(cr);
    colour(cr, 0x2C2D30);
    cairo_fill(cr);
    cairo_restore(cr);
    legend(cr, "ATTITUDE", 50, 95.5, 2.4, kLegendGrey, Font::Regular);
}

// The pitch card's reach about the turn centre, from its record, and its travel: the pitch bound times
// the host's pixels per degree.
AttitudeCard pitch_card() {
    const fw::SpriteElement& e = attitude_pitch_card;
    const Point p = turn_centre(e);
    return {p.x, kAiSize.width - p.x, kAiSize.height - p.y, kPitchBound * e.scale_y, kSky, kGround};
}

// The ring's share of the sky and ground, with bank marks at 10, 20, 30, 45 and 60 degrees each way and
// an index at the top. No horizon line: the card's is the one horizon.
void paint_bank_ring(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(attitude_bank_ring);
    const Circle d{p.x, p.y, kAiWindow + 2};
    attitude_ring_sky(cr, pitch_card(), p, 1.0);
    for (int bank : {10, 20, 30, 45, 60}) {
        const double inner = bank % 30 ? kAiWindow - 4 : kAiWindow - 7;
        for (int side : {-1, 1}) tick(cr, d, -90 + side * bank, inner, kAiWindow, bank % 30 ? 1.2 : 2.0);
    }
    index_mark(cr, {p.x, p.y - kAiWindow + 7}, 90, 6, 7, kMarkWhite);
}

// The card's share of the sky and ground, which moves with pitch, parted by the horizon line; pitch lines
// every 5 degrees to 20 up and down and perspective lines on the ground, spaced as the host moves the
// card.
void paint_pitch_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(attitude_pitch_card);
    const double per_degree = attitude_pitch_card.scale_y;
    const Circle d{p.x, p.y, kAiWindow - 8};
    attitude_card_ground(cr, pitch_card(), p, 1.0);
    cairo_move_to(cr, 0, p.y);
    cairo_line_to(cr, 200, p.y);
    cairo_set_line_width(cr, 1.3);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_arc(cr, d.cx, d.cy, d.r, 0, 2 * kPi);
    cairo_clip(cr);
    colour(cr, kMarkWhite);
    for (int pitch : {-20, -15, -10, -5, 5, 10, 15, 20}) {
        const double y = p.y - pitch * per_degree;
        const double half = pitch % 10 ? 5 : 10;
        cairo_move_to(cr, p.x - half, y);
        cairo_line_to(cr, p.x + half, y);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        if (pitch % 10 == 0) {
            for (int side : {-1, 1}) legend(cr, std::to_string(std::abs(pitch)), p.x + side * (half + 4.5), y, 3.0);
        }
    }
    for (double slope : {-1.6, -0.7, 0.7, 1.6}) {
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + slope * d.r, p.y + d.r);
    }
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The miniature aeroplane: orange wings either side of a centre dot, on a stem to the knob below.
void paint_attitude_aeroplane(Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = 22.5, cy = 1.8;
    colour(cr, kTrainerOrange);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 20.5, cy);
        cairo_line_to(cr, cx + side * 7, cy);
        cairo_line_to(cr, cx + side * 3.5, cy + 3.5);
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.5, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + 4);
    cairo_line_to(cr, cx, 29);
    cairo_set_line_width(cr, 1.6);
    colour(cr, 0x2A2B2E);
    cairo_stroke(cr);
}

void paint_attitude_knob(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 3, 31);
    cairo_line_to(cr, 7, 8);
    cairo_line_to(cr, 14, 8);
    cairo_line_to(cr, 18, 31);
    cairo_close_path(cr);
    colour(cr, 0x3A3B3E);
    cairo_fill(cr);
    knob(cr, {10.5, 21, 7}, 14);
    legend(cr, "PULL TO CAGE", 10.5, 9.5, 1.3, kLegendGrey, Font::Regular);
}

// ---- "Altimeter" ----------------------------------------------------------------------------------

constexpr Size kAltDial{100, 99}, kAltDialLarge{158, 156};
constexpr Size kAltStrip{13, 359}, kAltStripLarge{21, 431};
constexpr double kSettingWindowH = 11;

// The hands have no table: the host turns them by what the hand routine gives, so the dial's marks are
// placed by the hundred-foot hand's own routine.
double hundreds_angle(double feet) {
    fw::NeedleElement probe = altimeter_hundreds;
    probe.source.value = feet;
    return probe.callback(&probe);
}

fw::PixelPoint setting_window() {
    const fw::PixelPoint p = altimeter_setting_strip.header.position;
    return {p.x, p.y + 1};
}

void paint_altimeter_dial(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kAltDial, at(altimeter_hundreds.header.position));
    for (int feet = 0; feet < 1000; feet += 20) {
        const bool major = feet % 100 == 0;
        tick(cr, d, hundreds_angle(feet), major ? d.r - 5 : d.r - 3, d.r - 0.5, major ? 1.3 : 0.6);
    }
    for (int n = 0; n <= 9; ++n) dial_label(cr, d, hundreds_angle(n * 100), d.r - 9.5, std::to_string(n), 6.2);
    legend(cr, "ALT", 51, 70, 3.0);
    legend(cr, "100 FEET", 51, 75, 2.2, kLegendGrey, Font::Regular);
    const fw::PixelPoint w = setting_window();
    opening(cr, w.x, w.y, kAltStrip.width, kSettingWindowH);
    index_mark(cr, {w.x + 0.5, w.y + kSettingWindowH / 2}, 0, 3, 4);
    knob_housing(cr, {at(altimeter_knob.header.position).x, at(altimeter_knob.header.position).y, 9});
}

// Settings 28.1 (top) to 31.5 in steps of 0.1, each where the strip's routine places it.
void paint_setting_strip(Canvas& c) {
    setting_strip(c, altimeter_setting_strip, kSettingWindowH, double(kAltDialLarge.height) / kAltDial.height, 2.6);
}

// The ten-thousand-foot indicator: a disk with a notch, the legend ALT and a hatched low-altitude sector,
// and a thin pointer to the right with a triangle at its tip.
void paint_ten_thousands(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point h = hub(altimeter_ten_thousands);
    cairo_move_to(cr, h.x + 5, h.y);
    cairo_line_to(cr, 37, h.y);
    cairo_set_line_width(cr, 0.8);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    index_mark(cr, {37.8, h.y}, 0, 5, 5);
    cairo_save(cr);
    cairo_arc(cr, h.x, h.y, 9, 0, 2 * kPi);
    cairo_arc_negative(cr, h.x, h.y, 6.5, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    colour(cr, 0x1C1C1E);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);  // the hatched sector below 10,000 feet, opposite the pointer
    cairo_move_to(cr, h.x, h.y);
    cairo_arc(cr, h.x, h.y, 9, kPi * 0.75, kPi * 1.25);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (double x = h.x - 10; x < h.x + 10; x += 2.2) {
        cairo_move_to(cr, x, h.y - 10);
        cairo_line_to(cr, x + 6, h.y + 10);
    }
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- "Vertical_Speed" -----------------------------------------------------------------------------

constexpr Size kVsiDial{100, 100}, kVsiDialLarge{156, 157};

void paint_vsi_dial(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kVsiDial, at(vsi_needle.header.position));
    const Calibration s(vsi_table, vsi_needle.header.position);
    ticks(cr, d, s, -2000, 2000, 100, d.r - 3.5, d.r - 0.5, 0.7);
    ticks(cr, d, s, -2000, 2000, 500, d.r - 6.5, d.r - 0.5, 1.3);
    for (int v : {5, 10, 15}) {
        for (int side : {-1, 1}) dial_label(cr, d, s.angle(side * v * 100.0), d.r - 12, std::to_string(v), 5.5);
    }
    dial_label(cr, d, s.angle(0), d.r - 11, "0", 6.0);
    dial_label(cr, d, (s.angle(2000) + s.angle(-2000) + 360) / 2, d.r - 11, "20", 5.0);
    legend(cr, "UP", 38, 32, 4.0);
    legend(cr, "DOWN", 38, 68, 3.4);
    legend(cr, "VERTICAL SPEED", 60, 46, 2.3);
    legend(cr, "100 FEET PER MINUTE", 60, 54, 1.9, kLegendGrey, Font::Regular);
}

// ---- "Turn_Indicator" -----------------------------------------------------------------------------

constexpr Size kTurnFace{100, 100}, kTurnFaceLarge{158, 158};
constexpr double kTubeHalfLength = 20, kTubeHalfHeight = 5.5;

Point ball_rest() { return {turn_ball.header.position.x + 4.5, turn_ball.header.position.y + 6.0}; }

// The tube bends up by one pixel per 64 units of deflection, the way the ball's scales move it.
double tube_rise(double dx) { return std::abs(dx / turn_ball.scale_x) * turn_ball.scale_y; }

// The tube's centre line, bent as the ball rises.
void tube_path(cairo_t* cr) {
    const Point b = ball_rest();
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double dx = -kTubeHalfLength + 2 * kTubeHalfLength * i / steps;
        cairo_line_to(cr, b.x + dx, b.y + tube_rise(dx));
    }
}

void paint_turn_face(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kTurnFace, {50, 50});
    const Circle centre{at(turn_aeroplane.header.position).x, at(turn_aeroplane.header.position).y, d.r};
    // The wing tips at wings level and at one standard rate (the two-minute turn, half the bound the
    // aeroplane stops at) either way, from its table; L and R below the standard-rate marks, clear of
    // the tube.
    const Calibration s(turn_table, turn_aeroplane.header.position);
    const double level = s.angle(0), rate = s.angle(kTurnBound / 2) - level;
    for (double a : {level, level + 180, level + rate, level + 180 - rate}) tick(cr, centre, a, 31, 40, 2.2);
    dial_label(cr, centre, level + 180 - rate - 15, 35, "L", 5.5);
    dial_label(cr, centre, level + rate + 15, 35, "R", 5.5);
    legend(cr, "TURN COORDINATOR", 50, 22, 2.8);
    legend(cr, "2 MIN", 50, 84, 3.2);
    legend(cr, "NO PITCH INFORMATION", 50, 89.5, 1.9, kLegendGrey, Font::Regular);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    tube_path(cr);
    cairo_set_line_width(cr, 2 * kTubeHalfHeight);
    colour(cr, 0x202022);
    cairo_stroke(cr);
    tube_path(cr);
    cairo_set_line_width(cr, 2 * kTubeHalfHeight - 1.4);
    colour(cr, 0xCFCBBA);
    cairo_stroke(cr);
    // The flag window.
    cairo_rectangle(cr, turn_flag.header.position.x - 0.5, turn_flag.header.position.y - 0.5, 12, 6);
    colour(cr, 0x050505);
    cairo_fill(cr);
}

void paint_ball(Canvas& c) { inclinometer_ball(c.cr, {4.5, 6, 4.2}); }

// Two wire marks a ball's width apart and a gleam along the top of the tube.
void paint_tube_glass(Canvas& c) { inclinometer_glass(c.cr, ball_rest(), kTubeHalfLength, kTubeHalfHeight, 5.2); }

void paint_turn_flag(Canvas& c, bool raised) {
    cairo_t* cr = c.cr;
    colour(cr, 0x0A0A0A);
    cairo_paint(cr);
    if (!raised) return;
    cairo_rectangle(cr, 0.5, 0.5, 10, 4);
    colour(cr, 0xD01818);
    cairo_fill(cr);
    for (double x = 1.5; x < 10; x += 3) {
        cairo_rectangle(cr, x, 0.5, 1.2, 4);
    }
    colour(cr, 0xF0F0F0);
    cairo_fill(cr);
}

// The miniature aeroplane seen from behind, wings level, pointing right as the host turns it.
void paint_turn_aeroplane(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point h = hub(turn_aeroplane);
    colour(cr, kMarkWhite);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 1, h.y);
    cairo_line_to(cr, 59, h.y);
    cairo_stroke(cr);
    cairo_arc(cr, h.x, h.y, 3.6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, h.x - 1, h.y);
    cairo_line_to(cr, h.x - 0.6, 0.5);
    cairo_line_to(cr, h.x + 0.6, 0.5);
    cairo_line_to(cr, h.x + 1, h.y);
    cairo_fill(cr);
    cairo_move_to(cr, h.x - 7, h.y - 3.5);
    cairo_line_to(cr, h.x + 7, h.y - 3.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// ---- "Heading_Indicator" --------------------------------------------------------------------------

constexpr Size kDgBezel{100, 99}, kDgBezelLarge{163, 162};
constexpr double kCardRadius = 38;

void paint_heading_bezel(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point centre = at(heading_card.header.pivot);
    const Circle d = round_instrument(cr, kDgBezel, centre);
    (void)d;
    // The window the card turns behind; the marks and the aeroplane painted on it stay in front.
    opening(cr, Circle{centre.x, centre.y, kCardRadius});
    index_mark(cr, {centre.x, centre.y - kCardRadius + 1.5}, 90, 5, 5, kTrainerOrange);  // the lubber mark
    for (int a : {45, 135, 225, 315}) {
        const Circle ring{centre.x, centre.y, 0};
        const Point tip = ring.at(-90 + a, kCardRadius - 0.5);
        index_mark(cr, tip, -90 + a + 180, 3, 3, kMarkWhite);
    }
    // A small aeroplane in the middle, nose up: it stays with the bezel while the card turns beneath it,
    // so its nose points at the heading under the lubber mark.
    colour(cr, kTrainerOrange);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, centre.x, centre.y - 9);
    cairo_line_to(cr, centre.x, centre.y + 8);
    cairo_move_to(cr, centre.x - 9, centre.y - 1);
    cairo_line_to(cr, centre.x + 9, centre.y - 1);
    cairo_move_to(cr, centre.x - 4, centre.y + 7);
    cairo_line_to(cr, centre.x + 4, centre.y + 7);
    cairo_stroke(cr);
    knob_housing(cr, {at(heading_push_knob.header.position).x, at(heading_push_knob.header.position).y, 9.5});
    knob_housing(cr, {at(heading_hdg_knob.header.position).x, at(heading_hdg_knob.header.position).y, 9.5});
    legend(cr, "HEADING", centre.x, 92, 2.4, kLegendGrey, Font::Regular);
}

// The compass card, north at the top: the host turns it by the heading.
void paint_heading_card(Canvas& c) {
    cairo_t* cr = c.cr;
    const Point p = turn_centre(heading_card);
    const Circle d{p.x, p.y, kCardRadius};
    cairo_arc(cr, d.cx, d.cy, d.r, 0, 2 * kPi);
    colour(cr, 0x111113);
    cairo_fill(cr);
    compass_rose(cr, d, -90, kCardRadius - 0.5, 4.6);
}

// The heading bug, 31 pixels out from the centre: a notched block facing the centre.
void paint_heading_marker(Canvas& c) {
    cairo_t* cr = c.cr;
    const double y = heading_marker.header.pivot.y + 0.5;
    cairo_move_to(cr, 0.5, y - 5);
    cairo_line_to(cr, 10.5, y - 5);
    cairo_line_to(cr, 10.5, y + 5);
    cairo_line_to(cr, 0.5, y + 5);
    cairo_line_to(cr, 0.5, y + 2.5);
    cairo_line_to(cr, 4, y);
    cairo_line_to(cr, 0.5, y - 2.5);
    cairo_close_path(cr);
    colour(cr, kTrainerOrange);
    cairo_fill(cr);
}

void paint_dg_knob(Canvas& c, const char* text) {
    knob(c.cr, {9, 9, 8.5}, 18);
    legend(c.cr, text, 9, 9, 2.4, kMarkWhite);
}

std::vector<Bitmap> describe() {
    return {
        unlit(1000, kAsiDial, kAsiDialLarge, paint_airspeed_dial),
        unlit(1001, {42, 7}, {70, 13}, [](Canvas& c) { pointer(c.cr, hub(airspeed_pointer), 35, 6, 3.0); }),
        unlit(1003, kAsiDial, kAsiDialLarge, paint_airspeed_ring),
        unlit(1005, kAsiStrip, kAsiStripLarge, paint_airspeed_strip),
        unlit(1007, {17, 17}, {28, 28}, [](Canvas& c) { knob(c.cr, {8.5, 8.5, 8}, 16, 0.0); }),

        unlit(2000, kAiSize, kAiLarge, paint_attitude_bezel),
        unlit(2001, {21, 31}, {39, 51}, paint_attitude_knob),
        unlit(2002, kAiSize, kAiLarge, paint_pitch_card),
        unlit(2004, kAiSize, kAiLarge, paint_bank_ring),
        unlit(2013, {45, 29}, {73, 43}, paint_attitude_aeroplane),
        unlit(12007, {6, 10}, {10, 16}, [](Canvas& c) { index_mark(c.cr, {3, 0.5}, -90, 8, 5.5, kTrainerOrange); }),

        instrument(1030, kAltDial, kAltDialLarge, paint_altimeter_dial),
        instrument(1031, {39, 7}, {65, 11}, [](Canvas& c) { pointer(c.cr, hub(altimeter_hundreds), 32, 6, 2.4); }),
        instrument(1032, {35, 7}, {59, 11}, [](Canvas& c) { pointer(c.cr, hub(altimeter_thousands), 23, 4, 4.6); }),
        instrument(1033, {38, 36}, {66, 62}, paint_ten_thousands),
        instrument(1052, {16, 16}, {26, 26}, [](Canvas& c) { knob(c.cr, {8, 8, 7.5}, 16, 0.0); }),
        instrument(1053, kAltStrip, kAltStripLarge, paint_setting_strip),

        instrument(5046, kVsiDial, kVsiDialLarge, paint_vsi_dial),
        instrument(5047, {42, 7}, {68, 13}, [](Canvas& c) { pointer(c.cr, hub(vsi_needle), 35, 6, 3.0); }),

        instrument(5037, kTurnFace, kTurnFaceLarge, paint_turn_face),
        instrument(5040, {60, 13}, {95, 22}, paint_turn_aeroplane),
        instrument(5041, {9, 12}, {14, 18}, paint_ball),
        instrument(5042, {11, 5}, {18, 9}, [](Canvas& c) { paint_turn_flag(c, false); }),
        instrument(5043, {11, 5}, {18, 9}, [](Canvas& c) { paint_turn_flag(c, true); }),
        instrument(5044, kTurnFace, kTurnFaceLarge, paint_tube_glass),

        instrument(4000, kDgBezel, kDgBezelLarge, paint_heading_bezel),
        instrument(4001, {84, 84}, {136, 136}, paint_heading_card),
        instrument(4004, {11, 11}, {18, 18}, paint_heading_marker),
        instrument(4005, {18, 18}, {28, 28}, [](Canvas& c) { paint_dg_knob(c, "PUSH"); }),
        instrument(4006, {18, 18}, {28, 28}, [](Canvas& c) { paint_dg_knob(c, "HDG"); }),
    };
}

const Describe flight_art(describe);

}  // namespace
}  // namespace quenby::artwork

// The trainer's switches and controls: rockers, the avionics master, the push buttons, the fuel selector
// plate and handle, the flap lever and indicator, the cowl-flap slot and the trim wheels.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "quenby/art_common.h"
#include "quenby/switches.h"

namespace quenby::artwork {
namespace {

using namespace art;

// Paints the trainer's switch and control bitmaps with cairo. describe() lists one entry per
// bitmap, each joining an id, a normal and a large size and a paint function, and switches_art
// hands that function over at namespace scope. Painters draw in the units of the normal size.
// Moving parts such as the key, the fuel handle and the turned trim wheels are separate bitmaps of
// the same size as their background, so shared hub points and rectangles keep them in register.
// The throttle quadrant and the flap scale take positions from the element records, so they follow
// those records.
constexpr double kPi = std::numbers::pi;

// ---- "Master_Alt_Bat" -----------------------------------------------------------------------------

constexpr Size kMaster{42, 46}, kMasterLarge{67, 74};

// The red split rocker: ALT on the left half, BAT on the right, each with its upper half pressed (on)
// or its lower half.
void paint_master(Canvas& c, bool alt_up, bool bat_up) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kMaster.width, kMaster.height, 1.0, 2.2);
    legend(cr, "MASTER", 21, 5, 2.6);
    legend(cr, "ON", 21, 9.5, 2.0, kLegendGrey);
    for (int half = 0; half < 2; ++half) {
        const bool up = half == 0 ? alt_up : bat_up;
        // The left rocker spans x 5 to 20 and the right 21.5 to 36.5. Their black surrounds, 4 to
        // 21 and 20.5 to 37.5, overlap by half a unit, so no strip of faceplate shows between them
        // and neither covers the other's red.
        const double x = 5 + half * 16.5;
        cairo_rectangle(cr, x - 1, 12, 17, 26);
        colour(cr, kBlack);
        cairo_fill(cr);
        // The body runs from y 13 to 37. The dark half drawn over it is 12 high and starts at 13
        // or 25, so the two positions divide it exactly.
        cairo_rectangle(cr, x, 13, 15, 24);
        colour(cr, 0xC42020);
        cairo_fill(cr);
        cairo_rectangle(cr, x, up ? 13 : 25, 15, 12);  // the pressed half, sunk: the upper one while on
        colour(cr, 0x801414);
        cairo_fill(cr);
        legend(cr, half == 0 ? "ALT" : "BAT", x + 7.5, 41.5, 2.6);
    }
}

// ---- "Starter" ------------------------------------------------------------------------------------

constexpr Size kStarter{49, 53}, kStarterLarge{78, 85};
// The face and all five key bitmaps use this point, so the key turns about the lock painted on the
// face.
constexpr Point kKeyHub{24.5, 28};
// Where the key points at OFF, R, L, BOTH and START (screen degrees).
constexpr double kKeyAngles[5] = {-150, -115, -80, -45, -10};
// Paired by index with kKeyAngles; the key's position number uses the same order, so the two
// tables must be reordered together.
const char* const kKeyLegends[5] = {"OFF", "R", "L", "BOTH", "START"};

void paint_starter_face(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kStarter.width, kStarter.height, 1.0, 2.4);
    // Only the centre of this circle counts: its radius is zero, and the distance of the legends
    // from the hub is given to at().
    const Circle ring{kKeyHub.x, kKeyHub.y, 0};
    for (int i = 0; i < 5; ++i) {
        const Point p = ring.at(kKeyAngles[i], 17);
        legend(cr, kKeyLegends[i], p.x, p.y, i == 4 ? 2.4 : 2.8, i == 4 ? kRed : kMarkWhite);
    }
    cairo_arc(cr, kKeyHub.x, kKeyHub.y, 9, 0, 2 * kPi);
    colour(cr, 0x1A1A1C);
    cairo_fill(cr);
    cairo_arc(cr, kKeyHub.x, kKeyHub.y, 7, 0, 2 * kPi);
    colour(cr, 0x9A9B9F);
    cairo_fill(cr);
    legend(cr, "MAGNETOS", kKeyHub.x, 48.5, 2.6);
}

// The key's flat grip across the lock, turned to the position.
void paint_starter_key(Canvas& c, int position) {
    cairo_t* cr = c.cr;
    // The save and the restore at the end confine the shift and the turn to the key.
    cairo_save(cr);
    cairo_translate(cr, kKeyHub.x, kKeyHub.y);
    // The grip is drawn upright, which is -90 in screen degrees, so 90 is added to get the turn.
    // OFF at -150 turns it by -60, anticlockwise, and BOTH at -45 turns it by 45, clockwise. The
    // position indexes the table unchecked and must be 0 to 4.
    cairo_rotate(cr, (kKeyAngles[position] + 90) * kPi / 180);
    cairo_rectangle(cr, -2.2, -11, 4.4, 22);
    colour(cr, 0x2C2D30);
    cairo_fill(cr);
    cairo_rectangle(cr, -1.4, -10, 2.8, 20);
    colour(cr, 0x6A6B70);
    cairo_fill(cr);
    // The grip reaches 11 units both ways from the hub, so this mark off its upper end is what
    // tells the pointing end from the other.
    index_mark(cr, {0, -11.5}, -90, 2.5, 3, kMarkWhite);
    cairo_restore(cr);
}

// ---- "Thrust_Controls" ----------------------------------------------------------------------------

constexpr Size kQuadrant{123, 52}, kQuadrantLarge{197, 83};
constexpr Size kKnob{35, 36}, kKnobLarge{56, 58};

// The panel with a slot for each lever's shaft and the lever names above them.
void paint_quadrant(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kQuadrant.width, kQuadrant.height, 1.2, 2.6);
    const struct {
        const fw::SliderElement* knob;
        const char* name;
    } levers[] = {{&throttle_knob, "THROT"}, {&propeller_knob, "PROP"}, {&mixture_knob, "MIX"}};
    for (const auto& l : levers) {
        // The knob bitmaps are 34 or 35 wide with the shaft in the middle, so 17 from the record's
        // left edge is the shaft's line, to within half a unit. The slot is 4 wide for a shaft of
        // 3.
        const double x = l.knob->header.position.x + 17;
        cairo_rectangle(cr, x - 2, 10, 4, 40);
        colour(cr, 0x0A0A0A);
        cairo_fill(cr);
        legend(cr, l.name, x, 5, 2.8);
    }
}

// A knob on its shaft: the knob at the top of the bitmap, the shaft below it into the slot.
void paint_lever_knob(Canvas& c, double width, u32 rgb, bool ridged) {
    cairo_t* cr = c.cr;
    const double cx = width / 2;
    // The shaft is painted first and starts at y 10, above the lower edge of either knob shape (11
    // for the flat one, 12.7 for the round one), so the knob covers the join. It ends at 36, the
    // bottom of the bitmap.
    cairo_rectangle(cr, cx - 1.5, 10, 3, 26);
    colour(cr, 0xB8B8BC);
    cairo_fill(cr);
    if (ridged) {
        knob(cr, {cx, 6.5, 6.2}, 16);
        cairo_arc(cr, cx, 6.5, 4, 0, 2 * kPi);
        colour(cr, rgb);
        cairo_fill(cr);
    } else {
        cairo_rectangle(cr, cx - 8, 1, 16, 10);
        colour(cr, rgb);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 8, 1, 16, 2);
        colour(cr, 0x505054);
        cairo_fill(cr);
    }
}

// ---- "Avionics Switch" ----------------------------------------------------------------------------

constexpr Size kAvionics{38, 49}, kAvionicsLarge{61, 78};

// A white rocker in a black bezel, the legends above and below; its upper half pressed is ON.
void paint_avionics(Canvas& c, bool on) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kAvionics.width, kAvionics.height, 1.0, 2.2);
    legend(cr, "AVIONICS", 19, 5.5, 2.6);
    legend(cr, "ON", 19, 10.5, 2.2, kLegendGrey);
    // The black rectangle is one unit larger than the white one on each side, which leaves the
    // bezel. The rocker runs from y 14 to 38 and is split at 26, as the pressed half below
    // assumes.
    cairo_rectangle(cr, 9, 13, 20, 26);
    colour(cr, kBlack);
    cairo_fill(cr);
    cairo_rectangle(cr, 10, 14, 18, 24);
    colour(cr, 0xF2F2EE);
    cairo_fill(cr);
    cairo_rectangle(cr, 10, on ? 14 : 26, 18, 12);  // the pressed half, sunk: the upper one while on
    colour(cr, 0xA8A8A4);
    cairo_fill(cr);
    legend(cr, "MASTER", 19, 44, 2.4, kLegendGrey);
}

// ---- Push buttons ---------------------------------------------------------------------------------

// The NAV/GPS source button: one picture for both states, as the gauge shows either.
void paint_nav_gps_button(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 14, 15);
    colour(cr, 0x1A1B1D);
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, 12, 13);
    colour(cr, 0x56585C);
    cairo_fill(cr);
    legend(cr, "NAV", 7, 5, 2.4);
    legend(cr, "GPS", 7, 10.5, 2.4);
}

// The button fills the 12 by 12 bitmap from its corner; the three window buttons differ only in
// their text.
void paint_window_button(Canvas& c, const char* text) {
    push_button(c.cr, 0, 0, 12, 12, text, 2.6);
}

// ---- "Fuel_Selector" ------------------------------------------------------------------------------

constexpr Size kFuelPlate{86, 67}, kFuelPlateLarge{138, 107};
// The plate and the handle bitmaps have the same size and both use this point, so the handle turns
// about the painted hub. The plate's legends have fixed coordinates and would not follow if it
// moved.
constexpr Point kFuelHub{43, 40};

// The plate: LEFT, BOTH and RIGHT about the handle's hub, with the tanks' notes.
void paint_fuel_plate(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, kFuelPlate.width, kFuelPlate.height);
    colour(cr, 0xB51C1C);
    cairo_fill(cr);
    cairo_arc(cr, kFuelHub.x, kFuelHub.y, 24, 0, 2 * kPi);
    colour(cr, 0x1A1A1C);
    cairo_fill(cr);
    legend(cr, "FUEL", 43, 62, 3.4);
    legend(cr, "BOTH", 43, 8, 3.4);
    legend(cr, "LEFT", 10, 31, 3.0);
    legend(cr, "RIGHT", 76, 31, 3.0);
    legend(cr, "24 GAL", 10, 58, 2.2, 0xF0E0E0, Font::Regular);
    legend(cr, "24 GAL", 76, 58, 2.2, 0xF0E0E0, Font::Regular);
    const Circle ring{kFuelHub.x, kFuelHub.y, 0};
    // The angles stand for LEFT, BOTH and RIGHT, the same ones describe() gives the handle. At
    // 26.5 from the hub the marks fall at (16.5, 40), (43, 13.5) and (69.5, 40), just outside the
    // dark disc of radius 24.
    for (double a : {180.0, 270.0, 0.0}) index_mark(cr, ring.at(a, 26.5), a + 180, 3.5, 4);
    cairo_arc(cr, kFuelHub.x, kFuelHub.y, 4, 0, 2 * kPi);
    colour(cr, 0x3A3B3E);
    cairo_fill(cr);
}

// The handle pointing to LEFT, up to BOTH or to RIGHT.
void paint_fuel_handle(Canvas& c, double angle) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, kFuelHub.x, kFuelHub.y);
    // The handle is drawn pointing right, so its angle is used as it is, without the 90 added for
    // the starter key: 0 is RIGHT, 180 is LEFT and 270 is straight up to BOTH. Its tip, 22 from
    // the hub, stays inside the plate's disc.
    cairo_rotate(cr, angle * kPi / 180);
    cairo_move_to(cr, 22, 0);
    cairo_line_to(cr, 4, -6);
    cairo_line_to(cr, -10, -5);
    cairo_line_to(cr, -10, 5);
    cairo_line_to(cr, 4, 6);
    cairo_close_path(cr);
    colour(cr, 0xE6E6E2);
    // The fill keeps the path so that the next stroke can outline the same shape; a plain fill
    // would clear it.
    cairo_fill_preserve(cr);
    colour(cr, 0x222222);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 0);
    cairo_line_to(cr, 6, 0);
    cairo_set_line_width(cr, 1.4);
    colour(cr, kRed);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- "Flaps" --------------------------------------------------------------------------------------

constexpr Size kFlaps{51, 67}, kFlapsLarge{82, 107};

// The indicator's marks at 0, 10, 20 and 30 degrees, where the pointer stands for each, beside the slot.
void paint_flaps_face(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kFlaps.width, kFlaps.height, 1.2, 2.6);
    // The scale starts from the pointer's own record, so moving the pointer moves the marks. The 2
    // added is the height within the 4 by 4 pointer bitmap at which paint_flaps_pointer puts its
    // mark.
    const double x = flaps_pointer.header.position.x, y0 = flaps_pointer.header.position.y + 2;
    // A full travel of 16383 source units covers 30 degrees, or 546.1 units a degree, and scale_y
    // turns units into distance. The 10 degree mark thus lies 5461 * scale_y from the zero mark,
    // and the 30 degree mark 16383 * scale_y.
    const double per_degree = 16383 / 30.0 * flaps_pointer.scale_y;
    for (int deg : {0, 10, 20, 30}) {
        const double y = y0 + deg * per_degree;
        cairo_move_to(cr, x - 5, y);
        cairo_line_to(cr, x - 0.5, y);
        cairo_set_line_width(cr, 0.9);
        colour(cr, kMarkWhite);
        cairo_stroke(cr);
        legend(cr, std::to_string(deg), x - 9, y, 2.6, kMarkWhite, Font::Regular, Align::Centre);
    }
    cairo_rectangle(cr, 33, 8, 4, 52);  // the lever's slot
    colour(cr, 0x0A0A0A);
    cairo_fill(cr);
    legend(cr, "FLAPS", 25.5, 63.5, 2.6);
}

void paint_flaps_pointer(Canvas& c) { index_mark(c.cr, {4, 2}, 0, 3.5, 3.6, kMarkWhite); }

// The lever's handle: a white airfoil-shaped grip on the slot.
void paint_flaps_handle(Canvas& c) {
    cairo_t* cr = c.cr;
    // The outline is symmetrical about y 9.5, the middle of the 19 high bitmap: the end points 7
    // and 12 and the control points 2 and 17, 1 and 18 mirror each other. The second curve ends
    // where the first began, which closes the shape.
    cairo_move_to(cr, 1, 9.5);
    cairo_curve_to(cr, 4, 2, 22, 1, 30, 7);
    cairo_line_to(cr, 30, 12);
    cairo_curve_to(cr, 22, 18, 4, 17, 1, 9.5);
    colour(cr, 0xEDEDE8);
    cairo_fill_preserve(cr);
    colour(cr, 0x333333);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// ---- "Cowl_Flaps" ---------------------------------------------------------------------------------

void paint_cowl_slot(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, 28, 43, 0.9, 2.0);
    legend(cr, "OPN", 11, 4.5, 2.4);
    legend(cr, "COWL", 11, 22, 2.4);
    legend(cr, "CLSD", 11, 39.5, 2.4);
    // The slot lies at the right edge, clear of the legends centred on x 11; the pointer is a
    // bitmap of its own.
    cairo_rectangle(cr, 25.5, 3, 2, 40);
    colour(cr, 0x0A0A0A);
    cairo_fill(cr);
}

// ---- "Pitch_Trim" and "Rudder_Trim" ---------------------------------------------------------------

constexpr Size kPitchTrim{28, 46}, kPitchTrimLarge{45, 74};
constexpr Size kRudderTrim{46, 29}, kRudderTrimLarge{74, 46};

// The wheel's ribs, seen edge on, shifted by `phase` fifths of their spacing.
void wheel_ribs(cairo_t* cr, double x, double y, double w, double h, bool vertical, int phase) {
    // The ribs are spaced along the wheel's long side, which is its height when vertical and its
    // width otherwise.
    const double length = vertical ? h : w, spacing = 4.0;
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, 0x2A2A2C);
    cairo_fill(cr);
    // Each phase moves the ribs on by 0.8, a fifth of the spacing, so going from phase 4 back to 0
    // continues the motion by an equal step. On a length of 32, each phase from 0 to 4 gives eight
    // ribs.
    for (double s = spacing * phase / 5.0; s < length; s += spacing) {
        // Ribs bunch toward the wheel's edges, as on a drum seen from its side.
        const double t = s / length;
        // The cosine maps 0 to 0, one half to the middle and 1 to the full length. On a length of
        // 32, the ribs at s = 0 and 4 land at 0 and about 1.2, while those at 12 and 16 land at
        // about 9.9 and 16.
        const double at = length * (0.5 - 0.5 * std::cos(t * kPi));
        if (vertical) {
            cairo_rectangle(cr, x, y + at - 0.5, w, 1.0);
        } else {
            cairo_rectangle(cr, x + at - 0.5, y, 1.0, h);
        }
    }
    // The loop only gathers rectangles into one path, so one colour and one fill paint all the
    // ribs.
    colour(cr, 0x8A8B8F);
    cairo_fill(cr);
}

// The root picture already holds the wheel at phase 0. The slot on its right is 5 wide, the width
// of the pointer bitmap 8026.
void paint_pitch_trim_root(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kPitchTrim.width, kPitchTrim.height, 0.9, 2.0);
    legend(cr, "DN", 11, 4, 2.4);
    legend(cr, "UP", 11, 42, 2.4);
    legend(cr, "PITCH", 11, 23, 1.6, kLegendGrey, Font::Regular);
    wheel_ribs(cr, 6, 7, 10, 32, true, 0);
    cairo_rectangle(cr, 22, 6, 5, 34);
    colour(cr, 0x0A0A0A);
    cairo_fill(cr);
}

// The wheel's rectangle must equal the one in the root. wheel_ribs fills its background first, so
// this picture hides the root's ribs instead of mixing with them.
void paint_pitch_trim_phase(Canvas& c, int phase) { wheel_ribs(c.cr, 6, 7, 10, 32, true, phase); }

// The same layout laid on its side: the ribs run along the width, and the slot is 5 high to take
// pointer bitmap 9031.
void paint_rudder_trim_root(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kRudderTrim.width, kRudderTrim.height, 0.9, 2.0);
    legend(cr, "RUDDER", 23, 4.5, 2.4);
    wheel_ribs(cr, 7, 9, 32, 10, false, 0);
    cairo_rectangle(cr, 5, 22, 36, 5);
    colour(cr, 0x0A0A0A);
    cairo_fill(cr);
    legend(cr, "L", 3, 24.5, 2.2);
    legend(cr, "R", 43, 24.5, 2.2);
}

// As with the pitch wheel, the rectangle repeats the root's so that the turned wheel covers it
// exactly.
void paint_rudder_trim_phase(Canvas& c, int phase) { wheel_ribs(c.cr, 7, 9, 32, 10, false, phase); }

std::vector<Bitmap> describe() {
    // The four master pictures count up from 6029, with ALT adding 1 and BAT adding 2, so both on
    // is 6032. The fuel handle's 3001 to 3003 are LEFT, BOTH and RIGHT.
    std::vector<Bitmap> out = {
        instrument(6029, kMaster, kMasterLarge, [](Canvas& c) { paint_master(c, false, false); }),
        instrument(6030, kMaster, kMasterLarge, [](Canvas& c) { paint_master(c, true, false); }),
        instrument(6031, kMaster, kMasterLarge, [](Canvas& c) { paint_master(c, false, true); }),
        instrument(6032, kMaster, kMasterLarge, [](Canvas& c) { paint_master(c, true, true); }),
        instrument(5000, kStarter, kStarterLarge, paint_starter_face),
        unlit(6007, kQuadrant, kQuadrantLarge, paint_quadrant),
        unlit(6008, {34, 36}, {54, 58}, [](Canvas& c) { paint_lever_knob(c, 34, 0xC42020, false); }),
        unlit(6009, kKnob, kKnobLarge, [](Canvas& c) { paint_lever_knob(c, 35, 0x2050C0, true); }),
        unlit(6010, kKnob, kKnobLarge, [](Canvas& c) { paint_lever_knob(c, 35, 0x151515, false); }),
        instrument(6023, kAvionics, kAvionicsLarge, [](Canvas& c) { paint_avionics(c, false); }),
        instrument(6024, kAvionics, kAvionicsLarge, [](Canvas& c) { paint_avionics(c, true); }),
        instrument(15004, {14, 15}, {22, 24}, paint_nav_gps_button),
        instrument(15005, {14, 15}, {22, 24}, paint_nav_gps_button),
        unlit(20045, {12, 12}, {19, 19}, [](Canvas& c) { paint_window_button(c, "AV"); }),
        unlit(20046, {12, 12}, {19, 19}, [](Canvas& c) { paint_window_button(c, "CMP"); }),
        unlit(20048, {12, 12}, {19, 19}, [](Canvas& c) { paint_window_button(c, "GPS"); }),
        instrument(2050, kFuelPlate, kFuelPlateLarge, paint_fuel_plate),
        instrument(3001, kFuelPlate, kFuelPlateLarge, [](Canvas& c) { paint_fuel_handle(c, 180); }),
        instrument(3002, kFuelPlate, kFuelPlateLarge, [](Canvas& c) { paint_fuel_handle(c, 270); }),
        instrument(3003, kFuelPlate, kFuelPlateLarge, [](Canvas& c) { paint_fuel_handle(c, 0); }),
        instrument(2027, kFlaps, kFlapsLarge, paint_flaps_face),
        instrument(2042, {31, 19}, {50, 30}, paint_flaps_handle),
        instrument(2043, {4, 4}, {6, 6}, paint_flaps_pointer),
        unlit(6033, {28, 43}, {45, 69}, paint_cowl_slot),
        unlit(6034, {7, 7}, {11, 11}, [](Canvas& c) { index_mark(c.cr, {0.5, 3.5}, 180, 6, 6, kTrainerOrange); }),
        instrument(10001, kPitchTrim, kPitchTrimLarge, paint_pitch_trim_root),
        instrument(8026, {5, 7}, {8, 11}, [](Canvas& c) { index_mark(c.cr, {0.5, 3.5}, 180, 4.5, 6, kTrainerOrange); }),
        unlit(19026, kRudderTrim, kRudderTrimLarge, paint_rudder_trim_root),
        unlit(9031, {7, 5}, {11, 8}, [](Canvas& c) { index_mark(c.cr, {3.5, 0.5}, -90, 4.5, 6, kTrainerOrange); }),
    };
    // Ids 5005 to 5009 follow the order of kKeyAngles, OFF to START. The index is captured by
    // value, so each painter keeps its own position after the loop ends.
    for (int i = 0; i < 5; ++i) {
        out.push_back(instrument(5005 + i, kStarter, kStarterLarge, [i](Canvas& c) { paint_starter_key(c, i); }));
    }
    // The overlays are phases 1 to 4, at 10002 to 10005 for pitch and 19027 to 19030 for rudder.
    // Phase 0 has no overlay, as the root pictures 10001 and 19026 show it.
    for (int i = 0; i < 4; ++i) {
        out.push_back(instrument(10002 + i, kPitchTrim, kPitchTrimLarge, [i](Canvas& c) { paint_pitch_trim_phase(c, i + 1); }));
        out.push_back(unlit(19027 + i, kRudderTrim, kRudderTrimLarge, [i](Canvas& c) { paint_rudder_trim_phase(c, i + 1); }));
    }
    return out;
}

// This receives the function itself and not a finished list. describe() reads no element record in
// its own body; the painters do.
const Describe switches_art(describe);

}  // namespace
}  // namespace quenby::artwork

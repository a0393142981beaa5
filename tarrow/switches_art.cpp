// The other switches: the split master rocker, the avionics master, the magneto key on its plate, the
// fuel selector, the gear lever and its two lamps, the AP button and the three window buttons.
#include <cmath>
#include <string>
#include <vector>

#include "tarrow/switch_art.h"
#include "tarrow/switches.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = 3.14159265358979323846;

// ---- Master switch: two rockers side by side, ALT on the left and BAT on the right ----

void master(Canvas& c, bool alt_on, bool bat_on) {
    cairo_t* cr = c.cr;
    switch_panel(cr, 33, 46);
    legend(cr, "PUSH ON", 16.5, 3, 2.4, kMarkWhite);
    rocker(cr, 2.5, 6.5, 12, 31, alt_on ? Rocker::Up : Rocker::Down);
    rocker(cr, 18.5, 6.5, 12, 31, bat_on ? Rocker::Up : Rocker::Down);
    // The BAT half is red, as a master switch's battery side is.
    cairo_rectangle(cr, 19.8, 37.9, 9.4, 0.9);
    colour(cr, kRed);
    cairo_fill(cr);
    legend(cr, "ALT", 8.5, 42, 2.6, kMarkWhite);
    legend(cr, "BAT", 24.5, 42, 2.6, kMarkWhite);
}

// ---- Magneto: a key switch plate, the positions round the top ----

const char* const kKeyPositions[] = {"OFF", "R", "L", "BOTH", "START"};
double key_angle(int position) { return -150.0 + 30.0 * position; }  // OFF at ten o'clock, START at two

void magneto_plate(Canvas& c) {
    cairo_t* cr = c.cr;
    switch_panel(cr, 61, 61);
    const Circle plate{30.5, 33, 27};
    cairo_arc(cr, plate.cx, plate.cy, plate.r, 0, 2 * kPi);
    colour(cr, 0x1A1A1C);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        tick(cr, plate, key_angle(i), plate.r - 4, plate.r - 1, 1.0, i == 4 ? kRed : kMarkWhite);
        dial_label(cr, plate, key_angle(i), plate.r - 9, kKeyPositions[i], i == 4 || i == 3 ? 2.6 : 3.2,
                   i == 4 ? kRed : kMarkWhite);
    }
    legend(cr, "MAGNETOS", 30.5, 54.5, 2.8, kMarkWhite);
    // The lock barrel the key sits in.
    cairo_arc(cr, plate.cx, plate.cy, 9.5, 0, 2 * kPi);
    colour(cr, 0x0A0A0B);
    cairo_fill(cr);
    cairo_arc(cr, plate.cx, plate.cy, 7.5, 0, 2 * kPi);
    colour(cr, 0x8A8B90);
    cairo_fill(cr);
}

// The key turned to a position: a bow across the barrel with its tip pointing at the legend.
void magneto_key(Canvas& c, int position) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, 30.5, 33);
    cairo_rotate(cr, (key_angle(position) + 90.0) * kPi / 180.0);  // the key drawn pointing up
    cairo_move_to(cr, -3.2, 8);
    cairo_line_to(cr, -5.5, -8);
    cairo_curve_to(cr, -5.5, -13, 5.5, -13, 5.5, -8);
    cairo_line_to(cr, 3.2, 8);
    cairo_close_path(cr);
    fill_gradient(cr, -5.5, 0, 5.5, 0, 0xD9D9DB, 0x6B6B73);
    cairo_move_to(cr, 0, -9);
    cairo_line_to(cr, 0, 4);
    cairo_set_line_width(cr, 1.0);
    colour(cr, 0x202022);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- Fuel selector: L, R and OFF round a dark plate, the pointer at one of them ----

// OFF at the bottom, L at the left, R at the right.
double fuel_angle(int image) { return image == 0 ? 90.0 : image == 1 ? 180.0 : 0.0; }

void fuel_selector_picture(Canvas& c, int image) {
    cairo_t* cr = c.cr;
    switch_panel(cr, 44, 44);
    const Circle plate{22, 22, 20.5};
    cairo_arc(cr, plate.cx, plate.cy, plate.r, 0, 2 * kPi);
    colour(cr, 0x141416);
    cairo_fill(cr);
    dial_label(cr, plate, 180, plate.r - 4, "L", 3.6);
    dial_label(cr, plate, 0, plate.r - 4, "R", 3.6);
    dial_label(cr, plate, 90, plate.r - 4, "OFF", 3.0, kRed);
    legend(cr, "FUEL", 22, 7.5, 2.6, kMarkWhite);
    // The handle: a tapered bar across the centre, its pointing end marked white.
    cairo_save(cr);
    cairo_translate(cr, 22, 22);
    cairo_rotate(cr, fuel_angle(image) * kPi / 180.0);
    cairo_move_to(cr, -8, -3.5);
    cairo_line_to(cr, 12, -2);
    cairo_line_to(cr, 14, 0);
    cairo_line_to(cr, 12, 2);
    cairo_line_to(cr, -8, 3.5);
    cairo_close_path(cr);
    fill_gradient(cr, 0, -3.5, 0, 3.5, 0x8C1A1A, 0x4D0D0D);
    cairo_move_to(cr, 5, 0);
    cairo_line_to(cr, 12.5, 0);
    cairo_set_line_width(cr, 1.1);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    cairo_restore(cr);
    knob(cr, {22, 22, 4}, 0);
}

// ---- Gear lever: a wheel-shaped knob in a slot between UP and DOWN ----

void gear_slot(cairo_t* cr) {
    switch_panel(cr, 24, 57);
    legend(cr, "UP", 12, 3, 2.6, kMarkWhite);
    legend(cr, "DN", 12, 54, 2.6, kMarkWhite);
    cairo_rectangle(cr, 10, 7, 4, 43);
    colour(cr, 0x050505);
    cairo_fill(cr);
}

void gear_lever_picture(Canvas& c, bool down) {
    cairo_t* cr = c.cr;
    gear_slot(cr);
    const double y = down ? 43 : 14;
    // The lever's arm from the slot, and the white wheel on it.
    cairo_rectangle(cr, 10.8, down ? 28.5 : y, 2.4, 14.5);
    colour(cr, 0xA0A0A4);
    cairo_fill(cr);
    cairo_arc(cr, 12, y, 7, 0, 2 * kPi);
    colour(cr, 0x909094);
    cairo_fill(cr);
    cairo_arc(cr, 12, y, 5.8, 0, 2 * kPi);
    fill_gradient(cr, 6, y - 6, 18, y + 6, 0xFAFAFA, 0xB3B3B8);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 7.5, y + 2.2 * i);
        cairo_line_to(cr, 16.5, y + 2.2 * i);
    }
    cairo_set_line_width(cr, 0.5);
    colour(cr, 0x808084);
    cairo_stroke(cr);
}

// ---- Gear light: a red in-transit lamp and a green down lamp ----

void gear_lamps(Canvas& c, int lit) {
    switch_panel(c.cr, 21, 11);
    round_lamp(c.cr, {5.5, 5.5, 4.5}, kRed, lit == 1);
    round_lamp(c.cr, {15.5, 5.5, 4.5}, kGreen, lit == 2);
}

// ---- Buttons ----

void button(Canvas& c, Size size, const std::string& text, double height, std::optional<u32> lit = std::nullopt) {
    switch_panel(c.cr, size.width, size.height);
    push_button(c.cr, 0.5, 0.5, size.width - 1, size.height - 1, text, height, lit);
}

std::vector<Bitmap> describe() {
    const Size master_size{33, 46}, key{61, 61}, selector{44, 44}, lever{24, 57}, lamps{21, 11}, ap{14, 14};
    std::vector<Bitmap> out = {
        instrument(6029, master_size, large_of(master_size), [](Canvas& c) { master(c, false, false); }),
        instrument(6030, master_size, large_of(master_size), [](Canvas& c) { master(c, true, false); }),
        instrument(6031, master_size, large_of(master_size), [](Canvas& c) { master(c, false, true); }),
        instrument(6032, master_size, large_of(master_size), [](Canvas& c) { master(c, true, true); }),
        instrument(6023, master_size, large_of(master_size),
                   [](Canvas& c) { labelled_rocker(c.cr, {33, 46}, {"AVIONIC"}, Rocker::Down); }),
        instrument(6024, master_size, large_of(master_size),
                   [](Canvas& c) { labelled_rocker(c.cr, {33, 46}, {"AVIONIC"}, Rocker::Up); }),
        instrument(5000, key, large_of(key), [](Canvas& c) {
            magneto_plate(c);
            magneto_key(c, 0);
        }),
        instrument(2050, selector, large_of(selector), [](Canvas& c) { fuel_selector_picture(c, 0); }),
        instrument(3006, lever, large_of(lever), [](Canvas& c) { gear_lever_picture(c, false); }),
        instrument(3007, lever, large_of(lever), [](Canvas& c) { gear_lever_picture(c, false); }),
        instrument(3008, lever, large_of(lever), [](Canvas& c) { gear_lever_picture(c, true); }),
        instrument(10011, ap, large_of(ap), [](Canvas& c) { button(c, {14, 14}, "AP", 3.4); }),
        instrument(10012, ap, large_of(ap), [](Canvas& c) { button(c, {14, 14}, "AP", 3.4, kAmber); }),
        instrument(20045, {12, 12}, large_of({12, 12}), [](Canvas& c) { button(c, {12, 12}, "AV", 2.8); }),
        instrument(20048, {12, 12}, large_of({12, 12}), [](Canvas& c) { button(c, {12, 12}, "GPS", 2.2); }),
        instrument(20046, {12, 12}, large_of({12, 12}), [](Canvas& c) { button(c, {12, 12}, "CMP", 2.2); }),
    };
    for (int i = 0; i < 5; ++i) {
        out.push_back(instrument(5005 + i, key, large_of(key), [i](Canvas& c) {
            magneto_plate(c);
            magneto_key(c, i);
        }));
    }
    for (int i = 0; i < 3; ++i) {
        out.push_back(instrument(3000 + i, selector, large_of(selector), [i](Canvas& c) { fuel_selector_picture(c, i); }));
        out.push_back(instrument(3041 + i, lamps, large_of(lamps), [i](Canvas& c) { gear_lamps(c, i); }));
    }
    return out;
}

const Describe switches_art(describe);

}  // namespace
}  // namespace tarrow::artwork

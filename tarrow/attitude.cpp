// "Attitude": bank ring and pitch card behind a square bezel, with the flight director's command bars.
#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/attitude.h"

namespace tarrow {
using namespace fw;

constinit GaugeHeader attitude_gauge = gauge_header<Linkage>({
    .name = "Attitude",
    .elements = root<attitude_bezel>,
    .size_mm = 118,
    .mouse_areas = attitude_mouse_areas,
});

constinit FailureRecord attitude_failures[] = {{8, 0}, {0, 0}};

// The director bars read these beyond their own sources; the host's read service fills them.
constinit ModuleVariable fd_on_variable = {.number = 792};     // flight director on
constinit ModuleVariable fd_pitch_variable = {.number = 78};   // pitch
constinit ModuleVariable fd_bank_variable = {.number = 80};    // bank

// The bars sit off the aeroplane by how far the pitch is from the commanded pitch (793), and vanish
// while the flight director is off; a NaN counts as on.
f64 fd_bars_pitch_offset(SpriteElement* e) {
    const f64 on = read_variable(fd_on_variable);
    const f64 pitch = read_variable(fd_pitch_variable);
    if (on == 0.0) {
        e->header.draw_flags |= kHidden;
    } else {
        e->header.draw_flags &= ~kHidden;
    }
    return pitch - e->source_y.value;
}

// The bars tilt by how far the bank is from the commanded bank (794).
f64 fd_bars_bank_offset(SpriteElement* e) { return read_variable(fd_bank_variable) - e->source_angle.value; }

constinit StaticImageElement attitude_bezel = static_image({
    .gauge = &attitude_gauge, .bitmap = 2000, .position = {0, 0}, .draw_flags = 0x1,
    .failures = attitude_failures,
    .children = children<attitude_bank_ring>,
});

// Bank 80 turns the ring against the aircraft.
constinit SpriteElement attitude_bank_ring = sprite({
    .gauge = &attitude_gauge, .bitmap = 2004, .position = {7, 7}, .pivot = {58, 56}, .draw_flags = 0x83,
    .failures = attitude_failures,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 80, .scale_angle = -1,
    .texture_scale = 1.55f,
    .children = children<attitude_pitch_card>,
});

// Pitch 78 moves the card up and down, bank 80 turns it with the ring.
constinit SpriteElement attitude_pitch_card = sprite({
    .gauge = &attitude_gauge, .bitmap = 2002, .position = {20, 18}, .pivot = {58, 56}, .draw_flags = 0x83,
    .failures = attitude_failures,
    .scale_x = 1,
    .source_y = 78, .scale_y = 0.9,
    .source_angle = 80, .scale_angle = -1,
    .texture_scale = 1.7f,
    .callback_y = instruments::attitude_pitch_clamp<fw::f64_bits(kPitchBound)>,
    .children = children<attitude_director_bars>,
});

// Commanded pitch 793 and commanded bank 794.
constinit SpriteElement attitude_director_bars = sprite({
    .gauge = &attitude_gauge, .bitmap = 21039, .position = {7, 7}, .pivot = {58, 56}, .draw_flags = 0x4083,
    .failures = attitude_failures,
    .scale_x = 1,
    .source_y = 793, .scale_y = 0.9,
    .source_angle = 794, .scale_angle = -1,
    .texture_scale = 1,
    .callback_y = fd_bars_pitch_offset,
    .callback_angle = fd_bars_bank_offset,
    .children = children<attitude_bank_pointer>,
});

constinit StaticImageElement attitude_bank_pointer = static_image({
    .gauge = &attitude_gauge, .bitmap = 12007, .position = {54, 11}, .draw_flags = 0x4003,
});

constinit MouseRect attitude_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43789),
    level_end(),
    list_end(),
};

}  // namespace tarrow

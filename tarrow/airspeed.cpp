/*
 * Describes the airspeed instrument as records linked by address: the header roots the dial, and
 * the ring, strip, pointer and knob each hang as the child of the one before. Host variable 61
 * drives the pointer through the speed table, while 62 drives the ring, strip and knob together.
 * Clicks on the knob only send key events; nothing here writes 62. The artwork builds its dial
 * scale from the same table, so moving a point moves the painted marks too.
 */
#include "tarrow/airspeed.h"

#include "framework/builders.h"
#include "tarrow/instruments/flight.h"

namespace tarrow {
using namespace fw;

constinit GaugeHeader airspeed_gauge = gauge_header<Linkage>({
    .name = "Airspeed",
    .elements = root<airspeed_dial>,
    .size_mm = 100,
    .mouse_areas = airspeed_mouse_areas,
});

// Shared by the dial and all four elements below it, so an edit here affects the whole instrument;
// {0, 0} ends the list.
constinit FailureRecord airspeed_failures[] = {{6, 1}, {0, 0}};

constinit StaticImageElement airspeed_dial = static_image({
    .gauge = &airspeed_gauge, .bitmap = 1000, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = airspeed_failures,
    .children = children<airspeed_ring>,
});

// Knob setting 62 turns the ring.
constinit SpriteElement airspeed_ring = sprite({
    .gauge = &airspeed_gauge, .bitmap = 1003, .position = {0, 0}, .pivot = {50, 50}, .draw_flags = 0x4083,
    .failures = airspeed_failures,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 62, .scale_angle = 1,
    .texture_scale = 1,
    .callback_angle = instruments::airspeed_ring_angle,
    .children = children<airspeed_strip>,
});

// Knob setting 62 slides the strip under the upper window.
constinit MovingImageElement airspeed_strip = moving_image({
    .gauge = &airspeed_gauge, .bitmap = 1005, .position = {44, 18}, .draw_flags = 0x4083,
    .failures = airspeed_failures,
    .source_x = 62, .min_x = 0, .max_x = 90,
    .min_y = 0, .max_y = 0,
    .callback_x = instruments::airspeed_strip_offset,
    .children = children<airspeed_pointer>,
});

// Indicated airspeed 61, in knots.
constinit NeedleElement airspeed_pointer = needle({
    .gauge = &airspeed_gauge, .bitmap = 1001, .position = {50, 50}, .pivot = {15, 4}, .draw_flags = 0x4083,
    .failures = airspeed_failures,
    .source = 61,
    .table = airspeed_table,
    .max_degrees_per_tick = 12,
    .callback = instruments::airspeed_needle_value,
    .children = children<airspeed_knob>,
});

// Where the pointer points for each speed, in knots; the last point only shapes the stretch above 200.
constinit NonlinearityPoint airspeed_table[11] = {
    {{50, 9}, 0, 0},     {{71, 17}, 40, 0},  {{87, 37}, 60, 0},  {{86, 67}, 80, 0},
    {{62, 88}, 100, 0},  {{37, 81}, 120, 0}, {{21, 67}, 140, 0}, {{16, 51}, 160, 0},
    {{14, 35}, 180, 0},  {{24, 21}, 200, 0}, {{31, 16}, 205, 0},
};

// The artwork centres the knob's housing on this position, but the click box below holds its own
// numbers and must be moved by hand.
constinit NeedleElement airspeed_knob = needle({
    .gauge = &airspeed_gauge, .bitmap = 1007, .position = {15, 84}, .pivot = {8, 8}, .draw_flags = 0x83,
    .failures = airspeed_failures,
    .source = 62,
    .max_degrees_per_tick = 12,
});

// Inner boxes count from their level's corner: the halves at x 0 and 9 inside the box at 7 begin
// at gauge x 7 and 16. The header repeats the length 7, so adding an area means changing both.
constinit MouseRect airspeed_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43778),
        level_begin({7, 78, 18, 18}, 43881),  // the knob
            key_area({0, 0, 9, 18}, 2, kMouseKnob, 0x1015E),  // 65886
            key_area({9, 0, 9, 18}, 1, kMouseKnob, 0x1015D),  // 65885
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

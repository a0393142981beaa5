// "Turn Coordinator": the miniature aeroplane, the inclinometer ball under its glass, and a flag window.
#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/turn_coordinator.h"

namespace tarrow {
using namespace fw;

constinit GaugeHeader turn_coordinator_gauge = gauge_header<Linkage>({
    .name = "Turn Coordinator",
    .elements = root<turn_face>,
    .size_mm = 100,
    .mouse_areas = turn_coordinator_mouse_areas,
});

constinit FailureRecord turn_failures[] = {{18, 1}, {0, 0}};

constinit StaticImageElement turn_face = static_image({
    .gauge = &turn_coordinator_gauge, .bitmap = 5037, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = turn_failures,
    .children = children<turn_ball>,
});

// Ball deflection 69 moves the ball sideways and, by its magnitude, up along the curved tube.
constinit SliderElement turn_ball = slider({
    .gauge = &turn_coordinator_gauge, .bitmap = 5041, .position = {45, 63}, .draw_flags = 0x3,
    .source_x = 69, .scale_x = 17.0 / 128,
    .source_y = 69, .source_y_callback = instruments::ball_lift, .scale_y = -1.0 / 64,
    .children = children<turn_tube_glass>,
});

constinit StaticImageElement turn_tube_glass = static_image({
    .gauge = &turn_coordinator_gauge, .bitmap = 5044, .position = {0, 0}, .draw_flags = 0x2003,
    .children = children<turn_flag>,
});

// Integer variable 279 raises the red flag.
constinit IconElement turn_flag = icon({
    .gauge = &turn_coordinator_gauge, .bitmap = 5042, .position = {68, 49}, .draw_flags = 0x4003,
    .source = 279, .source_callback = instruments::flag_from_nonzero,
    .icon_count = 2, .offset = 1, .offset_flag = 1,
    .children = children<turn_aeroplane>,
});

// Turn rate 70.
constinit NeedleElement turn_aeroplane = needle({
    .gauge = &turn_coordinator_gauge, .bitmap = 5040, .position = {50, 48}, .pivot = {30, 12},
    .draw_flags = 0x4083, .failures = turn_failures,
    .source = 70, .source_callback = instruments::turn_rate_clamp<fw::f64_bits(kTurnBound)>,
    .table = turn_table,
    .max_degrees_per_tick = 10,
});

// The aeroplane's wing tip for each turn rate: 546 is one standard rate, where the face has its marks, and
// the aeroplane stops at twice that.
constinit NonlinearityPoint turn_table[5] = {
    {{71, 26}, -1092, 0}, {{77, 39}, -546, 0}, {{79, 48}, 0, 0}, {{77, 57}, 546, 0}, {{71, 70}, 1092, 0},
};

// Help on the upper and lower halves only; nothing to click.
constinit MouseRect turn_coordinator_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 0),
        level_begin({0, 0, 100, 58}, 43889),
        level_end(),
        level_begin({0, 58, 100, 42}, 43873),
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

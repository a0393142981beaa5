// "Thrust Controls": the quadrant panel and its three knobs, each lifted 23 px by a lever value of 16384.
#include "tarrow/thrust_controls.h"

#include "framework/builders.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

constinit GaugeHeader thrust_controls_gauge = gauge_header<Linkage>({
    .name = "Thrust Controls",
    .elements = root<quadrant_panel>,
    .size_mm = 156,
    .mouse_areas = thrust_controls_mouse_areas,
});

constinit StaticImageElement quadrant_panel = static_image({
    .gauge = &thrust_controls_gauge, .bitmap = 6007, .position = {0, 0}, .draw_flags = 0x11,
    .children = children<mixture_knob>,
});

constexpr f64 kKnobLift = -23.0 / 16384;

// Mixture 130, the red knob.
constinit SliderElement mixture_knob = slider({
    .gauge = &thrust_controls_gauge, .bitmap = 6008, .position = {111, 30}, .draw_flags = 0x3,
    .source_y = 130, .scale_y = kKnobLift,
    .children = children<throttle_knob>,
});

// Throttle 128, the black knob.
constinit SliderElement throttle_knob = slider({
    .gauge = &thrust_controls_gauge, .bitmap = 6010, .position = {9, 30}, .draw_flags = 0x3,
    .source_y = 128, .scale_y = kKnobLift,
    .children = children<propeller_knob>,
});

// Propeller 129, the blue knob.
constinit SliderElement propeller_knob = slider({
    .gauge = &thrust_controls_gauge, .bitmap = 6009, .position = {60, 30}, .draw_flags = 0x3,
    .source_y = 129, .scale_y = kKnobLift,
});

// Each lever: the area its handler sets it from, then two zero-box areas with its key events.
constinit MouseRect thrust_controls_mouse_areas[18] = {
    level_begin({0, 0, 0, 0}, 0),
        level_begin({11, 0, 42, 51}, 43884),  // throttle
            handler_area({0, 0, 42, 51}, 5, kMouseDrag, throttle_lever_click),
            key_area({0, 0, 0, 0}, 1, kMouseButton, 0x1003E),  // 65598
            key_area({0, 0, 0, 0}, 2, kMouseButton, 0x10042),  // 65602
        level_end(),
        level_begin({58, 0, 42, 51}, 43882),  // propeller
            handler_area({0, 0, 42, 51}, 5, kMouseDrag, propeller_lever_click),
            key_area({0, 0, 0, 0}, 1, kMouseButton, 0x100E9),  // 65769
            key_area({0, 0, 0, 0}, 2, kMouseButton, 0x100EB),  // 65771
        level_end(),
        level_begin({108, 0, 42, 51}, 43883),  // mixture
            handler_area({0, 0, 42, 51}, 5, kMouseDrag, mixture_lever_click),
            key_area({0, 0, 0, 0}, 1, kMouseButton, 0x100EF),  // 65775
            key_area({0, 0, 0, 0}, 2, kMouseButton, 0x100F1),  // 65777
        level_end(),
    level_end(),
    list_end(),
};


}  // namespace tarrow

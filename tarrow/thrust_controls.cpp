// "Thrust Controls": the quadrant panel and its three knobs, each lifted 23 px by a lever value of 16384.
#include "tarrow/thrust_controls.h"

#include "framework/builders.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

ElementHeader* quadrant_panel_children[] = {&mixture_knob.header, nullptr};
ElementHeader* mixture_knob_children[] = {&throttle_knob.header, nullptr};
ElementHeader* throttle_knob_children[] = {&propeller_knob.header, nullptr};

constinit StaticImageElement quadrant_panel = {
    .header = {.kind = kStaticImage, .bitmap_id = 6007, .position = {0, 0}, .gauge = &thrust_controls_gauge,
               .children = quadrant_panel_children, .draw_flags = 0x11},
};

constexpr f64 kKnobLift = -23.0 / 16384;

// Mixture 130, the red knob.
constinit SliderElement mixture_knob = {
    .header = {.kind = kSlider, .bitmap_id = 6008, .position = {111, 30}, .gauge = &thrust_controls_gauge,
               .children = mixture_knob_children, .draw_flags = 0x3},
    .source_y = {.number = 130},
    .scale_y = kKnobLift,
};

// Throttle 128, the black knob.
constinit SliderElement throttle_knob = {
    .header = {.kind = kSlider, .bitmap_id = 6010, .position = {9, 30}, .gauge = &thrust_controls_gauge,
               .children = throttle_knob_children, .draw_flags = 0x3},
    .source_y = {.number = 128},
    .scale_y = kKnobLift,
};

// Propeller 129, the blue knob.
constinit SliderElement propeller_knob = {
    .header = {.kind = kSlider, .bitmap_id = 6009, .position = {60, 30}, .gauge = &thrust_controls_gauge,
               .draw_flags = 0x3},
    .source_y = {.number = 129},
    .scale_y = kKnobLift,
};

ElementHeader* thrust_controls_elements[] = {&quadrant_panel.header};

constexpr u32 kDraggedLever = 0x20808000;
constexpr u32 kSingleAction = 0x20000000;

// Each lever: the area its handler sets it from, then two zero-box areas with its key events.
constinit MouseRect thrust_controls_mouse_areas[18] = {
    level_begin({0, 0, 0, 0}, 0),
        level_begin({11, 0, 42, 51}, 43884),  // throttle
            handler_area({0, 0, 42, 51}, 5, kDraggedLever, throttle_lever_click),
            key_area({0, 0, 0, 0}, 1, kSingleAction, 0x1003E),  // 65598
            key_area({0, 0, 0, 0}, 2, kSingleAction, 0x10042),  // 65602
        level_end(),
        level_begin({58, 0, 42, 51}, 43882),  // propeller
            handler_area({0, 0, 42, 51}, 5, kDraggedLever, propeller_lever_click),
            key_area({0, 0, 0, 0}, 1, kSingleAction, 0x100E9),  // 65769
            key_area({0, 0, 0, 0}, 2, kSingleAction, 0x100EB),  // 65771
        level_end(),
        level_begin({108, 0, 42, 51}, 43883),  // mixture
            handler_area({0, 0, 42, 51}, 5, kDraggedLever, mixture_lever_click),
            key_area({0, 0, 0, 0}, 1, kSingleAction, 0x100EF),  // 65775
            key_area({0, 0, 0, 0}, 2, kSingleAction, 0x100F1),  // 65777
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader thrust_controls_gauge = {
    .version = kGaugeVersion,
    .name = "Thrust Controls",
    .elements = thrust_controls_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 156,
    .mouse_areas = thrust_controls_mouse_areas,
};

}  // namespace tarrow

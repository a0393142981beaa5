// "VOR2": the card follows the selected course, the needle the deviation, the flag the to/from state.
#include "tarrow/vor2.h"

#include "framework/builders.h"
#include "tarrow/instruments/navigation.h"

namespace tarrow {
using namespace fw;

// Image 0 for TO (1), 1 for FROM (2), the OFF flag for anything else.
f64 vor_flag_image(IconElement* e) {
    const i32 state = int_value(e->source);
    if (state == 1) return 0.0;
    if (state == 2) return 1.0;
    return 2.0;
}

constinit GaugeHeader vor2_gauge = gauge_header<Linkage>({
    .name = "VOR2",
    .elements = root<vor2_bezel>,
    .size_mm = 100,
    .mouse_areas = vor2_mouse_areas,
});

constinit FailureRecord vor2_failures[] = {{20, 2}, {0, 0}};

constinit StaticImageElement vor2_bezel = static_image({
    .gauge = &vor2_gauge, .bitmap = 7030, .position = {0, 0}, .draw_flags = 0x8001,
    .children = children<vor2_card>,
});

// Selected course of the second receiver, 54.
constinit SpriteElement vor2_card = sprite({
    .gauge = &vor2_gauge, .bitmap = 7038, .position = {0, 0}, .pivot = {50, 50}, .draw_flags = 0x4083,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 54, .scale_angle = 1,
    .texture_scale = 1,
    .children = children<vor2_flag>,
});

// To/from state 52, an integer.
constinit IconElement vor2_flag = icon({
    .gauge = &vor2_gauge, .bitmap = 7035, .position = {60, 49}, .draw_flags = 0x4003,
    .failures = vor2_failures,
    .source = 52,
    .icon_count = 3,
    .callback = vor_flag_image,
    .children = children<vor2_needle>,
});

// Course deviation 50, hanging from a pivot above the card.
constinit NeedleElement vor2_needle = needle({
    .gauge = &vor2_gauge, .bitmap = 7032, .position = {50, 21}, .pivot = {-5, 2}, .draw_flags = 0x4083,
    .failures = vor2_failures,
    .source = 50,
    .table = vor2_table,
    .max_degrees_per_tick = 2,
    .children = children<vor2_knob>,
});

// Full deflection right at 127, left at -128; the table runs downwards.
constinit NonlinearityPoint vor2_table[3] = {
    {{72, 61}, 127, 0},
    {{50, 62}, 0, 0},
    {{28, 61}, -128, 0},
};

// Course 54; the fields after the source are put in place at load.
constinit NeedleElement vor2_knob = needle({
    .gauge = &vor2_gauge, .bitmap = 7040, .position = {13, 88}, .pivot = {11, 11}, .draw_flags = 0x83,
    .source = 54,
});

static const LoadTimeCompletion vor2_knob_completion([] {
    instruments::complete_knob(vor2_knob, instruments::course_knob_angle<54>);
});

constinit MouseRect vor2_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43892),
        level_begin({3, 78, 21, 21}, 43893),  // the course knob
            key_area({0, 0, 10, 21}, 2, kMouseKnob, 0x10081),   // 65665
            key_area({10, 0, 10, 21}, 1, kMouseKnob, 0x10080),  // 65664
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

// "HSI": everything but the bezel and the knobs turns about the instrument's centre (59,58); the card by
// minus the heading, the course parts by their bearing relative to the nose, read from the host afresh.
#include "tarrow/hsi.h"

#include <cmath>

#include "framework/builders.h"

namespace tarrow {
using namespace fw;

constinit ModuleVariable hsi_relative_heading = {.number = 84};
constinit ModuleVariable hsi_to_from_state = {.number = 853};
constinit ModuleVariable hsi_to_from_heading = {.number = 84};
constinit ModuleVariable hsi_nav_received = {.number = 851};
constinit ModuleVariable hsi_deviation_heading = {.number = 84};
constinit ModuleVariable hsi_glideslope_received = {.number = 852};

constinit f64 glideslope_smoothed = 0.0;

// ---- Routines -------------------------------------------------------------------------------------

f64 hsi_card_angle(NeedleElement* e) { return -e->source.value; }

f64 hsi_relative_angle(NeedleElement* e) { return e->source.value - read_variable(hsi_relative_heading); }

// Points along the course for TO, turned round for FROM, and hides with neither (a NaN included).
f64 hsi_to_from_angle(NeedleElement* e) {
    const f64 course = e->source.value;
    const f64 to_from = read_variable(hsi_to_from_state);
    const f64 heading = read_variable(hsi_to_from_heading);
    if (to_from > 0) {
        e->header.draw_flags &= ~kHidden;
        return course - heading;
    }
    if (to_from < 0) {
        e->header.draw_flags &= ~kHidden;
        return course - heading + 180;
    }
    e->header.draw_flags |= kHidden;
    return 720;
}

// Without a navigation signal the bar stands centred.
f64 hsi_deviation_offset(SpriteElement* e) {
    if (read_variable(hsi_nav_received) == 0.0) return 0;
    return e->source_x.value;
}

f64 hsi_deviation_angle(SpriteElement* e) { return -(e->source_angle.value - read_variable(hsi_deviation_heading)); }

f64 hsi_nav_flag_image(IconElement* e) { return e->source.value == 0.0 ? 0.0 : -1.0; }

// A first-order lag of 5 % per call towards the glideslope deviation, or towards 1.4 (parked below the
// scale) without a glideslope signal. The value lives as long as the module, so a step that would make it
// infinite or NaN is not taken: one bad reading would otherwise hold both pointers off the scale for good.
f64 glideslope_pointer_offset(SliderElement* e) {
    f64 target = e->source_y.value;
    if (read_variable(hsi_glideslope_received) == 0.0) target = 1.4;
    const f64 next = (target - glideslope_smoothed) * 0.05 + glideslope_smoothed;
    if (std::isfinite(target) && std::isfinite(next)) glideslope_smoothed = next;
    return glideslope_smoothed;
}

// ---- Records --------------------------------------------------------------------------------------

constinit GaugeHeader hsi_gauge = gauge_header<Linkage>({
    .name = "HSI",
    .elements = root<hsi_bezel>,
    .size_mm = 118,
    .mouse_areas = hsi_mouse_areas,
});

constinit FailureRecord hsi_card_failures[] = {{11, 1}, {0, 0}};
constinit FailureRecord hsi_glideslope_failures[] = {{14, 2}, {0, 0}};
constinit FailureRecord hsi_no_failures[] = {{0, 0}};

constinit StaticImageElement hsi_bezel = static_image({
    .gauge = &hsi_gauge, .bitmap = 3045, .position = {0, 0}, .draw_flags = 0x8001,
    .children = children<hsi_card>,
});

// Heading 84.
constinit NeedleElement hsi_card = needle({
    .gauge = &hsi_gauge, .bitmap = 3046, .position = {59, 58}, .pivot = {45, 45}, .draw_flags = 0x4083,
    .failures = hsi_card_failures,
    .source = 84,
    .callback = hsi_card_angle,
    .children = children<hsi_heading_marker>,
});

// Selected heading 855; the marker sits 43 pixels out from the centre.
constinit NeedleElement hsi_heading_marker = needle({
    .gauge = &hsi_gauge, .bitmap = 3049, .position = {59, 58}, .pivot = {6, 43}, .draw_flags = 0x4083,
    .failures = hsi_no_failures,
    .source = 855,
    .callback = hsi_relative_angle,
    .children = children<hsi_course_pointer>,
});

// Selected course 854.
constinit NeedleElement hsi_course_pointer = needle({
    .gauge = &hsi_gauge, .bitmap = 3050, .position = {59, 58}, .pivot = {31, 36}, .draw_flags = 0x4083,
    .failures = hsi_no_failures,
    .source = 854,
    .callback = hsi_relative_angle,
    .children = children<hsi_to_from_arrow>,
});

constinit NeedleElement hsi_to_from_arrow = needle({
    .gauge = &hsi_gauge, .bitmap = 3048, .position = {59, 58}, .pivot = {7, 14}, .draw_flags = 0x83,
    .failures = hsi_no_failures,
    .source = 854,
    .callback = hsi_to_from_angle,
    .children = children<hsi_deviation_bar>,
});

// Course deviation 849 moves the bar sideways in its own frame, turned with the course 854.
constinit SpriteElement hsi_deviation_bar = sprite({
    .gauge = &hsi_gauge, .bitmap = 3051, .position = {0, 0}, .pivot = {59, 58}, .draw_flags = 0x4083,
    .failures = hsi_no_failures,
    .source_x = 849, .scale_x = -22,
    .scale_y = 0,
    .source_angle = 854, .scale_angle = 1,
    .texture_scale = 1,
    .callback_x = hsi_deviation_offset,
    .callback_angle = hsi_deviation_angle,
    .children = children<hsi_nav_flag>,
});

// Navigation signal received 851.
constinit IconElement hsi_nav_flag = icon({
    .gauge = &hsi_gauge, .bitmap = 3055, .position = {27, 18}, .draw_flags = 0x4003,
    .source = 851,
    .icon_count = 1,
    .callback = hsi_nav_flag_image,
    .children = children<hsi_right_glideslope>,
});

// Glideslope deviation 850, 22 pixels per unit.
constinit SliderElement hsi_right_glideslope = slider({
    .gauge = &hsi_gauge, .bitmap = 3057, .position = {104, 55}, .draw_flags = 0x4003,
    .failures = hsi_glideslope_failures,
    .scale_x = 1,
    .source_y = 850, .scale_y = 22,
    .callback_y = glideslope_pointer_offset,
    .children = children<hsi_left_glideslope>,
});

constinit SliderElement hsi_left_glideslope = slider({
    .gauge = &hsi_gauge, .bitmap = 3056, .position = {11, 55}, .draw_flags = 0x4003,
    .failures = hsi_glideslope_failures,
    .scale_x = 1,
    .source_y = 850, .scale_y = 22,
    .callback_y = glideslope_pointer_offset,
    .children = children<hsi_course_knob, hsi_heading_knob>,
});

// The knob images turn with 45 (course) and 107 (heading).
constinit NeedleElement hsi_course_knob = needle({
    .gauge = &hsi_gauge, .bitmap = 3058, .position = {14, 90}, .pivot = {11, 11}, .draw_flags = 0x83,
    .source = 45,
});

constinit NeedleElement hsi_heading_knob = needle({
    .gauge = &hsi_gauge, .bitmap = 3059, .position = {103, 90}, .pivot = {11, 11}, .draw_flags = 0x83,
    .source = 107,
});

// Each knob's right half is 21 pixels wide, reaching past its knob. On the course knob the lower event
// is on the left half, on the heading knob the higher.
constinit MouseRect hsi_mouse_areas[11] = {
    level_begin({0, 0, 0, 0}, 43830),
        level_begin({3, 79, 21, 21}, 43832),  // course knob
            key_area({0, 0, 10, 21}, 2, kMouseKnob, 0x1007E),   // 65662
            key_area({10, 0, 21, 21}, 1, kMouseKnob, 0x1007F),  // 65663
        level_end(),
        level_begin({92, 79, 21, 21}, 43827),  // heading knob
            key_area({0, 0, 10, 21}, 2, kMouseKnob, 0x10158),   // 65880
            key_area({10, 0, 21, 21}, 1, kMouseKnob, 0x10157),  // 65879
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

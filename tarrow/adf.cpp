// "ADF": the card turns to the setting 22, the pointer shows the relative bearing 39 from the nose.
#include "tarrow/adf.h"

#include "framework/builders.h"
#include "tarrow/instruments/navigation.h"

namespace tarrow {
using namespace fw;

constinit GaugeHeader adf_gauge = gauge_header<Linkage>({
    .name = "ADF",
    .elements = root<adf_bezel>,
    .size_mm = 93,
    .mouse_areas = adf_mouse_areas,
});

constinit FailureRecord adf_no_failures[] = {{0, 0}};
constinit FailureRecord adf_pointer_failures[] = {{5, 1}, {0, 0}};
constinit FailureRecord adf_overlay_failures[] = {{5, 0}, {0, 0}};

constinit StaticImageElement adf_bezel = static_image({
    .gauge = &adf_gauge, .bitmap = 7011, .position = {0, 0}, .draw_flags = 0x8001,
    .children = children<adf_card>,
});

// A card bitmap larger than its place, drawn at 1 / 1.6; its angle comes from the card setting, not
// from the heading 84 that the host refreshes into it.
constinit SpriteElement adf_card = sprite({
    .gauge = &adf_gauge, .bitmap = 7016, .position = {0, 0}, .pivot = {46, 46}, .draw_flags = 0x4082,
    .failures = adf_no_failures,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 84, .scale_angle = 1,
    .texture_scale = 1.6f,
    .callback_angle = instruments::adf_card_angle,
    .children = children<adf_pointer>,
});

// Relative bearing to the station 39, in degrees.
constinit NeedleElement adf_pointer = needle({
    .gauge = &adf_gauge, .bitmap = 7015, .position = {46, 46}, .pivot = {26, 3}, .draw_flags = 0x4083,
    .failures = adf_pointer_failures,
    .source = 39,
    .max_degrees_per_tick = 4,
    .callback = instruments::adf_needle_angle,
    .children = children<adf_overlay>,
});

constinit StaticImageElement adf_overlay = static_image({
    .gauge = &adf_gauge, .bitmap = 7014, .position = {0, 0}, .draw_flags = 0x1,
    .failures = adf_overlay_failures,
    .children = children<adf_knob>,
});

// Card setting 22; the fields after the source are put in place at load.
constinit NeedleElement adf_knob = needle({
    .gauge = &adf_gauge, .bitmap = 7012, .position = {11, 80}, .pivot = {11, 11}, .draw_flags = 0x83,
    .source = 22,
});

static const LoadTimeCompletion adf_knob_completion([] { instruments::complete_knob(adf_knob, nullptr); });

constinit MouseRect adf_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43776),
        level_begin({2, 71, 19, 19}, 43777),  // the card knob
            key_area({0, 0, 9, 19}, 2, kMouseKnob, 0x1015A),  // 65882
            key_area({9, 0, 9, 19}, 1, kMouseKnob, 0x10159),  // 65881
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

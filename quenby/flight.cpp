// Quenby's flight instruments. Airspeed, attitude, altimeter and turn indicator run the routines they
// share with Tarrow, with Quenby's records and bounds; the vertical speed indicator and the heading
// indicator have routines of their own.
#include <cstring>

#include "framework/builders.h"
#include "quenby/flight.h"
#include "tarrow/instruments/flight.h"

namespace quenby {
using namespace fw;

// ---- "Airspeed" -----------------------------------------------------------------------------------

constinit GaugeHeader airspeed_gauge = gauge_header<Linkage>({
    .name = "Airspeed",
    .elements = root<airspeed_dial>,
    .size_mm = 100,
    .mouse_areas = airspeed_mouse_areas,
});

constinit FailureRecord airspeed_failures[] = {{6, 1}, {0, 0}};

constinit StaticImageElement airspeed_dial = static_image({
    .gauge = &airspeed_gauge, .bitmap = 1000, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = airspeed_failures,
    .children = children<airspeed_ring>,
});

// Knob setting 62 turns the true-airspeed ring.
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

// Knob setting 62 slides the temperature strip under the upper window.
constinit MovingImageElement airspeed_strip = moving_image({
    .gauge = &airspeed_gauge, .bitmap = 1005, .position = {44, 18}, .draw_flags = 0x4083,
    .failures = airspeed_failures,
    .source_x = 62, .min_x = 0, .max_x = 90,
    .callback_x = instruments::airspeed_strip_offset,
    .children = children<airspeed_pointer>,
});

// Indicated airspeed 61, in knots.
constinit NeedleElement airspeed_pointer = needle({
    .gauge = &airspeed_gauge, .bitmap = 1001, .position = {50, 50}, .pivot = {6, 4}, .draw_flags = 0x4083,
    .failures = airspeed_failures,
    .source = 61,
    .table = airspeed_table,
    .max_degrees_per_tick = 12,
    .callback = instruments::airspeed_needle_value,
    .children = children<airspeed_knob>,
});

// Where the pointer points for each speed, in knots; it ends at the pointer's clamp.
constinit NonlinearityPoint airspeed_table[10] = {
    {{50, 14}, 0, 0},   {{69, 17}, 40, 0},  {{85, 38}, 60, 0},  {{84, 67}, 80, 0},  {{59, 86}, 100, 0},
    {{35, 79}, 120, 0}, {{21, 68}, 140, 0}, {{16, 52}, 160, 0}, {{19, 38}, 180, 0}, {{26, 25}, 200, 0},
};

constinit NeedleElement airspeed_knob = needle({
    .gauge = &airspeed_gauge, .bitmap = 1007, .position = {15, 84}, .pivot = {8, 8}, .draw_flags = 0x83,
    .failures = airspeed_failures,
    .source = 62,
    .max_degrees_per_tick = 12,
});

constinit MouseRect airspeed_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43778),
        level_begin({7, 76, 18, 18}, 43881),  // the knob
            key_area({0, 0, 9, 18}, 2, kMouseKnob, 0x1015E),  // 65886
            key_area({9, 0, 9, 18}, 1, kMouseKnob, 0x1015D),  // 65885
        level_end(),
    level_end(),
    list_end(),
};

// ---- "Attitude" -----------------------------------------------------------------------------------

constinit GaugeHeader attitude_gauge = gauge_header<Linkage>({
    .name = "Attitude",
    .elements = root<attitude_bezel>,
    .size_mm = 100,
    .mouse_areas = attitude_mouse_areas,
});

constinit FailureRecord attitude_failures[] = {{8, 0}, {0, 0}};

constinit StaticImageElement attitude_bezel = static_image({
    .gauge = &attitude_gauge, .bitmap = 2000, .position = {0, 0}, .draw_flags = 0x1,
    .failures = attitude_failures,
    .children = children<attitude_bank_ring>,
});

// Bank 80 turns the ring against the aircraft.
constinit SpriteElement attitude_bank_ring = sprite({
    .gauge = &attitude_gauge, .bitmap = 2004, .position = {7, 7}, .pivot = {50, 50}, .draw_flags = 0x83,
    .failures = attitude_failures,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 80, .scale_angle = -1,
    .texture_scale = 1,
    .children = children<attitude_pitch_card>,
});

// Pitch 78 moves the card up and down, bank 80 turns it with the ring.
constinit SpriteElement attitude_pitch_card = sprite({
    .gauge = &attitude_gauge, .bitmap = 2002, .position = {16, 14}, .pivot = {50, 50}, .draw_flags = 0x83,
    .failures = attitude_failures,
    .scale_x = 1,
    .source_y = 78, .scale_y = 10.0 / 9,
    .source_angle = 80, .scale_angle = -1,
    .texture_scale = 1,
    .callback_y = instruments::attitude_pitch_clamp<fw::f64_bits(kPitchBound)>,
    .children = children<attitude_aeroplane>,
});

// The miniature aeroplane stands at the height the knob sets (612).
constinit SliderElement attitude_aeroplane = slider({
    .gauge = &attitude_gauge, .bitmap = 2013, .position = {28, 49}, .draw_flags = 0x4003,
    .scale_x = 0,
    .source_y = 612, .scale_y = -0.07,
    .children = children<attitude_knob>,
});

constinit StaticImageElement attitude_knob = static_image({
    .gauge = &attitude_gauge, .bitmap = 2001, .position = {40, 67}, .draw_flags = 0x4003,
    .children = children<attitude_bank_pointer>,
});

constinit StaticImageElement attitude_bank_pointer = static_image({
    .gauge = &attitude_gauge, .bitmap = 12007, .position = {48, 16}, .draw_flags = 0x4003,
});

constinit MouseRect attitude_mouse_areas[8] = {
    level_begin({0, 0, 0, 0}, 43789),
        tooltip(12434),
        level_begin({40, 78, 20, 20}, 0),  // the aeroplane's knob
            key_area({0, 0, 10, 20}, 2, kMouseKnob, 0x1030F),  // 66319
            key_area({10, 0, 10, 20}, 1, kMouseKnob, 0x1030E),  // 66318
        level_end(),
    level_end(),
    list_end(),
};

// ---- "Altimeter" ----------------------------------------------------------------------------------

constinit GaugeHeader altimeter_gauge = gauge_header<Linkage>({
    .name = "Altimeter",
    .elements = root<altimeter_dial>,
    .size_mm = 100,
    .mouse_areas = altimeter_mouse_areas,
});

constinit FailureRecord altimeter_failures[] = {{7, 1}, {0, 0}};

constinit StaticImageElement altimeter_dial = static_image({
    .gauge = &altimeter_gauge, .bitmap = 1030, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = altimeter_failures,
    .children = children<altimeter_setting_strip>,
});

// Altimeter setting 76, inches of mercury.
constinit MovingImageElement altimeter_setting_strip = moving_image({
    .gauge = &altimeter_gauge, .bitmap = 1053, .position = {71, 42}, .draw_flags = 0x4003,
    .failures = altimeter_failures,
    .min_x = 0, .max_x = 0,
    .source_y = 76, .min_y = 31.5, .max_y = 28.1,
    .callback_y = instruments::kollsman_strip_offset,
    .children = children<altimeter_ten_thousands>,
});

// Indicated altitude 74 turns the three hands, each once round per its period.
constinit NeedleElement altimeter_ten_thousands = needle({
    .gauge = &altimeter_gauge, .bitmap = 1033, .position = {51, 49}, .pivot = {17, 18}, .draw_flags = 0x4083,
    .failures = altimeter_failures,
    .source = 74,
    .callback = instruments::altimeter_hand_angle<fw::f64_bits(100000.0)>,
    .children = children<altimeter_thousands>,
});

constinit NeedleElement altimeter_thousands = needle({
    .gauge = &altimeter_gauge, .bitmap = 1032, .position = {51, 49}, .pivot = {4, 3}, .draw_flags = 0x4083,
    .failures = altimeter_failures,
    .source = 74,
    .callback = instruments::altimeter_hand_angle<fw::f64_bits(10000.0)>,
    .children = children<altimeter_hundreds>,
});

constinit NeedleElement altimeter_hundreds = needle({
    .gauge = &altimeter_gauge, .bitmap = 1031, .position = {51, 49}, .pivot = {6, 3}, .draw_flags = 0x4083,
    .failures = altimeter_failures,
    .source = 74,
    .callback = instruments::altimeter_hand_angle<fw::f64_bits(1000.0)>,
    .children = children<altimeter_knob>,
});

constinit NeedleElement altimeter_knob = needle({
    .gauge = &altimeter_gauge, .bitmap = 1052, .position = {16, 86}, .pivot = {8, 8}, .draw_flags = 0x83,
    .source = 76,
    .callback = instruments::altimeter_knob_angle,
});

constinit MouseRect altimeter_mouse_areas[9] = {
    level_begin({0, 0, 0, 0}, 43783),
        tooltip(12369, 12368, 12369),
        level_begin({8, 74, 18, 18}, 43834),  // the knob
            tooltip(12371, 12372, 12371),
            key_area({0, 0, 9, 18}, 2, kMouseKnob, 0x1015C),  // 65884
            key_area({9, 0, 9, 18}, 1, kMouseKnob, 0x1015B),  // 65883
        level_end(),
    level_end(),
    list_end(),
};

// ---- "Vertical_Speed" -----------------------------------------------------------------------------

constinit GaugeHeader vertical_speed_gauge = gauge_header<Linkage>({
    .name = "Vertical_Speed",
    .elements = root<vsi_dial>,
    .size_mm = 100,
    .mouse_areas = vertical_speed_mouse_areas,
    .gauge_callback = vsi_range_reset,
});

// The host may widen the range by setting the user word to 1; service code 2 narrows it again.
void vsi_range_reset(GaugeHeader* gauge, u32 code) {
    if (code == kGaugeCodeReset) gauge->user_word = 0;
}

// Feet per minute from the host's 1/256 metre per second, within +-2000, or +-4000 in the wide range.
f64 vsi_needle_ranged(NeedleElement* e) {
    const f64 range = e->header.gauge->user_word == 1 ? 4000.0 : 2000.0;
    const f64 x = e->source.value * 0.768946875;
    if (x > range) return range;
    return x < -range ? -range : x;
}

constinit FailureRecord vsi_failures[] = {{19, 1}, {0, 0}};

constinit StaticImageElement vsi_dial = static_image({
    .gauge = &vertical_speed_gauge, .bitmap = 5046, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = vsi_failures,
    .children = children<vsi_needle>,
});

// Vertical speed 65, in the host's unit.
constinit NeedleElement vsi_needle = needle({
    .gauge = &vertical_speed_gauge, .bitmap = 5047, .position = {50, 50}, .pivot = {6, 3}, .draw_flags = 0x4083,
    .failures = vsi_failures,
    .source = 65,
    .table = vsi_table,
    .max_degrees_per_tick = 10,
    .callback = vsi_needle_ranged,
});

// Feet per minute; zero at the left, climb above.
constinit NonlinearityPoint vsi_table[9] = {
    {{95, 54}, -2000, 0}, {{79, 84}, -1500, 0}, {{42, 95}, -1000, 0}, {{14, 75}, -500, 0}, {{6, 50}, 0, 0},
    {{14, 23}, 500, 0},   {{42, 5}, 1000, 0},   {{79, 15}, 1500, 0},  {{95, 45}, 2000, 0},
};

constinit MouseRect vertical_speed_mouse_areas[4] = {
    level_begin({0, 0, 0, 0}, 43894),
        tooltip(12441, 12440, 12441),
    level_end(),
    list_end(),
};

// ---- "Turn_Indicator" -----------------------------------------------------------------------------

constinit GaugeHeader turn_indicator_gauge = gauge_header<Linkage>({
    .name = "Turn_Indicator",
    .elements = root<turn_face>,
    .size_mm = 100,
    .mouse_areas = turn_indicator_mouse_areas,
});

constinit FailureRecord turn_failures[] = {{18, 1}, {0, 0}};

constinit StaticImageElement turn_face = static_image({
    .gauge = &turn_indicator_gauge, .bitmap = 5037, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = turn_failures,
    .children = children<turn_ball>,
});

// Ball deflection 69 moves the ball sideways and, by its magnitude, up along the curved tube.
constinit SliderElement turn_ball = slider({
    .gauge = &turn_indicator_gauge, .bitmap = 5041, .position = {45, 63}, .draw_flags = 0x3,
    .source_x = 69, .scale_x = 17.0 / 128,
    .source_y = 69, .source_y_callback = instruments::ball_lift, .scale_y = -1.0 / 64,
    .children = children<turn_tube_glass>,
});

constinit StaticImageElement turn_tube_glass = static_image({
    .gauge = &turn_indicator_gauge, .bitmap = 5044, .position = {0, 0}, .draw_flags = 0x2003,
    .children = children<turn_flag>,
});

// Integer variable 279 raises the red flag.
constinit IconElement turn_flag = icon({
    .gauge = &turn_indicator_gauge, .bitmap = 5042, .position = {68, 49}, .draw_flags = 0x4003,
    .source = 279, .source_callback = instruments::flag_from_nonzero,
    .icon_count = 2, .offset = 1, .offset_flag = 1,
    .children = children<turn_aeroplane>,
});

// Turn rate 70.
constinit NeedleElement turn_aeroplane = needle({
    .gauge = &turn_indicator_gauge, .bitmap = 5040, .position = {50, 48}, .pivot = {30, 6}, .draw_flags = 0x4083,
    .failures = turn_failures,
    .source = 70, .source_callback = instruments::turn_rate_clamp<fw::f64_bits(kTurnBound)>,
    .table = turn_table,
    .max_degrees_per_tick = 10,
});

// The aeroplane's wing tip for each turn rate; the bound is the standard-rate mark.
constinit NonlinearityPoint turn_table[5] = {
    {{71, 26}, -kTurnBound, 0}, {{79, 38}, -kTurnBound / 2, 0}, {{79, 48}, 0, 0},
    {{79, 58}, kTurnBound / 2, 0}, {{71, 70}, kTurnBound, 0},
};

// Help on the upper and lower halves only; nothing to click.
constinit MouseRect turn_indicator_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 0),
        level_begin({0, 0, 100, 58}, 43908),
        level_end(),
        level_begin({0, 58, 100, 42}, 43873),
        level_end(),
    level_end(),
    list_end(),
};

// ---- "Heading_Indicator" --------------------------------------------------------------------------

constinit GaugeHeader heading_indicator_gauge = gauge_header<Linkage>({
    .name = "Heading_Indicator",
    .elements = root<heading_bezel>,
    .size_mm = 100,
    .mouse_areas = heading_indicator_mouse_areas,
});

// The card keeps the heading it shows in the gauge's scratch word, for the marker drawn after it.
f64 heading_card_angle(SpriteElement* e) {
    std::memcpy(&e->header.gauge->gauge_scratch, &e->source_angle.value, sizeof e->source_angle.value);
    return e->source_angle.value;
}

// The marker stands at the selected heading (107) on the card as the card was last turned.
f64 heading_marker_angle(NeedleElement* e) {
    f64 card;
    std::memcpy(&card, &e->header.gauge->gauge_scratch, sizeof card);
    return (e->source.value - card) - 90.0;
}

// The PUSH knob names no variable, so it stands at its rest angle.
f64 heading_push_knob_angle(NeedleElement* e) { return e->source.value * (360.0 / 65536); }

constinit FailureRecord heading_failures[] = {{11, 1}, {0, 0}};

constinit StaticImageElement heading_bezel = static_image({
    .gauge = &heading_indicator_gauge, .bitmap = 4000, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = heading_failures,
    .children = children<heading_card>,
});

// Heading 84 turns the card.
constinit SpriteElement heading_card = sprite({
    .gauge = &heading_indicator_gauge, .bitmap = 4001, .position = {8, 6}, .pivot = {50, 48},
    .draw_flags = 0x4083, .failures = heading_failures,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 84, .scale_angle = 1,
    .texture_scale = 1,
    .callback_angle = heading_card_angle,
    .children = children<heading_marker>,
});

// Selected heading 107; the marker stands 31 pixels out from the card's centre.
constinit NeedleElement heading_marker = needle({
    .gauge = &heading_indicator_gauge, .bitmap = 4004, .position = {50, 48}, .pivot = {-31, 6},
    .draw_flags = 0x4083,
    .source = 107,
    .callback = heading_marker_angle,
    .children = children<heading_hdg_knob>,
});

constinit NeedleElement heading_hdg_knob = needle({
    .gauge = &heading_indicator_gauge, .bitmap = 4006, .position = {90, 89}, .pivot = {9, 9}, .draw_flags = 0x83,
    .source = 107,
    .children = children<heading_push_knob>,
});

constinit NeedleElement heading_push_knob = needle({
    .gauge = &heading_indicator_gauge, .bitmap = 4005, .position = {9, 89}, .pivot = {9, 9}, .draw_flags = 0x83,
    .callback = heading_push_knob_angle,
});

// The tooltips show the heading (84) and the selected heading (107) as they are.
constinit TooltipArgument heading_tooltip_arguments[1] = {{.variable = {.number = 84}, .scale = 1.0}};
constinit TooltipArgument heading_bug_tooltip_arguments[1] = {{.variable = {.number = 107}, .scale = 1.0}};

constinit MouseRect heading_indicator_mouse_areas[13] = {
    level_begin({0, 0, 0, 0}, 43828),
        tooltip_with_arguments(44584, 1, heading_tooltip_arguments),
        level_begin({0, 80, 18, 18}, 43829),  // the PUSH knob
            key_area({0, 0, 9, 18}, 2, kMouseKnob, 0x10156),  // 65878
            key_area({9, 0, 9, 18}, 1, kMouseKnob, 0x10155),  // 65877
        level_end(),
        level_begin({81, 80, 18, 18}, 43827),  // the HDG knob
            tooltip_with_arguments(44583, 1, heading_bug_tooltip_arguments),
            key_area({0, 0, 9, 18}, 2, kMouseKnob, 0x10158),  // 65880
            key_area({9, 0, 9, 18}, 1, kMouseKnob, 0x10157),  // 65879
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace quenby

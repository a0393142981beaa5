// "Altimeter": three hands over a dial, a setting strip in the right-hand window and the setting knob.
#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/altimeter.h"

namespace tarrow {
using namespace fw;

// Describes the gauge as constant-initialised records that point at one another. The header names
// the dial as its root, and each element then names the next as its only child: strip, three
// hands, knob. The hands read variable 74, while the strip and the knob both read 76. Clicks go
// through the separate mouse list, which sends key events and writes to no element.
constinit GaugeHeader altimeter_gauge = gauge_header<Linkage>({
    .name = "Altimeter",
    .elements = root<altimeter_dial>,
    .size_mm = 102,
    .mouse_areas = altimeter_mouse_areas,
});

// Shared by the dial, the strip and the three hands; the knob names no failures. The zero pair
// closes the list.
constinit FailureRecord altimeter_failures[] = {{7, 1}, {0, 0}};

constinit StaticImageElement altimeter_dial = static_image({
    .gauge = &altimeter_gauge, .bitmap = 1030, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = altimeter_failures,
    .children = children<altimeter_setting_strip>,
});

// Altimeter setting 76, inches of mercury.
constinit MovingImageElement altimeter_setting_strip = moving_image({
    .gauge = &altimeter_gauge, .bitmap = 1053, .position = {65, 40}, .draw_flags = 0x4003,
    .failures = altimeter_failures,
    .min_x = 0, .max_x = 0,
    .source_y = 76, .min_y = 31.5, .max_y = 28.1,
    .callback_y = instruments::kollsman_strip_offset,
    .children = children<altimeter_ten_thousands>,
});

// Indicated altitude 74 in feet drives the three hands.
constinit NeedleElement altimeter_ten_thousands = needle({
    .gauge = &altimeter_gauge, .bitmap = 1033, .position = {51, 51}, .pivot = {3, 4}, .draw_flags = 0x4083,
    .failures = altimeter_failures,
    .source = 74,
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_hand_angle<fw::f64_bits(100000.0)>,
    .children = children<altimeter_thousands>,
});

// Differs from its neighbours in bitmap, pivot and the 10000.0 given to the callback. All three
// hands must keep the same position to turn about one hub.
constinit NeedleElement altimeter_thousands = needle({
    .gauge = &altimeter_gauge, .bitmap = 1032, .position = {51, 51}, .pivot = {11, 5}, .draw_flags = 0x4083,
    .failures = altimeter_failures,
    .source = 74,
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_hand_angle<fw::f64_bits(10000.0)>,
    .children = children<altimeter_hundreds>,
});

// The dial artwork runs this callback on a copy to place its ticks and numerals, so at 500 feet
// the hand meets the 5. It also takes the hub from this position.
constinit NeedleElement altimeter_hundreds = needle({
    .gauge = &altimeter_gauge, .bitmap = 1031, .position = {51, 51}, .pivot = {18, 3}, .draw_flags = 0x4083,
    .failures = altimeter_failures,
    .source = 74,
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_hand_angle<fw::f64_bits(1000.0)>,
    .children = children<altimeter_knob>,
});

// Names no children, so the chain ends here.
constinit NeedleElement altimeter_knob = needle({
    .gauge = &altimeter_gauge, .bitmap = 1052, .position = {13, 88}, .pivot = {8, 8}, .draw_flags = 0x83,
    .source = 76,
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_knob_angle,
});

// Inner rectangles are relative to their enclosing level: the right half, at 9, begins at 8 + 9 =
// 17 on the gauge.
constinit MouseRect altimeter_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43783),
        level_begin({8, 74, 18, 18}, 43834),  // the setting knob
            key_area({0, 0, 9, 18}, 2, kMouseKnob, 0x1015C),  // 65884
            key_area({9, 0, 9, 18}, 1, kMouseKnob, 0x1015B),  // 65883
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

// "Vertical Speed": one needle over a dial reading 2000 feet per minute each way.
#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/vertical_speed.h"

namespace tarrow {
using namespace fw;

constinit GaugeHeader vertical_speed_gauge = gauge_header<Linkage>({
    .name = "Vertical Speed",
    .elements = root<vsi_dial>,
    .size_mm = 101,
    .mouse_areas = vertical_speed_mouse_areas,
});

constinit FailureRecord vsi_failures[] = {{19, 1}, {0, 0}};

// Where the needle points for each climb or descent rate, feet per minute.
constinit NonlinearityPoint vsi_table[9] = {
    {{93, 55}, -2000, 0}, {{79, 80}, -1500, 0}, {{45, 89}, -1000, 0}, {{18, 73}, -500, 0}, {{9, 50}, 0, 0},
    {{18, 25}, 500, 0},   {{45, 8}, 1000, 0},   {{79, 18}, 1500, 0},  {{93, 44}, 2000, 0},
};

// The host's vertical speed comes in 1/256 metre per second; the dial reads feet per minute.
f64 vsi_needle_value(NeedleElement* e) {
    f64 x = ((e->source.value * 0.00390625) * 60) * 3.28084;
    if (x > 2000) x = 2000;
    if (x < -2000) x = -2000;
    return x;
}

constinit StaticImageElement vsi_dial = static_image({
    .gauge = &vertical_speed_gauge, .bitmap = 5046, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = vsi_failures,
    .children = children<vsi_needle>,
});

// Vertical speed 65.
constinit NeedleElement vsi_needle = needle({
    .gauge = &vertical_speed_gauge, .bitmap = 5047, .position = {50, 50}, .pivot = {15, 4}, .draw_flags = 0x4083,
    .failures = vsi_failures,
    .source = 65,
    .table = vsi_table,
    .max_degrees_per_tick = 6,
    .callback = vsi_needle_value,
});

constinit MouseRect vertical_speed_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43894),
    level_end(),
    list_end(),
};

}  // namespace tarrow

// "Airspeed": the dial, a true-airspeed ring and a temperature strip turned by one knob, and the pointer.
#include "framework/builders.h"
#include "tarrow/instruments.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

constinit FailureRecord airspeed_failures[] = {{6, 1}, {0, 0}};

// Where the pointer points for each speed, in knots; the last point only shapes the stretch above 200.
constinit NonlinearityPoint airspeed_table[11] = {
    {{50, 9}, 0, 0},     {{71, 17}, 40, 0},  {{87, 37}, 60, 0},  {{86, 67}, 80, 0},
    {{62, 88}, 100, 0},  {{37, 81}, 120, 0}, {{21, 67}, 140, 0}, {{16, 51}, 160, 0},
    {{14, 35}, 180, 0},  {{24, 21}, 200, 0}, {{31, 16}, 205, 0},
};

ElementHeader* airspeed_dial_children[] = {&airspeed_ring.header, nullptr};
ElementHeader* airspeed_ring_children[] = {&airspeed_strip.header, nullptr};
ElementHeader* airspeed_strip_children[] = {&airspeed_pointer.header, nullptr};
ElementHeader* airspeed_pointer_children[] = {&airspeed_knob.header, nullptr};

constinit StaticImageElement airspeed_dial = {
    .header = {.kind = kStaticImage, .bitmap_id = 1000, .position = {0, 0}, .gauge = &airspeed_gauge,
               .children = airspeed_dial_children, .failures = airspeed_failures, .draw_flags = 0x8001},
};

// Knob setting 62 turns the ring.
constinit SpriteElement airspeed_ring = {
    .header = {.kind = kSprite, .bitmap_id = 1003, .position = {0, 0}, .pivot = {50, 50}, .gauge = &airspeed_gauge,
               .children = airspeed_ring_children, .failures = airspeed_failures, .draw_flags = 0x4083},
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = {.number = 62},
    .scale_angle = 1,
    .texture_scale = {1, 1},
    .callback_angle = instruments::airspeed_ring_angle,
};

// Knob setting 62 slides the strip under the upper window.
constinit MovingImageElement airspeed_strip = {
    .header = {.kind = kMovingImage, .bitmap_id = 1005, .position = {44, 18}, .gauge = &airspeed_gauge,
               .children = airspeed_strip_children, .failures = airspeed_failures, .draw_flags = 0x4083},
    .source_x = {.number = 62},
    .min_x = 0,
    .max_x = 90,
    .min_y = 0,
    .max_y = 0,
    .callback_x = instruments::airspeed_strip_offset,
};

// Indicated airspeed 61, in knots.
constinit NeedleElement airspeed_pointer = {
    .header = {.kind = kNeedle, .bitmap_id = 1001, .position = {50, 50}, .pivot = {15, 4}, .gauge = &airspeed_gauge,
               .children = airspeed_pointer_children, .failures = airspeed_failures, .draw_flags = 0x4083},
    .source = {.number = 61},
    .table = airspeed_table,
    .table_size = 11,
    .max_degrees_per_tick = 12,
    .callback = instruments::airspeed_needle_value,
};

constinit NeedleElement airspeed_knob = {
    .header = {.kind = kNeedle, .bitmap_id = 1007, .position = {15, 84}, .pivot = {8, 8}, .gauge = &airspeed_gauge,
               .failures = airspeed_failures, .draw_flags = 0x83},
    .source = {.number = 62},
    .max_degrees_per_tick = 12,
};

ElementHeader* airspeed_elements[] = {&airspeed_dial.header};

constinit MouseRect airspeed_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43778),
        level_begin({7, 78, 18, 18}, 43881),  // the knob
            key_area({0, 0, 9, 18}, 2, 0x20200000, 0x1015E),  // 65886
            key_area({9, 0, 9, 18}, 1, 0x20200000, 0x1015D),  // 65885
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader airspeed_gauge = {
    .version = kGaugeVersion,
    .name = "Airspeed",
    .elements = airspeed_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 100,
    .mouse_areas = airspeed_mouse_areas,
};

}  // namespace tarrow

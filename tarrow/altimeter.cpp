// "Altimeter": three hands over a dial, a setting strip in the right-hand window and the setting knob.
#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/altimeter.h"

namespace tarrow {
using namespace fw;

constinit FailureRecord altimeter_failures[] = {{7, 1}, {0, 0}};

ElementHeader* altimeter_dial_children[] = {&altimeter_setting_strip.header, nullptr};
ElementHeader* altimeter_setting_strip_children[] = {&altimeter_ten_thousands.header, nullptr};
ElementHeader* altimeter_ten_thousands_children[] = {&altimeter_thousands.header, nullptr};
ElementHeader* altimeter_thousands_children[] = {&altimeter_hundreds.header, nullptr};
ElementHeader* altimeter_hundreds_children[] = {&altimeter_knob.header, nullptr};

constinit StaticImageElement altimeter_dial = {
    .header = {.kind = kStaticImage, .bitmap_id = 1030, .position = {0, 0}, .gauge = &altimeter_gauge,
               .children = altimeter_dial_children, .failures = altimeter_failures, .draw_flags = 0x8001},
};

// Altimeter setting 76, inches of mercury.
constinit MovingImageElement altimeter_setting_strip = {
    .header = {.kind = kMovingImage, .bitmap_id = 1053, .position = {65, 40}, .gauge = &altimeter_gauge,
               .children = altimeter_setting_strip_children, .failures = altimeter_failures, .draw_flags = 0x4003},
    .min_x = 0,
    .max_x = 0,
    .source_y = {.number = 76},
    .min_y = 31.5,
    .max_y = 28.1,
    .callback_y = instruments::kollsman_strip_offset,
};

// Indicated altitude 74 in feet drives the three hands.
constinit NeedleElement altimeter_ten_thousands = {
    .header = {.kind = kNeedle, .bitmap_id = 1033, .position = {51, 51}, .pivot = {3, 4}, .gauge = &altimeter_gauge,
               .children = altimeter_ten_thousands_children, .failures = altimeter_failures, .draw_flags = 0x4083},
    .source = {.number = 74},
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_hand_angle<100000.0>,
};

constinit NeedleElement altimeter_thousands = {
    .header = {.kind = kNeedle, .bitmap_id = 1032, .position = {51, 51}, .pivot = {11, 5}, .gauge = &altimeter_gauge,
               .children = altimeter_thousands_children, .failures = altimeter_failures, .draw_flags = 0x4083},
    .source = {.number = 74},
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_hand_angle<10000.0>,
};

constinit NeedleElement altimeter_hundreds = {
    .header = {.kind = kNeedle, .bitmap_id = 1031, .position = {51, 51}, .pivot = {18, 3}, .gauge = &altimeter_gauge,
               .children = altimeter_hundreds_children, .failures = altimeter_failures, .draw_flags = 0x4083},
    .source = {.number = 74},
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_hand_angle<1000.0>,
};

constinit NeedleElement altimeter_knob = {
    .header = {.kind = kNeedle, .bitmap_id = 1052, .position = {13, 88}, .pivot = {8, 8}, .gauge = &altimeter_gauge,
               .draw_flags = 0x83},
    .source = {.number = 76},
    .max_degrees_per_tick = 0,
    .callback = instruments::altimeter_knob_angle,
};

ElementHeader* altimeter_elements[] = {&altimeter_dial.header};

constinit MouseRect altimeter_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43783),
        level_begin({8, 74, 18, 18}, 43834),  // the setting knob
            key_area({0, 0, 9, 18}, 2, kMouseKnob, 0x1015C),  // 65884
            key_area({9, 0, 9, 18}, 1, kMouseKnob, 0x1015B),  // 65883
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader altimeter_gauge = {
    .version = kGaugeVersion,
    .name = "Altimeter",
    .elements = altimeter_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 102,
    .mouse_areas = altimeter_mouse_areas,
};

}  // namespace tarrow

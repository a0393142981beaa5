// "VOR2": the card follows the selected course, the needle the deviation, the flag the to/from state.
#include "tarrow/vor2.h"

#include "framework/builders.h"
#include "tarrow/instruments.h"

namespace tarrow {
using namespace fw;

// Image 0 for TO (1), 1 for FROM (2), the OFF flag for anything else.
f64 vor_flag_image(IconElement* e) {
    const i32 state = int_value(e->source);
    if (state == 1) return 0.0;
    if (state == 2) return 1.0;
    return 2.0;
}

constinit FailureRecord vor2_failures[] = {{20, 2}, {0, 0}};

// Full deflection right at 127, left at -128; the table runs downwards.
constinit NonlinearityPoint vor2_table[3] = {
    {{72, 61}, 127, 0},
    {{50, 62}, 0, 0},
    {{28, 61}, -128, 0},
};

ElementHeader* vor2_bezel_children[] = {&vor2_card.header, nullptr};
ElementHeader* vor2_card_children[] = {&vor2_flag.header, nullptr};
ElementHeader* vor2_flag_children[] = {&vor2_needle.header, nullptr};
ElementHeader* vor2_needle_children[] = {&vor2_knob.header, nullptr};

constinit StaticImageElement vor2_bezel = {
    .header = {.kind = kStaticImage, .bitmap_id = 7030, .position = {0, 0}, .gauge = &vor2_gauge,
               .children = vor2_bezel_children, .draw_flags = 0x8001},
};

// Selected course of the second receiver, 54.
constinit SpriteElement vor2_card = {
    .header = {.kind = kSprite, .bitmap_id = 7038, .position = {0, 0}, .pivot = {50, 50}, .gauge = &vor2_gauge,
               .children = vor2_card_children, .draw_flags = 0x4083},
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = {.number = 54},
    .scale_angle = 1,
    .texture_scale = {1, 1},
};

// To/from state 52, an integer.
constinit IconElement vor2_flag = {
    .header = {.kind = kIcon, .bitmap_id = 7035, .position = {60, 49}, .gauge = &vor2_gauge,
               .children = vor2_flag_children, .failures = vor2_failures, .draw_flags = 0x4003},
    .source = {.number = 52},
    .icon_count = 3,
    .callback = vor_flag_image,
};

// Course deviation 50, hanging from a pivot above the card.
constinit NeedleElement vor2_needle = {
    .header = {.kind = kNeedle, .bitmap_id = 7032, .position = {50, 21}, .pivot = {-5, 2}, .gauge = &vor2_gauge,
               .children = vor2_needle_children, .failures = vor2_failures, .draw_flags = 0x4083},
    .source = {.number = 50},
    .table = vor2_table,
    .table_size = 3,
    .max_degrees_per_tick = 2,
};

// Course 54; the fields after the source are put in place at load.
constinit NeedleElement vor2_knob = {
    .header = {.kind = kNeedle, .bitmap_id = 7040, .position = {13, 88}, .pivot = {11, 11}, .gauge = &vor2_gauge,
               .draw_flags = 0x83},
    .source = {.number = 54},
};

static const LoadTimeCompletion vor2_knob_completion([] {
    instruments::complete_knob(vor2_knob, instruments::course_knob_angle<54>);
});

ElementHeader* vor2_elements[] = {&vor2_bezel.header};

constinit MouseRect vor2_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43892),
        level_begin({3, 78, 21, 21}, 43893),  // the course knob
            key_area({0, 0, 10, 21}, 2, 0x20200000, 0x10081),   // 65665
            key_area({10, 0, 10, 21}, 1, 0x20200000, 0x10080),  // 65664
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader vor2_gauge = {
    .version = kGaugeVersion,
    .name = "VOR2",
    .elements = vor2_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 100,
    .mouse_areas = vor2_mouse_areas,
};

}  // namespace tarrow

// "Turn Coordinator": the miniature aeroplane, the inclinometer ball under its glass, and a flag window.
#include "framework/builders.h"
#include "tarrow/instruments.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

constinit FailureRecord turn_failures[] = {{18, 1}, {0, 0}};

// The aeroplane's wing tip for each turn rate: 546 is one standard rate, where the face has its marks, and
// the aeroplane stops at twice that.
constinit NonlinearityPoint turn_table[5] = {
    {{71, 26}, -1092, 0}, {{77, 39}, -546, 0}, {{79, 48}, 0, 0}, {{77, 57}, 546, 0}, {{71, 70}, 1092, 0},
};

ElementHeader* turn_face_children[] = {&turn_ball.header, nullptr};
ElementHeader* turn_ball_children[] = {&turn_tube_glass.header, nullptr};
ElementHeader* turn_tube_glass_children[] = {&turn_flag.header, nullptr};
ElementHeader* turn_flag_children[] = {&turn_aeroplane.header, nullptr};

constinit StaticImageElement turn_face = {
    .header = {.kind = kStaticImage, .bitmap_id = 5037, .position = {0, 0}, .gauge = &turn_coordinator_gauge,
               .children = turn_face_children, .failures = turn_failures, .draw_flags = 0x8001},
};

// Ball deflection 69 moves the ball sideways and, by its magnitude, up along the curved tube.
constinit SliderElement turn_ball = {
    .header = {.kind = kSlider, .bitmap_id = 5041, .position = {45, 63}, .gauge = &turn_coordinator_gauge,
               .children = turn_ball_children, .draw_flags = 0x3},
    .source_x = {.number = 69},
    .scale_x = 17.0 / 128,
    .source_y = {.number = 69},
    .source_y_callback = instruments::ball_lift,
    .scale_y = -1.0 / 64,
};

constinit StaticImageElement turn_tube_glass = {
    .header = {.kind = kStaticImage, .bitmap_id = 5044, .position = {0, 0}, .gauge = &turn_coordinator_gauge,
               .children = turn_tube_glass_children, .draw_flags = 0x2003},
};

// Integer variable 279 raises the red flag.
constinit IconElement turn_flag = {
    .header = {.kind = kIcon, .bitmap_id = 5042, .position = {68, 49}, .gauge = &turn_coordinator_gauge,
               .children = turn_flag_children, .draw_flags = 0x4003},
    .source = {.number = 279},
    .source_callback = instruments::flag_from_nonzero,
    .icon_count = 2,
    .offset = 1,
    .offset_flag = 1,
};

// Turn rate 70.
constinit NeedleElement turn_aeroplane = {
    .header = {.kind = kNeedle, .bitmap_id = 5040, .position = {50, 48}, .pivot = {30, 12},
               .gauge = &turn_coordinator_gauge, .failures = turn_failures, .draw_flags = 0x4083},
    .source = {.number = 70},
    .source_callback = instruments::turn_rate_clamp<kTurnBound>,
    .table = turn_table,
    .table_size = 5,
    .max_degrees_per_tick = 10,
};

ElementHeader* turn_elements[] = {&turn_face.header};

// Help on the upper and lower halves only; nothing to click.
constinit MouseRect turn_coordinator_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 0),
        level_begin({0, 0, 100, 58}, 43889),
        level_end(),
        level_begin({0, 58, 100, 42}, 43873),
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader turn_coordinator_gauge = {
    .version = kGaugeVersion,
    .name = "Turn Coordinator",
    .elements = turn_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 100,
    .mouse_areas = turn_coordinator_mouse_areas,
};

}  // namespace tarrow

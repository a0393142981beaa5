// "ADF": the card turns to the setting 22, the pointer shows the relative bearing 39 from the nose.
#include "tarrow/adf.h"

#include "framework/builders.h"
#include "tarrow/instruments.h"

namespace tarrow {
using namespace fw;

constinit FailureRecord adf_no_failures[] = {{0, 0}};
constinit FailureRecord adf_pointer_failures[] = {{5, 1}, {0, 0}};
constinit FailureRecord adf_overlay_failures[] = {{5, 0}, {0, 0}};

ElementHeader* adf_bezel_children[] = {&adf_card.header, nullptr};
ElementHeader* adf_card_children[] = {&adf_pointer.header, nullptr};
ElementHeader* adf_pointer_children[] = {&adf_overlay.header, nullptr};
ElementHeader* adf_overlay_children[] = {&adf_knob.header, nullptr};

constinit StaticImageElement adf_bezel = {
    .header = {.kind = kStaticImage, .bitmap_id = 7011, .position = {0, 0}, .gauge = &adf_gauge,
               .children = adf_bezel_children, .draw_flags = 0x8001},
};

// A card bitmap larger than its place, drawn at 1 / 1.6; its angle comes from the card setting, not
// from the heading 84 that the host refreshes into it.
constinit SpriteElement adf_card = {
    .header = {.kind = kSprite, .bitmap_id = 7016, .position = {0, 0}, .pivot = {46, 46}, .gauge = &adf_gauge,
               .children = adf_card_children, .failures = adf_no_failures, .draw_flags = 0x4082},
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = {.number = 84},
    .scale_angle = 1,
    .texture_scale = {1.6f, 1.6f},
    .callback_angle = instruments::adf_card_angle,
};

// Relative bearing to the station 39, in degrees.
constinit NeedleElement adf_pointer = {
    .header = {.kind = kNeedle, .bitmap_id = 7015, .position = {46, 46}, .pivot = {26, 3}, .gauge = &adf_gauge,
               .children = adf_pointer_children, .failures = adf_pointer_failures, .draw_flags = 0x4083},
    .source = {.number = 39},
    .max_degrees_per_tick = 4,
    .callback = instruments::adf_needle_angle,
};

constinit StaticImageElement adf_overlay = {
    .header = {.kind = kStaticImage, .bitmap_id = 7014, .position = {0, 0}, .gauge = &adf_gauge,
               .children = adf_overlay_children, .failures = adf_overlay_failures, .draw_flags = 0x1},
};

// Card setting 22; the fields after the source are put in place at load.
constinit NeedleElement adf_knob = {
    .header = {.kind = kNeedle, .bitmap_id = 7012, .position = {11, 80}, .pivot = {11, 11}, .gauge = &adf_gauge,
               .draw_flags = 0x83},
    .source = {.number = 22},
};

static const LoadTimeCompletion adf_knob_completion([] { instruments::complete_knob(adf_knob, nullptr); });

ElementHeader* adf_elements[] = {&adf_bezel.header};

constinit MouseRect adf_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43776),
        level_begin({2, 71, 19, 19}, 43777),  // the card knob
            key_area({0, 0, 9, 19}, 2, 0x20200000, 0x1015A),  // 65882
            key_area({9, 0, 9, 19}, 1, 0x20200000, 0x10159),  // 65881
        level_end(),
    level_end(),
    list_end(),
};

constinit GaugeHeader adf_gauge = {
    .version = kGaugeVersion,
    .name = "ADF",
    .elements = adf_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 93,
    .mouse_areas = adf_mouse_areas,
};

}  // namespace tarrow

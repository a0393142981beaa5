// "Whiskey Compass": a face with a window and the card behind it; no routine of its own.
#include "tarrow/whiskey_compass.h"

#include "framework/builders.h"

namespace tarrow {
using namespace fw;

constinit FailureRecord whiskey_compass_failures[] = {{12, 1}, {0, 0}};

ElementHeader* whiskey_compass_face_children[] = {&whiskey_compass_card.header, nullptr};

constinit StaticImageElement whiskey_compass_face = {
    .header = {.kind = kStaticImage, .bitmap_id = 8004, .position = {0, 0}, .gauge = &whiskey_compass_gauge,
               .children = whiskey_compass_face_children, .failures = whiskey_compass_failures,
               .draw_flags = 0x8001},
};

// Magnetic heading 83; the limits run from 360 down to 0 and are put in place at load.
constinit MovingImageElement whiskey_compass_card = {
    .header = {.kind = kMovingImage, .bitmap_id = 8005, .position = {1, 1}, .gauge = &whiskey_compass_gauge,
               .failures = whiskey_compass_failures, .draw_flags = 0x4003},
    .source_x = {.number = 83},
};

static const LoadTimeCompletion whiskey_compass_card_limits([] {
    whiskey_compass_card.min_x = 360.0;
    whiskey_compass_card.max_x = 0.0;
    whiskey_compass_card.min_y = 0.0;
    whiskey_compass_card.max_y = 0.0;
});

ElementHeader* whiskey_compass_elements[] = {&whiskey_compass_face.header};

// Help over the whole gauge and nothing to click.
constinit MouseRect whiskey_compass_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43895),
    level_end(),
    list_end(),
};

constinit GaugeHeader whiskey_compass_gauge = {
    .version = kGaugeVersion,
    .name = "Whiskey Compass",
    .elements = whiskey_compass_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 48,
    .mouse_areas = whiskey_compass_mouse_areas,
};

}  // namespace tarrow

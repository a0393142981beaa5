// "Whiskey Compass": a face with a window and the card behind it; no routine of its own.
#include "tarrow/whiskey_compass.h"

#include "framework/builders.h"

namespace tarrow {
using namespace fw;

constinit GaugeHeader whiskey_compass_gauge = gauge_header<Linkage>({
    .name = "Whiskey Compass",
    .elements = root<whiskey_compass_face>,
    .size_mm = 48,
    .mouse_areas = whiskey_compass_mouse_areas,
});

constinit FailureRecord whiskey_compass_failures[] = {{12, 1}, {0, 0}};

constinit StaticImageElement whiskey_compass_face = static_image({
    .gauge = &whiskey_compass_gauge, .bitmap = 8004, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = whiskey_compass_failures,
    .children = children<whiskey_compass_card>,
});

// Magnetic heading 83; the limits run from 360 down to 0 and are put in place at load.
constinit MovingImageElement whiskey_compass_card = moving_image({
    .gauge = &whiskey_compass_gauge, .bitmap = 8005, .position = {1, 1}, .draw_flags = 0x4003,
    .failures = whiskey_compass_failures,
    .source_x = 83,
});

static const LoadTimeCompletion whiskey_compass_card_limits([] {
    whiskey_compass_card.min_x = 360.0;
    whiskey_compass_card.max_x = 0.0;
    whiskey_compass_card.min_y = 0.0;
    whiskey_compass_card.max_y = 0.0;
});

// Help over the whole gauge and nothing to click.
constinit MouseRect whiskey_compass_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43895),
    level_end(),
    list_end(),
};

}  // namespace tarrow

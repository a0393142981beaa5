// "Norrel": a bezel with a window in which a horizontal card slides with the heading.
#include "norrel.h"

#include "framework/builders.h"

namespace norrel {
using namespace fw;

constinit GaugeHeader compass_gauge = gauge_header<Linkage>({
    .name = "Norrel",
    .elements = root<compass_face>,
    .size_mm = 70,
    .mouse_areas = compass_mouse_areas,
});

constinit FailureRecord compass_failures[] = {{12, 1}, {0, 0}};

constinit StaticImageElement compass_face = static_image({
    .gauge = &compass_gauge, .bitmap = 8004, .position = {0, 0}, .draw_flags = 0x8001,
    .failures = compass_failures,
    .children = children<compass_card>,
});

// Heading 83 in degrees; the limits run from 360 down to 0 and are put in place at load.
constinit MovingImageElement compass_card = moving_image({
    .gauge = &compass_gauge, .bitmap = 8005, .position = {0, 0}, .draw_flags = 0x4003,
    .failures = compass_failures,
    .source_x = 83,
    .source_y = 0,
});

static const LoadTimeCompletion compass_card_limits([] {
    compass_card.min_x = 360.0;
    compass_card.max_x = 0.0;
    compass_card.min_y = 0.0;
    compass_card.max_y = 0.0;
});

// A tooltip over the whole gauge and nothing to click.
constinit MouseRect compass_mouse_areas[4] = {
    level_begin({0, 0, 0, 0}, 43895),
        tooltip(12728),
    level_end(),
    list_end(),
};

}  // namespace norrel

extern "C" {
// Exported (ordinal 2).
constinit fw::LinkageRecord<1> Linkage = fw::make_linkage<1>(&norrel::compass_gauge);
}

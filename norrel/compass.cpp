// "Norrel": a bezel with a window in which a horizontal card slides with the heading.
#include "norrel.h"

#include "framework/builders.h"

namespace norrel {
using namespace fw;

constinit FailureRecord compass_failures[] = {{12, 1}, {0, 0}};

ElementHeader* compass_face_children[] = {&compass_card.header, nullptr};

constinit StaticImageElement compass_face = {
    .header = {.kind = kStaticImage, .bitmap_id = 8004, .position = {0, 0}, .gauge = &compass_gauge,
               .children = compass_face_children, .failures = compass_failures, .draw_flags = 0x8001},
};

// Heading 83 in degrees; the limits run from 360 down to 0 and are put in place at load.
constinit MovingImageElement compass_card = {
    .header = {.kind = kMovingImage, .bitmap_id = 8005, .position = {0, 0}, .gauge = &compass_gauge,
               .failures = compass_failures, .draw_flags = 0x4003},
    .source_x = {.number = 83},
    .source_y = {.number = 0},
};

static const LoadTimeCompletion compass_card_limits([] {
    compass_card.min_x = 360.0;
    compass_card.max_x = 0.0;
    compass_card.min_y = 0.0;
    compass_card.max_y = 0.0;
});

ElementHeader* compass_elements[] = {&compass_face.header};

// A tooltip over the whole gauge and nothing to click.
constinit MouseRect compass_mouse_areas[4] = {
    level_begin({0, 0, 0, 0}, 43895),
        tooltip(12728),
    level_end(),
    list_end(),
};

constinit GaugeHeader compass_gauge = {
    .version = kGaugeVersion,
    .name = "Norrel",
    .elements = compass_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 70,
    .mouse_areas = compass_mouse_areas,
};

}  // namespace norrel

extern "C" {
// Exported (ordinal 2).
constinit fw::LinkageRecord<1> Linkage = fw::make_linkage<1>(&norrel::compass_gauge);
}

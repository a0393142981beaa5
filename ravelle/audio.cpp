/*
 * Defines the audio panel as linked tables: the gauge header points to the faceplate and the mouse
 * areas, and the faceplate holds the eight lamps as children. A click goes out as an event and
 * changes no lamp here; a lamp follows its own selection variable.
 */
#include "audio.h"

#include "unit_records.h"

namespace ravelle {
using namespace fw;

namespace {

// A button's bar, lit while its selection variable is not 0.
constexpr IconElement audio_lamp(u32 bitmap_id, PixelPoint position, u32 selection) {
    // There is a single image, so the variable decides only whether the lit picture shows over the
    // faceplate's unlit button.
    return icon({.gauge = &audio_gauge, .bitmap = bitmap_id, .position = position, .draw_flags = 0x3,
                 .failures = display_failures, .source = selection, .scale = 1.0, .icon_count = 1,
                 .callback = zero_hides_callback<IconElement>});
}

}  // namespace

// The tables refer to one another by address, and constinit has them built at compile time, so no
// start-up order matters.
constinit GaugeHeader audio_gauge = unit_header("Ravelle Audio", root<audio_face>, audio_mouse_areas);

constinit StaticImageElement audio_face = faceplate(&audio_gauge, 11038, children_of<audio_lamps>);

// The art file takes positions and bitmap ids from here and pairs labels by index, so keep the
// order. MKR reads 881, ahead of DME's 879, so variables cannot be derived from the index. The
// mouse areas repeat these positions as literals.
constinit IconElement audio_lamps[8] = {
    audio_lamp(11039, {6, 9}, 874),    // COM 1
    audio_lamp(11040, {25, 9}, 875),   // COM 2
    audio_lamp(11041, {44, 9}, 876),   // BOTH
    audio_lamp(11042, {63, 9}, 877),   // NAV 1
    audio_lamp(11043, {82, 9}, 878),   // NAV 2
    audio_lamp(11044, {100, 9}, 881),  // MKR
    audio_lamp(11045, {119, 9}, 879),  // DME
    audio_lamp(11046, {138, 9}, 880),  // ADF
};

namespace {
// Relative to the enclosing level, so one box serves all eight buttons.
constexpr PixelBox kButton = {0, 0, 17, 17};
}

// NAV 1 and NAV 2 send the same ident events as the nav/com units' ident knobs.
constinit MouseRect audio_mouse_areas[] = {
    level_begin({0, 0, 0, 0}, 42786),
        tooltip(12624),
        level_begin({6, 9, 17, 17}),    // COM 1
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x1039F>),  // 66463
        level_end(),
        level_begin({25, 9, 17, 17}),   // COM 2
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x103A0>),  // 66464
        level_end(),
        level_begin({44, 9, 17, 17}),   // BOTH
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x103A1>),  // 66465
        level_end(),
        level_begin({63, 9, 17, 17}),   // NAV 1
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x10132>),  // 65842
        level_end(),
        level_begin({82, 9, 17, 17}),   // NAV 2
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x10133>),  // 65843
        level_end(),
        level_begin({100, 9, 17, 17}),  // MKR
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x103AD>),  // 66477
        level_end(),
        level_begin({119, 9, 17, 17}),  // DME
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x1046C>),  // 66668
        level_end(),
        level_begin({138, 9, 17, 17}),  // ADF
            handler_area(kButton, 5, kMouseButton, powered_event_handler<0x10136>),  // 65846
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace ravelle

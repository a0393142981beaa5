// The records every unit of the radio stack is built from, on the framework's builders: the look of its
// displays, its faceplates and its headers.
#pragma once

#include "framework/builders.h"
#include "stack.h"

namespace ravelle {

// ---- The look of the stack's displays -------------------------------------------------------------

inline constexpr u32 kDisplayDrawFlags = 0x7;
inline constexpr fw::TextLook kDisplayLook = {
    .fg_color = 0x0060D0,  // amber
    .bg_color = 0x000000,
    .highlight_color = 0xFFFFFF,
    .font_name = "Quartz",
};

// What sets one display apart from the others; everything else is the common look.
struct TextDisplay {
    fw::GaugeHeader* gauge;
    fw::PixelPoint position;
    i32 width;
    i32 height;
    u16 max_chars;
    u32 sources[3] = {0, 0, 0};  // host variable numbers; 0 names none
    f64 (*callback)(fw::StringElement*) = nullptr;
    fw::HighlightRange* highlights = nullptr;
    fw::FailureRecord* failures = display_failures;
    u32 instrument_flags = 0;
};

constexpr fw::StringElement text_display(const TextDisplay& d) {
    return fw::string_element({
        .gauge = d.gauge, .position = d.position, .draw_flags = kDisplayDrawFlags, .failures = d.failures,
        .instrument_flags = d.instrument_flags,
        .sources = {d.sources[0], d.sources[1], d.sources[2]},
        .width = d.width, .height = d.height, .max_chars = d.max_chars, .look = kDisplayLook,
        .highlights = d.highlights,
        .callback = d.callback,
    });
}

// ---- Other records every unit draws with ----------------------------------------------------------

// A unit's faceplate: the root of its tree, drawn at the origin.
constexpr fw::StaticImageElement faceplate(fw::GaugeHeader* gauge, u32 bitmap_id, fw::ElementHeader** children) {
    return fw::static_image({.gauge = gauge, .bitmap = bitmap_id, .draw_flags = 0x1, .children = children});
}

// A stack unit's header: 156 mm wide, no gauge callback.
inline constexpr u32 kUnitWidthMm = 156;

constexpr fw::GaugeHeader unit_header(const char* name, fw::ElementHeader** elements, fw::MouseRect* mouse_areas,
                                      fw::StateRoutines state_routines = {}) {
    return fw::gauge_header<Linkage>({.name = name, .elements = elements, .size_mm = kUnitWidthMm,
                                      .mouse_areas = mouse_areas, .state_routines = state_routines});
}

}  // namespace ravelle

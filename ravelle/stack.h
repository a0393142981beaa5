// What every unit of the radio stack shares: the avionics power check behind its buttons, the bounded
// text operations its displays are written with, and the look of those displays.
#pragma once

#include "framework/helpers.h"
#include "ravelle.h"

namespace ravelle {

using fw::f64;
using fw::i32;
using fw::u16;
using fw::u32;

// ---- Stack power ----------------------------------------------------------------------------------

// The avionics master switch (host variable 740), shared by the whole module. Its value means
// something only right after stack_powered() has asked the host to refresh it.
extern fw::ModuleVariable stack_power;

inline constexpr u32 kStackPowerVariable = 740;

// Refreshes stack_power and tells whether the stack is on: any value but 0.0, a NaN included.
bool stack_powered();

// A click that sends KeyEvent (parameter 0) only while the stack is powered; the point and the flags
// play no part.
template <u32 KeyEvent>
i32 powered_event_handler(fw::HandlerPoint*, u32) {
    if (stack_powered()) fw::send_key_event(KeyEvent, 0);
    return 0;
}

// ---- Bounded text ---------------------------------------------------------------------------------
// Each takes a destination and its limit in bytes, terminator included, and never writes past it.

// The limit of a display's own buffer: max_chars characters and the terminator.
inline std::size_t text_limit(const fw::StringElement* e) { return std::size_t{e->max_chars} + 1; }

// Formatted text (the module's formatter; cuts and terminates text that does not fit).
template <class... Args>
u32 format_bounded(char* dest, std::size_t limit, const char* format, Args... args) {
    return fw::format_text(dest, limit, format, args...);
}

// Copies a fixed word; a word of `limit` or more characters keeps its first limit - 1. A limit of 0
// writes nothing.
void copy_bounded(char* dest, std::size_t limit, const char* word);

// Appends a unit after the text already in dest, keeping at most limit - 1 characters in all. If no
// terminator lies within the first `limit` bytes, nothing is appended.
void append_bounded(char* dest, std::size_t limit, const char* unit);

// ---- The look of the stack's displays -------------------------------------------------------------

inline constexpr u32 kDisplayDrawFlags = 0x7;
inline constexpr u32 kDisplayAmber = 0x0060D0;
inline constexpr u32 kDisplayBackground = 0x000000;
inline constexpr u32 kDisplayHighlight = 0xFFFFFF;
inline constexpr char kDisplayFont[] = "Quartz";

// Failure 21, action 3: carried by the displays and lamps of every unit but the autopilot's lines.
extern fw::FailureRecord display_failures[2];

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
    fw::StringElement e{};
    e.header.kind = fw::kString;
    e.header.bitmap_id = fw::kNoBitmap;
    e.header.position = d.position;
    e.header.gauge = d.gauge;
    e.header.failures = d.failures;
    e.header.draw_flags = kDisplayDrawFlags;
    e.header.instrument_flags = d.instrument_flags;
    for (int i = 0; i < 3; ++i) e.sources[i].number = d.sources[i];
    e.box_size[0] = d.width;
    e.box_size[1] = d.height;
    e.fg_color = kDisplayAmber;
    e.bg_color = kDisplayBackground;
    e.highlight_color = kDisplayHighlight;
    for (std::size_t i = 0; i < sizeof kDisplayFont; ++i) e.font_name[i] = kDisplayFont[i];
    e.font_weight = fw::kFontWeightNormal;
    e.font_charset = fw::kFontCharsetDefault;
    e.text_flags = fw::kTextCentred;
    e.max_chars = d.max_chars;
    e.highlights = d.highlights;
    e.callback = d.callback;
    return e;
}

// ---- Other records every unit draws with ----------------------------------------------------------

// A unit's faceplate: the root of its tree, drawn at the origin.
constexpr fw::StaticImageElement faceplate(fw::GaugeHeader* gauge, u32 bitmap_id, fw::ElementHeader** children) {
    fw::StaticImageElement e{};
    e.header.kind = fw::kStaticImage;
    e.header.bitmap_id = bitmap_id;
    e.header.gauge = gauge;
    e.header.children = children;
    e.header.draw_flags = 0x1;
    return e;
}

// An icon over the faceplate (a lamp, a pulled knob, a switch lever) driven by one host variable.
struct Icon {
    fw::GaugeHeader* gauge;
    u32 bitmap_id;
    fw::PixelPoint position;
    u32 draw_flags;
    u32 source;
    f64 (*callback)(fw::IconElement*);
    i32 icon_count = 1;
    fw::FailureRecord* failures = nullptr;
};

constexpr fw::IconElement icon_element(const Icon& d) {
    fw::IconElement e{};
    e.header.kind = fw::kIcon;
    e.header.bitmap_id = d.bitmap_id;
    e.header.position = d.position;
    e.header.gauge = d.gauge;
    e.header.failures = d.failures;
    e.header.draw_flags = d.draw_flags;
    e.source.number = d.source;
    e.scale = 1.0;
    e.icon_count = d.icon_count;
    e.callback = d.callback;
    return e;
}

// A stack unit's header: version 800, 156 mm wide, no gauge callback.
inline constexpr u32 kUnitWidthMm = 156;

constexpr fw::GaugeHeader unit_header(const char* name, fw::ElementHeader** elements, fw::MouseRect* mouse_areas) {
    fw::GaugeHeader h{};
    h.version = fw::kGaugeVersion;
    h.name = name;
    h.elements = elements;
    h.routines = fw::standard_routines<Linkage>;
    h.size_mm = kUnitWidthMm;
    h.mouse_areas = mouse_areas;
    return h;
}

// Mouse flags of the stack's areas.
inline constexpr u32 kKnobFlags = 0x20200000;    // knob halves, digit halves, paired buttons
inline constexpr u32 kButtonFlags = 0x20000000;  // single-action buttons and switches

}  // namespace ravelle

#include "adf.h"

#include "unit_records.h"

namespace ravelle {
using namespace fw;

namespace {

// The character of a 4-bit group: '0' to '9', and ':' to '?' for the groups above 9.
constexpr char digit(u32 bcd, int shift) { return static_cast<char>('0' + ((bcd >> shift) & 15)); }

}  // namespace

f64 adf_frequency_callback(StringElement* e) {
    const u32 a = static_cast<u32>(int_value(e->sources[0]));  // hundreds, tens, units
    const u32 b = static_cast<u32>(int_value(e->sources[1]));  // thousands (group 2), tenths (group 0)
    const bool long_form = trunc_i32(e->sources[2].value) != 0;
    char* t = e->text;
    t[0] = long_form ? digit(b, 8) : ' ';
    t[1] = digit(a, 8);
    t[2] = digit(a, 4);
    t[3] = digit(a, 0);
    t[4] = long_form ? '.' : ' ';
    t[5] = long_form ? digit(b, 0) : ' ';
    t[6] = '\0';
    return static_cast<f64>(a);
}

constinit GaugeHeader adf_gauge = unit_header("Ravelle ADF", root<adf_face>, adf_mouse_areas);

constinit StaticImageElement adf_face = faceplate(&adf_gauge, 11018, children<adf_frequency>);

// Sources: 16 hundreds-to-units BCD, 18 thousands and tenths, 17 the long-form switch.
constinit StringElement adf_frequency =
    text_display({.gauge = &adf_gauge, .position = {10, 8}, .width = 68, .height = 15, .max_chars = 7,
                  .sources = {16, 18, 17}, .callback = adf_frequency_callback, .highlights = adf_highlights});

// Select states of the hundreds, tens, units and tenths characters.
constinit HighlightRange adf_highlights[5] = {{19, 1, 1}, {20, 2, 2}, {21, 3, 3}, {29, 5, 5}, {0, 0, 0}};

// Digit areas lie 10 pixels per character from the display's left edge; upper halves tune up.
constinit MouseRect adf_mouse_areas[] = {
    level_begin({0, 0, 0, 0}, 42761),
        tooltip(12656),
        level_begin({10, 8, 70, 16}),  // frequency digits
            handler_area({0, 0, 19, 8}, 1, kMouseKnob, powered_event_handler<0x10070>),   // 65648 thousands and hundreds
            handler_area({0, 8, 19, 8}, 2, kMouseKnob, powered_event_handler<0x10082>),   // 65666
            handler_area({21, 0, 9, 8}, 1, kMouseKnob, powered_event_handler<0x10071>),   // 65649 tens
            handler_area({21, 8, 9, 8}, 2, kMouseKnob, powered_event_handler<0x10083>),   // 65667
            handler_area({31, 0, 9, 8}, 1, kMouseKnob, powered_event_handler<0x10072>),   // 65650 units
            handler_area({31, 8, 9, 8}, 2, kMouseKnob, powered_event_handler<0x10084>),   // 65668
            handler_area({51, 0, 9, 8}, 1, kMouseKnob, powered_event_handler<0x10396>),   // 66454 tenths
            handler_area({51, 8, 9, 8}, 2, kMouseKnob, powered_event_handler<0x10395>),   // 66453
        level_end(),
        level_begin({132, 13, 20, 20}),  // tuning knob
            handler_area({0, 0, 10, 20}, 2, kMouseKnob, powered_event_handler<0x1039D>),  // 66461
            handler_area({10, 0, 10, 20}, 1, kMouseKnob, powered_event_handler<0x1039E>), // 66462
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace ravelle

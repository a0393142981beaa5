// The two nav/com units. Both have the same element tree and the same shape of mouse areas; what
// differs between them (variables, bitmaps, boxes, key events, help numbers) is given once per unit.
#include "nav_comm.h"

#include "unit_records.h"

namespace ravelle {
using namespace fw;

namespace {

// The four BCD groups of a frequency, most significant first.
constexpr int group(u32 bcd, int shift) { return static_cast<int>((bcd >> shift) & 15); }

}  // namespace

// Each digit is four bits of the value, and the leading 1 belongs to the format: 0x2345 prints as
// "123.45". In a 13-character display the active text and its trailing space fill characters 0 to
// 6, and the standby text fills 7 to 12.
f64 frequency_pair_callback(StringElement* e) {
    const u32 active = static_cast<u32>(int_value(e->sources[0]));
    const u32 standby = static_cast<u32>(int_value(e->sources[1]));
    format_bounded(e->text, text_limit(e), "1%d%d.%d%d ", group(active, 12), group(active, 8), group(active, 4),
                   group(active, 0));
    // The standby half always starts at character 7, over whatever the active half left there. A
    // display too short to reach it keeps only the active half.
    if (e->max_chars > 6) {
        // This limit counts from character 7. The buffer holds max_chars + 1 bytes, so max_chars -
        // 6 of them remain: 7 for a display of 13, which is six characters and the terminator. A
        // larger limit would let the text run past the buffer.
        format_bounded(e->text + 7, std::size_t{e->max_chars} - 6u, "1%d%d.%d%d", group(standby, 12),
                       group(standby, 8), group(standby, 4), group(standby, 0));
    }
    return static_cast<f64>(standby);
}

f64 swap_lamp_callback(IconElement*) { return 0.0; }

// ---- Headers and elements -------------------------------------------------------------------------

constinit GaugeHeader nav_comm_1_gauge =
    unit_header("Ravelle Nav-Comm 1", root<nav_comm_1_face>, nav_comm_1_mouse_areas.data());
constinit GaugeHeader nav_comm_2_gauge =
    unit_header("Ravelle Nav-Comm 2", root<nav_comm_2_face>, nav_comm_2_mouse_areas.data());

namespace {

// The order of the sources is fixed by frequency_pair_callback, which reads the active frequency
// from the first and the standby from the second. The 13 characters are the standby half's start
// at 7 plus its six characters.
constexpr StringElement frequency_pair(GaugeHeader* gauge, PixelPoint position, u32 active, u32 standby,
                                       HighlightRange* highlights) {
    return text_display({.gauge = gauge, .position = position, .width = 68, .height = 18, .max_chars = 13,
                         .sources = {active, standby, 0}, .callback = frequency_pair_callback,
                         .highlights = highlights});
}

// A small knob drawn pulled out while its state variable is 1.
constexpr IconElement knob_overlay(GaugeHeader* gauge, u32 bitmap_id, PixelPoint position, u32 state) {
    // Subtracting 1.0 turns state 1 into 0, the index of the only image, and state 0 into -1,
    // which selects none and leaves the pushed-in knob of the faceplate visible.
    return icon({.gauge = gauge, .bitmap = bitmap_id, .position = position, .draw_flags = 0x3,
                 .source = state, .scale = 1.0, .icon_count = 1,
                 .callback = source_minus_constant_callback<IconElement, f64_bits(1.0)>});
}

constexpr IconElement swap_lamp(GaugeHeader* gauge, PixelPoint position, u32 lamp) {
    return icon({.gauge = gauge, .bitmap = 11002, .position = position, .draw_flags = 0x3,
                 .failures = display_failures, .source = lamp, .scale = 1.0, .icon_count = 2,
                 .callback = swap_lamp_callback});
}

}  // namespace

// Select states 4/5 (COM) and 6/7 (NAV) mark the standby integer digits 7-9 and decimals 11-12.
constinit HighlightRange nav_comm_1_com_highlights[] = {{4, 7, 9}, {5, 11, 12}, {0, 0, 0}};
constinit HighlightRange nav_comm_1_nav_highlights[] = {{6, 7, 9}, {7, 11, 12}, {0, 0, 0}};
// Unit 2's select states do not continue unit 1's numbering, so they cannot be computed from it.
// The character ranges are the same because both units print through frequency_pair_callback.
constinit HighlightRange nav_comm_2_com_highlights[] = {{27, 7, 9}, {28, 11, 12}, {0, 0, 0}};
constinit HighlightRange nav_comm_2_nav_highlights[] = {{8, 7, 9}, {9, 11, 12}, {0, 0, 0}};

constinit StaticImageElement nav_comm_1_face = faceplate(
    &nav_comm_1_gauge, 11000,
    children<nav_comm_1_com_pair, nav_comm_1_nav_pair, nav_comm_1_nav_knob, nav_comm_1_com_knob, nav_comm_1_com_lamp,
             nav_comm_1_nav_lamp>);
constinit StringElement nav_comm_1_com_pair = frequency_pair(&nav_comm_1_gauge, {3, 7}, 23, 617, nav_comm_1_com_highlights);
constinit StringElement nav_comm_1_nav_pair = frequency_pair(&nav_comm_1_gauge, {82, 7}, 24, 872, nav_comm_1_nav_highlights);
// nav_comm_art.cpp reads the knobs' positions to paint the pushed-in knobs into the faceplate, so
// moving an element moves both drawings. The click area does not follow; it is small_knob in the
// unit's RadioHalf.
constinit IconElement nav_comm_1_nav_knob = knob_overlay(&nav_comm_1_gauge, 11001, {92, 38}, 26);
constinit IconElement nav_comm_1_com_knob = knob_overlay(&nav_comm_1_gauge, 21052, {23, 38}, 598);
constinit IconElement nav_comm_1_com_lamp = swap_lamp(&nav_comm_1_gauge, {36, 32}, 600);
constinit IconElement nav_comm_1_nav_lamp = swap_lamp(&nav_comm_1_gauge, {107, 32}, 601);

constinit StaticImageElement nav_comm_2_face = faceplate(
    &nav_comm_2_gauge, 11004,
    children<nav_comm_2_com_pair, nav_comm_2_nav_pair, nav_comm_2_nav_knob, nav_comm_2_com_knob, nav_comm_2_com_lamp,
             nav_comm_2_nav_lamp>);
constinit StringElement nav_comm_2_com_pair = frequency_pair(&nav_comm_2_gauge, {3, 7}, 870, 871, nav_comm_2_com_highlights);
// The 27 here is the number of a variable; the 27 in nav_comm_2_com_highlights is a select state.
constinit StringElement nav_comm_2_nav_pair = frequency_pair(&nav_comm_2_gauge, {82, 7}, 27, 873, nav_comm_2_nav_highlights);
constinit IconElement nav_comm_2_nav_knob = knob_overlay(&nav_comm_2_gauge, 11001, {92, 38}, 29);
// Bitmap 21053 is 14 by 16 rather than 14 by 14, and the faceplate centres its pushed-in knob by
// com_knob_size in nav_comm_art.cpp, so the two sizes must agree.
constinit IconElement nav_comm_2_com_knob = knob_overlay(&nav_comm_2_gauge, 21053, {23, 38}, 599);
constinit IconElement nav_comm_2_com_lamp = swap_lamp(&nav_comm_2_gauge, {36, 32}, 602);
constinit IconElement nav_comm_2_nav_lamp = swap_lamp(&nav_comm_2_gauge, {107, 32}, 603);

// ---- Mouse areas ----------------------------------------------------------------------------------

namespace {

// One half of a unit (COM or NAV). The standby digits name their key events directly; everything else
// goes through a powered event handler. The outer tuning ring sends the integer-digit events.
struct RadioHalf {
    // In the unit's own coordinates; the other boxes are relative to this one.
    PixelBox box;
    u32 help_id;
    u32 tooltip_id;
    u32 integer_down, integer_up, decimal_down, decimal_up;  // standby digits, left and right halves
    PixelBox swap_button;                                    // the button fills its level
    u32 swap_event;
    // Has to be 26 by 26, because half_areas divides it with fixed numbers: 4 + 9 + 9 + 4 across
    // and 4 + 18 + 4 down.
    PixelBox tuning_knob;
    // Not the events of the decimal digits, whereas the outer ring does share those of the integer
    // digits.
    u32 inner_down, inner_up;  // inner knob, left and right halves
    PixelBox small_knob;
    u32 small_knob_event;
};

inline constexpr u32 kSwapButtonHelp = 42765;

// A list whose length is the number of records written.
template <class... Rects>
constexpr std::array<MouseRect, sizeof...(Rects)> rects(Rects... r) {
    return {r...};
}

// H is a template parameter because its event numbers become template arguments of
// powered_event_handler. RadioHalf must therefore stay usable as one: public members only, each of
// a type that is allowed there too.
template <RadioHalf H>
constexpr auto half_areas() {
    // Starts at 0, 0 because the enclosing level already carries the button's offset.
    constexpr PixelBox swap_area = {0, 0, H.swap_button.width, H.swap_button.height};
    // The order is the nesting: each level_begin needs its own level_end after its areas. In the
    // tuning knob the inner knob takes the middle 18 by 18, and six strips form the ring around it
    // without overlapping, the left half turning down and the right half up.
    return rects(
        level_begin(H.box, H.help_id),
            tooltip(H.tooltip_id),
            level_begin({41, 7, 32, 16}),  // standby digits
                key_area({0, 0, 8, 16}, 2, kMouseKnob, H.integer_down),
                key_area({8, 0, 8, 16}, 1, kMouseKnob, H.integer_up),
                key_area({21, 0, 5, 16}, 2, kMouseKnob, H.decimal_down),
                key_area({26, 0, 5, 16}, 1, kMouseKnob, H.decimal_up),
            level_end(),
            level_begin(H.swap_button, kSwapButtonHelp),
                handler_area(swap_area, 5, kMouseButton, powered_event_handler<H.swap_event>),
            level_end(),
            level_begin(H.tuning_knob),
                handler_area({4, 4, 9, 18}, 2, kMouseKnob, powered_event_handler<H.inner_down>),
                handler_area({13, 4, 9, 18}, 1, kMouseKnob, powered_event_handler<H.inner_up>),
                handler_area({0, 0, 4, 26}, 2, kMouseKnob, powered_event_handler<H.integer_down>),
                handler_area({4, 0, 9, 4}, 2, kMouseKnob, powered_event_handler<H.integer_down>),
                handler_area({4, 22, 9, 4}, 2, kMouseKnob, powered_event_handler<H.integer_down>),
                handler_area({22, 0, 4, 26}, 1, kMouseKnob, powered_event_handler<H.integer_up>),
                handler_area({13, 0, 9, 4}, 1, kMouseKnob, powered_event_handler<H.integer_up>),
                handler_area({13, 22, 9, 4}, 1, kMouseKnob, powered_event_handler<H.integer_up>),
            level_end(),
            handler_area(H.small_knob, 5, kMouseButton, powered_event_handler<H.small_knob_event>),
        level_end());
}

template <RadioHalf Com, RadioHalf Nav>
constexpr std::array<MouseRect, kNavCommMouseRects> unit_areas() {
    const auto com = half_areas<Com>();
    const auto nav = half_areas<Nav>();
    // Each half has 23 records, and the outer level's begin and end and the list's end add 3: 23 +
    // 23 + 3 = 49. One more record in half_areas adds two here, so the constant would become 51.
    static_assert(com.size() + nav.size() + 3 == kNavCommMouseRects);
    std::array<MouseRect, kNavCommMouseRects> list{};
    std::size_t n = 0;
    list[n++] = level_begin({0, 0, 0, 0});
    for (const MouseRect& r : com) list[n++] = r;
    for (const MouseRect& r : nav) list[n++] = r;
    list[n++] = level_end();
    list[n++] = list_end();
    return list;
}

constexpr RadioHalf kCom1 = {
    .box = {0, 0, 78, 59}, .help_id = 42768, .tooltip_id = 12640,
    .integer_down = 0x10064, .integer_up = 0x10065, .decimal_down = 0x10066, .decimal_up = 0x10067,
    .swap_button = {37, 32, 15, 11}, .swap_event = 0x10344,  // 66372
    .tuning_knob = {51, 26, 26, 26}, .inner_down = 0x10382, .inner_up = 0x10383,
    .small_knob = {25, 40, 14, 13}, .small_knob_event = 0x102E8,  // 66280
};
// The box starts at x 77, so the swap button lies at 77 + 30 = 107 and the tuning knob at 77 + 50
// = 127, where nav_comm_art.cpp draws them. Changing the box means adjusting every offset in it.
constexpr RadioHalf kNav1 = {
    .box = {77, 0, 78, 59}, .help_id = 42772, .tooltip_id = 12648,
    .integer_down = 0x10068, .integer_up = 0x10069, .decimal_down = 0x1006A, .decimal_up = 0x1006B,
    .swap_button = {30, 31, 15, 11}, .swap_event = 0x10390,  // 66448
    .tuning_knob = {50, 26, 26, 26}, .inner_down = 0x1038D, .inner_up = 0x1038E,
    .small_knob = {15, 40, 14, 16}, .small_knob_event = 0x10132,  // 65842, the NAV 1 ident
};
// These events cannot be filled in by counting: 0x10387 belongs to the inner knob, so decimal_up
// is 0x10388 and inner_up 0x10389.
constexpr RadioHalf kCom2 = {
    .box = {0, 0, 78, 59}, .help_id = 42770, .tooltip_id = 12641,
    .integer_down = 0x10384, .integer_up = 0x10385, .decimal_down = 0x10386, .decimal_up = 0x10388,
    .swap_button = {35, 33, 14, 9}, .swap_event = 0x1038C,  // 66444
    .tuning_knob = {51, 26, 26, 26}, .inner_down = 0x10387, .inner_up = 0x10389,
    .small_knob = {18, 36, 14, 16}, .small_knob_event = 0x102E9,  // 66281
};
// This box starts at x 70, not 77, and so shares columns 70 to 77 with the COM half. Its offsets
// allow for that: the tuning knob lies at 70 + 56 = 126.
constexpr RadioHalf kNav2 = {
    .box = {70, 0, 78, 59}, .help_id = 42774, .tooltip_id = 12649,
    .integer_down = 0x1006C, .integer_up = 0x1006D, .decimal_down = 0x1006E, .decimal_up = 0x1006F,
    .swap_button = {35, 33, 14, 9}, .swap_event = 0x10394,  // 66452
    .tuning_knob = {56, 26, 26, 26}, .inner_down = 0x10391, .inner_up = 0x10392,
    .small_knob = {17, 36, 14, 16}, .small_knob_event = 0x10133,  // 65843, the NAV 2 ident
};

}  // namespace

// Built wholly at compile time, so the list is complete before any code runs.
constinit std::array<MouseRect, kNavCommMouseRects> nav_comm_1_mouse_areas = unit_areas<kCom1, kNav1>();
constinit std::array<MouseRect, kNavCommMouseRects> nav_comm_2_mouse_areas = unit_areas<kCom2, kNav2>();

}  // namespace ravelle

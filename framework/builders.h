// Constexpr constructors for a gauge's records, so that a gauge reads top-down like its description:
// the header, then the element tree parent before child, then the mouse list.
//
// How to declare a gauge (tarrow/airspeed.cpp is the example to copy):
// - Its header (e.g. tarrow/airspeed.h) declares, extern, the gauge header, every element, every table
//   and the mouse list with its length; the source may then define them in any order, so it defines them
//   in tree order.
// - The header first: gauge_header<Linkage>({.name = "Airspeed", .elements = root<airspeed_dial>,
//   .size_mm = 100, .mouse_areas = airspeed_mouse_areas}). A gauge with state routines is version 1000,
//   any other 800.
// - Then each element with its kind's builder, one record per variable, constinit:
//   constinit NeedleElement airspeed_pointer = needle({.gauge = &airspeed_gauge, .bitmap = 1001,
//       .position = {50, 50}, .pivot = {15, 4}, .draw_flags = 0x4083, .failures = airspeed_failures,
//       .source = 61, .table = airspeed_table, .max_degrees_per_tick = 12,
//       .callback = instruments::airspeed_needle_value, .children = children<airspeed_knob>});
//   Fields are named as in the record and given in the descriptor's order (gauge, bitmap, position,
//   pivot, draw_flags, failures, the kind's own fields, children last). A host variable is given by
//   its number. A field left out is zero in the record, as the host expects of anything not laid down.
// - children<a, b, ...> is the zero-terminated child list of those elements, root<e> the header's
//   one-entry element list; both are made once per list, as static data.
// - Then the mouse list, nested by indentation, with the mouse flag words named in records.h.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "module.h"
#include "records.h"

namespace fw {

// ---- Trees ----------------------------------------------------------------------------------------

// The child list of an element: the children's headers in drawing order, then a zero address.
template <auto&... Children>
inline constinit ElementHeader* children[] = {&Children.header..., nullptr};

namespace detail {
template <auto& Array, class Indices>
struct ArrayChildren;
template <auto& Array, std::size_t... I>
struct ArrayChildren<Array, std::index_sequence<I...>> {
    static inline constinit ElementHeader* list[] = {&Array[I].header..., nullptr};
};
}  // namespace detail

// The child list of every element of an array, in array order (children<a[0], a[1]> names elements
// of an array, which not every compiler takes as template arguments).
template <auto& Array>
inline constexpr ElementHeader** children_of =
    detail::ArrayChildren<Array, std::make_index_sequence<std::extent_v<std::remove_reference_t<decltype(Array)>>>>::list;

// The one-entry child list of element I of an array.
template <auto& Array, std::size_t I>
inline constinit ElementHeader* child_at[] = {&Array[I].header, nullptr};

// A gauge header's element list: the one entry naming the root element.
template <auto& Root>
inline constinit ElementHeader* root[] = {&Root.header};

// ---- Elements -------------------------------------------------------------------------------------

namespace detail {

constexpr ElementHeader element_header(u32 kind, GaugeHeader* gauge, u32 bitmap, PixelPoint position,
                                       PixelPoint pivot, u32 draw_flags, FailureRecord* failures,
                                       ElementHeader** children, u32 instrument_flags = 0) {
    ElementHeader h{};
    h.kind = kind;
    h.bitmap_id = bitmap;
    h.position = position;
    h.pivot = pivot;
    h.gauge = gauge;
    h.children = children;
    h.failures = failures;
    h.draw_flags = draw_flags;
    h.instrument_flags = instrument_flags;
    return h;
}

constexpr ModuleVariable variable(u32 number) {
    ModuleVariable v{};
    v.number = number;
    return v;
}

}  // namespace detail

// A needle's calibration table: the array and its length, taken together from the array itself.
struct Table {
    NonlinearityPoint* points = nullptr;
    i32 size = 0;

    constexpr Table() = default;
    template <std::size_t N>
    constexpr Table(NonlinearityPoint (&table)[N]) : points(table), size(static_cast<i32>(N)) {}
};

struct StaticImage {
    GaugeHeader* gauge;
    u32 bitmap;
    PixelPoint position = {0, 0};
    u32 draw_flags;
    FailureRecord* failures = nullptr;
    ElementHeader** children = nullptr;
};

constexpr StaticImageElement static_image(const StaticImage& d) {
    StaticImageElement e{};
    e.header = detail::element_header(kStaticImage, d.gauge, d.bitmap, d.position, {0, 0}, d.draw_flags,
                                      d.failures, d.children);
    return e;
}

struct Needle {
    GaugeHeader* gauge;
    u32 bitmap;
    PixelPoint position;
    PixelPoint pivot;  // the point of the needle's own bitmap placed at `position`
    u32 draw_flags;
    FailureRecord* failures = nullptr;
    u32 source = 0;
    SourceCallback source_callback = nullptr;
    Table table = {};
    i32 max_degrees_per_tick = 0;
    f64 (*callback)(NeedleElement*) = nullptr;
    ElementHeader** children = nullptr;
};

constexpr NeedleElement needle(const Needle& d) {
    NeedleElement e{};
    e.header = detail::element_header(kNeedle, d.gauge, d.bitmap, d.position, d.pivot, d.draw_flags, d.failures,
                                      d.children);
    e.source = detail::variable(d.source);
    e.source_callback = d.source_callback;
    e.table = d.table.points;
    e.table_size = d.table.size;
    e.max_degrees_per_tick = d.max_degrees_per_tick;
    e.callback = d.callback;
    return e;
}

struct Sprite {
    GaugeHeader* gauge;
    u32 bitmap;
    PixelPoint position;
    PixelPoint pivot;  // in gauge coordinates, shared by the sprites of one instrument
    u32 draw_flags;
    FailureRecord* failures = nullptr;
    u32 source_x = 0;
    SourceCallback source_x_callback = nullptr;
    f64 scale_x = 0;
    u32 source_y = 0;
    SourceCallback source_y_callback = nullptr;
    f64 scale_y = 0;
    u32 source_angle = 0;
    SourceCallback source_angle_callback = nullptr;
    f64 scale_angle = 0;
    f32 texture_scale = 0;  // the same across and down
    f64 (*callback_x)(SpriteElement*) = nullptr;
    f64 (*callback_y)(SpriteElement*) = nullptr;
    f64 (*callback_angle)(SpriteElement*) = nullptr;
    ElementHeader** children = nullptr;
};

constexpr SpriteElement sprite(const Sprite& d) {
    SpriteElement e{};
    e.header = detail::element_header(kSprite, d.gauge, d.bitmap, d.position, d.pivot, d.draw_flags, d.failures,
                                      d.children);
    e.source_x = detail::variable(d.source_x);
    e.source_x_callback = d.source_x_callback;
    e.scale_x = d.scale_x;
    e.source_y = detail::variable(d.source_y);
    e.source_y_callback = d.source_y_callback;
    e.scale_y = d.scale_y;
    e.source_angle = detail::variable(d.source_angle);
    e.source_angle_callback = d.source_angle_callback;
    e.scale_angle = d.scale_angle;
    e.texture_scale[0] = d.texture_scale;
    e.texture_scale[1] = d.texture_scale;
    e.callback_x = d.callback_x;
    e.callback_y = d.callback_y;
    e.callback_angle = d.callback_angle;
    return e;
}

// A moving image (a strip or a card seen through a window).
struct MovingImage {
    GaugeHeader* gauge;
    u32 bitmap;
    PixelPoint position;
    u32 draw_flags;
    FailureRecord* failures = nullptr;
    u32 source_x = 0;
    SourceCallback source_x_callback = nullptr;
    f64 min_x = 0;
    f64 max_x = 0;
    u32 source_y = 0;
    SourceCallback source_y_callback = nullptr;
    f64 min_y = 0;
    f64 max_y = 0;
    f64 (*callback_x)(MovingImageElement*) = nullptr;
    f64 (*callback_y)(MovingImageElement*) = nullptr;
    ElementHeader** children = nullptr;
};

constexpr MovingImageElement moving_image(const MovingImage& d) {
    MovingImageElement e{};
    e.header = detail::element_header(kMovingImage, d.gauge, d.bitmap, d.position, {0, 0}, d.draw_flags,
                                      d.failures, d.children);
    e.source_x = detail::variable(d.source_x);
    e.source_x_callback = d.source_x_callback;
    e.min_x = d.min_x;
    e.max_x = d.max_x;
    e.source_y = detail::variable(d.source_y);
    e.source_y_callback = d.source_y_callback;
    e.min_y = d.min_y;
    e.max_y = d.max_y;
    e.callback_x = d.callback_x;
    e.callback_y = d.callback_y;
    return e;
}

struct Slider {
    GaugeHeader* gauge;
    u32 bitmap;
    PixelPoint position;
    u32 draw_flags;
    FailureRecord* failures = nullptr;
    u32 source_x = 0;
    SourceCallback source_x_callback = nullptr;
    f64 scale_x = 0;
    u32 source_y = 0;
    SourceCallback source_y_callback = nullptr;
    f64 scale_y = 0;
    f64 (*callback_x)(SliderElement*) = nullptr;
    f64 (*callback_y)(SliderElement*) = nullptr;
    ElementHeader** children = nullptr;
};

constexpr SliderElement slider(const Slider& d) {
    SliderElement e{};
    e.header = detail::element_header(kSlider, d.gauge, d.bitmap, d.position, {0, 0}, d.draw_flags, d.failures,
                                      d.children);
    e.source_x = detail::variable(d.source_x);
    e.source_x_callback = d.source_x_callback;
    e.scale_x = d.scale_x;
    e.source_y = detail::variable(d.source_y);
    e.source_y_callback = d.source_y_callback;
    e.scale_y = d.scale_y;
    e.callback_x = d.callback_x;
    e.callback_y = d.callback_y;
    return e;
}

// An icon: images bitmap to bitmap + icon_count - 1, one chosen by the value it shows.
struct Icon {
    GaugeHeader* gauge;
    u32 bitmap;
    PixelPoint position;
    u32 draw_flags;
    FailureRecord* failures = nullptr;
    u32 source = 0;
    SourceCallback source_callback = nullptr;
    i32 switch_mode = 0;
    f64 scale = 0;
    i32 icon_count = 0;
    i32 offset = 0;
    i32 offset_flag = 0;
    f64 (*callback)(IconElement*) = nullptr;
    ElementHeader** children = nullptr;
};

constexpr IconElement icon(const Icon& d) {
    IconElement e{};
    e.header = detail::element_header(kIcon, d.gauge, d.bitmap, d.position, {0, 0}, d.draw_flags, d.failures,
                                      d.children);
    e.source = detail::variable(d.source);
    e.source_callback = d.source_callback;
    e.switch_mode = d.switch_mode;
    e.scale = d.scale;
    e.icon_count = d.icon_count;
    e.offset = d.offset;
    e.offset_flag = d.offset_flag;
    e.callback = d.callback;
    return e;
}

// How a module's displays look: colours, font and alignment, written once per module or family.
struct TextLook {
    u32 fg_color;
    u32 bg_color;
    u32 highlight_color;
    const char* font_name;  // at most 31 characters
    u32 font_weight = kFontWeightNormal;
    u32 font_charset = kFontCharsetDefault;
    u32 text_flags = kTextCentred;
};

// A string element (a digital display); it has no bitmap, and its callback writes its text.
struct String {
    GaugeHeader* gauge;
    PixelPoint position;
    u32 draw_flags;
    FailureRecord* failures = nullptr;
    u32 instrument_flags = 0;
    u32 sources[3] = {0, 0, 0};  // host variable numbers; 0 names none
    i32 width;                   // the text box
    i32 height;
    u16 max_chars;
    TextLook look;
    HighlightRange* highlights = nullptr;
    f64 (*callback)(StringElement*) = nullptr;
    ElementHeader** children = nullptr;
};

constexpr StringElement string_element(const String& d) {
    StringElement e{};
    e.header = detail::element_header(kString, d.gauge, kNoBitmap, d.position, {0, 0}, d.draw_flags, d.failures,
                                      d.children, d.instrument_flags);
    for (int i = 0; i < 3; ++i) e.sources[i] = detail::variable(d.sources[i]);
    e.box_size[0] = d.width;
    e.box_size[1] = d.height;
    e.fg_color = d.look.fg_color;
    e.bg_color = d.look.bg_color;
    e.highlight_color = d.look.highlight_color;
    for (std::size_t i = 0; d.look.font_name != nullptr && d.look.font_name[i] != '\0' && i + 1 < sizeof e.font_name;
         ++i) {
        e.font_name[i] = d.look.font_name[i];
    }
    e.font_weight = d.look.font_weight;
    e.font_charset = d.look.font_charset;
    e.text_flags = d.look.text_flags;
    e.max_chars = d.max_chars;
    e.highlights = d.highlights;
    e.callback = d.callback;
    return e;
}

// ---- Gauge header ---------------------------------------------------------------------------------

struct Gauge {
    const char* name;
    ElementHeader** elements;  // root<the root element>
    u32 size_mm;
    MouseRect* mouse_areas;
    GaugeCallback gauge_callback = nullptr;
    u8 identifier[16] = {};        // gauges with state routines only
    StateRoutines state_routines = {};
};

// A gauge header of the module whose Linkage is `linkage`: its seven standard routines, and version
// 1000 exactly when the gauge has state routines.
template <const auto& linkage>
constexpr GaugeHeader gauge_header(const Gauge& d) {
    GaugeHeader h{};
    const bool with_state = d.state_routines.state_size != nullptr;
    h.version = with_state ? kGaugeVersionWithState : kGaugeVersion;
    h.name = d.name;
    h.elements = d.elements;
    h.routines = standard_routines<linkage>;
    h.size_mm = d.size_mm;
    h.mouse_areas = d.mouse_areas;
    h.gauge_callback = d.gauge_callback;
    for (std::size_t i = 0; i < sizeof h.identifier; ++i) h.identifier[i] = d.identifier[i];
    h.state_routines = d.state_routines;
    return h;
}

// ---- Mouse lists ----------------------------------------------------------------------------------

constexpr MouseRect level_begin(PixelBox box, u32 help_id = 0) {
    return {.rect_kind = kLevelBegin, .box = box, .cursor = -1, .help_id = help_id};
}

// A tooltip; `further_help` and `repeated_help` are the two extra help numbers kept in the box words
// at 0x0C and 0x10 (0 where a tooltip has none).
constexpr MouseRect tooltip(u32 help_id, u32 further_help = 0, u32 repeated_help = 0) {
    return {.rect_kind = kTooltip, .box = {0, 0, static_cast<i32>(further_help), static_cast<i32>(repeated_help)},
            .cursor = -1, .help_id = help_id};
}

constexpr MouseRect tooltip_with_arguments(u32 help_id, u32 count, TooltipArgument* arguments) {
    return {.rect_kind = kTooltip, .cursor = -1, .help_id = help_id, .key_event = count,
            .tooltip_arguments = arguments};
}

constexpr MouseRect key_area(PixelBox box, i32 cursor, u32 mouse_flags, u32 key_event) {
    return {.rect_kind = kArea, .box = box, .cursor = cursor, .mouse_flags = mouse_flags, .key_event = key_event};
}

constexpr MouseRect handler_area(PixelBox box, i32 cursor, u32 mouse_flags, MouseHandler handler) {
    return {.rect_kind = kArea, .box = box, .cursor = cursor, .mouse_flags = mouse_flags, .mouse_handler = handler};
}

constexpr MouseRect level_end() { return {.rect_kind = kLevelEnd, .cursor = -1}; }
constexpr MouseRect list_end() { return {.rect_kind = kListEnd, .cursor = -1}; }

}  // namespace fw

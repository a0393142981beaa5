// The element kinds, each known once: its number, its record, its names, the values it shows (its axes,
// each read from a variable slot and replaced by the source callback and then the element callback) and
// the bitmaps it draws. Whatever walks an element tree (the host's binding, refresh and dumps, the
// renderer, the artwork checks) reads this table instead of a switch of its own.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "records.h"

namespace fw {

// What an element draws from its bitmap_id.
enum class Draws : u8 {
    Bitmap,  // the one bitmap bitmap_id
    Images,  // one of an icon's images bitmap_id .. bitmap_id + icon_count - 1, or none
    Text,    // its text in a box; it names no bitmap
};

// One value an element shows, and where it comes from in record E. The fields are read through
// functions, not member pointers: the records are packed, and only a named field is read as such.
template <class E>
struct AxisOf {
    using Callback = f64 (*)(E*);
    const char* name;                              // "value" where the kind shows one, else "x", "y", "angle"
    ModuleVariable& (*source)(E&);                 // the slot it is read from
    SourceCallback (*source_callback)(const E&);   // null where the kind has none
    Callback (*callback)(const E&);                // the element callback of this axis
};

// Per record: its axes; a record with variable slots beyond its axes' sources also says how many it has
// and where they are. The host writes every slot before a refresh.
template <class E>
struct ElementParts;

// The one axis of the records that name its fields source, source_callback and callback.
template <class E>
inline constexpr AxisOf<E> value_axis{"value", [](E& e) -> ModuleVariable& { return e.source; },
                                      [](const E& e) { return e.source_callback; },
                                      [](const E& e) { return e.callback; }};
// The axes of the records that name their fields source_x, callback_x and so on.
template <class E>
inline constexpr AxisOf<E> x_axis{"x", [](E& e) -> ModuleVariable& { return e.source_x; },
                                  [](const E& e) { return e.source_x_callback; },
                                  [](const E& e) { return e.callback_x; }};
template <class E>
inline constexpr AxisOf<E> y_axis{"y", [](E& e) -> ModuleVariable& { return e.source_y; },
                                  [](const E& e) { return e.source_y_callback; },
                                  [](const E& e) { return e.callback_y; }};

template <class E>
struct OneValue {
    static constexpr std::array<AxisOf<E>, 1> axes{{value_axis<E>}};
};
template <class E>
struct XAndY {
    static constexpr std::array<AxisOf<E>, 2> axes{{x_axis<E>, y_axis<E>}};
};

template <>
struct ElementParts<StaticImageElement> {
    static constexpr std::array<AxisOf<StaticImageElement>, 0> axes{};
};
template <>
struct ElementParts<NeedleElement> : OneValue<NeedleElement> {};
template <>
struct ElementParts<SliderElement> : XAndY<SliderElement> {};
template <>
struct ElementParts<IconElement> : OneValue<IconElement> {};
template <>
struct ElementParts<MovingImageElement> : XAndY<MovingImageElement> {};

template <>
struct ElementParts<SpriteElement> {
    using E = SpriteElement;
    static constexpr std::array<AxisOf<E>, 3> axes{{
        x_axis<E>,
        y_axis<E>,
        {"angle", [](E& e) -> ModuleVariable& { return e.source_angle; },
         [](const E& e) { return e.source_angle_callback; }, [](const E& e) { return e.callback_angle; }},
    }};
};

// A string's three sources are all written; its one value is the first, and only its callback replaces it.
template <>
struct ElementParts<StringElement> {
    using E = StringElement;
    static constexpr std::array<AxisOf<E>, 1> axes{{
        {"value", [](E& e) -> ModuleVariable& { return e.sources[0]; }, nullptr, [](const E& e) { return e.callback; }},
    }};
    static constexpr std::size_t slots = 3;
    static ModuleVariable& slot(E& e, std::size_t i) { return e.sources[i]; }
};

// How many variable slots a record has, and slot `i`: its axes' sources, or a string's three sources.
template <class E>
constexpr std::size_t element_slots() {
    if constexpr (requires { ElementParts<E>::slots; }) {
        return ElementParts<E>::slots;
    } else {
        return ElementParts<E>::axes.size();
    }
}

template <class E>
ModuleVariable& element_slot(E& e, std::size_t i) {
    if constexpr (requires { ElementParts<E>::slot(e, i); }) {
        return ElementParts<E>::slot(e, i);
    } else {
        return ElementParts<E>::axes[i].source(e);
    }
}

// Each kind: its number, its record, how a sentence names it, what it draws.
#define FW_ELEMENT_KINDS(X)                                       \
    X(kStaticImage, StaticImageElement, "static image", Bitmap)   \
    X(kNeedle, NeedleElement, "needle", Bitmap)                   \
    X(kString, StringElement, "string", Text)                     \
    X(kSlider, SliderElement, "slider", Bitmap)                   \
    X(kIcon, IconElement, "icon", Images)                         \
    X(kMovingImage, MovingImageElement, "moving image", Bitmap)   \
    X(kSprite, SpriteElement, "sprite", Bitmap)

inline constexpr int kMaxAxes = 3;

struct ElementKindInfo {
    u32 kind;
    const char* record;  // the record's name, "NeedleElement"
    const char* label;   // the kind in a sentence, "needle"
    std::size_t size;    // bytes of the record
    Draws draws;
    int axes;
    std::array<const char*, kMaxAxes> axis_names;
};

namespace detail {
template <class E>
constexpr std::array<const char*, kMaxAxes> axis_names() {
    std::array<const char*, kMaxAxes> names{};
    for (std::size_t i = 0; i < ElementParts<E>::axes.size(); ++i) names[i] = ElementParts<E>::axes[i].name;
    return names;
}
}  // namespace detail

#define FW_ELEMENT_KIND_ROW(number, Record, label, draws)                \
    ElementKindInfo{number, #Record, label, sizeof(Record), Draws::draws, \
                    static_cast<int>(ElementParts<Record>::axes.size()), detail::axis_names<Record>()},
inline constexpr ElementKindInfo kElementKinds[] = {FW_ELEMENT_KINDS(FW_ELEMENT_KIND_ROW)};
#undef FW_ELEMENT_KIND_ROW

namespace detail {
constexpr bool kinds_in_order() {
    for (std::size_t i = 0; i < std::size(kElementKinds); ++i) {
        if (kElementKinds[i].kind != i) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::kinds_in_order(), "the table is indexed by kind number");

// The kind's row, or null for a number no record has.
constexpr const ElementKindInfo* element_kind(u32 kind) {
    return kind < std::size(kElementKinds) ? &kElementKinds[kind] : nullptr;
}

// Calls f with the element as its own record type; false (and no call) for an unknown kind.
template <class H, class F>
bool visit_element(H& h, F&& f) {
    static_assert(std::is_same_v<std::remove_const_t<H>, ElementHeader>);
    switch (h.kind) {
#define FW_ELEMENT_KIND_CASE(number, Record, label, draws)                   \
    case number:                                                             \
        if constexpr (std::is_const_v<H>) {                                  \
            f(reinterpret_cast<const Record&>(h));                           \
        } else {                                                             \
            f(reinterpret_cast<Record&>(h));                                 \
        }                                                                    \
        return true;
        FW_ELEMENT_KINDS(FW_ELEMENT_KIND_CASE)
#undef FW_ELEMENT_KIND_CASE
    }
    return false;
}

// No icon in any module comes near this; it bounds a walk over module data.
inline constexpr i32 kMaxIconImages = 64;

// The images an icon has: icon_count, or none where that is not a count of images (0, negative or past
// any icon), which shows nothing rather than reading bitmaps the icon does not describe.
constexpr i32 icon_images(const IconElement& e) {
    return e.icon_count > 0 && e.icon_count <= kMaxIconImages ? e.icon_count : 0;
}

// The image a value selects: its index from 0, or -1 (none) for -1, a NaN and anything out of range.
inline i32 icon_image(const IconElement& e, f64 value) {
    if (!(value >= 0.0) || !(value < static_cast<f64>(icon_images(e)))) return -1;
    return static_cast<i32>(value);
}

// The bitmaps an element may draw: `count` numbers from `first`.
struct BitmapRun {
    u32 first;
    u32 count;
};

inline BitmapRun element_bitmaps(const ElementHeader& h) {
    const ElementKindInfo* k = element_kind(h.kind);
    if (!k || k->draws == Draws::Text) return {h.bitmap_id, 0};
    if (k->draws == Draws::Images) {
        return {h.bitmap_id, static_cast<u32>(icon_images(reinterpret_cast<const IconElement&>(h)))};
    }
    return {h.bitmap_id, 1};
}

}  // namespace fw

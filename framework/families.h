// The record shapes that gauges of more than one module share, each written once and parameterised on
// what differs from gauge to gauge and module to module (the module by its Linkage).
//
// - The icon switch: a root picture of the switch at rest, one icon over it showing the state the host
//   reports, and a short mouse list. Switches, keys, selectors and lights with one picture over their
//   root are declared with `icon_switch`.
// - The window button: one picture and one area that shows or hides a panel window (`window_button`).
// - The needle dial: a face at the root, needles of one look, and a cover laid over the needles' roots
//   (`dial_face`, `dial_needle` with a `NeedleLook`, `dial_cover`). Its parts are element builders, not
//   one record set, as dials differ in their number of needles and in their tables.
//
// A family of whole gauges keeps the gauge's records together in one struct, declared at its place:
//   constinit IconSwitchGauge<4> avionics_switch = icon_switch<Linkage>(avionics_switch, face, icon, rects);
// The builder is given the variable it initialises, so that the records can point at one another.
#pragma once

#include <cstddef>

#include "builders.h"
#include "records.h"

namespace fw {

// ---- The icon switch ------------------------------------------------------------------------------

template <std::size_t Rects>
struct IconSwitchGauge {
    GaugeHeader gauge;
    StaticImageElement at_rest;  // the root
    IconElement state;           // its only child
    ElementHeader* at_rest_children[2];
    ElementHeader* elements[1];
    MouseRect mouse_areas[Rects];
};

// What the header and the root say of a switch.
struct SwitchFace {
    const char* name;
    u32 size_mm;
    u32 bitmap;  // the root's picture
    u32 root_flags = 0x11;
    GaugeCallback gauge_callback = nullptr;
};

// The records of one switch of the module whose Linkage is `linkage`, in `self`: the header, the root
// and the icon at (0, 0) (the icon described by `state`, whose gauge is filled in here), and the mouse
// list.
template <const auto& linkage, std::size_t Rects>
constexpr IconSwitchGauge<Rects> icon_switch(IconSwitchGauge<Rects>& self, const SwitchFace& face, Icon state,
                                             const MouseRect (&rects)[Rects]) {
    IconSwitchGauge<Rects> g{};
    g.gauge = gauge_header<linkage>({.name = face.name, .elements = self.elements, .size_mm = face.size_mm,
                                     .mouse_areas = self.mouse_areas, .gauge_callback = face.gauge_callback});
    g.at_rest = static_image({.gauge = &self.gauge, .bitmap = face.bitmap, .position = {0, 0},
                              .draw_flags = face.root_flags, .children = self.at_rest_children});
    state.gauge = &self.gauge;
    state.position = {0, 0};
    state.children = nullptr;
    g.state = icon(state);
    g.at_rest_children[0] = &self.state.header;
    g.at_rest_children[1] = nullptr;
    g.elements[0] = &self.at_rest.header;
    for (std::size_t i = 0; i < Rects; ++i) g.mouse_areas[i] = rects[i];
    return g;
}

// ---- The window button ----------------------------------------------------------------------------

struct WindowButtonGauge {
    GaugeHeader gauge;
    StaticImageElement button;
    ElementHeader* elements[1];
    MouseRect mouse_areas[4];
};

// What a window button says: its gauge name, its picture, its help and the handler that shows or hides
// its window (panel_window_toggle_handler<window>).
struct WindowButton {
    const char* name;
    u32 bitmap;
    u32 help_id;
    MouseHandler toggle;
};

// A 12 mm button of the module whose Linkage is `linkage`, in `self`: the picture at the root and one
// area over it whose handler shows or hides the window.
template <const auto& linkage>
constexpr WindowButtonGauge window_button(WindowButtonGauge& self, const WindowButton& b) {
    return {
        .gauge = gauge_header<linkage>({.name = b.name, .elements = self.elements, .size_mm = 12,
                                        .mouse_areas = self.mouse_areas}),
        .button = static_image({.gauge = &self.gauge, .bitmap = b.bitmap, .position = {0, 0}, .draw_flags = 0x1}),
        .elements = {&self.button.header},
        .mouse_areas = {
            level_begin({0, 0, 0, 0}, b.help_id),
                handler_area({0, 0, 12, 12}, 5, kMouseButton, b.toggle),
            level_end(),
            list_end(),
        },
    };
}

// ---- The needle dial ------------------------------------------------------------------------------

// A dial's face: the root, drawn at the origin.
constexpr StaticImageElement dial_face(GaugeHeader* gauge, u32 bitmap, FailureRecord* failures,
                                       ElementHeader** children) {
    return static_image({.gauge = gauge, .bitmap = bitmap, .position = {0, 0}, .draw_flags = 0x8001,
                         .failures = failures, .children = children});
}

// What the needles of one kind have in common, written once per module or family: the picture, the
// point of it that turns on the dial, how it is drawn and how fast it may turn.
struct NeedleLook {
    u32 bitmap;
    PixelPoint pivot;
    u32 draw_flags = 0x4083;
    i32 max_degrees_per_tick = 0;
};

// One needle of a look on its dial; the look gives its bitmap, pivot, draw flags and turn rate.
struct DialNeedle {
    GaugeHeader* gauge;
    PixelPoint position;  // where the look's pivot stands on the dial
    FailureRecord* failures = nullptr;
    u32 source = 0;
    Table table = {};
    f64 (*callback)(NeedleElement*) = nullptr;
    ElementHeader** children = nullptr;
};

constexpr NeedleElement dial_needle(const NeedleLook& look, const DialNeedle& d) {
    return needle({.gauge = d.gauge, .bitmap = look.bitmap, .position = d.position, .pivot = look.pivot,
                   .draw_flags = look.draw_flags, .failures = d.failures, .source = d.source, .table = d.table,
                   .max_degrees_per_tick = look.max_degrees_per_tick, .callback = d.callback,
                   .children = d.children});
}

// The plate laid over the needles' roots, at the origin.
constexpr StaticImageElement dial_cover(GaugeHeader* gauge, u32 bitmap, u32 draw_flags) {
    return static_image({.gauge = gauge, .bitmap = bitmap, .position = {0, 0}, .draw_flags = draw_flags});
}

}  // namespace fw

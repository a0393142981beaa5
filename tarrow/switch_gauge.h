// The shape most of Tarrow's switches share: a root picture of the switch at rest and one icon over it
// showing the state the host reports, with a short mouse list. Each switch is one such record set,
// declared at its place with `icon_switch`.
#pragma once

#include <cstddef>

#include "framework/builders.h"

namespace tarrow {

template <std::size_t Rects>
struct IconSwitchGauge {
    fw::GaugeHeader gauge;
    fw::StaticImageElement at_rest;  // the root
    fw::IconElement state;           // its only child
    fw::ElementHeader* at_rest_children[2];
    fw::ElementHeader* elements[1];
    fw::MouseRect mouse_areas[Rects];
};

// What the header and the root say of a switch.
struct SwitchFace {
    const char* name;
    fw::u32 size_mm;
    fw::u32 bitmap;  // the root's picture
    fw::u32 root_flags = 0x11;
    fw::GaugeCallback gauge_callback = nullptr;
};

// The records of one switch of the module whose Linkage is `linkage`, in `self`: the header, the root
// and the icon at (0, 0) (the icon described by `state`, whose gauge is filled in here), and the mouse
// list.
template <const auto& linkage, std::size_t Rects>
constexpr IconSwitchGauge<Rects> icon_switch(IconSwitchGauge<Rects>& self, const SwitchFace& face, fw::Icon state,
                                             const fw::MouseRect (&rects)[Rects]) {
    IconSwitchGauge<Rects> g{};
    g.gauge = fw::gauge_header<linkage>({.name = face.name, .elements = self.elements, .size_mm = face.size_mm,
                                         .mouse_areas = self.mouse_areas, .gauge_callback = face.gauge_callback});
    g.at_rest = fw::static_image({.gauge = &self.gauge, .bitmap = face.bitmap, .position = {0, 0},
                                  .draw_flags = face.root_flags, .children = self.at_rest_children});
    state.gauge = &self.gauge;
    state.position = {0, 0};
    state.children = nullptr;
    g.state = fw::icon(state);
    g.at_rest_children[0] = &self.state.header;
    g.at_rest_children[1] = nullptr;
    g.elements[0] = &self.at_rest.header;
    for (std::size_t i = 0; i < Rects; ++i) g.mouse_areas[i] = rects[i];
    return g;
}

}  // namespace tarrow

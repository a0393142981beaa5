// The shape most of Tarrow's switches share: a root picture of the switch at rest and one icon over it
// showing the state the host reports, with a short mouse list. Each switch is one such record set,
// declared at its place with `icon_switch`.
#pragma once

#include <cstddef>

#include "framework/records.h"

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

// The records of one switch in `self`: the root and the icon at (0, 0), both pointing at the switch's
// own header. `state` gives the icon's own fields; its kind, gauge and children are filled in here.
template <std::size_t Rects>
constexpr IconSwitchGauge<Rects> icon_switch(IconSwitchGauge<Rects>& self, const fw::StandardRoutines& routines,
                                             SwitchFace face, fw::IconElement state,
                                             const fw::MouseRect (&rects)[Rects]) {
    IconSwitchGauge<Rects> g{};
    g.gauge = {
        .version = fw::kGaugeVersion,
        .name = face.name,
        .elements = self.elements,
        .routines = routines,
        .size_mm = face.size_mm,
        .mouse_areas = self.mouse_areas,
        .gauge_callback = face.gauge_callback,
    };
    g.at_rest = {.header = {.kind = fw::kStaticImage, .bitmap_id = face.bitmap, .position = {0, 0},
                            .gauge = &self.gauge, .children = self.at_rest_children,
                            .draw_flags = face.root_flags}};
    g.state = state;
    g.state.header.kind = fw::kIcon;
    g.state.header.gauge = &self.gauge;
    g.state.header.children = nullptr;
    g.at_rest_children[0] = &self.state.header;
    g.at_rest_children[1] = nullptr;
    g.elements[0] = &self.at_rest.header;
    for (std::size_t i = 0; i < Rects; ++i) g.mouse_areas[i] = rects[i];
    return g;
}

}  // namespace tarrow

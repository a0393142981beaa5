// "Ravelle Nav-Comm 1" and "Ravelle Nav-Comm 2": a COM half and a NAV half, each showing its active
// and standby frequencies on one line.
#pragma once

#include <array>

#include "stack.h"

namespace ravelle {

// Prints "1xx.xx 1yy.yy" from the active (source 1) and standby (source 2) BCD frequencies; returns
// the standby frequency.
f64 frequency_pair_callback(fw::StringElement* e);

// The swap lamps always show their first image.
f64 swap_lamp_callback(fw::IconElement* e);

extern fw::StaticImageElement nav_comm_1_face, nav_comm_2_face;
extern fw::StringElement nav_comm_1_com_pair, nav_comm_1_nav_pair, nav_comm_2_com_pair, nav_comm_2_nav_pair;
extern fw::IconElement nav_comm_1_nav_knob, nav_comm_1_com_knob, nav_comm_1_com_lamp, nav_comm_1_nav_lamp;
extern fw::IconElement nav_comm_2_nav_knob, nav_comm_2_com_knob, nav_comm_2_com_lamp, nav_comm_2_nav_lamp;

inline constexpr std::size_t kNavCommMouseRects = 49;
extern std::array<fw::MouseRect, kNavCommMouseRects> nav_comm_1_mouse_areas, nav_comm_2_mouse_areas;

}  // namespace ravelle

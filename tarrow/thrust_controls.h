// "Thrust Controls": the throttle quadrant, three levers that follow the host and are set by clicking at
// a height along them.
#pragma once

#include "tarrow/instruments/controls.h"

namespace tarrow {

extern fw::GaugeHeader thrust_controls_gauge;
extern fw::StaticImageElement quadrant_panel;
extern fw::SliderElement mixture_knob;
extern fw::SliderElement throttle_knob;
extern fw::SliderElement propeller_knob;
extern fw::MouseRect thrust_controls_mouse_areas[18];

// The three lever handlers; the quadrant's levers travel 51 bitmap pixels.
inline constexpr fw::i32 kLeverTravel = 51;
inline constexpr fw::MouseHandler throttle_lever_click = instruments::lever_click<kLeverTravel, 0x100A1>;   // 65697
inline constexpr fw::MouseHandler propeller_lever_click = instruments::lever_click<kLeverTravel, 0x100E7>;  // 65767
inline constexpr fw::MouseHandler mixture_lever_click = instruments::lever_click<kLeverTravel, 0x100ED>;    // 65773

}  // namespace tarrow

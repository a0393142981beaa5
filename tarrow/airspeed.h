// "Airspeed": the dial, a true-airspeed ring and a temperature strip turned by one knob, and the pointer.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader airspeed_gauge;
extern fw::StaticImageElement airspeed_dial;
extern fw::SpriteElement airspeed_ring;
extern fw::MovingImageElement airspeed_strip;
extern fw::NeedleElement airspeed_pointer;
extern fw::NeedleElement airspeed_knob;
extern fw::NonlinearityPoint airspeed_table[11];
extern fw::MouseRect airspeed_mouse_areas[7];

}  // namespace tarrow

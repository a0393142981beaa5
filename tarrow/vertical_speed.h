// "Vertical Speed": one needle over a dial reading 2000 feet per minute each way.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader vertical_speed_gauge;
extern fw::StaticImageElement vsi_dial;
extern fw::NeedleElement vsi_needle;
extern fw::NonlinearityPoint vsi_table[9];
extern fw::MouseRect vertical_speed_mouse_areas[3];
fw::f64 vsi_needle_value(fw::NeedleElement* e);

}  // namespace tarrow

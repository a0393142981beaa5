// "Turn Coordinator": the miniature aeroplane, the inclinometer ball under its glass, and a flag window.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader turn_coordinator_gauge;
extern fw::StaticImageElement turn_face;
extern fw::SliderElement turn_ball;
extern fw::StaticImageElement turn_tube_glass;
extern fw::IconElement turn_flag;
extern fw::NeedleElement turn_aeroplane;
extern fw::NonlinearityPoint turn_table[5];
extern fw::MouseRect turn_coordinator_mouse_areas[7];

}  // namespace tarrow

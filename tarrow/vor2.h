// "VOR2": the second navigation receiver's course deviation indicator, a course card turned by its knob,
// a TO/FROM/OFF flag and the deviation needle.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader vor2_gauge;
extern fw::StaticImageElement vor2_bezel;
extern fw::SpriteElement vor2_card;
extern fw::IconElement vor2_flag;
extern fw::NeedleElement vor2_needle;
extern fw::NeedleElement vor2_knob;
extern fw::NonlinearityPoint vor2_table[3];
extern fw::MouseRect vor2_mouse_areas[7];

fw::f64 vor_flag_image(fw::IconElement* e);

}  // namespace tarrow

// "Altimeter": three hands over a dial, a setting strip in the right-hand window and the setting knob.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader altimeter_gauge;
extern fw::StaticImageElement altimeter_dial;
extern fw::MovingImageElement altimeter_setting_strip;
extern fw::NeedleElement altimeter_ten_thousands;
extern fw::NeedleElement altimeter_thousands;
extern fw::NeedleElement altimeter_hundreds;
extern fw::NeedleElement altimeter_knob;
extern fw::MouseRect altimeter_mouse_areas[7];

}  // namespace tarrow

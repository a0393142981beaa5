// "ADF": a bearing pointer over an azimuth card that stands at its knob's setting.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader adf_gauge;
extern fw::StaticImageElement adf_bezel;
extern fw::SpriteElement adf_card;
extern fw::NeedleElement adf_pointer;
extern fw::StaticImageElement adf_overlay;
extern fw::NeedleElement adf_knob;
extern fw::MouseRect adf_mouse_areas[7];

}  // namespace tarrow

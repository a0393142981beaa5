// The Norrel module: one magnetic compass gauge.
#pragma once

#include "framework/module.h"

extern "C" fw::LinkageRecord<1> Linkage;

namespace norrel {

extern fw::GaugeHeader compass_gauge;
extern fw::StaticImageElement compass_face;
extern fw::MovingImageElement compass_card;
extern fw::MouseRect compass_mouse_areas[4];

}  // namespace norrel

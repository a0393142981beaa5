// "Whiskey Compass": a small magnetic compass whose card slides in a window with the heading.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader whiskey_compass_gauge;
extern fw::StaticImageElement whiskey_compass_face;
extern fw::MovingImageElement whiskey_compass_card;
extern fw::MouseRect whiskey_compass_mouse_areas[3];

}  // namespace tarrow

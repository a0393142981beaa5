// "IOAT": the outside-air temperature in degrees Fahrenheit or Celsius.
#pragma once

#include "quenby/quenby.h"

namespace quenby {

extern fw::GaugeHeader ioat_gauge;
extern fw::StaticImageElement ioat_window;
extern fw::StringElement ioat_text;
extern fw::MouseRect ioat_mouse_areas[3];
fw::f64 oat_text(fw::StringElement* e);

}  // namespace quenby

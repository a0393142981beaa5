// "Clock": the time as hours, minutes and seconds in a small digital window.
#pragma once

#include "framework/helpers.h"
#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader clock_gauge;
extern fw::StaticImageElement clock_face;
extern fw::StringElement clock_display;
extern fw::MouseRect clock_mouse_areas[5];

fw::f64 clock_text(fw::StringElement* e);

}  // namespace tarrow

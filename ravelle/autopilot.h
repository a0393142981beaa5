// "Ravelle AP": the autopilot control unit's mode, altitude and vertical-speed lines and its mode lamps.
#pragma once

#include "stack.h"

namespace ravelle {

extern fw::StaticImageElement autopilot_face;
extern fw::StringElement heading_mode_line, lateral_mode_line, altitude_line, vertical_speed_line;
extern fw::IconElement ap_lamp, hdg_lamp, nav_lamp, apr_lamp, rev_lamp, alt_lamp;
extern fw::MouseRect autopilot_mouse_areas[];

}  // namespace ravelle

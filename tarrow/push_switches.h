// The thirteen push switches: a rocker or button that shows one picture while the host's variable is on
// and sends one key event when clicked.
#pragma once

#include "framework/families.h"

namespace tarrow {

using PushSwitchGauge = fw::IconSwitchGauge<6>;

extern PushSwitchGauge speed_brake, nav_gps_switch, standby_vac, prop_deice, pitot_heat, boost_pump,
    rotating_beacon, taxi_lights, strobe_lights, recognition_lights, landing_lights, navigation_lights,
    flight_director_switch;

// The push switches' icons fail with nothing: their list holds only its end.
extern fw::FailureRecord push_switch_failures[1];

// Navigation lights: when the host reports them equal to variable 10, the click first sends 65750; it
// always sends 66379.
extern fw::ModuleVariable nav_lights_variable;
extern fw::ModuleVariable nav_lights_other_variable;
fw::i32 navigation_lights_click(fw::HandlerPoint* point, fw::u32 flags);

}  // namespace tarrow

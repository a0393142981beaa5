// Quenby's engine and system gauges: "Tachometer" with its hour meter, and "Vacuum_Ampermeter".
#pragma once

#include "quenby/quenby.h"

namespace quenby {

extern fw::GaugeHeader tachometer_gauge;
extern fw::StaticImageElement tach_dial;
extern fw::MovingImageElement hour_drums[6];
extern fw::NeedleElement tach_needle;
extern fw::NonlinearityPoint tach_table[8];
extern fw::MouseRect tachometer_mouse_areas[3];
fw::f64 quenby_tach_value(fw::NeedleElement* e);

// Hours carried by each drum of the hour meter, from the left.
extern const fw::f64 hour_meter_weights[6];
// What drum k (1 to 6, from the left) shows after `seconds` of running, in [0, 10).
fw::f64 hour_meter_digit(fw::f64 seconds, int k);

extern fw::GaugeHeader vacuum_ampermeter_gauge;
extern fw::StaticImageElement vacamp_face;
extern fw::NeedleElement ammeter_needle;
extern fw::NeedleElement vacuum_needle;
extern fw::StaticImageElement vacamp_cover;
extern fw::NonlinearityPoint ammeter_table[5];
extern fw::NonlinearityPoint vacuum_table[4];
extern fw::MouseRect vacuum_ampermeter_mouse_areas[7];

}  // namespace quenby

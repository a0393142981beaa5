// Tarrow's other switches: the split master switch, the avionics master, the magneto key, the fuel
// selector, the gear lever and its light, the autopilot button and the three panel-window buttons.
#pragma once

#include "framework/families.h"

namespace tarrow {

using fw::IconSwitchGauge;
using fw::WindowButtonGauge;

// ---- "Master Alt Bat" -----------------------------------------------------------------------------
extern IconSwitchGauge<7> master_alt_bat;
// The switch's own records of the battery (364) and alternator (363), refreshed by its routines.
extern fw::ModuleVariable master_battery_variable;
extern fw::ModuleVariable master_alternator_variable;

// ---- "Avionics Switch" ----------------------------------------------------------------------------
extern IconSwitchGauge<4> avionics_switch;

// ---- "Magneto" ------------------------------------------------------------------------------------
extern IconSwitchGauge<5> magneto;

// ---- "Fuel Selector" ------------------------------------------------------------------------------
extern IconSwitchGauge<5> fuel_selector;
extern fw::ModuleVariable fuel_left_variable;   // each handler's own record of the selector (307)
extern fw::ModuleVariable fuel_right_variable;
fw::f64 fuel_selector_image(fw::IconElement* e);
fw::i32 fuel_left_click(fw::HandlerPoint* point, fw::u32 flags);
fw::i32 fuel_right_click(fw::HandlerPoint* point, fw::u32 flags);

// ---- "Gear Lever" and "Gear Light" ----------------------------------------------------------------
extern IconSwitchGauge<4> gear_lever;
extern IconSwitchGauge<3> gear_light;
extern fw::FailureRecord gear_light_failures[2];
fw::f64 gear_lever_image(fw::IconElement* e);
fw::f64 gear_light_image(fw::ModuleVariable* v);

// ---- "Autopilot Switch" ---------------------------------------------------------------------------
extern IconSwitchGauge<6> autopilot_switch;
extern fw::FailureRecord autopilot_switch_failures[2];

// ---- The panel-window buttons ---------------------------------------------------------------------
extern WindowButtonGauge avionics_display_toggle, gps_display_toggle, compass_display_toggle;

}  // namespace tarrow

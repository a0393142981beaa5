// Quenby's switches and controls: "Master_Alt_Bat", "Avionics Switch", "Starter", "Fuel_Selector",
// "Flaps", "Cowl_Flaps", "Pitch_Trim", "Rudder_Trim", "Thrust_Controls", "Nav GPS Switch" and the
// three panel-window buttons.
#pragma once

#include "quenby/quenby.h"
#include "tarrow/instruments/controls.h"

namespace quenby {

extern fw::GaugeHeader master_alt_bat_gauge;
extern fw::StaticImageElement master_alt_bat_root;
extern fw::IconElement master_alt_bat_icon;
extern fw::MouseRect master_alt_bat_mouse_areas[7];
extern fw::ModuleVariable master_battery_variable;
extern fw::ModuleVariable master_alternator_variable;

extern fw::GaugeHeader starter_gauge;
extern fw::StaticImageElement starter_root;
extern fw::IconElement starter_key;
extern fw::MouseRect starter_mouse_areas[5];

extern fw::GaugeHeader avionics_switch_gauge;
extern fw::StaticImageElement avionics_switch_off;
extern fw::IconElement avionics_switch_on;
extern fw::MouseRect avionics_switch_mouse_areas[4];

extern fw::GaugeHeader nav_gps_switch_gauge;
extern fw::StaticImageElement nav_gps_switch_root;
extern fw::IconElement nav_gps_switch_icon;
extern fw::MouseRect nav_gps_switch_mouse_areas[6];

extern fw::GaugeHeader avionics_display_toggle_gauge;
extern fw::StaticImageElement avionics_display_toggle_button;
extern fw::MouseRect avionics_display_toggle_mouse_areas[4];
extern fw::GaugeHeader gps_display_toggle_gauge;
extern fw::StaticImageElement gps_display_toggle_button;
extern fw::MouseRect gps_display_toggle_mouse_areas[4];
extern fw::GaugeHeader compass_display_toggle_gauge;
extern fw::StaticImageElement compass_display_toggle_button;
extern fw::MouseRect compass_display_toggle_mouse_areas[4];

extern fw::GaugeHeader fuel_selector_gauge;
extern fw::StaticImageElement fuel_selector_plate;
extern fw::IconElement fuel_selector_handle;
extern fw::MouseRect fuel_selector_mouse_areas[6];
fw::f64 quenby_fuel_selector_image(fw::IconElement* e);

extern fw::GaugeHeader flaps_gauge;
extern fw::StaticImageElement flaps_indicator;
extern fw::SliderElement flaps_pointer;
extern fw::SliderElement flaps_handle;
extern fw::TooltipArgument flaps_tooltip_arguments[1];
extern fw::MouseRect flaps_mouse_areas[6];

extern fw::GaugeHeader cowl_flaps_gauge;
extern fw::StaticImageElement cowl_flaps_slot;
extern fw::SliderElement cowl_flaps_marker;
extern fw::MouseRect cowl_flaps_mouse_areas[5];

extern fw::GaugeHeader pitch_trim_gauge;
extern fw::StaticImageElement pitch_trim_root;
extern fw::IconElement pitch_trim_wheel;
extern fw::SliderElement pitch_trim_pointer;
extern fw::MouseRect pitch_trim_mouse_areas[5];
fw::f64 pitch_trim_wheel_image(fw::IconElement* e);

extern fw::GaugeHeader rudder_trim_gauge;
extern fw::StaticImageElement rudder_trim_root;
extern fw::IconElement rudder_trim_wheel;
extern fw::SliderElement rudder_trim_pointer;
extern fw::MouseRect rudder_trim_mouse_areas[5];
fw::f64 rudder_trim_wheel_image(fw::IconElement* e);

extern fw::GaugeHeader thrust_controls_gauge;
extern fw::StaticImageElement quadrant_panel;
extern fw::SliderElement mixture_knob;
extern fw::SliderElement throttle_knob;
extern fw::SliderElement propeller_knob;
extern fw::MouseRect thrust_controls_mouse_areas[18];
// The levers are set by clicking at a height along Quenby's travel.
inline constexpr fw::MouseHandler quenby_throttle_lever_click = instruments::lever_click<kLeverTravel, 0x100A1>;   // 65697
inline constexpr fw::MouseHandler quenby_propeller_lever_click = instruments::lever_click<kLeverTravel, 0x100E7>;  // 65767
inline constexpr fw::MouseHandler quenby_mixture_lever_click = instruments::lever_click<kLeverTravel, 0x100ED>;    // 65773

}  // namespace quenby

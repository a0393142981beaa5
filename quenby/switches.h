// Quenby's switches and controls: "Master_Alt_Bat", "Avionics Switch", "Starter", "Fuel_Selector",
// "Flaps", "Cowl_Flaps", "Pitch_Trim", "Rudder_Trim", "Thrust_Controls", "Nav GPS Switch" and the
// three panel-window buttons.
#pragma once

#include "framework/families.h"
#include "quenby/quenby.h"
#include "tarrow/instruments/controls.h"

namespace quenby {

// The icon switches and the window buttons are records of the framework's families; each record is
// also named on its own.
extern fw::IconSwitchGauge<7> master_alt_bat;
// These names are references into the record, with no storage of their own, so a change through
// either name shows in both.
inline constexpr fw::GaugeHeader& master_alt_bat_gauge = master_alt_bat.gauge;
inline constexpr fw::StaticImageElement& master_alt_bat_root = master_alt_bat.at_rest;
inline constexpr fw::IconElement& master_alt_bat_icon = master_alt_bat.state;
// The parentheses make this a reference to the whole array; its bound must equal the record's
// template argument or it will not bind.
inline constexpr fw::MouseRect (&master_alt_bat_mouse_areas)[7] = master_alt_bat.mouse_areas;
// Both slots are template arguments of the shared switch routine, which ties this switch to
// Quenby's own variables.
extern fw::ModuleVariable master_battery_variable;
extern fw::ModuleVariable master_alternator_variable;

extern fw::IconSwitchGauge<5> starter;
inline constexpr fw::GaugeHeader& starter_gauge = starter.gauge;
inline constexpr fw::StaticImageElement& starter_root = starter.at_rest;
inline constexpr fw::IconElement& starter_key = starter.state;
inline constexpr fw::MouseRect (&starter_mouse_areas)[5] = starter.mouse_areas;

extern fw::IconSwitchGauge<4> avionics_switch;
inline constexpr fw::GaugeHeader& avionics_switch_gauge = avionics_switch.gauge;
inline constexpr fw::StaticImageElement& avionics_switch_off = avionics_switch.at_rest;
inline constexpr fw::IconElement& avionics_switch_on = avionics_switch.state;
inline constexpr fw::MouseRect (&avionics_switch_mouse_areas)[4] = avionics_switch.mouse_areas;

// Six entries: two nested levels opened and closed, one click area and the list end.
extern fw::IconSwitchGauge<6> nav_gps_switch;
inline constexpr fw::GaugeHeader& nav_gps_switch_gauge = nav_gps_switch.gauge;
inline constexpr fw::StaticImageElement& nav_gps_switch_root = nav_gps_switch.at_rest;
inline constexpr fw::IconElement& nav_gps_switch_icon = nav_gps_switch.state;
inline constexpr fw::MouseRect (&nav_gps_switch_mouse_areas)[6] = nav_gps_switch.mouse_areas;

extern fw::WindowButtonGauge avionics_display_toggle, gps_display_toggle, compass_display_toggle;
inline constexpr fw::GaugeHeader& avionics_display_toggle_gauge = avionics_display_toggle.gauge;
inline constexpr fw::StaticImageElement& avionics_display_toggle_button = avionics_display_toggle.button;
inline constexpr fw::MouseRect (&avionics_display_toggle_mouse_areas)[4] = avionics_display_toggle.mouse_areas;
inline constexpr fw::GaugeHeader& gps_display_toggle_gauge = gps_display_toggle.gauge;
inline constexpr fw::StaticImageElement& gps_display_toggle_button = gps_display_toggle.button;
inline constexpr fw::MouseRect (&gps_display_toggle_mouse_areas)[4] = gps_display_toggle.mouse_areas;
inline constexpr fw::GaugeHeader& compass_display_toggle_gauge = compass_display_toggle.gauge;
inline constexpr fw::StaticImageElement& compass_display_toggle_button = compass_display_toggle.button;
inline constexpr fw::MouseRect (&compass_display_toggle_mouse_areas)[4] = compass_display_toggle.mouse_areas;

extern fw::IconSwitchGauge<6> fuel_selector;
inline constexpr fw::GaugeHeader& fuel_selector_gauge = fuel_selector.gauge;
inline constexpr fw::StaticImageElement& fuel_selector_plate = fuel_selector.at_rest;
inline constexpr fw::IconElement& fuel_selector_handle = fuel_selector.state;
inline constexpr fw::MouseRect (&fuel_selector_mouse_areas)[6] = fuel_selector.mouse_areas;
// Any input gives an image from 0 to 2, within the icon's three; a source of 0 therefore shows 1,
// the same as BOTH.
fw::f64 quenby_fuel_selector_image(fw::IconElement* e);

// The header names its root and mouse list while the elements point back at the header, so these
// declarations must precede the definitions.
extern fw::GaugeHeader flaps_gauge;
extern fw::StaticImageElement flaps_indicator;
// Half travel, 8192, moves it 8192 * 15 / 8192 = 15 pixels down.
extern fw::SliderElement flaps_pointer;
// Scaled separately from the pointer: 8192 moves it 17.5 pixels.
extern fw::SliderElement flaps_handle;
// A handle value of 5461 reads as 10 degrees. The tooltip entry passes the count 1 separately, so
// keep it in step with this bound.
extern fw::TooltipArgument flaps_tooltip_arguments[1];
extern fw::MouseRect flaps_mouse_areas[6];

extern fw::GaugeHeader cowl_flaps_gauge;
extern fw::StaticImageElement cowl_flaps_slot;
// Half open, 0.5 * -39 raises it 19.5 pixels.
extern fw::SliderElement cowl_flaps_marker;
extern fw::MouseRect cowl_flaps_mouse_areas[5];

extern fw::GaugeHeader pitch_trim_gauge;
extern fw::StaticImageElement pitch_trim_root;
extern fw::IconElement pitch_trim_wheel;
// Shares source 783 with the wheel; a trim of 0.2 moves it 11 pixels.
extern fw::SliderElement pitch_trim_pointer;
extern fw::MouseRect pitch_trim_mouse_areas[5];
// Returns -1 to 3, where -1 leaves the root's own wheel showing. Trim 0 gives 10000 % 5 - 1 = -1;
// trim 0.0025 truncates to 2 steps, so 10002 % 5 - 1 = 1.
fw::f64 pitch_trim_wheel_image(fw::IconElement* e);

extern fw::GaugeHeader rudder_trim_gauge;
extern fw::StaticImageElement rudder_trim_root;
extern fw::IconElement rudder_trim_wheel;
extern fw::SliderElement rudder_trim_pointer;
extern fw::MouseRect rudder_trim_mouse_areas[5];
// Ten times coarser than the pitch wheel: 0.035 truncates to 3 steps and gives image 2.
fw::f64 rudder_trim_wheel_image(fw::IconElement* e);

extern fw::GaugeHeader thrust_controls_gauge;
extern fw::StaticImageElement quadrant_panel;
// First of the chained knobs: the panel's child is the mixture, then the throttle, then the
// propeller. At 8192 a knob rises 16 pixels.
extern fw::SliderElement mixture_knob;
extern fw::SliderElement throttle_knob;
extern fw::SliderElement propeller_knob;
// Eighteen entries: an outer level, five for each of three levers, and the list end. Each lever's
// area is 52 pixels high, equal to kLeverTravel, so change the two together.
extern fw::MouseRect thrust_controls_mouse_areas[18];
// The levers are set by clicking at a height along Quenby's travel.
inline constexpr fw::MouseHandler quenby_throttle_lever_click = instruments::lever_click<kLeverTravel, 0x100A1>;   // 65697
// The levers differ only in the event number; the travel is common to all three.
inline constexpr fw::MouseHandler quenby_propeller_lever_click = instruments::lever_click<kLeverTravel, 0x100E7>;  // 65767
inline constexpr fw::MouseHandler quenby_mixture_lever_click = instruments::lever_click<kLeverTravel, 0x100ED>;    // 65773

}  // namespace quenby

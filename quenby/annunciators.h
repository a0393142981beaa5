// Quenby's warning and status lights: "Annunciator", "Nav_GPS_Annunciator" and "OMI_Lights".
#pragma once

#include "framework/families.h"
#include "quenby/quenby.h"

namespace quenby {

extern fw::GaugeHeader annunciator_gauge;
extern fw::StaticImageElement annunciator_strip;
extern fw::IconElement low_fuel_piece;
extern fw::IconElement left_low_fuel_piece;
extern fw::IconElement right_low_fuel_piece;
extern fw::IconElement volts_piece;
extern fw::IconElement oil_press_piece;
extern fw::IconElement right_vacuum_piece;
extern fw::IconElement left_vacuum_piece;
extern fw::IconElement vac_piece;
extern fw::MouseRect annunciator_mouse_areas[3];

// What the side low-fuel lamps last showed, for the LOW FUEL legend between them.
extern fw::u32 left_low_fuel_flag;
extern fw::u32 right_low_fuel_flag;

fw::f64 quenby_vacuum_lamp(fw::IconElement* e);
fw::f64 oil_press_lamp(fw::IconElement* e);
fw::f64 volts_lamp(fw::IconElement* e);
fw::f64 left_low_fuel_lamp(fw::IconElement* e);
fw::f64 right_low_fuel_lamp(fw::IconElement* e);
fw::f64 low_fuel_lamp(fw::IconElement* e);

// Two lights of the framework's icon-switch family; each record is also named on its own.
extern fw::IconSwitchGauge<3> nav_gps_annunciator;
inline constexpr fw::GaugeHeader& nav_gps_annunciator_gauge = nav_gps_annunciator.gauge;
inline constexpr fw::StaticImageElement& nav_gps_annunciator_root = nav_gps_annunciator.at_rest;
inline constexpr fw::IconElement& nav_gps_annunciator_icon = nav_gps_annunciator.state;
inline constexpr fw::MouseRect (&nav_gps_annunciator_mouse_areas)[3] = nav_gps_annunciator.mouse_areas;

extern fw::IconSwitchGauge<9> omi_lights;
inline constexpr fw::GaugeHeader& omi_lights_gauge = omi_lights.gauge;
inline constexpr fw::StaticImageElement& omi_lights_root = omi_lights.at_rest;
inline constexpr fw::IconElement& omi_lights_icon = omi_lights.state;
inline constexpr fw::MouseRect (&omi_lights_mouse_areas)[9] = omi_lights.mouse_areas;

}  // namespace quenby

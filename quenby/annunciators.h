// Quenby's warning and status lights: "Annunciator", "Nav_GPS_Annunciator" and "OMI_Lights".
#pragma once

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

extern fw::GaugeHeader nav_gps_annunciator_gauge;
extern fw::StaticImageElement nav_gps_annunciator_root;
extern fw::IconElement nav_gps_annunciator_icon;
extern fw::MouseRect nav_gps_annunciator_mouse_areas[3];

extern fw::GaugeHeader omi_lights_gauge;
extern fw::StaticImageElement omi_lights_root;
extern fw::IconElement omi_lights_icon;
extern fw::MouseRect omi_lights_mouse_areas[9];

}  // namespace quenby

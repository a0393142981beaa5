// "HSI": a compass card turned by the heading, with the heading marker, course pointer, to/from arrow
// and deviation bar standing on it relative to the nose, a NAV flag and two smoothed glideslope pointers.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader hsi_gauge;
extern fw::StaticImageElement hsi_bezel;
extern fw::NeedleElement hsi_card;
extern fw::NeedleElement hsi_heading_marker;
extern fw::NeedleElement hsi_course_pointer;
extern fw::NeedleElement hsi_to_from_arrow;
extern fw::SpriteElement hsi_deviation_bar;
extern fw::IconElement hsi_nav_flag;
extern fw::SliderElement hsi_right_glideslope;
extern fw::SliderElement hsi_left_glideslope;
extern fw::NeedleElement hsi_course_knob;
extern fw::NeedleElement hsi_heading_knob;
extern fw::MouseRect hsi_mouse_areas[11];

// The slots the HSI's routines read their further host variables into, one per routine and variable.
extern fw::ModuleVariable hsi_relative_heading;   // 84, for the marker and the course pointer
extern fw::ModuleVariable hsi_to_from_state;      // 853
extern fw::ModuleVariable hsi_to_from_heading;    // 84
extern fw::ModuleVariable hsi_nav_received;       // 851, for the deviation bar
extern fw::ModuleVariable hsi_deviation_heading;  // 84
extern fw::ModuleVariable hsi_glideslope_received;  // 852

// Both glideslope pointers of every HSI placed show this one lagging value.
extern fw::f64 glideslope_smoothed;

fw::f64 hsi_card_angle(fw::NeedleElement* e);
fw::f64 hsi_relative_angle(fw::NeedleElement* e);
fw::f64 hsi_to_from_angle(fw::NeedleElement* e);
fw::f64 hsi_deviation_offset(fw::SpriteElement* e);
fw::f64 hsi_deviation_angle(fw::SpriteElement* e);
fw::f64 hsi_nav_flag_image(fw::IconElement* e);
fw::f64 glideslope_pointer_offset(fw::SliderElement* e);

}  // namespace tarrow

// Quenby's six flight instruments: "Airspeed", "Attitude", "Altimeter", "Vertical_Speed",
// "Turn_Indicator" and "Heading_Indicator".
#pragma once

#include "quenby/quenby.h"

namespace quenby {

extern fw::GaugeHeader airspeed_gauge;
extern fw::StaticImageElement airspeed_dial;
extern fw::SpriteElement airspeed_ring;
extern fw::MovingImageElement airspeed_strip;
extern fw::NeedleElement airspeed_pointer;
extern fw::NeedleElement airspeed_knob;
// The dial's painter reads this table too, for the angles of its ticks, bands and numbers, so a
// changed point moves the marks along with the pointer.
extern fw::NonlinearityPoint airspeed_table[10];
extern fw::MouseRect airspeed_mouse_areas[7];

extern fw::GaugeHeader attitude_gauge;
extern fw::StaticImageElement attitude_bezel;
extern fw::SpriteElement attitude_bank_ring;
// Its scale_y is the pixels per degree of pitch, for the painted lines as well: the 10 degree line
// lies 10 * scale_y above the turn centre.
extern fw::SpriteElement attitude_pitch_card;
extern fw::SliderElement attitude_aeroplane;
extern fw::StaticImageElement attitude_knob;
extern fw::StaticImageElement attitude_bank_pointer;
extern fw::MouseRect attitude_mouse_areas[8];

extern fw::GaugeHeader altimeter_gauge;
extern fw::StaticImageElement altimeter_dial;
extern fw::MovingImageElement altimeter_setting_strip;
extern fw::NeedleElement altimeter_ten_thousands;
extern fw::NeedleElement altimeter_thousands;
// The dial's painter copies this element, puts feet in the copy's source value and calls its
// callback for each mark's angle, so the callback must be set and work on a copy.
extern fw::NeedleElement altimeter_hundreds;
extern fw::NeedleElement altimeter_knob;
extern fw::MouseRect altimeter_mouse_areas[9];

extern fw::GaugeHeader vertical_speed_gauge;
extern fw::StaticImageElement vsi_dial;
extern fw::NeedleElement vsi_needle;
extern fw::NonlinearityPoint vsi_table[9];
extern fw::MouseRect vertical_speed_mouse_areas[4];
void vsi_range_reset(fw::GaugeHeader* gauge, fw::u32 code);
fw::f64 vsi_needle_ranged(fw::NeedleElement* e);

extern fw::GaugeHeader turn_indicator_gauge;
extern fw::StaticImageElement turn_face;
// The painted tube rises by |dx / scale_x| * scale_y at dx pixels from rest, so scale_x must not
// be zero.
extern fw::SliderElement turn_ball;
extern fw::StaticImageElement turn_tube_glass;
extern fw::IconElement turn_flag;
extern fw::NeedleElement turn_aeroplane;
// The standard-rate marks on the face are painted where this table puts half of kTurnBound.
extern fw::NonlinearityPoint turn_table[5];
extern fw::MouseRect turn_indicator_mouse_areas[7];

extern fw::GaugeHeader heading_indicator_gauge;
extern fw::StaticImageElement heading_bezel;
// Its pivot is also the centre of the painted bezel, window and lubber mark.
extern fw::SpriteElement heading_card;
extern fw::NeedleElement heading_marker;
extern fw::NeedleElement heading_hdg_knob;
extern fw::NeedleElement heading_push_knob;
extern fw::TooltipArgument heading_tooltip_arguments[1];
extern fw::TooltipArgument heading_bug_tooltip_arguments[1];
extern fw::MouseRect heading_indicator_mouse_areas[13];
fw::f64 heading_card_angle(fw::SpriteElement* e);
fw::f64 heading_marker_angle(fw::NeedleElement* e);
fw::f64 heading_push_knob_angle(fw::NeedleElement* e);

}  // namespace quenby

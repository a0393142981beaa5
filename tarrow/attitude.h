// "Attitude": bank ring and pitch card behind a square bezel, with the flight director's command bars.
#pragma once

#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader attitude_gauge;
extern fw::StaticImageElement attitude_bezel;
extern fw::SpriteElement attitude_bank_ring;
extern fw::SpriteElement attitude_pitch_card;
extern fw::SpriteElement attitude_director_bars;
extern fw::StaticImageElement attitude_bank_pointer;
extern fw::MouseRect attitude_mouse_areas[3];
// The bars' own slots for the host variables they read beyond their sources.
extern fw::ModuleVariable fd_on_variable;
extern fw::ModuleVariable fd_pitch_variable;
extern fw::ModuleVariable fd_bank_variable;
fw::f64 fd_bars_pitch_offset(fw::SpriteElement* e);
fw::f64 fd_bars_bank_offset(fw::SpriteElement* e);

}  // namespace tarrow

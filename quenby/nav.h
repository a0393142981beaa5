// Quenby's navigation displays: "VOR1", "ADF" and "DME".
#pragma once

#include "quenby/quenby.h"

namespace quenby {

// Shares the gauge records with the artwork, which reads pivots, positions and box sizes from
// them, so painted dials follow the layout.
extern fw::GaugeHeader vor1_gauge;
extern fw::StaticImageElement vor1_bezel;
// Its pivot also centres the painted dial, the deviation dots and the OFF flag, so moving it
// shifts all of them.
extern fw::SpriteElement vor1_card;
extern fw::IconElement vor1_flag;
extern fw::IconElement vor1_glideslope_flag;
extern fw::NeedleElement vor1_course_needle;
extern fw::NeedleElement vor1_glideslope_needle;
extern fw::NeedleElement vor1_knob;
extern fw::NonlinearityPoint vor1_course_table[3];
extern fw::NonlinearityPoint vor1_glideslope_table[3];
extern fw::MouseRect vor1_mouse_areas[7];
fw::f64 vor1_flag_image(fw::IconElement* e);

extern fw::GaugeHeader adf_gauge;
extern fw::StaticImageElement adf_bezel;
extern fw::SpriteElement adf_card;
extern fw::NeedleElement adf_pointer;
extern fw::StaticImageElement adf_overlay;
extern fw::NeedleElement adf_knob;
extern fw::MouseRect adf_mouse_areas[7];

extern fw::GaugeHeader dme_gauge;
extern fw::StaticImageElement dme_face;
// The face's window is painted from this position and box size, one pixel wider on each side.
extern fw::StringElement dme_line;
extern fw::IconElement dme_selector;
extern fw::MouseRect dme_mouse_areas[6];
fw::f64 dme_line_text(fw::StringElement* e);

}  // namespace quenby

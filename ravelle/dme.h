// "Ravelle DME": distance and speed of the receiver that the R1/R2 switch selects.
#pragma once

#include "stack.h"

namespace ravelle {

// "05.3 NM" below 100 miles, "0123 NM" from 100 on, "---- NM" without a reading; returns the clamped
// distance, or -1 without a reading.
f64 dme_distance_callback(fw::StringElement* e);
// "120 KT", or "--- KT" without a reading; returns the clamped speed, or -1 without a reading.
f64 dme_speed_callback(fw::StringElement* e);
// Lever image: 1 (R 2) while the selector is 2, else 0 (R 1).
f64 dme_source_callback(fw::IconElement* e);

extern fw::StaticImageElement dme_face;
extern fw::StringElement dme_distance, dme_speed;
extern fw::IconElement dme_switch;

inline constexpr std::size_t kDmeMouseRects = 8;
extern fw::MouseRect dme_mouse_areas[kDmeMouseRects];

}  // namespace ravelle

// "Ravelle ADF": the tuned frequency, in a short three-digit form or a long form with the thousands
// digit and tenths.
#pragma once

#include "stack.h"

namespace ravelle {

// Writes the seven bytes of the frequency text; returns the hundreds-to-units BCD value (source 1).
f64 adf_frequency_callback(fw::StringElement* e);

extern fw::StaticImageElement adf_face;
extern fw::StringElement adf_frequency;
extern fw::HighlightRange adf_highlights[5];

inline constexpr std::size_t kAdfMouseRects = 18;
extern fw::MouseRect adf_mouse_areas[kAdfMouseRects];

}  // namespace ravelle

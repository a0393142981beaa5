// "Ravelle Audio": eight source-select buttons, each with a bar lit while the host has it selected.
#pragma once

#include "stack.h"

namespace ravelle {

extern fw::StaticImageElement audio_face;
extern fw::IconElement audio_lamps[8];  // COM 1, COM 2, BOTH, NAV 1, NAV 2, MKR, DME, ADF

inline constexpr std::size_t kAudioMouseRects = 28;
extern fw::MouseRect audio_mouse_areas[kAudioMouseRects];

}  // namespace ravelle

// "Ravelle Xpndr": the transponder's code display, and the digit buttons that type a code.
#pragma once

#include "stack.h"

namespace ravelle {

extern fw::StaticImageElement transponder_face;
extern fw::StringElement code_display;
extern fw::HighlightRange code_highlights[5];
extern fw::MouseRect transponder_mouse_areas[];

}  // namespace ravelle

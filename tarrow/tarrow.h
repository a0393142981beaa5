// The Tarrow module: the panel of a turbocharged single-engine aircraft with retractable gear. Each
// gauge's declarations are in its own header (tarrow/<gauge>.h).
#pragma once

#include "framework/builders.h"
#include "framework/module.h"

namespace tarrow {
inline constexpr std::size_t kGaugeCount = 59;
}

extern "C" fw::LinkageRecord<tarrow::kGaugeCount> Linkage;

namespace tarrow {

// How Tarrow's digital displays look: red on black, in the segment font.
inline constexpr fw::TextLook kTextLook = {.fg_color = 0x0000FF, .bg_color = 0x000000, .highlight_color = 0x00FF00,
                                           .font_name = "Quartz"};

// Tarrow's constants of the shared instrument routines.
inline constexpr fw::f64 kPitchBound = 30.0;
inline constexpr fw::f64 kTurnBound = 1092.0;

}  // namespace tarrow

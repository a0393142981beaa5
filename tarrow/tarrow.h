// The Tarrow module: the panel of a turbocharged single-engine aircraft with retractable gear. Each
// gauge's declarations are in its own header (tarrow/<gauge>.h).
#pragma once

#include "framework/module.h"

namespace tarrow {
inline constexpr std::size_t kGaugeCount = 6;
}

extern "C" fw::LinkageRecord<tarrow::kGaugeCount> Linkage;

namespace tarrow {

// Tarrow's constants of the shared instrument routines.
inline constexpr fw::f64 kPitchBound = 30.0;
inline constexpr fw::f64 kTurnBound = 1092.0;

}  // namespace tarrow

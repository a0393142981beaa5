// The Quenby module: the panel of a fixed-gear single-engine trainer. Its flight, navigation and switch
// gauges run the instrument routines it shares with Tarrow (tarrow/instruments/), with the constants
// below; each family's declarations are in its own header (quenby/<family>.h).
#pragma once

#include "framework/module.h"

namespace quenby {
inline constexpr std::size_t kGaugeEntries = 29;  // "IOAT" is listed twice, as one header
}

extern "C" fw::LinkageRecord<quenby::kGaugeEntries> Linkage;

namespace quenby {

// Quenby's constants of the shared instrument routines.
inline constexpr fw::f64 kPitchBound = 28.0;
inline constexpr fw::f64 kTurnBound = 16384.0 / 15;
inline constexpr fw::i32 kLeverTravel = 52;
inline constexpr fw::u32 kCourseKnobVariable = 45;

}  // namespace quenby

// The Ravelle module: the seven units of the radio stack, listed in this order in Linkage.
#pragma once

#include "framework/module.h"

extern "C" fw::LinkageRecord<7> Linkage;

namespace ravelle {

extern fw::GaugeHeader nav_comm_1_gauge, nav_comm_2_gauge, adf_gauge, dme_gauge, transponder_gauge,
    autopilot_gauge, audio_gauge;

}  // namespace ravelle

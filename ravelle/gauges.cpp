// Ravelle's gauge list, top of the stack first.
#include "ravelle.h"

extern "C" {
// Exported (ordinal 2).
constinit fw::LinkageRecord<7> Linkage = fw::make_linkage<7>(
    &ravelle::nav_comm_1_gauge,   // "Ravelle Nav-Comm 1"
    &ravelle::nav_comm_2_gauge,   // "Ravelle Nav-Comm 2"
    &ravelle::adf_gauge,          // "Ravelle ADF"
    &ravelle::dme_gauge,          // "Ravelle DME"
    &ravelle::transponder_gauge,  // "Ravelle Xpndr"
    &ravelle::autopilot_gauge,    // "Ravelle AP"
    &ravelle::audio_gauge);       // "Ravelle Audio"
}

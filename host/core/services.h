// The panel service table handed to modules: the thirteen services at their offsets, and at every
// other entry a routine that reports which entry was called.
#pragma once

#include "framework/records.h"

namespace host {

class Host;

// One table for the process; its entries serve whichever host is active.
const fw::PanelServices& panel_services();

void set_active_host(Host* h);

}  // namespace host

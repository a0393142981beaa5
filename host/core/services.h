// The panel service table handed to modules: the thirteen services at their offsets, and at every
// other entry a routine that reports which entry was called.
#pragma once

#include "framework/records.h"

namespace host {

// One table for the process, handed to every module of every session; its entries find the session
// and the calling module through the current-module guard (ModuleCall, host.h).
const fw::PanelServices& panel_services();

}  // namespace host

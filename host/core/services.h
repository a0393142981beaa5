// The panel service table handed to modules: the thirteen services at their offsets, and at every
// other entry a routine that reports which entry was called.
#pragma once

#include <cstddef>

#include "framework/records.h"

namespace host {

// The table as the host lays it out: the module's service table at its start, and past its last
// service more entries, to 8 KiB, each of which reports the offset that was called, so that a module
// calling an entry past the last service is reported rather than reading past the table.
inline constexpr std::size_t kServiceTableSize = 0x2000;
inline constexpr std::size_t kServiceTableEntries = kServiceTableSize / 8;

struct ServiceTable {
    void* entries[kServiceTableEntries];
};
static_assert(sizeof(ServiceTable) >= sizeof(fw::PanelServices));

// One table for the process, handed to every module of every session; its entries find the session
// and the calling module through the current-module guard (ModuleCall, host.h).
const ServiceTable& panel_services();

}  // namespace host

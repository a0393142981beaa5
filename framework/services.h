// Calls into the host's service table. Every call reads the table address from ImportTable afresh,
// since the host may hand the module a new table at any time.
#pragma once

#include "records.h"

// The module's import table: {0x0F, host's PanelServices}, {0, 0}. Written by the host only.
extern "C" fw::ImportEntry ImportTable[2];

namespace fw {

template <class Fn>
Fn service(std::size_t offset) {
    const auto* table = static_cast<const unsigned char*>(ImportTable[0].address);
    Fn fn;
    std::memcpy(&fn, table + offset, sizeof fn);
    return fn;
}

inline void send_key_event(u32 key_event, u32 parameter) {
    service<SendKeyEventService>(kServiceSendKeyEvent)(key_event, parameter);
}

inline i32 toggle_panel_window(u32 window) {
    return service<TogglePanelWindowService>(kServiceTogglePanelWindow)(window);
}

inline void read_variable(ModuleVariable* slot) { service<ReadVariableService>(kServiceReadVariable)(slot); }

// Fills a slot of the caller's own with a host variable and returns its value as a float.
inline f64 read_variable(ModuleVariable& slot) {
    read_variable(&slot);
    return slot.value;
}

inline bool confirm_entry(u32 kind, const u32* digits) {
    return service<ConfirmEntryService>(kServiceConfirmEntry)(kind, digits) != 0;
}

}  // namespace fw

/*
 * Routines that a module calls through its service table. Each looks up the current ModuleCall,
 * gives up with 0 or nothing when there is none, and otherwise works on that call's session: it
 * reads or changes the session's state, queues a gauge event, and leaves a line in the session's
 * log. make_table first fills the whole table with routines that report their own offset and then
 * puts the services over theirs; panel_services builds that table once and returns the same one
 * from then on.
 */
#include "services.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "format.h"
#include "host.h"

namespace host {
namespace {

using namespace fw;

// No gauge's event comes near this; a larger size is a module fault, not a buffer to allocate.
constexpr u32 kMaxPayloadSize = 1u << 20;

// Each service acts for the module the current-module guard names, in that module's session; a call
// from outside every host call into a module finds no guard and does nothing.
u64 element_list(int service, ElementHeader* root, std::optional<u64> argument) {
    const ModuleCall* c = ModuleCall::current();
    if (!c) return 0;
    // No list is read or changed here: the seven services share this body, which logs the service
    // number, the element and the argument if there is one, and answers 0.
    std::string line = "ElementListService" + std::to_string(service) + " " + c->module.element_label(root);
    if (argument) line += " " + std::to_string(*argument);
    c->session.log().add(LogKind::Service, line + " -> 0");
    return 0;
}

u64 element_list_1(ElementHeader* root) { return element_list(1, root, {}); }
u64 element_list_2(ElementHeader* root, u64 v) { return element_list(2, root, v); }
u64 element_list_3(ElementHeader* root) { return element_list(3, root, {}); }
u64 element_list_4(ElementHeader* root) { return element_list(4, root, {}); }
u64 element_list_5(ElementHeader* root, u32 code) { return element_list(5, root, code); }
u64 element_list_6(ElementHeader* root) { return element_list(6, root, {}); }
u64 element_list_7(ElementHeader* root) { return element_list(7, root, {}); }

// The windows are the session's: a toggle from any module flips the one flag every module sees.
i32 toggle_panel_window(u32 window) {
    const ModuleCall* c = ModuleCall::current();
    if (!c) return 0;
    HostState& state = c->session.state();
    const bool shown = !state.window_shown(window);
    state.windows[window] = shown;
    c->session.log().add(LogKind::Window, "TogglePanelWindow " + std::to_string(window) + " -> " + (shown ? "shown" : "hidden"));
    // The result tells that a module call was current, not which way the window went: it is 1 for
    // both shown and hidden.
    return 1;
}

void send_key_event(u32 key, u32 parameter) {
    const ModuleCall* c = ModuleCall::current();
    if (!c) return;
    c->session.log().add(LogKind::KeyEvent, "SendKeyEvent " + format_hex(key) + " " + std::to_string(parameter));
    // The event is kept twice, as a readable line above and as a raw pair here.
    c->session.log().key_events.push_back({key, parameter});
}

void read_variable(ModuleVariable* slot) {
    const ModuleCall* c = ModuleCall::current();
    if (!c) return;
    ServiceLog& log = c->session.log();
    if (!slot) {
        log.add(LogKind::Service, "ReadVariable with no slot");
        return;
    }
    const VariableStore& variables = c->session.state().variables;
    // A variable that was never set fills the slot with zeros. The slot's number must be set
    // before the call, since it selects the variable.
    variables.fill(*slot);
    log.reads.push_back(slot->number);
    log.add(LogKind::Service, "ReadVariable " + std::to_string(slot->number) + " -> " + variables.describe(slot->number));
}

void send_gauge_event(GaugeHeader* gauge, const void* payload, u32 size, u32 extra) {
    const ModuleCall* c = ModuleCall::current();
    if (!c) return;
    ServiceLog& log = c->session.log();
    const std::string who = c->module.gauge_label(gauge);
    // The limit counts only where there are bytes to copy: a null payload passes with any size.
    // 1048576 bytes are accepted, 1048577 are refused and nothing is queued.
    if (payload && size > kMaxPayloadSize) {
        log.add(LogKind::GaugeEvent, "SendGaugeEvent " + who + " refused: a payload of " + std::to_string(size) + " bytes");
        return;
    }
    // The last field tells a null payload from a non-null one of size 0; both leave the byte
    // vector empty.
    QueuedEvent ev{gauge, {}, extra, &c->module, payload == nullptr};
    if (payload) {
        const auto* bytes = static_cast<const std::uint8_t*>(payload);
        // The bytes are copied, so the queued event does not depend on the module's buffer after
        // this call returns.
        ev.payload.assign(bytes, bytes + size);
    }
    // Logged before the event is queued, because the move below may empty the payload.
    log.add(LogKind::GaugeEvent, "SendGaugeEvent " + who + " " + (payload ? bytes_text(ev.payload) : std::string("null")) + " " +
            std::to_string(size) + " " + std::to_string(extra));
    c->session.queue_event(std::move(ev));
}

u8 confirm_entry(u32 kind, const u32* digits) {
    const ModuleCall* c = ModuleCall::current();
    if (!c) return 0;
    std::string line = "ConfirmEntry " + std::to_string(kind);
    if (digits) {
        line += " [";
        // A non-null pointer must lead to four readable values; 1, 2, 3, 4 are logged as "[1 2 3
        // 4]".
        for (int i = 0; i < 4; ++i) line += (i ? " " : "") + std::to_string(digits[i]);
        line += "]";
    } else {
        line += " null";
    }
    // The answer is the session's setting; neither the kind nor the digits influence it.
    const bool yes = c->session.state().confirm_answer;
    c->session.log().add(LogKind::Service, line + " -> " + (yes ? "yes" : "no"));
    return yes ? 1 : 0;
}

// Logs a call of the entry at byte offset `offset`, for a module that calls a service this host does
// not provide.
[[gnu::noinline]] u64 unknown_entry_called(std::size_t offset) {
    if (const ModuleCall* c = ModuleCall::current()) {
        c->session.log().unknown_entries.push_back(static_cast<u32>(offset));
        c->session.log().add(LogKind::Unknown, "unknown service entry " + format_hex(offset, 3) + " called");
    }
    return 0;
}

// The entry at byte offset 8 * I: one line, so that thousands of them stay cheap to build.
template <std::size_t I>
u64 unknown_entry() {
    // Entry 13, for example, reports offset 104, which is 0x68.
    return unknown_entry_called(I * 8);
}

template <std::size_t... I>
ServiceTable unknown_entries(std::index_sequence<I...>) {
    return ServiceTable{{reinterpret_cast<void*>(&unknown_entry<I>)...}};
}

// Callers name Fn explicitly, so a routine whose signature differs from the service's declared
// type does not compile. The offset must be a multiple of 8 inside the table: 16 becomes entry 2.
template <class Fn>
void put(ServiceTable& t, std::size_t offset, Fn fn) {
    t.entries[offset / 8] = reinterpret_cast<void*>(fn);
}

ServiceTable make_table() {
    // The fill has to come first, as it writes every entry and would wipe out services already put
    // in.
    ServiceTable t = unknown_entries(std::make_index_sequence<kServiceTableEntries>{});
    put<ElementListService>(t, kServiceElementList1, element_list_1);
    put<ElementListServiceValue>(t, kServiceElementList2, element_list_2);
    put<ElementListService>(t, kServiceElementList3, element_list_3);
    put<ElementListService>(t, kServiceElementList4, element_list_4);
    put<ElementListServiceCode>(t, kServiceElementList5, element_list_5);
    put<ElementListService>(t, kServiceElementList6, element_list_6);
    put<ElementListService>(t, kServiceElementList7, element_list_7);
    put<TogglePanelWindowService>(t, kServiceTogglePanelWindow, toggle_panel_window);
    put<SendKeyEventService>(t, kServiceSendKeyEvent, send_key_event);
    put<ReadVariableService>(t, kServiceReadVariable, read_variable);
    put<SendGaugeEventService>(t, kServiceSendGaugeEvent, send_gauge_event);
    put<ConfirmEntryService>(t, kServiceConfirmEntry, confirm_entry);
    return t;
}

}  // namespace

const ServiceTable& panel_services() {
    // Built on the first call; the reference stays valid for modules that keep it while the
    // process runs.
    static const ServiceTable table = make_table();
    return table;
}

}  // namespace host

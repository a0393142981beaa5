#include "services.h"

#include <array>
#include <utility>

#include "host.h"

namespace host {
namespace {

using namespace fw;

Host* g_active = nullptr;

u64 element_list_1(ElementHeader* root) { return g_active->on_element_list(1, root, {}); }
u64 element_list_2(ElementHeader* root, u64 v) { return g_active->on_element_list(2, root, v); }
u64 element_list_3(ElementHeader* root) { return g_active->on_element_list(3, root, {}); }
u64 element_list_4(ElementHeader* root) { return g_active->on_element_list(4, root, {}); }
u64 element_list_5(ElementHeader* root, u32 code) { return g_active->on_element_list(5, root, code); }
u64 element_list_6(ElementHeader* root) { return g_active->on_element_list(6, root, {}); }
u64 element_list_7(ElementHeader* root) { return g_active->on_element_list(7, root, {}); }

i32 toggle_panel_window(u32 window) { return g_active->on_toggle_panel_window(window); }
void send_key_event(u32 key, u32 parameter) { g_active->on_send_key_event(key, parameter); }
void read_variable(ModuleVariable* slot) { g_active->on_read_variable(slot); }
void send_gauge_event(GaugeHeader* g, const void* payload, u32 size, u32 extra) {
    g_active->on_send_gauge_event(g, payload, size, extra);
}
u8 confirm_entry(u32 kind, const u32* digits) { return g_active->on_confirm_entry(kind, digits); }

// The entry at byte offset 8 * I, for a module that calls a service this host does not provide.
template <std::size_t I>
u64 unknown_entry() {
    if (g_active) g_active->on_unknown_entry(I * 8);
    return 0;
}

template <std::size_t... I>
PanelServices unknown_entries(std::index_sequence<I...>) {
    return PanelServices{{reinterpret_cast<void*>(&unknown_entry<I>)...}};
}

template <class Fn>
void put(PanelServices& t, std::size_t offset, Fn fn) {
    t.entries[offset / 8] = reinterpret_cast<void*>(fn);
}

PanelServices make_table() {
    PanelServices t = unknown_entries(std::make_index_sequence<kPanelServicesEntries>{});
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

const PanelServices& panel_services() {
    static const PanelServices table = make_table();
    return table;
}

void set_active_host(Host* h) { g_active = h; }

Host* active_host() { return g_active; }

}  // namespace host

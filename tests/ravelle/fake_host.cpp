/*
 * Stands in for the host by filling a service table with functions that log each call, and
 * pointing the first import entry at it. The functions get no object argument, so they find the
 * live host through one shared pointer. The constructor sets that pointer and the destructor
 * clears it and restores the old table address, so a host must exist before module code calls a
 * service.
 */
#include "fake_host.h"

namespace ravelle_test {
namespace {

FakeHost* current = nullptr;

void send_key_event(fw::u32 event, fw::u32 parameter) { current->keys.push_back({event, parameter}); }

void read_variable(fw::ModuleVariable* slot) {
    current->reads.push_back(slot->number);
    std::array<fw::u8, 8> bytes{};
    if (auto it = current->values.find(slot->number); it != current->values.end()) bytes = it->second;
    std::memcpy(&slot->value, bytes.data(), 8);
}

void send_gauge_event(fw::GaugeHeader* gauge, const void* payload, fw::u32 size, fw::u32) {
    SentGaugeEvent e{gauge, {}, size};
    if (payload) {
        const auto* p = static_cast<const fw::u8*>(payload);
        e.payload.assign(p, p + size);
    }
    current->gauge_events.push_back(std::move(e));
}

fw::u8 confirm_entry(fw::u32, const fw::u32* digits) {
    current->confirmations.push_back({digits[0], digits[1], digits[2], digits[3]});
    return current->confirm_answer ? 1 : 0;
}

template <class Fn>
void put(fw::PanelServices& table, std::size_t offset, Fn fn) {
    // The offset counts bytes, not entries, hence the cast before adding it.
    std::memcpy(reinterpret_cast<unsigned char*>(table.entries) + offset, &fn, sizeof fn);
}

}  // namespace

FakeHost::FakeHost() : previous_(ImportTable[0].address) {
    put(table_, fw::kServiceSendKeyEvent, &send_key_event);
    put(table_, fw::kServiceReadVariable, &read_variable);
    put(table_, fw::kServiceSendGaugeEvent, &send_gauge_event);
    put(table_, fw::kServiceConfirmEntry, &confirm_entry);
    current = this;
    ImportTable[0].address = &table_;
}

FakeHost::~FakeHost() {
    ImportTable[0].address = previous_;
    current = nullptr;
}

}  // namespace ravelle_test

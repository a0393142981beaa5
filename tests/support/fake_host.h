// A stand-in for the host's service table in the modules' unit tests: answers what a module asks of the
// host from values a test sets, and records every request in call order. Variables live in the host's
// own VariableStore and sent gauge events are the host's QueuedEvent records, so the fake and the host
// cannot drift apart on how a value or an event is held.
#pragma once

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/services.h"
#include "host/core/host.h"
#include "host/core/variables.h"

namespace test_support {

// One request: the service's name and its first two arguments as numbers.
struct Call {
    std::string service;
    fw::u64 a = 0;
    fw::u64 b = 0;
    bool operator==(const Call&) const = default;
};

struct SentKey {
    fw::u32 event;
    fw::u32 parameter;
    bool operator==(const SentKey&) const = default;
};

// One ReadVariable request: which variable, into which slot, and whether the slot held nothing but the
// number when it came in.
struct Read {
    fw::u32 number;
    const fw::ModuleVariable* slot;
    bool clean;
};

// One SendGaugeEvent request: the event as the host queues it (gauge, the payload's bytes at the call,
// empty for null, and the extra word), with the module's own payload pointer, which a host that reads
// the payload only when it delivers the event relies on, and the size the module gave.
struct SentGaugeEvent : host::QueuedEvent {
    const void* pointer;
    fw::u32 size;
};

// Puts its own table into ImportTable for its lifetime and the one it found back afterwards. The record
// is one per process, as the host is: fakes alive at the same time share it, and the first clears it.
class FakeHost {
public:
    // What an element-list service returns: this plus the call's place in the log, counted from 1.
    static constexpr fw::u64 kElementListAnswer = 0x5EED0000u;

    static inline host::VariableStore variables;  // unknown variables read as 0.0
    static inline fw::i32 toggle_answer = 1;
    static inline bool confirm_answer = true;

    static inline std::vector<Call> calls;  // every request, in order
    static inline std::vector<SentKey> keys;
    static inline std::vector<Read> reads;
    static inline std::vector<SentGaugeEvent> gauge_events;    // every one sent
    static inline std::vector<SentGaugeEvent> pending_events;  // sent and not yet delivered
    static inline std::vector<fw::u32> confirm_kinds;
    static inline std::vector<std::array<fw::u32, 4>> confirmations;  // the digits of each

    FakeHost() : previous_(ImportTable[0].address) {
        if (alive_++ == 0) clear();
        set_service(fw::kServiceElementList1, +[](fw::ElementHeader* r) { return log("list1", r); });
        set_service(fw::kServiceElementList2, +[](fw::ElementHeader* r, fw::u64 v) { return log("list2", r, v); });
        set_service(fw::kServiceElementList3, +[](fw::ElementHeader* r) { return log("list3", r); });
        set_service(fw::kServiceElementList4, +[](fw::ElementHeader* r) { return log("list4", r); });
        set_service(fw::kServiceElementList5, +[](fw::ElementHeader* r, fw::u32 v) { return log("list5", r, v); });
        set_service(fw::kServiceElementList6, +[](fw::ElementHeader* r) { return log("list6", r); });
        set_service(fw::kServiceElementList7, +[](fw::ElementHeader* r) { return log("list7", r); });
        set_service(fw::kServiceSendKeyEvent, &send_key_event);
        set_service(fw::kServiceTogglePanelWindow, &toggle_panel_window);
        set_service(fw::kServiceReadVariable, &read_variable);
        set_service(fw::kServiceSendGaugeEvent, &send_gauge_event);
        set_service(fw::kServiceConfirmEntry, &confirm_entry);
        install();
    }
    ~FakeHost() {
        ImportTable[0].address = previous_;
        --alive_;
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Makes this fake's table the one the module finds (it reads ImportTable afresh at every call).
    void install() { ImportTable[0].address = &table_; }

    // Replaces one service of this fake's table.
    template <class Fn>
    void set_service(std::size_t offset, Fn fn) {
        std::memcpy(reinterpret_cast<unsigned char*>(&table_) + offset, &fn, sizeof fn);
    }

    static void set(fw::u32 variable, fw::f64 value) { variables.set_float(variable, value); }
    static void set_int(fw::u32 variable, fw::i32 value) { variables.set_integer(variable, value); }
    // Forgets every variable, then sets these.
    static void set_only(std::initializer_list<std::pair<fw::u32, fw::f64>> values) {
        variables = {};
        for (const auto& [number, value] : values) set(number, value);
    }

    // What the host does at the next frame: hand each pending event to its gauge's apply_event, through
    // the module's own pointer.
    static void deliver_events() {
        auto events = std::move(pending_events);
        pending_events.clear();
        for (const auto& e : events) e.gauge->state_routines.apply_event(0, e.pointer);
    }

    static std::vector<Call> of(const std::string& service) {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.service == service) out.push_back(c);
        return out;
    }

    static std::vector<fw::u32> read_numbers() {
        std::vector<fw::u32> out;
        for (const auto& r : reads) out.push_back(r.number);
        return out;
    }

private:
    static void clear() {
        variables = {};
        toggle_answer = 1;
        confirm_answer = true;
        calls.clear();
        keys.clear();
        reads.clear();
        gauge_events.clear();
        pending_events.clear();
        confirm_kinds.clear();
        confirmations.clear();
    }

    static fw::u64 log(const char* name, fw::ElementHeader* root, fw::u64 v = 0) {
        calls.push_back({name, reinterpret_cast<fw::u64>(root), v});
        return kElementListAnswer + calls.size();
    }

    static void send_key_event(fw::u32 event, fw::u32 parameter) {
        calls.push_back({"key", event, parameter});
        keys.push_back({event, parameter});
    }

    static fw::i32 toggle_panel_window(fw::u32 window) {
        calls.push_back({"toggle", window, 0});
        return toggle_answer;
    }

    static void read_variable(fw::ModuleVariable* slot) {
        const fw::ModuleVariable expected{.number = slot->number};
        reads.push_back({slot->number, slot, std::memcmp(slot, &expected, sizeof expected) == 0});
        calls.push_back({"read", slot->number, 0});
        variables.fill(*slot);
    }

    static void send_gauge_event(fw::GaugeHeader* gauge, const void* payload, fw::u32 size, fw::u32 extra) {
        calls.push_back({"gauge_event", reinterpret_cast<fw::u64>(gauge), (fw::u64{size} << 32) | extra});
        SentGaugeEvent e{{gauge, {}, extra}, payload, size};
        if (payload) {
            const auto* p = static_cast<const fw::u8*>(payload);
            e.payload.assign(p, p + size);
        }
        gauge_events.push_back(e);
        pending_events.push_back(std::move(e));
    }

    static fw::u8 confirm_entry(fw::u32 kind, const fw::u32* digits) {
        calls.push_back({"confirm", kind, 0});
        confirm_kinds.push_back(kind);
        confirmations.push_back({digits[0], digits[1], digits[2], digits[3]});
        return confirm_answer ? 1 : 0;
    }

    static inline int alive_ = 0;
    fw::PanelServices table_{};
    void* previous_;
};

}  // namespace test_support

// A stand-in for the host's service table: variables by number, and a log of what the module asked for.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/services.h"

namespace tarrow_test {

// The operands are 64 bits wide so that they can hold a pointer as well as a number; those a
// service does not use stay 0. The defaulted comparison lets tests compare whole logs.
struct Call {
    std::string service;
    fw::u64 a = 0;
    fw::u64 b = 0;
    bool operator==(const Call&) const = default;
};

// One ReadVariable request: which variable, into which slot, and whether the slot held nothing but the
// number when it came in.
struct Read {
    fw::u32 number;
    const fw::ModuleVariable* slot;
    // Judged before the answer is written into the slot.
    bool clean;
};

struct GaugeEvent {
    fw::GaugeHeader* gauge;
    // Only the pointer is kept, so the payload must stay alive and unchanged until deliver_events
    // has run.
    const void* payload;
    fw::u32 size;
};

// The logs are static because the services are plain function pointers, which cannot carry an
// instance. Use one FakeHost at a time: a second would clear the first one's logs and take over
// the import entry.
class FakeHost {
public:
    static inline std::map<fw::u32, fw::f64> variables;
    static inline std::vector<Call> calls;
    static inline std::vector<Read> reads;
    static inline std::vector<GaugeEvent> pending_events;

    FakeHost() {
        variables.clear();
        calls.clear();
        reads.clear();
        pending_events.clear();
        set(fw::kServiceElementList1, +[](fw::ElementHeader* r) { return log("list1", r); });
        set(fw::kServiceElementList2, +[](fw::ElementHeader* r, fw::u64 v) { return log("list2", r, v); });
        set(fw::kServiceElementList3, +[](fw::ElementHeader* r) { return log("list3", r); });
        set(fw::kServiceElementList4, +[](fw::ElementHeader* r) { return log("list4", r); });
        set(fw::kServiceElementList5, +[](fw::ElementHeader* r, fw::u32 v) { return log("list5", r, v); });
        set(fw::kServiceElementList6, +[](fw::ElementHeader* r) { return log("list6", r); });
        set(fw::kServiceElementList7, +[](fw::ElementHeader* r) { return log("list7", r); });
        set(fw::kServiceSendKeyEvent, +[](fw::u32 k, fw::u32 p) { calls.push_back({"key", k, p}); });
        set(fw::kServiceReadVariable, +[](fw::ModuleVariable* v) {
            // The whole struct is compared, so any leftover byte besides the number makes the read
            // unclean.
            fw::ModuleVariable expected{.number = v->number};
            reads.push_back({v->number, v, std::memcmp(v, &expected, sizeof expected) == 0});
            calls.push_back({"read", v->number, 0});
            // Looking the number up first keeps an unset variable reading 0 without adding it to
            // the map.
            v->value = variables.count(v->number) ? variables[v->number] : 0.0;
        });
        set(fw::kServiceSendGaugeEvent, +[](fw::GaugeHeader* g, const void* p, fw::u32 size, fw::u32 extra) {
            // The size goes in the upper half and extra in the lower: size 8 with extra 1 is
            // logged as 0x800000001.
            calls.push_back({"gauge_event", reinterpret_cast<fw::u64>(g), (fw::u64{size} << 32) | extra});
            pending_events.push_back({g, p, size});
        });
        ImportTable[0].address = &table_;
    }
    ~FakeHost() { ImportTable[0].address = nullptr; }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // What the host does at the next frame: hand each requested event to its gauge's apply_event.
    static void deliver_events() {
        // Taking the list first means an event requested from inside apply_event waits for the
        // next delivery instead of disturbing this loop.
        auto events = std::move(pending_events);
        pending_events.clear();
        for (const auto& e : events) e.gauge->state_routines.apply_event(0, e.payload);
    }

    static std::vector<Call> of(const std::string& service) {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.service == service) out.push_back(c);
        return out;
    }

private:
    template <class Fn>
    void set(std::size_t offset, Fn fn) {
        // The offset counts bytes, and fn must already be a function pointer, hence the unary plus
        // on each lambda.
        std::memcpy(reinterpret_cast<unsigned char*>(&table_) + offset, &fn, sizeof fn);
    }
    static fw::u64 log(const char* name, fw::ElementHeader* root, fw::u64 v = 0) {
        // Logging before counting makes each returned value nonzero and different until the log is
        // cleared.
        calls.push_back({name, reinterpret_cast<fw::u64>(root), v});
        return 0xC0DE0000u + calls.size();
    }

    fw::PanelServices table_{};
};

}  // namespace tarrow_test

// A service table for unit tests: records what the module asks of the host, in order.
#pragma once

#include <string>
#include <vector>

#include "framework/services.h"

namespace testing_host {

// One recorded service call. Pointers are stored as integers and unused arguments stay 0; the
// defaulted equality lets a test compare a whole vector of calls at once.
struct Call {
    std::string service;
    fw::u64 a = 0;
    fw::u64 b = 0;
    bool operator==(const Call&) const = default;
};

// The record and the canned answers are static because the services are captureless lambdas stored
// as plain function pointers, with no object to reach. Instances therefore share one record, and
// constructing another empties it. The constructor leaves toggle_result and variable_value alone,
// so a value set by one test lasts into the next.
struct FakeServices {
    fw::PanelServices table{};
    static inline std::vector<Call> calls;
    static inline fw::i32 toggle_result = 1;
    static inline fw::f64 variable_value = 0.0;

    FakeServices() {
        calls.clear();
        set(fw::kServiceElementList1, +[](fw::ElementHeader* r) -> fw::u64 { return log("list1", r); });
        set(fw::kServiceElementList2,
            +[](fw::ElementHeader* r, fw::u64 v) -> fw::u64 { return log("list2", r, v); });
        set(fw::kServiceElementList3, +[](fw::ElementHeader* r) -> fw::u64 { return log("list3", r); });
        set(fw::kServiceElementList4, +[](fw::ElementHeader* r) -> fw::u64 { return log("list4", r); });
        set(fw::kServiceElementList5,
            +[](fw::ElementHeader* r, fw::u32 v) -> fw::u64 { return log("list5", r, v); });
        set(fw::kServiceElementList6, +[](fw::ElementHeader* r) -> fw::u64 { return log("list6", r); });
        set(fw::kServiceElementList7, +[](fw::ElementHeader* r) -> fw::u64 { return log("list7", r); });
        set(fw::kServiceSendKeyEvent, +[](fw::u32 k, fw::u32 p) { calls.push_back({"key", k, p}); });
        set(fw::kServiceTogglePanelWindow, +[](fw::u32 w) -> fw::i32 {
            calls.push_back({"toggle", w, 0});
            return toggle_result;
        });
        set(fw::kServiceReadVariable, +[](fw::ModuleVariable* v) {
            calls.push_back({"read", v->number, 0});
            v->value = variable_value;
        });
        set(fw::kServiceSendGaugeEvent, +[](fw::GaugeHeader* g, const void* p, fw::u32 size, fw::u32 extra) {
            // Packs two arguments into one field: size 4 with extra 0 is recorded as 0x400000000.
            calls.push_back({"gauge_event", reinterpret_cast<fw::u64>(g), (fw::u64{size} << 32) | extra});
            (void)p;
        });
        install();
    }
    // The table is a member of this object, so the global pointer must not outlive it.
    ~FakeServices() { ImportTable[0].address = nullptr; }

    void install() { ImportTable[0].address = &table; }

    template <class Fn>
    void set(std::size_t offset, Fn fn) {
        // The offset counts bytes, not entries. Fn must be a function pointer, hence the unary +
        // on each lambda; without it the closure object's bytes would be copied instead.
        std::memcpy(reinterpret_cast<unsigned char*>(&table) + offset, &fn, sizeof fn);
    }

    static fw::u64 log(const char* name, fw::ElementHeader* root, fw::u64 v = 0) {
        calls.push_back({name, reinterpret_cast<fw::u64>(root), v});
        // The size is taken after the push, so the first recorded call returns 0x5EED0001 and the
        // second 0x5EED0002, and a test can tell which result it got back.
        return 0x5EED0000u + calls.size();
    }
};

}  // namespace testing_host

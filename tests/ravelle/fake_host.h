// A stand-in for the host's service table in unit tests: answers ReadVariable from a table of values
// and records every key event, gauge event and entry confirmation the module sends.
#pragma once

#include <array>
#include <cstring>
#include <map>
#include <vector>

#include "framework/services.h"

namespace ravelle_test {

struct SentKey {
    fw::u32 event;
    fw::u32 parameter;
    bool operator==(const SentKey&) const = default;
};

struct SentGaugeEvent {
    fw::GaugeHeader* gauge;
    std::vector<fw::u8> payload;  // empty for a null payload
    fw::u32 size;
};

// Installs itself into ImportTable for its lifetime; one at a time.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // What ReadVariable writes for a variable: a float, or an integer in the low four bytes.
    void set(fw::u32 variable, double value) { std::memcpy(&values[variable], &value, 8); }
    void set_int(fw::u32 variable, fw::i32 value) {
        std::array<fw::u8, 8> bytes{};
        std::memcpy(bytes.data(), &value, 4);
        values[variable] = bytes;
    }

    std::map<fw::u32, std::array<fw::u8, 8>> values;  // unknown variables read as 0.0
    std::vector<fw::u32> reads;                        // variable numbers, in call order
    std::vector<SentKey> keys;
    std::vector<SentGaugeEvent> gauge_events;
    std::vector<std::array<fw::u32, 4>> confirmations;
    bool confirm_answer = true;

private:
    fw::PanelServices table_{};
    void* previous_;
};

}  // namespace ravelle_test

// The host's names for its numbers, in words a pilot reads: the host variables the modules use (a
// short name and a unit), the key events (what each does), the failure keys (what each fails). The
// inspector, the log, the tooltips and `gaugehost dump` show these beside the numbers. A value typed
// for a variable is read in the variable's pilot unit (a frequency as 122.70, a transponder code as
// 1200) and checked against its range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mouse.h"
#include "variables.h"

namespace host {

// How a pilot writes a variable's value.
enum class ValueForm {
    Number,   // a number in the unit, within the range
    Com,      // a COM frequency, MHz with two decimals: 118.00 to 136.99 (BCD 0x1800 to 0x3699)
    Nav,      // a NAV frequency, MHz with two decimals: 108.00 to 117.99
    Squawk,   // a transponder code, four octal digits 0000 to 7777
    AdfLow,   // the ADF's hundreds, tens and units, 0 to 999 (the word beside it holds thousands and tenths)
    AdfHigh,  // the ADF's thousands and tenths digits, written as 1.5 for thousands 1 and tenths 5
};

struct VariableInfo {
    std::uint32_t number;
    const char* name;  // our own short name
    const char* unit;  // "kt", "ft", "inHg", "MHz", "" for a switch or a count
    ValueForm form;
    double low, high;  // the range a typed value must keep (Number only)
};

struct KeyEventInfo {
    std::uint32_t key;
    const char* words;
};

struct FailureInfo {
    std::uint32_t key;
    const char* words;   // what fails
    const char* gauges;  // the gauges that carry it
};

// Null for a number the catalogue does not know.
const VariableInfo* variable_info(std::uint32_t number);
const KeyEventInfo* key_event_info(std::uint32_t key);
const FailureInfo* failure_info(std::uint32_t key);

const std::vector<VariableInfo>& variable_catalogue();
const std::vector<KeyEventInfo>& key_event_catalogue();
const std::vector<FailureInfo>& failure_catalogue();

// "61 indicated airspeed, kt"; a variable the catalogue does not know is its number alone.
std::string variable_label(std::uint32_t number);
// "0x100A1 throttle lever set"; likewise.
std::string key_event_label(std::uint32_t key);
// "20 electrical power of the lamps and displays".
std::string failure_label(std::uint32_t key);

// What a help number of a gauge's mouse list describes, from the gauge and the level that carries it:
// "Airspeed, knob: true-airspeed ring down / true-airspeed ring up". The level's own key events and
// tooltip variables say what the area is; a level without either is the gauge itself or one part of it.
std::string describe_help(const std::string& gauge, const MouseMap& map, int level);

// Reads a value typed in the variable's pilot unit into the host's representation, checking it:
// "122.70" for a COM frequency is 0x2270, "1200" for a transponder code 0x1200, "90" for a heading
// 90. Throws BadInput saying what the variable takes where the text does not fit.
VariableValue parse_pilot_value(std::uint32_t number, std::string_view text);

// The variable's value the way a pilot reads it: "122.70", "1200", "90.5", "3".
std::string pilot_value_text(const VariableStore& variables, std::uint32_t number);

// A sensible state to start from, whatever the flight: radios in their bands, the altimeter at 29.92,
// and either the aircraft cold and dark (everything off, levers back) or ready for take-off (master,
// avionics and magnetos on, mixture and propeller forward, flaps at the first notch, engine running).
enum class Readiness { ColdAndDark, ReadyForTakeOff };

// "cold-and-dark" and "ready-for-take-off"; BadInput for any other word.
Readiness readiness_named(std::string_view word);
const char* readiness_name(Readiness r);
std::vector<VariableValue> initial_state(Readiness r);

}  // namespace host

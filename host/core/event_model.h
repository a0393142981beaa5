// The host's event model: what the host does with each key event a gauge sends, so that a click
// changes the variables the gauges read as it would in the simulator. One row per key event, read from
// a data file (host/event_model.txt); a key event without a row is left alone and reported as
// unhandled, never guessed.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "variables.h"

namespace host {

enum class EventAction {
    Toggle,       // 0 becomes 1, anything else 0 (the first variable decides, every one named follows)
    Set,          // a fixed value
    Parameter,    // the key event's parameter
    Step,         // add a step, then hold at or wrap round the limits
    BcdWhole,     // a frequency's two whole digits (groups 3 and 2) stepped, wrapping round the limits
    BcdFraction,  // its two fraction digits (groups 1 and 0) stepped, wrapping round 0 to 99
    BcdDigit,     // one 4-bit group of a BCD word stepped, wrapping round 0 to its highest digit
    Swap,         // two variables exchange values (active and standby)
    Mode,         // one of several modes that exclude each other: toggled, and turning it on turns the others off
    AdfFrequency, // the ADF's whole frequency (two BCD words, kHz) stepped, wrapping round the limits
};

// What the host does to the variables as time passes, whatever the key events: the rules that make an
// effect take time (a motor running a position to its handle) or follow another variable.
enum class TimeRule {
    Motor,   // `variable` runs toward `other` at `amount` units a second
    Follow,  // `variable` is 1 while `other` equals `amount`, else 0
};

struct TimeRow {
    TimeRule rule = TimeRule::Motor;
    std::uint32_t variable = 0;
    std::uint32_t other = 0;
    double amount = 0;
    int line = 0;
};

struct EventRow {
    std::uint32_t key = 0;
    EventAction action = EventAction::Toggle;
    std::uint32_t variable = 0;
    std::uint32_t other = 0;  // Swap: the second variable; AdfFrequency: the word with thousands and tenths
    std::vector<std::uint32_t> also;  // Toggle: further variables set as the first; Mode: those it turns off
    int group = 0;            // BcdDigit: the 4-bit group, 0 the lowest
    double amount = 0;        // Set: the value; Step, BcdWhole, BcdFraction: the step
    double low = 0, high = 0; // Step, BcdWhole, AdfFrequency: the limits; BcdDigit: 0 and the highest digit
    bool wrap = false;        // Step: wrap round instead of holding at the limits
    int line = 0;             // where the row was given
};

// One variable an event changed, with its value afterwards.
struct EventEffect {
    std::uint32_t variable;
    std::string value;  // as a scenario's `set` takes it, exactly
};

class EventModel {
public:
    // Reads the rows; throws BadInput naming the file and line of anything it cannot read: a key
    // event given twice, or a row the variables' types cannot take (BCD digits of a float, a swap of
    // two variables of different types).
    static EventModel parse(const std::string& text, const std::string& file);

    const EventRow* find(std::uint32_t key) const;
    const std::map<std::uint32_t, EventRow>& rows() const { return rows_; }

    // Performs the key event on the variables and returns what changed; nothing for an event without
    // a row (the caller reports it as unhandled).
    std::vector<EventEffect> apply(std::uint32_t key, std::uint32_t parameter, VariableStore& variables) const;

    // Runs the time rules over `seconds` (a frame's length; 0 or less, or not finite, does nothing
    // but the follow rules) and returns what changed; a rule on a variable in `fed` (set by flight
    // data, which knows better) does not run. A live session calls it once a frame.
    std::vector<EventEffect> advance(double seconds, VariableStore& variables, const std::set<std::uint32_t>& fed = {}) const;
    const std::vector<TimeRow>& time_rows() const { return time_rows_; }

private:
    std::map<std::uint32_t, EventRow> rows_;
    std::vector<TimeRow> time_rows_;
};

// The host's own event model, host/event_model.txt, built in.
std::string_view builtin_event_model();
inline constexpr const char* kBuiltinEventModelName = "host/event_model.txt";

// A variable's value as text that a scenario's `set` reads back to the same 8 bytes.
std::string exact_value_text(const VariableStore& variables, std::uint32_t number);

}  // namespace host

// What every unit of the radio stack shares: the avionics power check behind its buttons and the bounded
// text operations its displays are written with. The look of its records is in unit_records.h.
#pragma once

#include "framework/helpers.h"
#include "ravelle.h"

namespace ravelle {

using fw::f64;
using fw::i32;
using fw::u16;
using fw::u32;

// ---- Stack power ----------------------------------------------------------------------------------

// The avionics master switch (host variable 740), shared by the whole module. Its value means
// something only right after stack_powered() has asked the host to refresh it.
extern fw::ModuleVariable stack_power;

inline constexpr u32 kStackPowerVariable = 740;

// Refreshes stack_power and tells whether the stack is on: any value but 0.0, a NaN included.
bool stack_powered();

// A click that sends KeyEvent (parameter 0) only while the stack is powered; the point and the flags
// play no part.
template <u32 KeyEvent>
i32 powered_event_handler(fw::HandlerPoint*, u32) {
    if (stack_powered()) fw::send_key_event(KeyEvent, 0);
    return 0;
}

// ---- Bounded text ---------------------------------------------------------------------------------
// Each takes a destination and its limit in bytes, terminator included, and never writes past it.

// The limit of a display's own buffer: max_chars characters and the terminator.
inline std::size_t text_limit(const fw::StringElement* e) { return std::size_t{e->max_chars} + 1; }

// Formatted text (the module's formatter; cuts and terminates text that does not fit).
template <class... Args>
u32 format_bounded(char* dest, std::size_t limit, const char* format, Args... args) {
    return fw::format_text(dest, limit, format, args...);
}

// Copies a fixed word; a word of `limit` or more characters keeps its first limit - 1. A limit of 0
// writes nothing.
void copy_bounded(char* dest, std::size_t limit, const char* word);

// Appends a unit after the text already in dest, keeping at most limit - 1 characters in all. If no
// terminator lies within the first `limit` bytes, nothing is appended.
void append_bounded(char* dest, std::size_t limit, const char* unit);

// Failure 21, action 3: carried by the displays and lamps of every unit but the autopilot's lines.
extern fw::FailureRecord display_failures[2];

}  // namespace ravelle

// Routines that recur across gauges and modules: the bounded text formatter, the one-line mouse-handler
// families, the gauge-event wrapper and two tiny element callbacks. Gauges instantiate them with their
// constants.
#pragma once

#include "convert.h"
#include "services.h"

namespace fw {

inline constexpr u32 kFormatOk = 0;
inline constexpr u32 kFormatInvalidSize = 0x80070057;
inline constexpr u32 kFormatTruncated = 0x8007007A;

// C formatted printing into buf of `size` bytes; never writes past it and always terminates.
u32 format_text(char* buf, std::size_t size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Formats into a string element's own buffer (max_chars characters and the terminator).
template <class... Args>
u32 format_element_text(StringElement* e, const char* format, Args... args) {
    return format_text(e->text, std::size_t{e->max_chars} + 1, format, args...);
}

// Copies a fixed text into buf of `size` bytes: at most size - 1 characters, then the terminator.
void copy_text(char* buf, std::size_t size, const char* text);

// Copies a fixed text into a string element's own buffer, with the same bound as its formatted texts.
inline void copy_element_text(StringElement* e, const char* text) {
    copy_text(e->text, std::size_t{e->max_chars} + 1, text);
}

// Sends one constant key event with parameter 0, whatever the point and flags.
template <u32 KeyEvent>
i32 fixed_event_handler(HandlerPoint*, u32) {
    send_key_event(KeyEvent, 0);
    return 0;
}

// As fixed_event_handler, but a release sends nothing.
template <u32 KeyEvent>
i32 press_only_event_handler(HandlerPoint*, u32 flags) {
    if (flags & kMouseRelease) return 0;
    send_key_event(KeyEvent, 0);
    return 0;
}

// Shows or hides one panel window; the host's answer is the handler's result.
template <u32 Window>
i32 panel_window_toggle_handler(HandlerPoint*, u32) {
    return toggle_panel_window(Window);
}

// Asks the host to hand the payload to the gauge's apply_event later.
bool send_gauge_event(GaugeHeader* gauge, const void* payload, u32 size, u32 extra);

// -1 (no image) while the first source is 0 or -0, else image 0; a NaN counts as non-zero.
template <class Element>
f64 zero_hides_callback(Element* e) {
    return e->source.value == 0.0 ? -1.0 : 0.0;
}

// The first source's value minus a constant.
template <class Element, F64Bits Constant>
f64 source_minus_constant_callback(Element* e) {
    return e->source.value - from_bits(Constant);
}

}  // namespace fw

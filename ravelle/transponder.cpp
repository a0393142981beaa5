// "Ravelle Xpndr": the transponder unit. A code typed on the digit buttons is gathered here digit by
// digit and sent to the host as one key event when the fourth digit arrives; the digit buttons reach the
// entry only through a gauge event that the host hands back to apply_event.
#include "transponder.h"

#include "unit_records.h"

namespace ravelle {
using namespace fw;

namespace {

// ---- Entry state ----------------------------------------------------------------------------------

// The code being typed, shared by every placement of the gauge. Its bytes are the saved state.
struct TransponderEntry {
    u32 shown_code;       // the last code read from host variable 38 by the display
    u32 entry_digits[4];  // one digit per entry, most significant first
    i32 entry_position;   // index of the last digit typed; -1 while no entry is in progress
    u32 entry_timeout;    // display frames left before an unfinished entry is dropped; 0 = not counting
};

static_assert(sizeof(TransponderEntry) == 28);
static_assert(offsetof(TransponderEntry, entry_digits) == 4);
static_assert(offsetof(TransponderEntry, entry_position) == 20);
static_assert(offsetof(TransponderEntry, entry_timeout) == 24);

constinit TransponderEntry transponder_entry = {
    .shown_code = 0, .entry_digits = {0, 0, 0, 0}, .entry_position = -1, .entry_timeout = 0};

inline constexpr i32 kNoEntry = -1;
inline constexpr i32 kLastDigit = 3;
inline constexpr u32 kEntryTimeoutFrames = 72;
inline constexpr u32 kHighestDigit = 15;       // a four-bit group of the code
inline constexpr u32 kHighestCodeDigit = 7;    // what a transponder code may hold, and the buttons offer
inline constexpr u32 kEntryStateSize = sizeof(TransponderEntry);
inline constexpr u32 kEntryEventSize = sizeof(u32);  // the digit of the button pressed
inline constexpr u32 kConfirmTransponderCode = 3;

inline constexpr u32 kTransponderCodeVariable = 38;
inline constexpr u32 kSetTransponderCode = 0x100B3;  // 65715, parameter: four BCD digits
inline constexpr u32 kVfrCode = 0x1200;

// Sets the entry digits to the four groups of a code and ends any entry, while the stack is powered.
void reload_entry_digits(u32 code) {
    if (!stack_powered()) return;
    transponder_entry.entry_position = kNoEntry;
    for (int i = 0; i < 4; ++i) transponder_entry.entry_digits[i] = (code >> ((3 - i) * 4)) & 15;
}

// The entry digits as one code, four bits each.
u32 composed_code() {
    const u32* d = transponder_entry.entry_digits;
    return ((d[0] * 16 + d[1]) * 16 + d[2]) * 16 + d[3];
}

// ---- Code display ---------------------------------------------------------------------------------

// Counts down an unfinished entry, then shows either the digits typed so far over the code shown when
// the entry began, or the host's code.
f64 transponder_code_callback(StringElement* e) {
    TransponderEntry& t = transponder_entry;
    bool entering = t.entry_position != kNoEntry;
    if (t.entry_timeout != 0 && --t.entry_timeout == 0) {
        t.entry_position = kNoEntry;
        entering = false;
    }
    u32 code;
    if (entering) {
        code = composed_code();
    } else {
        code = static_cast<u32>(int_value(e->sources[0]));
        t.shown_code = code;
        reload_entry_digits(code);
    }
    format_bounded(e->text, text_limit(e), "%d%d%d%d", static_cast<int>((code >> 12) & 15),
                   static_cast<int>((code >> 8) & 15), static_cast<int>((code >> 4) & 15),
                   static_cast<int>(code & 15));
    return static_cast<f64>(code);
}

// ---- Buttons --------------------------------------------------------------------------------------

// The payloads the digit buttons send. They stay readable after the handler returns, since the host may
// read a payload only when it delivers the event.
constinit const u32 entry_digit_payloads[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// Asks the host to deliver digit D to this gauge's apply_event; power is checked there.
template <u32 D>
i32 digit_button_handler(HandlerPoint* point, u32) {
    static_assert(D <= kHighestCodeDigit);
    send_gauge_event(point->gauge, &entry_digit_payloads[D], kEntryEventSize, 0);
    return 0;
}

// Undoes the last digit typed and keeps the entry open for another count.
i32 clear_button_handler(HandlerPoint*, u32) {
    TransponderEntry& t = transponder_entry;
    if (!stack_powered() || t.entry_position == kNoEntry) return 0;
    t.entry_timeout = kEntryTimeoutFrames;
    const u32 shift = static_cast<u32>(3 - t.entry_position) * 4;
    t.entry_digits[t.entry_position] = (t.shown_code >> shift) & 15;
    if (t.entry_position > 0) --t.entry_position;
    return 0;
}

// Ends any entry and sets the code 1200.
i32 vfr_button_handler(HandlerPoint*, u32) {
    if (!stack_powered()) return 0;
    reload_entry_digits(kVfrCode);
    send_key_event(kSetTransponderCode, kVfrCode);
    return 0;
}

// ---- State routines -------------------------------------------------------------------------------

void entry_state_size(u64, void* buffer) {
    if (buffer == nullptr) return;
    const u32 size = kEntryStateSize;
    std::memcpy(buffer, &size, sizeof size);
}

void save_entry_state(u64, void* buffer) { std::memcpy(buffer, &transponder_entry, sizeof transponder_entry); }

// A state the gauge can be in between calls: a position the next digit or CLR can index from, digits
// of four bits, a count no longer than one timeout, and an entry in progress that will time out.
bool reachable(const TransponderEntry& s) {
    if (s.entry_position < kNoEntry || s.entry_position > kLastDigit - 1) return false;
    for (u32 d : s.entry_digits) {
        if (d > kHighestDigit) return false;
    }
    if (s.entry_timeout > kEntryTimeoutFrames) return false;
    return s.entry_position == kNoEntry || s.entry_timeout != 0;
}

// Replaces the entry from a saved state; a state the gauge could never be in is refused.
u8 load_entry_state(u64, const void* buffer) {
    TransponderEntry s;
    std::memcpy(&s, buffer, sizeof s);
    if (!reachable(s)) return false;
    transponder_entry = s;
    return true;
}

// The payload is the one digit a button sends, not the whole state.
void entry_event_size(u64, void* buffer) {
    if (buffer == nullptr) return;
    const u32 size = kEntryEventSize;
    std::memcpy(buffer, &size, sizeof size);
}

// Takes one typed digit; the fourth completes the code, which is sent if the host confirms it.
u8 receive_entry_digit(u64, const void* payload) {
    if (payload == nullptr) return false;
    u32 d;
    std::memcpy(&d, payload, sizeof d);
    if (d > kHighestCodeDigit) return false;
    if (!stack_powered()) return false;

    TransponderEntry& t = transponder_entry;
    t.entry_digits[++t.entry_position] = d;
    if (t.entry_position == kLastDigit) {
        if (confirm_entry(kConfirmTransponderCode, t.entry_digits)) {
            send_key_event(kSetTransponderCode, composed_code());
        }
        t.entry_position = kNoEntry;
    } else {
        t.entry_timeout = kEntryTimeoutFrames;
    }
    return true;
}

}  // namespace

// ---- Records --------------------------------------------------------------------------------------

// The only unit with state of its own, hence a version-1000 header with state routines.
constinit GaugeHeader transponder_gauge =
    unit_header("Ravelle Xpndr", root<transponder_face>, transponder_mouse_areas,
                {
                    .state_size = entry_state_size,
                    .save_state = save_entry_state,
                    .load_state = load_entry_state,
                    .event_size = entry_event_size,
                    .apply_event = receive_entry_digit,
                });

constinit StaticImageElement transponder_face = faceplate(&transponder_gauge, 11026, children<code_display>);

constinit StringElement code_display = text_display({
    .gauge = &transponder_gauge,
    .position = {36, 9},
    .width = 60,
    .height = 18,
    .max_chars = 4,
    .sources = {kTransponderCodeVariable, 0, 0},
    .callback = transponder_code_callback,
    .highlights = code_highlights,
});

constinit HighlightRange code_highlights[] = {{10, 0, 0}, {11, 1, 1}, {12, 2, 2}, {13, 3, 3}, {0, 0, 0}};

// The digit halves step one digit of the host's code up (upper half) or down (lower half); the row of
// buttons along the bottom types a code.
constinit MouseRect transponder_mouse_areas[] = {
    level_begin({0, 0, 0, 0}, 42762),
        tooltip(12672),
        level_begin({0, 0, 156, 49}),
            handler_area({36, 9, 15, 8}, 1, kMouseKnob, powered_event_handler<0x10073>),   // 65651
            handler_area({36, 17, 15, 8}, 2, kMouseKnob, powered_event_handler<0x10397>),  // 66455
            handler_area({51, 9, 15, 8}, 1, kMouseKnob, powered_event_handler<0x10074>),   // 65652
            handler_area({51, 17, 15, 8}, 2, kMouseKnob, powered_event_handler<0x10398>),  // 66456
            handler_area({66, 9, 15, 8}, 1, kMouseKnob, powered_event_handler<0x10075>),   // 65653
            handler_area({66, 17, 15, 8}, 2, kMouseKnob, powered_event_handler<0x10399>),  // 66457
            handler_area({81, 9, 15, 8}, 1, kMouseKnob, powered_event_handler<0x10076>),   // 65654
            handler_area({81, 17, 15, 8}, 2, kMouseKnob, powered_event_handler<0x1039A>),  // 66458
            handler_area({6, 37, 12, 9}, 5, kMouseButton, digit_button_handler<0>),
            handler_area({20, 37, 12, 9}, 5, kMouseButton, digit_button_handler<1>),
            handler_area({34, 37, 12, 9}, 5, kMouseButton, digit_button_handler<2>),
            handler_area({48, 37, 12, 9}, 5, kMouseButton, digit_button_handler<3>),
            handler_area({61, 37, 12, 9}, 5, kMouseButton, digit_button_handler<4>),
            handler_area({75, 37, 12, 9}, 5, kMouseButton, digit_button_handler<5>),
            handler_area({89, 37, 12, 9}, 5, kMouseButton, digit_button_handler<6>),
            handler_area({103, 37, 12, 9}, 5, kMouseButton, digit_button_handler<7>),
            handler_area({118, 37, 13, 9}, 5, kMouseButton, clear_button_handler),
            handler_area({140, 37, 13, 9}, 5, kMouseButton, vfr_button_handler),
        level_end(),
    level_end(),
    list_end(),
};

// {7E7F0CAE-4C85-49AA-9C3E-AD25242C7782} in its stored byte order, in place before the host reads the
// header.
static const LoadTimeCompletion transponder_identifier([] {
    constexpr u8 bytes[16] = {0xAE, 0x0C, 0x7F, 0x7E, 0x85, 0x4C, 0xAA, 0x49,
                              0x9C, 0x3E, 0xAD, 0x25, 0x24, 0x2C, 0x77, 0x82};
    std::memcpy(transponder_gauge.identifier, bytes, sizeof bytes);
});

}  // namespace ravelle

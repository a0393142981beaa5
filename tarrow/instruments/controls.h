// The switch and control routines that Tarrow and Quenby both build into their own libraries: the split
// master switch, the magneto key and the throttle quadrant's levers. Where the two panels differ (the
// master switch's own variable records, a lever's travel and event), the routine is a template on it and
// each module instantiates it with its own.
#pragma once

#include "framework/services.h"

namespace instruments {
using fw::f32;
using fw::f64;
using fw::i32;
using fw::u32;

// ---- Split master switch --------------------------------------------------------------------------

inline constexpr u32 kBatteryEvent = 0x102C1;     // 66241
inline constexpr u32 kAlternatorEvent = 0x102C2;  // 66242

// The picture: both halves down with everything off, BAT up with the battery alone, both up otherwise.
// An alternator running without the battery is not a state the switch can stand in: while it sees one
// it turns the alternator off again, every frame, and shows both halves up meanwhile.
template <fw::ModuleVariable& Battery>
f64 master_alt_bat_image(fw::IconElement* e) {
    const f64 bat = fw::read_variable(Battery);
    const f64 alt = e->source.value;
    if (bat == 0.0) {
        if (alt == 0.0) return 0.0;
        if (alt == 1.0) {
            fw::send_key_event(kAlternatorEvent, 0);
            return 3.0;
        }
    }
    if (bat == 1.0 && alt == 0.0) return 2.0;
    return 3.0;
}

// The BAT half: turning the battery off takes a running alternator with it, first.
template <fw::ModuleVariable& Battery, fw::ModuleVariable& Alternator>
i32 bat_side_click(fw::HandlerPoint*, u32) {
    const f64 bat = fw::read_variable(Battery);
    const f64 alt = fw::read_variable(Alternator);
    if (bat != 0.0 && alt != 0.0) fw::send_key_event(kAlternatorEvent, 0);
    fw::send_key_event(kBatteryEvent, 0);
    return 0;
}

// The ALT half: turning the alternator on from all-off turns the battery on first.
template <fw::ModuleVariable& Battery, fw::ModuleVariable& Alternator>
i32 alt_side_click(fw::HandlerPoint*, u32) {
    const f64 bat = fw::read_variable(Battery);
    const f64 alt = fw::read_variable(Alternator);
    if (alt == 0.0 && bat == 0.0) fw::send_key_event(kBatteryEvent, 0);
    fw::send_key_event(kAlternatorEvent, 0);
    return 0;
}

// ---- Magneto key ----------------------------------------------------------------------------------

// The key position arrives as an integer variable; 0 to 4 pick OFF, R, L, BOTH and START.
f64 integer_source_value(fw::ModuleVariable* v);

// The key's gauge callback has nothing to do at any service code.
void magneto_service(fw::GaugeHeader* gauge, u32 code);

// ---- Throttle quadrant ----------------------------------------------------------------------------

// The key-event parameter for a click `y` screen pixels down a lever of `travel` bitmap pixels: 16384 at
// the top, 0 at the bottom and beyond. The scaled travel is formed in single precision, as the host's
// own scale is. A click that gives no fraction at all (a zero or NaN scale at the top) sets the lever
// to 0, as the platform's conversion of a NaN to an integer does.
u32 lever_parameter(f32 display_scale, i32 y, i32 travel);

// A lever set by clicking at a height: every call the area subscribes to sets it from the current y.
template <i32 Travel, u32 Event>
i32 lever_click(fw::HandlerPoint* point, u32) {
    fw::send_key_event(Event, lever_parameter(point->gauge->display_scale, point->y, Travel));
    return 0;
}

}  // namespace instruments

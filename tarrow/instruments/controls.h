// The switch and control routines that Tarrow and Quenby both build into their own libraries: the split
// master switch, the magneto key and the throttle quadrant's levers. Where the two panels differ (the
// master switch's own variable records, a lever's travel and event), the routine is a template on it and
// each module instantiates it with its own. The switches both panels have (the master switch, the
// avionics master, the magneto key and the window buttons) are laid down here too, each module giving
// its Linkage and where the switch sits on its panel.
#pragma once

#include "framework/families.h"
#include "framework/helpers.h"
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

// ---- The shared switches' records -----------------------------------------------------------------

// Where one module's copy of a shared switch sits: its gauge name and size, and the box its area
// covers; where the switch has two halves, they split the box's width between them.
struct SwitchPlace {
    const char* name;
    u32 size_mm;
    i32 width;
    i32 height;
};

// The split master switch: images 6029 to 6032 (both halves down, ALT up, BAT up, both up) over the root
// 6029, by the alternator (363) with the battery read afresh; the left half is the ALT side, the right
// the BAT side.
template <const auto& linkage, fw::ModuleVariable& Battery, fw::ModuleVariable& Alternator>
constexpr fw::IconSwitchGauge<7> master_alt_bat_switch(fw::IconSwitchGauge<7>& self, const SwitchPlace& at) {
    const i32 half = at.width / 2;
    return fw::icon_switch<linkage>(self, {.name = at.name, .size_mm = at.size_mm, .bitmap = 6029},
        {.bitmap = 6029, .draw_flags = 0x3,
         .source = 363,
         .icon_count = 4,
         .callback = master_alt_bat_image<Battery>},
        {
            fw::level_begin({0, 0, 0, 0}, 43851),
                fw::level_begin({0, 0, at.width, at.height}, 43851),
                    fw::handler_area({0, 0, half, at.height}, 5, fw::kMouseButton, alt_side_click<Battery, Alternator>),
                    fw::handler_area({half, 0, half, at.height}, 5, fw::kMouseButton,
                                     bat_side_click<Battery, Alternator>),
                fw::level_end(),
            fw::level_end(),
            fw::list_end(),
        });
}

// The avionics master: the rocker up (6024) over the root's rocker down (6023) while the avionics bus
// (740) is 1; a click is the host's toggle event.
template <const auto& linkage>
constexpr fw::IconSwitchGauge<4> avionics_master_switch(fw::IconSwitchGauge<4>& self, const SwitchPlace& at) {
    return fw::icon_switch<linkage>(self, {.name = at.name, .size_mm = at.size_mm, .bitmap = 6023},
        {.bitmap = 6024, .draw_flags = 0x3,
         .source = 740,
         .icon_count = 1,
         .callback = fw::source_minus_constant_callback<fw::IconElement, fw::f64_bits(1.0)>},
        {
            fw::level_begin({0, 0, 0, 0}, 43791),
                fw::key_area({0, 0, at.width, at.height}, 5, fw::kMouseButton, 0x102F5),  // 66293
            fw::level_end(),
            fw::list_end(),
        });
}

// The magneto key at OFF, R, L, BOTH or START (5005 to 5009) over the root 5000, by the integer variable
// 132; the left half turns it anticlockwise, the right half clockwise, on presses only. `key_failures` is
// the key's failure list, where the module gives it one.
template <const auto& linkage>
constexpr fw::IconSwitchGauge<5> magneto_switch(fw::IconSwitchGauge<5>& self, const SwitchPlace& at,
                                                fw::FailureRecord* key_failures = nullptr) {
    const i32 half = at.width / 2;
    return fw::icon_switch<linkage>(self,
        {.name = at.name, .size_mm = at.size_mm, .bitmap = 5000, .gauge_callback = magneto_service},
        {.bitmap = 5005, .draw_flags = 0x3, .failures = key_failures,
         .source = 132,
         .source_callback = integer_source_value,
         .icon_count = 5},
        {
            fw::level_begin({0, 0, 0, 0}, 43845),
                fw::handler_area({0, 0, half, at.height}, 2, fw::kMousePressOnly,
                                 fw::press_only_event_handler<0x10062>),  // 65634
                fw::handler_area({half, 0, half, at.height}, 1, fw::kMousePressOnly,
                                 fw::press_only_event_handler<0x10063>),  // 65635
            fw::level_end(),
            fw::list_end(),
        });
}

// The buttons both panels have that show and hide the avionics (50), GPS (225) and compass (75) panel
// windows.
inline constexpr fw::WindowButton kAvionicsDisplayButton = {"Avionics Display Toggle", 20045, 43910,
                                                            fw::panel_window_toggle_handler<50>};
inline constexpr fw::WindowButton kGpsDisplayButton = {"GPS Display Toggle", 20048, 43911,
                                                       fw::panel_window_toggle_handler<225>};
inline constexpr fw::WindowButton kCompassDisplayButton = {"Compass Display Toggle", 20046, 43913,
                                                           fw::panel_window_toggle_handler<75>};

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

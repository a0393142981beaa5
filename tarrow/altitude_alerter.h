// "Altitude Alerter": the selected vertical speed and altitude, stepped by clicks, and an arm-and-capture
// cycle that presses the autopilot's altitude hold when the aircraft nears the selected altitude.
#pragma once

#include "framework/helpers.h"
#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader altitude_alerter_gauge;
extern fw::StaticImageElement alerter_face;
extern fw::StringElement alerter_vs_line;
extern fw::StringElement alerter_alt_line;
extern fw::IconElement alerter_eng_icon;
extern fw::IconElement alerter_arm_icon;
extern fw::MouseRect altitude_alerter_mouse_areas[17];

// The alerter's one state word, shared by every placement of the gauge.
enum AlerterMode : fw::u32 { kAlerterOff = 0, kAlerterArmed = 1, kAlerterEngaged = 2 };
extern fw::u32 alerter_mode;

fw::f64 alerter_vs_text(fw::StringElement* e);
fw::f64 alerter_alt_text(fw::StringElement* e);
fw::f64 alerter_eng_light(fw::IconElement* e);
fw::f64 alerter_arm_monitor(fw::IconElement* e);
// The four stepping buttons send the events of the autopilot's altitude and vertical-speed controls.
inline constexpr fw::MouseHandler alerter_vs_down = fw::fixed_event_handler<0x10167>;   // 65895
inline constexpr fw::MouseHandler alerter_vs_up = fw::fixed_event_handler<0x10166>;     // 65894
inline constexpr fw::MouseHandler alerter_alt_down = fw::fixed_event_handler<0x10165>;  // 65893
inline constexpr fw::MouseHandler alerter_alt_up = fw::fixed_event_handler<0x10164>;    // 65892
fw::i32 alerter_eng_click(fw::HandlerPoint* point, fw::u32 flags);
fw::i32 alerter_arm_click(fw::HandlerPoint* point, fw::u32 flags);

// The alerter's state routines: its state is alerter_mode (4 bytes), its event payload is empty.
namespace alerter {
void state_size(fw::u64 unused, void* buffer);
void save_state(fw::u64 unused, void* buffer);
fw::u8 load_state(fw::u64 unused, const void* buffer);
void event_size(fw::u64 unused, void* buffer);
fw::u8 apply_event(fw::u64 unused, const void* buffer);
}  // namespace alerter

}  // namespace tarrow

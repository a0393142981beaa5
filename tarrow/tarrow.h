// The Tarrow module: the panel of a turbocharged single-engine aircraft with retractable gear.
#pragma once

#include "framework/helpers.h"
#include "framework/module.h"

namespace tarrow {
inline constexpr std::size_t kGaugeCount = 38;
}

extern "C" fw::LinkageRecord<tarrow::kGaugeCount> Linkage;

namespace tarrow {

// Tarrow's constants of the shared instrument routines.
inline constexpr fw::f64 kPitchBound = 30.0;
inline constexpr fw::f64 kTurnBound = 1092.0;

// ---- "Airspeed" -----------------------------------------------------------------------------------
extern fw::GaugeHeader airspeed_gauge;
extern fw::StaticImageElement airspeed_dial;
extern fw::SpriteElement airspeed_ring;
extern fw::MovingImageElement airspeed_strip;
extern fw::NeedleElement airspeed_pointer;
extern fw::NeedleElement airspeed_knob;
extern fw::NonlinearityPoint airspeed_table[11];
extern fw::MouseRect airspeed_mouse_areas[7];

// ---- "Attitude" -----------------------------------------------------------------------------------
extern fw::GaugeHeader attitude_gauge;
extern fw::StaticImageElement attitude_bezel;
extern fw::SpriteElement attitude_bank_ring;
extern fw::SpriteElement attitude_pitch_card;
extern fw::SpriteElement attitude_director_bars;
extern fw::StaticImageElement attitude_bank_pointer;
extern fw::MouseRect attitude_mouse_areas[3];
// The bars' own slots for the host variables they read beyond their sources.
extern fw::ModuleVariable fd_on_variable;
extern fw::ModuleVariable fd_pitch_variable;
extern fw::ModuleVariable fd_bank_variable;
fw::f64 fd_bars_pitch_offset(fw::SpriteElement* e);
fw::f64 fd_bars_bank_offset(fw::SpriteElement* e);

// ---- "Turn Coordinator" ---------------------------------------------------------------------------
extern fw::GaugeHeader turn_coordinator_gauge;
extern fw::StaticImageElement turn_face;
extern fw::SliderElement turn_ball;
extern fw::StaticImageElement turn_tube_glass;
extern fw::IconElement turn_flag;
extern fw::NeedleElement turn_aeroplane;
extern fw::NonlinearityPoint turn_table[5];
extern fw::MouseRect turn_coordinator_mouse_areas[7];

// ---- "Altimeter" ----------------------------------------------------------------------------------
extern fw::GaugeHeader altimeter_gauge;
extern fw::StaticImageElement altimeter_dial;
extern fw::MovingImageElement altimeter_setting_strip;
extern fw::NeedleElement altimeter_ten_thousands;
extern fw::NeedleElement altimeter_thousands;
extern fw::NeedleElement altimeter_hundreds;
extern fw::NeedleElement altimeter_knob;
extern fw::MouseRect altimeter_mouse_areas[7];

// ---- "Vertical Speed" -----------------------------------------------------------------------------
extern fw::GaugeHeader vertical_speed_gauge;
extern fw::StaticImageElement vsi_dial;
extern fw::NeedleElement vsi_needle;
extern fw::NonlinearityPoint vsi_table[9];
extern fw::MouseRect vertical_speed_mouse_areas[3];
fw::f64 vsi_needle_value(fw::NeedleElement* e);

// ---- "Altitude Alerter" ---------------------------------------------------------------------------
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

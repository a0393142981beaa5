// Tarrow's trim, flap and cowl-flap controls: three spring-loaded rockers that show which half is held,
// the two-way flap switch, and four indicators whose marker moves in fixed steps.
#pragma once

#include "framework/families.h"
#include "framework/services.h"

namespace tarrow {

// ---- The rockers ----------------------------------------------------------------------------------

// Which half of a rocker is held; one block per rocker gauge, kept in its header's user_word.
struct SwitchPressState {
    fw::u32 first_pressed;   // the upper half, or the right half of the rudder switch
    fw::u32 second_pressed;  // the lower half, or the left half
};
static_assert(sizeof(SwitchPressState) == 8);

using RockerGauge = fw::IconSwitchGauge<7>;
extern RockerGauge elevator_trim_switch, cowl_flap_switch, rudder_trim_switch;

// The block a rocker gauge holds, or null.
SwitchPressState* press_state(const fw::GaugeHeader* gauge);

void rocker_service(fw::GaugeHeader* gauge, fw::u32 code);
fw::f64 rocker_image(fw::IconElement* e);

// A press on one half holds it, lets go of the other and sends the half's event; a release lets go of
// it. Nothing happens while the gauge holds no block. `held` and `other` are the halves' flags.
inline void rocker_click(fw::HandlerPoint* point, fw::u32 flags, fw::u32 SwitchPressState::*held,
                         fw::u32 SwitchPressState::*other, fw::u32 event) {
    SwitchPressState* s = press_state(point->gauge);
    if (s == nullptr) return;
    if (flags & fw::kMousePressBits) {
        s->*held = 1;
        s->*other = 0;
        fw::send_key_event(event, 0);
    } else if (flags & fw::kMouseRelease) {
        s->*held = 0;
    }
}

template <fw::u32 Event>
fw::i32 rocker_first_click(fw::HandlerPoint* point, fw::u32 flags) {
    rocker_click(point, flags, &SwitchPressState::first_pressed, &SwitchPressState::second_pressed, Event);
    return 0;
}

template <fw::u32 Event>
fw::i32 rocker_second_click(fw::HandlerPoint* point, fw::u32 flags) {
    rocker_click(point, flags, &SwitchPressState::second_pressed, &SwitchPressState::first_pressed, Event);
    return 0;
}

// ---- "Flaps Switch" -------------------------------------------------------------------------------
extern fw::IconSwitchGauge<7> flaps_switch;
fw::f64 flap_switch_image(fw::IconElement* e);

// ---- The stepping indicators ----------------------------------------------------------------------
struct StepIndicatorGauge {
    fw::GaugeHeader gauge;
    fw::StaticImageElement scale;
    fw::SliderElement marker;
    fw::ElementHeader* scale_children[2];
    fw::ElementHeader* elements[1];
    fw::MouseRect mouse_areas[3];
};
extern StepIndicatorGauge cowl_flap_display, rudder_trim_display, elevator_trim_display, wing_flap_display;
extern fw::FailureRecord indicator_failures[2];

fw::f64 cowl_flap_steps(fw::SliderElement* e);
fw::f64 rudder_trim_steps(fw::SliderElement* e);
fw::f64 elevator_trim_steps(fw::SliderElement* e);
fw::f64 wing_flap_steps(fw::SliderElement* e);

}  // namespace tarrow

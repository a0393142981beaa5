// The trim, flap and cowl-flap controls. The rockers keep one small block each, from the host's code 14
// to its code 15, saying which half is held; everything else is worked out from host variables.
#include "tarrow/trim_controls.h"

#include <cstdint>
#include <new>

#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

// ---- The rockers ----------------------------------------------------------------------------------

SwitchPressState* press_state(const GaugeHeader* gauge) {
    return reinterpret_cast<SwitchPressState*>(static_cast<std::uintptr_t>(gauge->user_word));
}

// Code 14 gives the gauge its block, both halves released; a gauge that already holds one keeps it and
// has it cleared, so that a repeated 14 loses nothing. Code 15 gives it back.
void rocker_service(GaugeHeader* gauge, u32 code) {
    if (code == kGaugeCodeInstall) {
        if (SwitchPressState* held = press_state(gauge)) {
            *held = {};
            return;
        }
        if (auto* block = new (std::nothrow) SwitchPressState{}) {
            gauge->user_word = reinterpret_cast<std::uintptr_t>(block);
        }
    } else if (code == kGaugeCodeRemove) {
        delete press_state(gauge);
        gauge->user_word = 0;
    }
}

// Neutral, first half held or second half held; the second wins should both be set.
f64 rocker_image(IconElement* e) {
    const SwitchPressState* s = press_state(e->header.gauge);
    if (s == nullptr) return 0.0;
    if (s->second_pressed != 0) return 2.0;
    if (s->first_pressed != 0) return 1.0;
    return 0.0;
}

namespace {

struct Rocker {
    const char* name;
    u32 size_mm;
    u32 neutral_bitmap;  // then first half held, second half held
    PixelBox box;
    u32 help_id;
};

constexpr RockerGauge rocker(RockerGauge& self, const Rocker& r, MouseRect first_area, MouseRect second_area,
                             bool second_listed_first = false) {
    return icon_switch<Linkage>(self,
        {.name = r.name, .size_mm = r.size_mm, .bitmap = r.neutral_bitmap, .gauge_callback = rocker_service},
        {.bitmap = r.neutral_bitmap, .draw_flags = 0x3, .source = 305, .icon_count = 3, .callback = rocker_image},
        {
            level_begin({0, 0, 0, 0}, r.help_id),
                level_begin(r.box, r.help_id),
                    second_listed_first ? second_area : first_area,
                    second_listed_first ? first_area : second_area,
                level_end(),
            level_end(),
            list_end(),
        });
}

}  // namespace

// The upper half sends 65615, the lower half 65607.
constinit RockerGauge elevator_trim_switch = rocker(elevator_trim_switch,
    {"Elevator Trim Switch", 29, 17033, {0, 0, 29, 45}, 43862},
    handler_area({0, 0, 29, 22}, 1, kMousePressRelease, rocker_first_click<0x1004F>),
    handler_area({0, 22, 29, 22}, 2, kMousePressRelease, rocker_second_click<0x10047>));

// Upper half closes (66244), lower half opens (66243).
constinit RockerGauge cowl_flap_switch = rocker(cowl_flap_switch,
    {"Cowl Flap Switch", 29, 6037, {0, 0, 29, 45}, 43801},
    handler_area({0, 0, 29, 22}, 1, kMousePressRelease, rocker_first_click<0x102C4>),
    handler_area({0, 22, 29, 22}, 2, kMousePressRelease, rocker_second_click<0x102C3>));

// The right half sends 66279, the left half 66278; the left half is listed first.
constinit RockerGauge rudder_trim_switch = rocker(rudder_trim_switch,
    {"Rudder Trim Switch", 45, 17036, {0, 0, 45, 29}, 43899},
    handler_area({22, 0, 22, 29}, 1, kMousePressRelease, rocker_first_click<0x102E7>),
    handler_area({0, 0, 22, 29}, 2, kMousePressRelease, rocker_second_click<0x102E6>), true);

// ---- "Flaps Switch" -------------------------------------------------------------------------------

// Up at a handle of exactly 0, down from 16380 on (short of the full 16383), in the middle otherwise.
f64 flap_switch_image(IconElement* e) {
    const f64 v = e->source.value;
    if (v == 0.0) return 1.0;
    if (v >= 16380.0) return 2.0;
    return 0.0;
}

constinit IconSwitchGauge<7> flaps_switch = icon_switch<Linkage>(flaps_switch,
    {.name = "Flaps Switch", .size_mm = 26, .bitmap = 17039},
    {.bitmap = 17039, .draw_flags = 0x3,
     .source = 328,
     .icon_count = 3,
     .callback = flap_switch_image},
    {
        level_begin({0, 0, 0, 0}, 43813),
            level_begin({0, 0, 26, 37}, 43813),
                key_area({0, 0, 26, 18}, 2, kMouseButton, 0x100DF),   // 65759
                key_area({0, 18, 26, 18}, 1, kMouseButton, 0x100DE),  // 65758
            level_end(),
        level_end(),
        list_end(),
    });

// ---- The stepping indicators ----------------------------------------------------------------------

namespace {

// The first of the steps t(0) .. t(last), walked upward, that is at least the clamped value, as
// `result` makes of it; a value that no step reaches (a NaN, or the top beyond the last step's
// rounding) takes the fall-back.
template <class Step, class Result>
f64 first_step_at_least(f64 v, f64 lo, f64 hi, int last, Step t, Result result, f64 fallback) {
    v = instruments::clamp_low_then_high(v, lo, hi);
    for (int i = 0; i <= last; ++i) {
        const f64 step = t(i);
        if (step >= v) return result(step);
    }
    return fallback;
}

f64 same(f64 t) { return t; }

}  // namespace

// Tenths of the travel from closed (0) to open (1).
f64 cowl_flap_steps(SliderElement* e) {
    return first_step_at_least(e->source_y.value, 0.0, 1.0, 10, [](int i) { return i / 10.0; }, same, 1.0);
}

// Eleven steps across -1 to 1, shifted to 0 to 2; there is no step at the centre.
f64 rudder_trim_steps(SliderElement* e) {
    return first_step_at_least(
        e->source_x.value, -1.0, 1.0, 11, [](int i) { return 2.0 * i / 11.0 - 1.0; },
        [](f64 t) { return t + 1.0; }, 1.0);
}

// Thirteen steps across -0.34 to 0.34, turned so that nose-up trim is at the top (result 0).
f64 elevator_trim_steps(SliderElement* e) {
    return first_step_at_least(
        e->source_y.value, -0.34, 0.34, 13, [](int i) { return i * 0.68 / 13.0 - 0.34; },
        [](f64 t) { return 0.34 - t; }, 0.0);
}

// Thirteen steps of the flap travel 0 to 16383.
f64 wing_flap_steps(SliderElement* e) {
    return first_step_at_least(e->source_y.value, 0.0, 16383.0, 13, [](int i) { return i * 16383.0 / 13.0; }, same,
                               16383.0);
}

constinit FailureRecord indicator_failures[2] = {{20, 3}, {0, 0}};

namespace {

// A scale with its marker, moved along one axis by a stepping callback; nothing to click.
struct Indicator {
    const char* name;
    u32 size_mm;
    u32 scale_bitmap;
    u32 marker_bitmap;
    PixelPoint marker_position;
    u32 help_id;
};

constexpr StepIndicatorGauge indicator(StepIndicatorGauge& self, const Indicator& d, Slider marker) {
    marker.gauge = &self.gauge;
    marker.bitmap = d.marker_bitmap;
    marker.position = d.marker_position;
    marker.draw_flags = 0x7;
    marker.failures = indicator_failures;
    return {
        .gauge = gauge_header<Linkage>({.name = d.name, .elements = self.elements, .size_mm = d.size_mm,
                                        .mouse_areas = self.mouse_areas}),
        .scale = static_image({.gauge = &self.gauge, .bitmap = d.scale_bitmap, .position = {0, 0}, .draw_flags = 0x1,
                               .children = self.scale_children}),
        .marker = slider(marker),
        .scale_children = {&self.marker.header, nullptr},
        .elements = {&self.scale.header},
        .mouse_areas = {level_begin({0, 0, 0, 0}, d.help_id), level_end(), list_end()},
    };
}

}  // namespace

// Cowl flaps 362, 45 px down as they open.
constinit StepIndicatorGauge cowl_flap_display = indicator(cowl_flap_display,
    {"Cowl Flap Display", 36, 18005, 17029, {5, 8}, 43800},
    {.source_y = 362, .scale_y = 45, .callback_y = cowl_flap_steps});

// Rudder trim 911, 48 px left to right, with the upright marker.
constinit StepIndicatorGauge rudder_trim_display = indicator(rudder_trim_display,
    {"Rudder Trim Display", 63, 18006, 17030, {6, 6}, 43897},
    {.source_x = 911, .scale_x = 24, .callback_x = rudder_trim_steps});

// Elevator trim 783, 61 px from UP at the top to DN.
constinit StepIndicatorGauge elevator_trim_display = indicator(elevator_trim_display,
    {"Elevator Trim Display", 36, 18007, 17029, {6, 7}, 43860},
    {.source_y = 783, .scale_y = 1525.0 / 17.0, .callback_y = elevator_trim_steps});

// Flap position 329, 57 px down over the full travel.
constinit StepIndicatorGauge wing_flap_display = indicator(wing_flap_display,
    {"Wing Flap Display", 36, 18008, 17029, {6, 10}, 43812},
    {.source_y = 329, .scale_y = 19.0 / 5461.0, .callback_y = wing_flap_steps});

}  // namespace tarrow

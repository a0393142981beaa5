// The flight-instrument routines that Tarrow and Quenby both build into their own libraries. Where the
// two panels differ only by a constant, the routine is a template on that constant; each module
// instantiates it with its own.
//
// Every clamp lets a NaN through: both comparisons are ordered, so a NaN fails them and is returned.
#pragma once

#include "framework/helpers.h"

namespace instruments {
using fw::f64;

// v limited first to at least lo, then to at most hi.
constexpr f64 clamp_low_then_high(f64 v, f64 lo, f64 hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// ---- Airspeed -------------------------------------------------------------------------------------

// The pointer never goes past the 200-knot mark of the table, nor below zero.
inline f64 airspeed_needle_value(fw::NeedleElement* e) { return clamp_low_then_high(e->source.value, 0.0, 200.0); }

// The true-airspeed ring turns twice as far as the knob setting.
inline f64 airspeed_ring_angle(fw::SpriteElement* e) { return 2.0 * e->source_angle.value; }

// The temperature strip's offset: the knob setting moved to the middle of the strip's travel.
inline f64 airspeed_strip_offset(fw::MovingImageElement* e) { return e->source_x.value + 46.5; }

// ---- Attitude -------------------------------------------------------------------------------------

// The pitch card stops at +-Bound degrees, where the card's printed lines end.
template <f64 Bound>
f64 attitude_pitch_clamp(fw::SpriteElement* e) {
    return clamp_low_then_high(e->source_y.value, -Bound, Bound);
}

// ---- Turn coordinator -----------------------------------------------------------------------------

// The miniature aeroplane stops at the ends of its table, +-Bound.
template <f64 Bound>
f64 turn_rate_clamp(fw::ModuleVariable* v) {
    const f64 x = v->value;
    if (x > Bound) return Bound;
    if (x < -Bound) return -Bound;
    return x;
}

// The flag window shows its red flag while the host's integer variable is non-zero.
inline f64 flag_from_nonzero(fw::ModuleVariable* v) { return fw::int_value(*v) != 0 ? 1.0 : 0.0; }

// The ball rises the same way whichever side it rolls to, so its vertical source is the magnitude;
// it is stored back so that the host's slot agrees with what the ball shows.
inline f64 ball_lift(fw::ModuleVariable* v) {
    if (v->value < 0) v->value = -v->value;
    return v->value;
}

// ---- Altimeter ------------------------------------------------------------------------------------

// A hand that goes once round per Period feet, pointing up at 0. It keeps turning past a full circle.
template <f64 Period>
f64 altimeter_hand_angle(fw::NeedleElement* e) {
    return (e->source.value * 360.0) / Period - 90.0;
}

// The setting knob turns 30 degrees per inch of mercury.
inline f64 altimeter_knob_angle(fw::NeedleElement* e) { return e->source.value * 30.0; }

// The setting strip runs from 28.1 at the top to 31.5; a higher setting moves it the other way.
inline f64 kollsman_strip_offset(fw::MovingImageElement* e) {
    const f64 x = (31.5 - e->source_y.value) + 28.1;
    if (x < 28.1) return 28.1;
    return x > 31.5 ? 31.5 : x;
}

// ---- Navigation ----------------------------------------------------------------------------------

// The slot each course knob reads its host variable into, one per variable.
template <fw::u32 Variable>
inline constinit fw::ModuleVariable course_knob_variable = {.number = Variable};

// The course knob turns against the course card: minus the course, read afresh from the host.
template <fw::u32 Variable>
f64 course_knob_angle(fw::NeedleElement*) {
    return -fw::read_variable(course_knob_variable<Variable>);
}

// The ADF card's setting (host variable 22), in its own slot.
inline constinit fw::ModuleVariable adf_card_variable = {.number = 22};

// The ADF card stands at its setting; the sprite's own angle source is refreshed but not used.
inline f64 adf_card_angle(fw::SpriteElement*) { return fw::read_variable(adf_card_variable); }

// The bearing pointer is drawn pointing right, so a bearing of 0 (the nose) turns it a quarter back.
inline constexpr f64 (*adf_needle_angle)(fw::NeedleElement*) = fw::source_minus_constant_callback<fw::NeedleElement, 90.0>;

// The knobs of the ADF and VOR gauges get their fields after `source` at load: no table and no turning
// limit, and the callback given (none on an ADF's card knob).
inline void complete_knob(fw::NeedleElement& knob, f64 (*callback)(fw::NeedleElement*)) {
    knob.table = nullptr;
    knob.table_size = 0;
    knob.max_degrees_per_tick = 0;
    knob.callback = callback;
}

// ---- DME ------------------------------------------------------------------------------------------

// The DME selector's index dot points to the first receiver only while the host's integer is exactly 1.
inline f64 dme_selector_image(fw::IconElement* e) { return fw::int_value(e->source) == 1 ? 0.0 : 1.0; }

}  // namespace instruments

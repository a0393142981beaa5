// The flight-instrument routines that Tarrow and Quenby both build into their own libraries. Where the
// two panels differ only by a constant, the routine is a template on that constant; each module
// instantiates it with its own. The rest are compiled once, in flight.cpp.
//
// Every clamp lets a NaN through: both comparisons are ordered, so a NaN fails them and is returned.
#pragma once

#include "framework/convert.h"
#include "framework/records.h"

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
f64 airspeed_needle_value(fw::NeedleElement* e);

// The true-airspeed ring turns twice as far as the knob setting.
f64 airspeed_ring_angle(fw::SpriteElement* e);

// The temperature strip's offset: the knob setting moved to the middle of the strip's travel.
f64 airspeed_strip_offset(fw::MovingImageElement* e);

// ---- Attitude -------------------------------------------------------------------------------------

// The pitch card stops at +-Bound degrees, where the card's printed lines end.
template <fw::F64Bits Bound>
f64 attitude_pitch_clamp(fw::SpriteElement* e) {
    return clamp_low_then_high(e->source_y.value, -fw::from_bits(Bound), fw::from_bits(Bound));
}

// ---- Turn coordinator -----------------------------------------------------------------------------

// The miniature aeroplane stops at the ends of its table, +-Bound.
template <fw::F64Bits BoundBits>
f64 turn_rate_clamp(fw::ModuleVariable* v) {
    constexpr f64 bound = fw::from_bits(BoundBits);
    const f64 x = v->value;
    if (x > bound) return bound;
    if (x < -bound) return -bound;
    return x;
}

// The flag window shows its red flag while the host's integer variable is non-zero.
f64 flag_from_nonzero(fw::ModuleVariable* v);

// The ball rises the same way whichever side it rolls to, so its vertical source is the magnitude;
// it is stored back so that the host's slot agrees with what the ball shows.
f64 ball_lift(fw::ModuleVariable* v);

// ---- Altimeter ------------------------------------------------------------------------------------

// A hand that goes once round per Period feet, pointing up at 0. It keeps turning past a full circle.
template <fw::F64Bits Period>
f64 altimeter_hand_angle(fw::NeedleElement* e) {
    return (e->source.value * 360.0) / fw::from_bits(Period) - 90.0;
}

// The setting knob turns 30 degrees per inch of mercury.
f64 altimeter_knob_angle(fw::NeedleElement* e);

// The setting strip runs from 28.1 at the top to 31.5; a higher setting moves it the other way.
f64 kollsman_strip_offset(fw::MovingImageElement* e);

}  // namespace instruments

/*
 * Turns the current readings of the flight instruments into pointer angles, strip offsets and flag
 * states.
 */
#include "flight.h"

namespace instruments {

f64 airspeed_needle_value(fw::NeedleElement* e) { return clamp_low_then_high(e->source.value, 0.0, 200.0); }

f64 airspeed_ring_angle(fw::SpriteElement* e) { return 2.0 * e->source_angle.value; }

f64 airspeed_strip_offset(fw::MovingImageElement* e) { return e->source_x.value + 46.5; }

f64 flag_from_nonzero(fw::ModuleVariable* v) { return fw::int_value(*v) != 0 ? 1.0 : 0.0; }

f64 ball_lift(fw::ModuleVariable* v) {
    if (v->value < 0) v->value = -v->value;
    return v->value;
}

f64 altimeter_knob_angle(fw::NeedleElement* e) { return e->source.value * 30.0; }

f64 kollsman_strip_offset(fw::MovingImageElement* e) {
    // Mirrors the setting about 29.8, the middle of the range: 29.92 gives 29.68, and 31.5 gives
    // 28.1.
    const f64 x = (31.5 - e->source_y.value) + 28.1;
    // Settings above 31.5 stop here, those below 28.1 at the next line.
    if (x < 28.1) return 28.1;
    return x > 31.5 ? 31.5 : x;
}

}  // namespace instruments

// The navigation-instrument routines that Tarrow and Quenby both build into their own libraries: the
// course knob (a template on the host variable it reads), the ADF card and pointer, and the DME
// selector. The rest are compiled once, in navigation.cpp.
#pragma once

#include "framework/helpers.h"

namespace instruments {
using fw::f64;

// ---- Course knob ----------------------------------------------------------------------------------

// The slot each course knob reads its host variable into, one per variable.
template <fw::u32 Variable>
inline constinit fw::ModuleVariable course_knob_variable = {.number = Variable};

// The course knob turns against the course card: minus the course, read afresh from the host.
template <fw::u32 Variable>
f64 course_knob_angle(fw::NeedleElement*) {
    return -fw::read_variable(course_knob_variable<Variable>);
}

// The knobs of the ADF and VOR gauges get their fields after `source` at load: no table and no turning
// limit, and the callback given (none on an ADF's card knob).
void complete_knob(fw::NeedleElement& knob, f64 (*callback)(fw::NeedleElement*));

// ---- ADF ------------------------------------------------------------------------------------------

// The ADF card's setting (host variable 22), in its own slot.
extern fw::ModuleVariable adf_card_variable;

// The ADF card stands at its setting; the sprite's own angle source is refreshed but not used.
f64 adf_card_angle(fw::SpriteElement* e);

// The bearing pointer is drawn pointing right, so a bearing of 0 (the nose) turns it a quarter back.
inline constexpr f64 (*adf_needle_angle)(fw::NeedleElement*) = fw::source_minus_constant_callback<fw::NeedleElement, fw::f64_bits(90.0)>;

// ---- DME ------------------------------------------------------------------------------------------

// The DME selector's index dot points to the first receiver only while the host's integer is exactly 1.
f64 dme_selector_image(fw::IconElement* e);

}  // namespace instruments

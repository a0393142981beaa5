/*
 * Turns switch and lever input into gauge values and key-event parameters.
 */
#include "controls.h"

#include "framework/convert.h"

namespace instruments {

f64 integer_source_value(fw::ModuleVariable* v) { return fw::int_value(*v); }

void magneto_service(fw::GaugeHeader*, u32) {}

u32 lever_parameter(f32 display_scale, i32 y, i32 travel) {
    const f32 length = display_scale * static_cast<f32>(travel);
    // At scale 1 and travel 100, y = 25 gives 0.25, hence 12288.
    f64 f = y / static_cast<f64>(length);
    if (f > 1.0) f = 1.0;
    if (f < 0.0) f = 0.0;
    return fw::trunc_u32((1.0 - f) * 16384.0);
}

}  // namespace instruments

// The strips that show through a dial's window (the airspeed dial's temperature strip, the altimeter's
// setting strip), laid out in each rendering's own pixels: the host places a strip by the fraction of its
// travel that its routine's value takes, in whole pixels of the rendering, for the window of the face of
// the same size, so a strip's large rendering is not its small one scaled.
#pragma once

#include "art.h"
#include "shapes.h"

namespace art {

// Readies a strip that lays itself out in its rendering's own pixels, for the window of the dial of that
// rendering's size: the context back to those pixels and the strip's dark ground painted. Returns the
// rendering's pixels per small pixel of the dial (1 for the small rendering, `large_per_small` else).
double strip_in_own_pixels(Canvas& c, double large_per_small);

// A horizontal temperature strip: marks every 2 degrees from 0 outwards both ways as far as the strip
// reaches, `spacing` small pixels apart, the 0 mark (in `zero_colour`) in the window of `window_width` small pixels where
// the strip's own routine puts knob setting 0. `small_strip` is the strip's small size.
void temperature_strip(Canvas& c, const fw::MovingImageElement& strip, Size small_strip, double window_width,
                       double spacing, double large_per_small, u32 zero_colour);

// A vertical strip of altimeter settings 28.1 to 31.5 in tenths, each centred in the window of
// `window_height` small pixels at the fraction of the travel that the strip's own routine gives it.
void setting_strip(Canvas& c, const fw::MovingImageElement& strip, double window_height, double large_per_small,
                   double text_size);

}  // namespace art

// Lossless WebP pictures of what changed between two frames, written fast. A replay's frame differs
// from the one before in a few thousand pixels spread over most of the panel, so its sub-frame is a
// large box that is nearly all transparent ("as before"); libwebp's encoders spend 9 ms and more on
// such a box whatever their settings, this one under one. It writes one prefix code of each kind, the
// subtract-green transform and backward references to the pixel before and the pixel above only:
// runs and repeated rows, which is what such a box is made of.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace host::render {

// `argb` (straight 0xAARRGGBB, `width` x `height`, top-down, 1 to 16384 each way) as the bytes of a
// lossless WebP file.
std::vector<std::uint8_t> encode_runs_lossless(std::span<const std::uint32_t> argb, int width, int height);

}  // namespace host::render

/*
 * Converts the framework decoder's bitmap into the host's ARGB pixels, with key-colour pixels
 * fully transparent and all others opaque.
 */
#include "bitmap.h"

namespace host {

Pixels decode_dib(std::span<const std::uint8_t> bytes) {
    const fw::Dib d = fw::decode_dib(bytes);
    Pixels out;
    out.width = d.width;
    out.height = d.height;
    out.argb.reserve(d.pixels.size());
    for (const std::uint32_t rgb : d.pixels) out.argb.push_back(rgb == kKeyColour ? 0 : 0xFF000000 | rgb);
    return out;
}

}  // namespace host

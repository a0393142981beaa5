// The renderer's pixels are the core's: a module's bitmap resource decoded (host/core/bitmap.h).
#pragma once

#include "host/core/bitmap.h"

namespace host::render {

using host::decode_dib;
using host::kKeyColour;
using host::Pixels;

}  // namespace host::render

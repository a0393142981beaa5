// The bitmap decoder: any bytes as a bitmap resource. A bitmap file's 14-byte header ("BM") is
// skipped, so that the artwork's .bmp files serve as seeds.
#include <span>
#include <stdexcept>

#include "framework/bitmaps.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') bytes = bytes.subspan(14);
    try {
        (void)fw::decode_dib(bytes);
    } catch (const std::runtime_error&) {
    }
    return 0;
}

// The mouse-list reader: any bytes as mouse records, after 16 bytes giving the gauge's extent and a
// point. The list is given its end after the records (a module's list ends where the module says;
// the reader's own bound is checked by the malformed-module tests), then the point is hit-tested.
#include <cstring>
#include <vector>

#include "framework/records.h"
#include "fuzz.h"
#include "host/core/error.h"
#include "host/core/mouse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 16) return 0;
    std::int32_t head[4];
    std::memcpy(head, data, sizeof head);
    const std::size_t count = (size - 16) / sizeof(fw::MouseRect);
    std::vector<fw::MouseRect> list(count + 1);  // value-initialised: the last is a ListEnd
    if (count) std::memcpy(list.data(), data + 16, count * sizeof(fw::MouseRect));
    try {
        const host::MouseMap map = host::read_mouse_map(list.data(), head[0], head[1]);
        const fw::PixelPoint p{head[2], head[3]};
        (void)host::help_numbers(map, host::level_at(map, p));
        (void)host::area_at(map, p);
    } catch (const host::BadInput&) {
    }
    return 0;
}

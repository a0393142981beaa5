// A small drawable module for the workbench's tests, built in variants by defines:
//   GALLERY_SWEEP_DOWN  the dial's needle table ends pointing down instead of right (one table differs)
//   GALLERY_FACE        the dial face's colour, 0xRRGGBB (a rebuilt bitmap)
//   GALLERY_MALFORMED   the dial's element tree loops, so that the host's load checks refuse the module
// "Dial": a face, a needle on variable 61 through a two-point table, failure key 7 removing the needle.
// "Lamp": an icon of two images on variable 132 and a mouse area that toggles panel window 50.
#include <array>
#include <cstddef>

#include "framework/builders.h"
#include "framework/helpers.h"
#include "framework/module.h"

#ifndef GALLERY_FACE
#define GALLERY_FACE 0x3060A0
#endif

using namespace fw;

extern "C" LinkageRecord<2> Linkage;

namespace gallery {

// A bitmap as a module carries it: the 40-byte info header, then bottom-up rows of 24-bit pixels.
template <int W, int H>
struct SolidBitmap {
    static constexpr std::size_t kStride = (W * 3 + 3) / 4 * 4;
    u32 header_size = 40;
    i32 width = W;
    i32 height = H;
    u16 planes = 1;
    u16 bits = 24;
    u32 rest[6] = {};
    std::array<u8, kStride * H> rows{};
};

template <int W, int H>
constexpr SolidBitmap<W, H> solid(u32 rgb) {
    SolidBitmap<W, H> b;
    for (std::size_t y = 0; y < H; ++y) {
        for (std::size_t x = 0; x < W; ++x) {
            b.rows[y * b.kStride + x * 3] = static_cast<u8>(rgb);
            b.rows[y * b.kStride + x * 3 + 1] = static_cast<u8>(rgb >> 8);
            b.rows[y * b.kStride + x * 3 + 2] = static_cast<u8>(rgb >> 16);
        }
    }
    return b;
}

constexpr auto kFace = solid<60, 60>(GALLERY_FACE);
constexpr auto kNeedle = solid<24, 4>(0xF0F0F0);  // pointing right from its pivot, as needles are drawn
constexpr auto kLampFace = solid<24, 24>(0x202020);
constexpr auto kLampOff = solid<12, 12>(0x00A000);
constexpr auto kLampOn = solid<12, 12>(0xE00000);

extern GaugeHeader dial_gauge;
extern GaugeHeader lamp_gauge;

// Value 0 points up; 100 points right, or down in the swept variant.
constinit NonlinearityPoint dial_table[] = {
    {{30, 5}, 0.0, 0.0},
#ifdef GALLERY_SWEEP_DOWN
    {{30, 55}, 100.0, 180.0},
#else
    {{55, 30}, 100.0, 90.0},
#endif
};

constinit FailureRecord needle_failures[] = {{7, 2}, {0, 0}};

extern StaticImageElement dial_face;
constinit NeedleElement dial_needle = needle({.gauge = &dial_gauge, .bitmap = 101, .position = {30, 30}, .pivot = {2, 2},
                                              .draw_flags = 0x3, .failures = needle_failures, .source = 61,
                                              .table = dial_table
#ifdef GALLERY_MALFORMED
                                              , .children = children<dial_face>
#endif
});
constinit StaticImageElement dial_face = static_image({.gauge = &dial_gauge, .bitmap = 100, .draw_flags = 0x1,
                                                       .children = children<dial_needle>});

constinit MouseRect dial_mouse_areas[] = {level_begin({0, 0, 0, 0}), level_end(), list_end()};

constinit GaugeHeader dial_gauge = gauge_header<Linkage>({
    .name = "Dial", .elements = root<dial_face>, .size_mm = 40, .mouse_areas = dial_mouse_areas});

constinit IconElement lamp_light = icon({.gauge = &lamp_gauge, .bitmap = 110, .position = {6, 6}, .draw_flags = 0x3,
                                         .source = 132, .icon_count = 2});
constinit StaticImageElement lamp_face = static_image({.gauge = &lamp_gauge, .bitmap = 102, .draw_flags = 0x1,
                                                       .children = children<lamp_light>});

i32 window_handler(HandlerPoint* p, u32 flags) { return panel_window_toggle_handler<50>(p, flags); }

constinit MouseRect lamp_mouse_areas[] = {
    level_begin({0, 0, 0, 0}),
        handler_area({0, 0, 24, 24}, 5, kMouseButton, window_handler),
    level_end(),
    list_end(),
};

constinit GaugeHeader lamp_gauge = gauge_header<Linkage>({
    .name = "Lamp", .elements = root<lamp_face>, .size_mm = 20, .mouse_areas = lamp_mouse_areas});

}  // namespace gallery

extern "C" {

constinit LinkageRecord<2> Linkage = make_linkage<2>(&gallery::dial_gauge, &gallery::lamp_gauge);

struct BitmapEntry {
    u32 id;
    u32 size;
    const void* bytes;
};
extern const BitmapEntry BitmapResources[];
const BitmapEntry BitmapResources[] = {
    {100, sizeof gallery::kFace, &gallery::kFace},         {101, sizeof gallery::kNeedle, &gallery::kNeedle},
    {102, sizeof gallery::kLampFace, &gallery::kLampFace}, {110, sizeof gallery::kLampOff, &gallery::kLampOff},
    {111, sizeof gallery::kLampOn, &gallery::kLampOn},     {0, 0, nullptr}};
}

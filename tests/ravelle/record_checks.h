// Checks of the stack's element and header records as the host reads them, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "ravelle/nav_comm.h"
#include "tests/support/raw_bytes.h"

namespace ravelle_test {

// A unit's header: version 800, 156 mm, the module's seven routines (those of the first gauge).
inline void expect_header(const fw::GaugeHeader& g, const char* name, const void* root, const void* mouse) {
    const void* p = &g;
    EXPECT_EQ(raw::u32(p, 0x000), 800u);
    EXPECT_STREQ(static_cast<const char*>(raw::ptr(p, 0x004)), name);
    EXPECT_EQ(raw::ptr(raw::ptr(p, 0x00C), 0), root);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(raw::ptr(p, 0x014 + 8 * i), raw::ptr(&ravelle::nav_comm_1_gauge, 0x014 + 8 * i)) << i;
        EXPECT_NE(raw::ptr(p, 0x014 + 8 * i), nullptr) << i;
    }
    EXPECT_TRUE(raw::zero(p, 0x04C, 0x054));
    EXPECT_EQ(raw::u32(p, 0x054), 156u);
    EXPECT_TRUE(raw::zero(p, 0x058, 0x084));
    EXPECT_EQ(raw::ptr(p, 0x084), mouse);
    EXPECT_TRUE(raw::zero(p, 0x08C, 0x160)) << "no gauge callback, user word 0, no version-1000 fields";
}

// A string display with the stack's common look; `sources` are the three variable numbers. Most displays
// go dark on failure 21 and carry no instrument flags; a unit whose lines differ names its own.
inline void expect_display(const fw::StringElement& e, const fw::GaugeHeader& g, fw::i32 x, fw::i32 y, fw::i32 w,
                           fw::i32 h, fw::u16 max_chars, const std::array<fw::u32, 3>& sources,
                           std::vector<fw::u32> highlights, fw::FailureRecord failure = {21, 3},
                           fw::u32 instrument_flags = 0) {
    const void* p = &e;
    EXPECT_EQ(raw::u32(p, 0x00), 2u);
    EXPECT_EQ(raw::u32(p, 0x04), 0xFFFFFFFFu);
    EXPECT_EQ(raw::i32(p, 0x08), x);
    EXPECT_EQ(raw::i32(p, 0x0C), y);
    EXPECT_TRUE(raw::zero(p, 0x10, 0x20));
    EXPECT_EQ(raw::ptr(p, 0x20), &g);
    EXPECT_TRUE(raw::zero(p, 0x28, 0x30));
    EXPECT_EQ(raw::ptr(p, 0x30), nullptr);
    const void* failures = raw::ptr(p, 0x38);
    ASSERT_NE(failures, nullptr);
    EXPECT_EQ(raw::u32(failures, 0), failure.failure_key);
    EXPECT_EQ(raw::u32(failures, 4), failure.action);
    EXPECT_TRUE(raw::zero(failures, 8, 16));
    EXPECT_EQ(raw::u32(p, 0x40), 0x7u);
    EXPECT_EQ(raw::u32(p, 0x44), instrument_flags);
    EXPECT_TRUE(raw::zero(p, 0x48, 0x4C));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(raw::u32(p, 0x4C + 32 * i), sources[i]) << "source " << i;
        EXPECT_TRUE(raw::zero(p, 0x50 + 32 * i, 0x6C + 32 * i)) << "source " << i;
    }
    EXPECT_TRUE(raw::zero(p, 0xAC, 0xF4)) << "no text buffer at load";
    EXPECT_EQ(raw::i32(p, 0xF4), w);
    EXPECT_EQ(raw::i32(p, 0xF8), h);
    EXPECT_TRUE(raw::zero(p, 0xFC, 0x10C));
    EXPECT_EQ(raw::u32(p, 0x10C), 0x0060D0u);
    EXPECT_EQ(raw::u32(p, 0x110), 0x000000u);
    EXPECT_EQ(raw::u32(p, 0x114), 0xFFFFFFu);
    EXPECT_TRUE(raw::zero(p, 0x118, 0x150));
    EXPECT_EQ(std::memcmp(static_cast<const char*>(p) + 0x150, "Quartz", 7), 0);
    EXPECT_TRUE(raw::zero(p, 0x157, 0x170));
    EXPECT_EQ(raw::u32(p, 0x170), 400u);
    EXPECT_EQ(raw::u32(p, 0x174), 1u);
    EXPECT_EQ(raw::u32(p, 0x178), 0x25u);
    EXPECT_EQ(raw::at<fw::u16>(p, 0x17C), max_chars);
    EXPECT_TRUE(raw::zero(p, 0x17E, 0x184));
    const void* list = raw::ptr(p, 0x184);
    if (highlights.empty()) {
        EXPECT_EQ(list, nullptr);
    } else {
        ASSERT_NE(list, nullptr);
        highlights.insert(highlights.end(), {0, 0, 0});
        for (std::size_t i = 0; i < highlights.size(); ++i) EXPECT_EQ(raw::u32(list, 4 * i), highlights[i]) << i;
    }
    EXPECT_TRUE(raw::zero(p, 0x18C, 0x194));
    EXPECT_NE(raw::ptr(p, 0x194), nullptr);
    EXPECT_TRUE(raw::zero(p, 0x19C, 0x1A4));
}

// An icon of `count` images on `source`; most are drawn with flags 0x3, a unit's lamps may differ.
inline void expect_icon(const fw::IconElement& e, const fw::GaugeHeader& g, fw::u32 bitmap, fw::i32 x, fw::i32 y,
                        bool failure_21_3, fw::u32 source, fw::i32 count, fw::u32 draw_flags = 0x3) {
    const void* p = &e;
    EXPECT_EQ(raw::u32(p, 0x00), 4u);
    EXPECT_EQ(raw::u32(p, 0x04), bitmap);
    EXPECT_EQ(raw::i32(p, 0x08), x);
    EXPECT_EQ(raw::i32(p, 0x0C), y);
    EXPECT_TRUE(raw::zero(p, 0x10, 0x20));
    EXPECT_EQ(raw::ptr(p, 0x20), &g);
    EXPECT_TRUE(raw::zero(p, 0x28, 0x38)) << "no children";
    const void* failures = raw::ptr(p, 0x38);
    if (failure_21_3) {
        ASSERT_NE(failures, nullptr);
        EXPECT_EQ(raw::u32(failures, 0), 21u);
        EXPECT_EQ(raw::u32(failures, 4), 3u);
        EXPECT_TRUE(raw::zero(failures, 8, 16));
    } else {
        EXPECT_EQ(failures, nullptr);
    }
    EXPECT_EQ(raw::u32(p, 0x40), draw_flags);
    EXPECT_TRUE(raw::zero(p, 0x44, 0x4C));
    EXPECT_EQ(raw::u32(p, 0x4C), source);
    EXPECT_TRUE(raw::zero(p, 0x50, 0x7C)) << "value, source callback, switch mode";
    EXPECT_EQ(raw::f64(p, 0x7C), 1.0);
    EXPECT_TRUE(raw::zero(p, 0x84, 0x88));
    EXPECT_EQ(raw::i32(p, 0x88), count);
    EXPECT_TRUE(raw::zero(p, 0x8C, 0xA4)) << "offset and offset flag 0";
    EXPECT_NE(raw::ptr(p, 0xA4), nullptr);
    EXPECT_TRUE(raw::zero(p, 0xAC, 0xB0));
}

inline void expect_face(const fw::StaticImageElement& e, const fw::GaugeHeader& g, fw::u32 bitmap,
                        const std::vector<const void*>& children) {
    const void* p = &e;
    EXPECT_EQ(raw::u32(p, 0x00), 0u);
    EXPECT_EQ(raw::u32(p, 0x04), bitmap);
    EXPECT_TRUE(raw::zero(p, 0x08, 0x20));
    EXPECT_EQ(raw::ptr(p, 0x20), &g);
    EXPECT_TRUE(raw::zero(p, 0x28, 0x30));
    const void* list = raw::ptr(p, 0x30);
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(raw::ptr(list, 8 * i), children[i]) << i;
    EXPECT_EQ(raw::ptr(list, 8 * children.size()), nullptr);
    EXPECT_EQ(raw::ptr(p, 0x38), nullptr);
    EXPECT_EQ(raw::u32(p, 0x40), 0x1u);
    EXPECT_TRUE(raw::zero(p, 0x44, 0x94));
}

}  // namespace ravelle_test

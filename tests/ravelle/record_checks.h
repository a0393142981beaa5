// The stack's element and header records as the host reads them, as tables of rows: every field each
// kind lays down, and zero everywhere else.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ravelle/nav_comm.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"

namespace ravelle_test {

using test_support::Row;

// A unit's header: version 800 unless `more` says otherwise, 156 mm, the module's seven routines
// (those of the first gauge).
inline void expect_header(const fw::GaugeHeader& g, const char* name, const void* root, const void* mouse,
                          fw::u32 version = 800, std::vector<Row> more = {}) {
    test_support::expect_header(&g, {name, version, 156, root, mouse, &ravelle::nav_comm_1_gauge, std::move(more)});
}

// The display's name in messages: its gauge and position.
inline std::string element_name(const char* kind, const fw::GaugeHeader& g, fw::i32 x, fw::i32 y) {
    return std::string(g.name) + " " + kind + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A string display with the stack's common look; `sources` are the three variable numbers. Most displays
// go dark on failure 21 and carry no instrument flags; a unit whose lines differ names its own.
inline void expect_display(const fw::StringElement& e, const fw::GaugeHeader& g, fw::i32 x, fw::i32 y, fw::i32 w,
                           fw::i32 h, fw::u16 max_chars, const std::array<fw::u32, 3>& sources,
                           std::vector<fw::u32> highlights, fw::FailureRecord failure = {21, 3},
                           fw::u32 instrument_flags = 0) {
    using namespace test_support;
    const std::string what = element_name("display", g, x, y);
    std::vector<Row> rows = {
        u32_row("instrument_flags", 0x44, instrument_flags),
        i32_row("box width", 0xF4, w), i32_row("box height", 0xF8, h),
        u32_row("fg_color", 0x10C, 0x0060D0), u32_row("bg_color", 0x110, 0x000000),
        u32_row("highlight_color", 0x114, 0xFFFFFF),
        text_row("font_name", 0x150, "Quartz"),
        u32_row("font_weight", 0x170, 400), u32_row("font_charset", 0x174, 1), u32_row("text_flags", 0x178, 0x25),
        u16_row("max_chars", 0x17C, max_chars),
        highlights.empty() ? ptr_row("highlights", 0x184, nullptr) : address_row("highlights", 0x184),
        address_row("callback", 0x194),
    };
    for (std::size_t i = 0; i < 3; ++i) {
        rows.push_back(u32_row("source " + std::to_string(i), 0x4C + 32 * i, sources[i]));
    }
    const Failure fails{failure.failure_key, failure.action};
    expect_element({what, &e, 420, 2, 0xFFFFFFFF, x, y, 0, 0, 0x7, fails, {}, rows}, &g);
    const void* list = raw::ptr(&e, 0x184);
    if (!highlights.empty() && list) {
        highlights.insert(highlights.end(), {0, 0, 0});
        std::vector<Row> words;
        for (std::size_t i = 0; i < highlights.size(); ++i) {
            words.push_back(u32_row("word " + std::to_string(i), 4 * i, highlights[i]));
        }
        expect_record(what + " highlights", list, 4 * highlights.size(), words);
    }
}

// An icon of `count` images on `source`; most are drawn with flags 0x3, a unit's lamps may differ.
inline void expect_icon(const fw::IconElement& e, const fw::GaugeHeader& g, fw::u32 bitmap, fw::i32 x, fw::i32 y,
                        bool failure_21_3, fw::u32 source, fw::i32 count, fw::u32 draw_flags = 0x3) {
    using namespace test_support;
    expect_element({element_name("icon", g, x, y), &e, 176, 4, bitmap, x, y, 0, 0, draw_flags,
                    failure_21_3 ? std::optional<Failure>(Failure{21, 3}) : std::nullopt, {},
                    {u32_row("source", 0x4C, source), f64_row("scale", 0x7C, 1.0), i32_row("icon_count", 0x88, count),
                     address_row("callback", 0xA4)}},
                   &g);
}

inline void expect_face(const fw::StaticImageElement& e, const fw::GaugeHeader& g, fw::u32 bitmap,
                        const std::vector<const void*>& children) {
    test_support::expect_element({std::string(g.name) + " face", &e, 148, 0, bitmap, 0, 0, 0, 0, 0x1, std::nullopt,
                                  children, {}},
                                 &g);
}

}  // namespace ravelle_test

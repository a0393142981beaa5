// Tarrow's shapes of the record rows: a needle's calibration table, the mouse records its gauges use,
// and a header holding the standard routines of the module's first gauge.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarrow/tarrow.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"

namespace tarrow_test {

using fw::f64;
using fw::i32;
using fw::u32;
using test_support::f64_row;
using test_support::MouseRow;
using test_support::u32_row;

// A ModuleVariable naming `number`, at `offset`.
inline test_support::Row variable_row(std::string n, std::size_t offset, u32 number) {
    return u32_row(std::move(n), offset, number);
}

struct TablePoint {
    i32 x, y;
    f64 value;
};

// A needle's calibration table: each point's position and value; its degrees are zero.
inline void expect_table(const char* what, const void* needle, const std::vector<TablePoint>& points) {
    const void* table = raw::ptr(needle, 0x94);
    ASSERT_NE(table, nullptr) << what;
    EXPECT_EQ(raw::i32(needle, 0x9C), static_cast<i32>(points.size())) << what;
    std::vector<test_support::Row> rows;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string point = "point " + std::to_string(i);
        rows.push_back(test_support::point_row(point, 24 * i, points[i].x, points[i].y));
        rows.push_back(f64_row(point + " value", 24 * i + 8, points[i].value));
    }
    test_support::expect_record(std::string(what) + " table", table, 24 * points.size(), rows);
}

// ---- Mouse rectangles -----------------------------------------------------------------------------

constexpr MouseRow begin(i32 x, i32 y, i32 w, i32 h, u32 help) { return {1, x, y, w, h, -1, help, 0, 0, nullptr}; }
constexpr MouseRow key(i32 x, i32 y, i32 w, i32 h, i32 cursor, u32 key) {
    return {2, x, y, w, h, cursor, 0, 0x20200000, key, nullptr};
}
inline MouseRow handler(i32 x, i32 y, i32 w, i32 h, i32 cursor, fw::MouseHandler fn, u32 flags = 0x20200000) {
    return {2, x, y, w, h, cursor, 0, flags, 0, raw::address_of(fn)};
}
constexpr MouseRow end_level() { return {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }
constexpr MouseRow end_list() { return {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }

// ---- Gauge headers --------------------------------------------------------------------------------

// A Tarrow header: its own fields, the seven routines of the first listed gauge, and `more`.
inline void expect_header(const fw::GaugeHeader* g, const char* name, u32 version, u32 size_mm, const void* root,
                   const void* mouse, std::vector<test_support::Row> more = {}) {
    test_support::expect_header(g, {name, version, size_mm, root, mouse, Linkage.gauges[0], std::move(more)});
}

}  // namespace tarrow_test

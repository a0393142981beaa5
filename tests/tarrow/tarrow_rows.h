// Tarrow's shapes of the record rows: the mouse records its gauges use, with the table and variable rows
// of tests/support, and a header holding the standard routines of the module's first gauge.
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

// A variable slot's row and a needle's calibration table, as every module's tests check them.
using test_support::expect_table;
using test_support::TablePoint;
using test_support::variable_row;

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

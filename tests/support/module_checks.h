// Checks of what every module lays down alike, byte for byte as the host reads it: the head of its
// Linkage, its gauge list, and its ImportTable.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "raw_bytes.h"
#include "record_rows.h"

namespace test_support {

// The fixed 32 bytes in front of the gauge list: the entry word, both module routines, and the version.
inline void expect_linkage_head(const void* linkage) {
    expect_record("Linkage head", linkage, 0x20,
                  {u32_row("entry", 0x00, 0x13), address_row("module_init", 0x04), address_row("module_deinit", 0x0C),
                   u32_row("version", 0x1C, 0x900)});
}

// The gauge list: a gauge of each name, in order, then a zero address.
inline void expect_gauge_names(const void* linkage, const std::vector<const char*>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const void* gauge = raw::ptr(linkage, 0x20 + 8 * i);
        ASSERT_NE(gauge, nullptr) << i;
        EXPECT_STREQ(static_cast<const char*>(raw::ptr(gauge, 0x004)), names[i]) << i;
    }
    EXPECT_EQ(raw::ptr(linkage, 0x20 + 8 * names.size()), nullptr);
}

// The service-table entry, then the end.
inline void expect_import_table(const void* table) {
    EXPECT_EQ(raw::u32(table, 0), 0x0Fu);
    EXPECT_EQ(raw::u32(table, 12), 0u);
    EXPECT_EQ(raw::ptr(table, 16), nullptr);
}

}  // namespace test_support

// Norrel's records as the host reads them, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>

#include "norrel/norrel.h"
#include "tests/support/module_checks.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"

namespace {

using namespace test_support;
using norrel::compass_card;
using norrel::compass_face;
using norrel::compass_gauge;

TEST(NorrelLinkage, ListsExactlyOneGaugeNamedNorrel) {
    const void* l = &Linkage;
    expect_linkage_head(l);
    EXPECT_EQ(raw::ptr(l, 0x20), &compass_gauge);
    EXPECT_EQ(raw::ptr(l, 0x28), nullptr);
    Linkage.module_init();  // both do nothing, and must be callable
    Linkage.module_deinit();
}

TEST(NorrelImportTable, IsTheServiceEntryThenTheEnd) {
    expect_import_table(ImportTable);
}

TEST(NorrelGaugeHeader, HoldsTheCompassFieldsAndZerosElsewhere) {
    // No gauge callback; user word, work area and version-1000 fields are zero.
    expect_header(&compass_gauge, {"Norrel", 800, 70, &compass_face, norrel::compass_mouse_areas, &compass_gauge});
}

TEST(NorrelElements, FaceIsTheRootAndTheCardItsOnlyChild) {
    EXPECT_EQ(sizeof compass_face, 148u);
    expect_element({"face", &compass_face, 148, 0, 8004, 0, 0, 0, 0, 0x8001, Failure{12, 1}, {&compass_card}, {}},
                   &compass_gauge);
    EXPECT_EQ(sizeof compass_card, 356u);
    // No source callback; source_y names no variable, limits 0, no callbacks.
    expect_element({"card", &compass_card, 356, 5, 8005, 0, 0, 0, 0, 0x4003, Failure{12, 1}, {},
                    {u32_row("source_x", 0x4C, 83), f64_row("min_x", 0x74, 360.0), f64_row("max_x", 0x7C, 0.0)}},
                   &compass_gauge);
}

TEST(NorrelElements, ShareOneFailureListOfKeyTwelve) {
    const void* list = raw::ptr(&compass_face, 0x38);
    EXPECT_EQ(list, raw::ptr(&compass_card, 0x38));
    expect_record("failure list", list, 16, {u32_row("failure_key", 0, 12), u32_row("action", 4, 1)});
}

TEST(NorrelMouseList, IsOneTooltipLevelAndNothingToClick) {
    const struct {
        std::uint32_t kind;
        std::uint32_t help;
    } expected[] = {{1, 43895}, {4, 12728}, {3, 0}, {0, 0}};
    // No box, no flags, event, handler or arguments; cursor -1 throughout.
    std::vector<MouseRow> rows;
    for (const auto& e : expected) rows.push_back({e.kind, 0, 0, 0, 0, -1, e.help, 0, 0, nullptr});
    expect_mouse_list("compass", norrel::compass_mouse_areas, rows);
}

}  // namespace

// Norrel's records as the host reads them, byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "norrel/norrel.h"
#include "tests/support/module_checks.h"
#include "tests/support/raw_bytes.h"

namespace {

using norrel::compass_card;
using norrel::compass_face;
using norrel::compass_gauge;

TEST(NorrelLinkage, ListsExactlyOneGaugeNamedNorrel) {
    const void* l = &Linkage;
    test_support::expect_linkage_head(l);
    // The gauge list sits inside the linkage record itself: one pointer at 0x20, then the null at
    // 0x28 that ends it.
    EXPECT_EQ(raw::ptr(l, 0x20), &compass_gauge);
    EXPECT_EQ(raw::ptr(l, 0x28), nullptr);
    Linkage.module_init();  // both do nothing, and must be callable
    Linkage.module_deinit();
}

TEST(NorrelImportTable, IsTheServiceEntryThenTheEnd) {
    test_support::expect_import_table(ImportTable);
}

// The fields are packed, with 8-byte pointers at offsets such as 0x004 and 0x00C that are not
// multiples of 8, so they are read by copying bytes. The zero ranges fill the gaps between the
// named fields, so a member that moves or grows fails here.
TEST(NorrelGaugeHeader, HoldsTheCompassFieldsAndZerosElsewhere) {
    const void* g = &compass_gauge;
    EXPECT_EQ(raw::u32(g, 0x000), 800u);
    EXPECT_STREQ(static_cast<const char*>(raw::ptr(g, 0x004)), "Norrel");
    const void* elements = raw::ptr(g, 0x00C);
    EXPECT_EQ(raw::ptr(elements, 0), &compass_face);
    // The seven pointers run from 0x014 to 0x044, and the last ends at 0x04C, where the next check
    // begins.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NE(raw::ptr(g, 0x014 + 8 * i), nullptr) << i;
    EXPECT_TRUE(raw::zero(g, 0x04C, 0x054));
    EXPECT_EQ(raw::u32(g, 0x054), 70u);
    EXPECT_TRUE(raw::zero(g, 0x058, 0x084));
    EXPECT_EQ(raw::ptr(g, 0x084), norrel::compass_mouse_areas);
    EXPECT_EQ(raw::ptr(g, 0x08C), nullptr);
    EXPECT_TRUE(raw::zero(g, 0x094, 0x160)) << "user word, work area and version-1000 fields are zero";
}

TEST(NorrelElements, FaceIsTheRootAndTheCardItsOnlyChild) {
    const void* face = &compass_face;
    // The size is also the end of the last zero check, so together they cover the record to its
    // final byte. The card does the same with 356, which is 0x164.
    EXPECT_EQ(sizeof compass_face, 148u);
    EXPECT_EQ(raw::u32(face, 0x00), 0u);
    EXPECT_EQ(raw::u32(face, 0x04), 8004u);
    EXPECT_EQ(raw::i32(face, 0x08), 0);
    EXPECT_EQ(raw::i32(face, 0x0C), 0);
    EXPECT_TRUE(raw::zero(face, 0x10, 0x20));
    EXPECT_EQ(raw::ptr(face, 0x20), &compass_gauge);
    EXPECT_TRUE(raw::zero(face, 0x28, 0x30));
    const void* children = raw::ptr(face, 0x30);
    EXPECT_EQ(raw::ptr(children, 0), &compass_card);
    // The face's child list ends with a null entry, whereas the card below has no list at all: its
    // pointer is null.
    EXPECT_EQ(raw::ptr(children, 8), nullptr);
    EXPECT_EQ(raw::u32(face, 0x40), 0x8001u);
    EXPECT_TRUE(raw::zero(face, 0x44, 148));

    const void* card = &compass_card;
    EXPECT_EQ(sizeof compass_card, 356u);
    EXPECT_EQ(raw::u32(card, 0x00), 5u);
    EXPECT_EQ(raw::u32(card, 0x04), 8005u);
    EXPECT_TRUE(raw::zero(card, 0x08, 0x20));
    EXPECT_EQ(raw::ptr(card, 0x20), &compass_gauge);
    EXPECT_EQ(raw::ptr(card, 0x30), nullptr);
    EXPECT_EQ(raw::u32(card, 0x40), 0x4003u);
    EXPECT_TRUE(raw::zero(card, 0x44, 0x4C));
    EXPECT_EQ(raw::u32(card, 0x4C), 83u);
    EXPECT_TRUE(raw::zero(card, 0x50, 0x74)) << "no source callback";
    EXPECT_EQ(raw::f64(card, 0x74), 360.0);
    // The value is compared as a double, so -0.0 would pass here, though it would fail a zero-byte
    // check because its sign bit is set.
    EXPECT_EQ(raw::f64(card, 0x7C), 0.0);
    EXPECT_TRUE(raw::zero(card, 0x84, 0x164)) << "source_y names no variable, limits 0, no callbacks";
}

// Both elements must hold the same pointer, not equal copies. The list is one pair, 12 and 1,
// followed by a pair of zeros.
TEST(NorrelElements, ShareOneFailureListOfKeyTwelve) {
    const void* list = raw::ptr(&compass_face, 0x38);
    EXPECT_EQ(list, raw::ptr(&compass_card, 0x38));
    EXPECT_EQ(raw::u32(list, 0), 12u);
    EXPECT_EQ(raw::u32(list, 4), 1u);
    EXPECT_EQ(raw::u32(list, 8), 0u);
    EXPECT_EQ(raw::u32(list, 12), 0u);
}

// Even the closing record of kind 0 holds -1 as its cursor, so the end of the list is not a record
// of all zero bytes.
TEST(NorrelMouseList, IsOneTooltipLevelAndNothingToClick) {
    const struct {
        std::uint32_t kind;
        std::uint32_t help;
    } expected[] = {{1, 43895}, {4, 12728}, {3, 0}, {0, 0}};
    const auto* list = norrel::compass_mouse_areas;
    // The bound must match the number of expected rows; a row added to the table alone would go
    // unchecked.
    for (std::size_t i = 0; i < 4; ++i) {
        const void* r = &list[i];
        EXPECT_EQ(raw::u32(r, 0x00), expected[i].kind) << i;
        EXPECT_TRUE(raw::zero(r, 0x04, 0x14)) << i << ": box";
        EXPECT_EQ(raw::i32(r, 0x14), -1) << i << ": cursor";
        EXPECT_EQ(raw::u32(r, 0x18), expected[i].help) << i;
        EXPECT_TRUE(raw::zero(r, 0x1C, 0x34)) << i << ": no flags, event, handler or arguments";
    }
}

}  // namespace

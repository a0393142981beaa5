// The Ravelle module's linkage: the seven units in stack order, and the standard routines forwarding
// the first unit's root whichever unit calls them.
#include <gtest/gtest.h>

#include "ravelle/nav_comm.h"
#include "tests/framework/raw_bytes.h"

namespace {

TEST(RavelleLinkage, ListsTheSevenUnitsInStackOrderThenAZeroAddress) {
    const void* l = &Linkage;
    EXPECT_EQ(raw::u32(l, 0x00), 0x13u);
    EXPECT_NE(raw::ptr(l, 0x04), nullptr);
    EXPECT_NE(raw::ptr(l, 0x0C), nullptr);
    EXPECT_EQ(raw::u32(l, 0x14), 0u);
    EXPECT_EQ(raw::u32(l, 0x18), 0u);
    EXPECT_EQ(raw::u32(l, 0x1C), 0x900u);
    const char* names[] = {"Ravelle Nav-Comm 1", "Ravelle Nav-Comm 2", "Ravelle ADF", "Ravelle DME",
                           "Ravelle Xpndr", "Ravelle AP", "Ravelle Audio"};
    for (std::size_t i = 0; i < 7; ++i) {
        const void* gauge = raw::ptr(l, 0x20 + 8 * i);
        ASSERT_NE(gauge, nullptr) << i;
        EXPECT_STREQ(static_cast<const char*>(raw::ptr(gauge, 0x04)), names[i]);
    }
    EXPECT_EQ(raw::ptr(l, 0x20 + 8 * 7), nullptr);
    EXPECT_EQ(raw::ptr(l, 0x20), &ravelle::nav_comm_1_gauge);
}

TEST(RavelleLinkage, EveryUnitHoldsTheSameSevenStandardRoutines) {
    for (std::size_t g = 1; g < 7; ++g) {
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(raw::ptr(Linkage.gauges[g], 0x14 + 8 * i), raw::ptr(Linkage.gauges[0], 0x14 + 8 * i))
                << "gauge " << g << " routine " << i;
        }
    }
    EXPECT_EQ(fw::first_root(Linkage), &ravelle::nav_comm_1_face.header);
}

}  // namespace

// The Ravelle module's linkage: the seven units in stack order, and the standard routines forwarding
// the first unit's root whichever unit calls them.
#include <gtest/gtest.h>

#include "ravelle/nav_comm.h"
#include "tests/support/module_checks.h"
#include "tests/support/raw_bytes.h"

namespace {

TEST(RavelleLinkage, ListsTheSevenUnitsInStackOrderThenAZeroAddress) {
    const void* l = &Linkage;
    test_support::expect_linkage_head(l);
    test_support::expect_gauge_names(l, {"Ravelle Nav-Comm 1", "Ravelle Nav-Comm 2", "Ravelle ADF", "Ravelle DME",
                                         "Ravelle Xpndr", "Ravelle AP", "Ravelle Audio"});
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

// The shared handler and callback families, and the standard routines that every module carries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/helpers.h"
#include "norrel/norrel.h"
#include "tests/support/fake_host.h"

namespace {

using test_support::Call;
using test_support::FakeHost;

// The third value joins the first two and the last adds a further bit to the first, so a handler
// that compared the flags with one exact value would miss some of these presses.
constexpr fw::u32 kPressFlags[] = {0x20000000, 0x00200000, 0x20200000, 0x60000000};

TEST(FixedEventHandler, SendsItsEventWithParameterZeroWhateverThePointAndFlags) {
    FakeHost host;
    fw::HandlerPoint point{7, 9, &norrel::compass_gauge};
    const fw::u32 flags[] = {0x20000000, fw::kMouseRelease, 0, 0xFFFFFFFF};
    for (fw::u32 f : flags) EXPECT_EQ(fw::fixed_event_handler<66375>(&point, f), 0);
    // The parentheses matter: they build four equal records, one for each flag value sent.
    EXPECT_EQ(FakeHost::calls, (std::vector<Call>(4, Call{"key", 66375, 0})));
}

TEST(PressOnlyHandler, IgnoresReleasesAndSendsOnPresses) {
    FakeHost host;
    fw::HandlerPoint point{0, 0, &norrel::compass_gauge};
    EXPECT_EQ(fw::press_only_event_handler<0x10063>(&point, fw::kMouseRelease), 0);
    // The release bit wins even when bits from the press flags are set beside it.
    EXPECT_EQ(fw::press_only_event_handler<0x10063>(&point, fw::kMouseRelease | 0x20200000), 0);
    EXPECT_TRUE(FakeHost::calls.empty());
    for (fw::u32 f : kPressFlags) EXPECT_EQ(fw::press_only_event_handler<0x10062>(&point, f), 0);
    EXPECT_EQ(FakeHost::calls, (std::vector<Call>(4, Call{"key", 0x10062, 0})));
}

// The answer is changed between the calls, so a handler returning a constant would fail one of
// them; the window number comes from the template argument.
TEST(PanelWindowToggleHandler, ReturnsTheHostsAnswer) {
    FakeHost host;
    fw::HandlerPoint point{0, 0, &norrel::compass_gauge};
    FakeHost::toggle_answer = 0;
    EXPECT_EQ(fw::panel_window_toggle_handler<225>(&point, 0x20000000), 0);
    FakeHost::toggle_answer = 1;
    EXPECT_EQ(fw::panel_window_toggle_handler<50>(&point, 0x20000000), 1);
    EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"toggle", 225, 0}, {"toggle", 50, 0}}));
}

TEST(SendGaugeEvent, PassesItsArgumentsThroughAndReportsSuccess) {
    FakeHost host;
    // Only the address and the size are passed on and recorded, so the digit's own value does not
    // appear in the expected calls; its size of 4 shows up in the upper half of the last field.
    static const fw::u32 digit = 5;
    EXPECT_TRUE(fw::send_gauge_event(&norrel::compass_gauge, &digit, 4, 0));
    EXPECT_TRUE(fw::send_gauge_event(&norrel::compass_gauge, nullptr, 0, 0));
    const auto gauge = reinterpret_cast<fw::u64>(&norrel::compass_gauge);
    EXPECT_EQ(FakeHost::calls,
              (std::vector<Call>{{"gauge_event", gauge, fw::u64{4} << 32}, {"gauge_event", gauge, 0}}));
}

// Negative zero compares equal to zero and gives -1, while NaN compares unequal to everything and
// gives 0. The 1e-300 row shows that there is no tolerance around zero.
TEST(ZeroHidesCallback, HidesExactlyForPlusAndMinusZero) {
    const struct {
        double v;
        double image;
    } cases[] = {{0.0, -1.0},
                 {-0.0, -1.0},
                 {1.0, 0.0},
                 {-1.0, 0.0},
                 {1e-300, 0.0},
                 {std::numeric_limits<double>::quiet_NaN(), 0.0},
                 {std::numeric_limits<double>::infinity(), 0.0}};
    for (const auto& c : cases) {
        fw::IconElement icon{};
        icon.source.value = c.v;
        EXPECT_EQ(fw::zero_hides_callback(&icon), c.image) << c.v;
    }
}

TEST(SourceMinusConstantCallback, SubtractsItsConstant) {
    fw::IconElement icon{};
    icon.source.value = 1.0;
    // The constant is passed as the bit pattern of a double. The extra parentheses keep the comma
    // between the template arguments from splitting the macro's arguments.
    EXPECT_EQ((fw::source_minus_constant_callback<fw::IconElement, fw::f64_bits(1.0)>(&icon)), 0.0);
    fw::NeedleElement needle{};
    needle.source.value = 45.0;
    EXPECT_EQ((fw::source_minus_constant_callback<fw::NeedleElement, fw::f64_bits(90.0)>(&needle)), -45.0);
    needle.source.value = std::numeric_limits<double>::quiet_NaN();
    // NaN passes through the subtraction, and needs isnan because it never compares equal, even to
    // itself.
    EXPECT_TRUE(std::isnan(fw::source_minus_constant_callback<fw::NeedleElement, fw::f64_bits(90.0)>(&needle)));
}

// The expected root is read through Linkage rather than from the gauge that holds the routines.
// Each service has its own answer, the base plus its number, so two routines wired to each other's
// service would be caught.
TEST(StandardRoutines, ForwardTheFirstGaugesRootToTheirServiceAndReturnItsResult) {
    FakeHost host;
    const fw::StandardRoutines& r = norrel::compass_gauge.routines;
    const auto root = reinterpret_cast<fw::u64>(Linkage.gauges[0]->elements[0]);
    EXPECT_EQ(r.routine1(), FakeHost::kElementListAnswer + 1);
    // The value has bits set in both halves, so narrowing it to 32 bits on the way would show in
    // the record.
    EXPECT_EQ(r.routine2(0x123456789ABCDEF0ull), FakeHost::kElementListAnswer + 2);
    EXPECT_EQ(r.routine3(), FakeHost::kElementListAnswer + 3);
    EXPECT_EQ(r.routine4(), FakeHost::kElementListAnswer + 4);
    // All 32 bits are set to catch sign extension: the 64-bit record must hold 0xFFFFFFFF, with
    // its upper half zero.
    EXPECT_EQ(r.routine5(0xFFFFFFFFu), FakeHost::kElementListAnswer + 5);
    EXPECT_EQ(r.routine6(), FakeHost::kElementListAnswer + 6);
    EXPECT_EQ(r.routine7(), FakeHost::kElementListAnswer + 7);
    EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"list1", root, 0},
                                                  {"list2", root, 0x123456789ABCDEF0ull},
                                                  {"list3", root, 0},
                                                  {"list4", root, 0},
                                                  {"list5", root, 0xFFFFFFFFu},
                                                  {"list6", root, 0},
                                                  {"list7", root, 0}}));
}

// Both hosts write to one shared record, so the order of the two events and the table each went
// through can be read from a single vector.
TEST(ImportTable, IsReadAfreshAtEveryServiceCall) {
    FakeHost first;
    FakeHost second;  // installed last
    fw::HandlerPoint point{0, 0, &norrel::compass_gauge};
    // Needed because constructing the second host left its table current; without this the first
    // event would go through the wrong one.
    first.install();
    fw::fixed_event_handler<0x10001>(&point, 0);
    // A second table whose key-event entry answers differently.
    second.set_service(fw::kServiceSendKeyEvent, +[](fw::u32 k, fw::u32 p) {
        FakeHost::calls.push_back({"key-second", k, p});
    });
    // Only the table address changes between the two events. A handler that had kept the earlier
    // address or function pointer would record "key" again instead of "key-second".
    second.install();
    fw::fixed_event_handler<0x10002>(&point, 0);
    EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"key", 0x10001, 0}, {"key-second", 0x10002, 0}}));
    // Installing tables must leave the entry's id as it was, and the zeroed entry after it still
    // ends the list.
    EXPECT_EQ(ImportTable[0].id, 0x0Fu);
    EXPECT_EQ(ImportTable[1].id, 0u);
    EXPECT_EQ(ImportTable[1].address, nullptr);
}

}  // namespace

// The fake host as a module meets it: through the framework's service calls and ImportTable.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fake_host.h"
#include "framework/helpers.h"
#include "raw_bytes.h"

namespace {

using test_support::Call;
using test_support::FakeHost;
using test_support::SentKey;

fw::f64 read(fw::u32 number) {
    fw::ModuleVariable slot{.number = number};
    return fw::read_variable(slot);
}

TEST(FakeHostVariables, ReadAsFloatsIntegersOrZeroWhenUnknown) {
    FakeHost host;
    host.set(1, 2.5);
    host.set_int(2, -7);
    host.set(3, 1.0);
    host.set(3, std::nan(""));
    EXPECT_EQ(read(1), 2.5);
    fw::ModuleVariable slot{.number = 2};
    fw::read_variable(&slot);
    EXPECT_EQ(fw::int_value(slot), -7);
    EXPECT_EQ(raw::u32(&slot.value, 4), 0u) << "an integer leaves the high four bytes zero";
    EXPECT_TRUE(std::isnan(read(3))) << "the last value set is read";
    fw::ModuleVariable unknown{.number = 99};
    // Starts from a nonzero value, so the zero bytes checked below must have been written by the
    // read.
    unknown.value = 5.0;
    fw::read_variable(&unknown);
    EXPECT_TRUE(raw::zero(&unknown.value, 0, 8)) << "an unknown variable reads as 0.0";
    EXPECT_EQ(host.read_numbers(), (std::vector<fw::u32>{1, 2, 3, 99}));
}

TEST(FakeHostVariables, ReadLogNotesTheSlotAndWhetherItArrivedHoldingOnlyTheNumber) {
    FakeHost host;
    const struct {
        std::size_t dirty_byte;  // 0: none
        // The flag expected in the log: the fake compares the whole slot with a fresh one holding
        // the same number, and does so before filling in the value.
        bool clean;
    } cases[] = {{0, true}, {0x04, false}, {0x0F, false}, {0x10, false}, {0x17, false}, {0x18, false}, {0x1F, false}};
    for (const auto& c : cases) {
        // Empties the read log alone; the call log keeps growing, which is why seven equal entries
        // are expected after the loop.
        host.reads.clear();
        fw::ModuleVariable slot{.number = 12};
        if (c.dirty_byte) reinterpret_cast<unsigned char*>(&slot)[c.dirty_byte] = 1;
        fw::read_variable(&slot);
        ASSERT_EQ(host.reads.size(), 1u);
        EXPECT_EQ(host.reads[0].number, 12u);
        EXPECT_EQ(host.reads[0].slot, &slot);
        EXPECT_EQ(host.reads[0].clean, c.clean) << "byte " << c.dirty_byte;
    }
    EXPECT_EQ(host.of("read"), (std::vector<Call>(std::size(cases), Call{"read", 12, 0})));
}

TEST(FakeHostAnswers, ToggleAndConfirmAnswerAsSetAndAreLogged) {
    FakeHost host;
    EXPECT_EQ(fw::toggle_panel_window(3), 1) << "toggling succeeds unless told otherwise";
    host.toggle_answer = 0;
    EXPECT_EQ(fw::toggle_panel_window(4), 0);
    const fw::u32 digits[4] = {1, 2, 0, 7};
    EXPECT_TRUE(fw::confirm_entry(3, digits)) << "confirmations succeed unless told otherwise";
    host.confirm_answer = false;
    EXPECT_FALSE(fw::confirm_entry(5, digits));
    EXPECT_EQ(host.confirm_kinds, (std::vector<fw::u32>{3, 5}));
    // The parentheses select the count-and-value constructor: two equal sets of digits, one per
    // confirmation. The call log holds just the kind, so the digits are checked here.
    EXPECT_EQ(host.confirmations, (std::vector<std::array<fw::u32, 4>>(2, {1, 2, 0, 7})));
    fw::send_key_event(0x10001, 9);
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{0x10001, 9}}));
    EXPECT_EQ(host.calls, (std::vector<Call>{
                              {"toggle", 3, 0}, {"toggle", 4, 0}, {"confirm", 3, 0}, {"confirm", 5, 0}, {"key", 0x10001, 9}}));
}

fw::u32 applied_word = 0;
int applied_count = 0;
fw::u8 apply_word(fw::u64, const void* payload) {
    ++applied_count;
    // A null payload becomes a marker that differs from both words the test below sends, so the
    // two deliveries can be told apart.
    applied_word = payload ? raw::u32(payload, 0) : 0xFFFFFFFF;
    return 1;
}

TEST(FakeHostGaugeEvents, KeepTheModulesPointerAndACopyAndAreDeliveredOnceEach) {
    FakeHost host;
    fw::GaugeHeader gauge{};
    gauge.state_routines.apply_event = &apply_word;
    // These counters are globals outside the fake's record, so building a FakeHost does not reset
    // them.
    applied_count = 0;
    fw::u32 word = 0x1234;
    EXPECT_TRUE(fw::send_gauge_event(&gauge, &word, 4, 6));
    word = 0x5678;  // changed after the call: the copy keeps what was sent, the pointer sees the change
    EXPECT_TRUE(fw::send_gauge_event(&gauge, nullptr, 0, 0));
    ASSERT_EQ(host.gauge_events.size(), 2u);
    const auto& first = host.gauge_events[0];
    EXPECT_EQ(first.gauge, &gauge);
    EXPECT_EQ(first.pointer, &word);
    EXPECT_EQ(first.payload, raw::bytes_of(fw::u32{0x1234}));
    EXPECT_EQ(first.size, 4u);
    EXPECT_EQ(first.extra, 6u);
    EXPECT_EQ(host.gauge_events[1].pointer, nullptr);
    EXPECT_TRUE(host.gauge_events[1].payload.empty());
    const auto g = reinterpret_cast<fw::u64>(&gauge);
    // The second argument packs the size above the extra word: size 4 and extra 6 give
    // 0x400000006, and the null event gives 0.
    EXPECT_EQ(host.calls, (std::vector<Call>{{"gauge_event", g, (fw::u64{4} << 32) | 6}, {"gauge_event", g, 0}}));

    EXPECT_EQ(host.pending_events.size(), 2u);
    // Delivery follows the pointers kept at sending, so the gauge and the word must still be alive
    // here. The first event reads 0x5678, then the null one overwrites it with 0xFFFFFFFF.
    host.deliver_events();
    EXPECT_EQ(applied_count, 2);
    EXPECT_EQ(applied_word, 0xFFFFFFFFu) << "the null payload came last";
    EXPECT_TRUE(host.pending_events.empty());
    host.deliver_events();
    EXPECT_EQ(applied_count, 2) << "an event is delivered once";
    EXPECT_EQ(host.gauge_events.size(), 2u) << "the log keeps delivered events";
}

TEST(FakeHostElementLists, AnswerWithTheirPlaceInTheLog) {
    FakeHost host;
    fw::ElementHeader root{};
    const auto list1 = fw::service<fw::ElementListService>(fw::kServiceElementList1);
    const auto list2 = fw::service<fw::ElementListServiceValue>(fw::kServiceElementList2);
    const auto list5 = fw::service<fw::ElementListServiceCode>(fw::kServiceElementList5);
    // The request is logged before the answer is computed, so the first answer is the base plus 1.
    // Requests of other kinds would advance the count too.
    EXPECT_EQ(list1(&root), FakeHost::kElementListAnswer + 1);
    EXPECT_EQ(list2(&root, 77), FakeHost::kElementListAnswer + 2);
    EXPECT_EQ(list5(&root, 8), FakeHost::kElementListAnswer + 3);
    const auto r = reinterpret_cast<fw::u64>(&root);
    EXPECT_EQ(host.calls, (std::vector<Call>{{"list1", r, 0}, {"list2", r, 77}, {"list5", r, 8}}));
}

// The table the module finds, copied out of its packed entry.
const void* installed() {
    // The local copy gives the test macros, which bind their arguments by reference, an ordinary
    // pointer rather than a packed field.
    const void* address = ImportTable[0].address;
    return address;
}

TEST(FakeHostTable, IsInstalledForItsLifetimeAndPutsBackWhatItFound) {
    EXPECT_EQ(installed(), nullptr);
    {
        FakeHost outer;
        const void* outer_table = installed();
        ASSERT_NE(outer_table, nullptr);
        outer.set(1, 4.0);
        {
            // Built while the outer fake is alive, so it clears nothing, and it remembers the
            // outer table to put back. Nested fakes must therefore end in reverse order.
            FakeHost inner;
            EXPECT_NE(installed(), outer_table);
            EXPECT_EQ(read(1), 4.0) << "fakes alive together share their record";
        }
        EXPECT_EQ(installed(), outer_table);
        EXPECT_EQ(outer.read_numbers(), (std::vector<fw::u32>{1}));
    }
    EXPECT_EQ(installed(), nullptr);
    FakeHost fresh;
    // Checked before the read below, which would itself add an entry.
    EXPECT_TRUE(fresh.reads.empty()) << "a new fake starts with an empty record";
    EXPECT_EQ(read(1), 0.0);
}

}  // namespace

// The record-row check itself: what it reports, so that a record test built on it can fail.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "record_rows.h"

namespace {

using namespace test_support;

// The failure messages `check` produces, caught rather than reported.
template <class Fn>
std::vector<std::string> failures_of(Fn check) {
    // Declared outside the inner scope because the reporter writes into it until it is destroyed
    // and the messages are read only afterwards.
    testing::TestPartResultArray results;
    {
        // While this object lives, failures on this thread go to `results`, not to the running
        // test. Its destructor at the end of the scope puts the usual reporter back, so later
        // checks count again.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST(RecordRows, ReportWrongFieldsStrayBytesAndBadRowsByRecordOffsetAndField) {
    int target = 0;
    const struct {
        const char* what;
        std::size_t poke;  // the byte set to 0x5A before the check; 99 for none
        std::vector<Row> rows;
        std::vector<std::string> messages;  // one part of each message expected, in order
    } cases[] = {
        {"all as named", 99, {u32_row("kind", 0, 7), address_row("target", 4)}, {}},
        {"a wrong field", 0, {u32_row("kind", 0, 7), address_row("target", 4)},
         {"rec: kind at 0x0 holds 5A 00 00 00, expected 07 00 00 00"}},
        {"a stray byte", 21, {u32_row("kind", 0, 7), address_row("target", 4)},
         {"rec: bytes 0x15 to 0x15, which no field names, hold 5A, expected zero"}},
        {"a missing address", 99, {u32_row("kind", 0, 7), address_row("target", 4), address_row("more", 12)},
         {"rec: more at 0xC should hold an address"}},
        {"overlapping rows", 99, {u32_row("kind", 0, 7), address_row("target", 4), u16_row("half", 2, 0)},
         {"rec: half at 0x2 overlaps kind at 0x2"}},
        {"a row past the end", 99, {u32_row("kind", 0, 7), address_row("target", 4), u32_row("tail", 22, 0)},
         {"rec: tail at 0x16 runs past the record's 24 bytes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the first byte is 7 and the rest are zero, which is 07 00 00 00, the little-endian
        // `kind` the rows expect.
        std::array<unsigned char, 24> record{7};
        // An eight-byte address fills bytes 4 to 11, so a row at 12 finds only zeros and byte 21
        // belongs to no field.
        raw::put(record.data(), 4, static_cast<const void*>(&target));
        // 99 is outside the 24 bytes, so those cases leave the record as built.
        if (c.poke < record.size()) record[c.poke] = 0x5A;
        const auto messages = failures_of([&] { expect_record("rec", record.data(), record.size(), c.rows); });
        // Stops here on a count mismatch, since the loop below indexes both lists by the same `i`.
        ASSERT_EQ(messages.size(), c.messages.size()) << (messages.empty() ? "" : messages[0]);
        for (std::size_t i = 0; i < messages.size(); ++i) {
            EXPECT_NE(messages[i].find(c.messages[i]), std::string::npos) << messages[i];
        }
    }
}

}  // namespace

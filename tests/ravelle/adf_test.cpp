// "Ravelle ADF": the frequency text in its short and long forms, and its records.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "mouse_rows.h"
#include "ravelle/adf.h"
#include "record_checks.h"

namespace {

using namespace ravelle;
using namespace ravelle_test;

// The result is kept apart from the text because the callback returns the whole integer of a,
// while the text shows only its three lowest four-bit groups.
struct AdfRow {
    fw::u32 a;      // hundreds, tens, units
    fw::u32 b;      // thousands in group 2, tenths in group 0
    double f;       // long-form switch
    const char* text;
    double result;
};

class AdfFrequencyText : public testing::TestWithParam<AdfRow> {};

TEST_P(AdfFrequencyText, WritesExactlySevenBytes) {
    const AdfRow& row = GetParam();
    // The callback runs on a copy, so the shared record still has its own text pointer and source
    // values for the record checks below.
    fw::StringElement e = adf_frequency;
    char buffer[16];
    std::memset(buffer, 0x55, sizeof buffer);
    e.text = buffer;
    fw::set_int_value(e.sources[0], static_cast<fw::i32>(row.a));
    fw::set_int_value(e.sources[1], static_cast<fw::i32>(row.b));
    // The first two sources hold integers and this one a floating-point number, so each has to be
    // stored in its own form.
    e.sources[2].value = row.f;
    EXPECT_EQ(e.callback(&e), row.result);
    // Six characters, the terminator and one untouched fill byte are compared. The explicit length
    // 2 is needed because the literal begins with a zero byte.
    EXPECT_EQ(std::string(buffer, 8), std::string(row.text, 6) + std::string("\0\x55", 2));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// In the long form 0x345 and 0x105 give 1, 345, a point and 5; the short form blanks the first
// place and the last two. Each group is added to '0', so 0xA prints as ':' and 0xF as '?'. The
// last row prints like the first but returns all of 0x7000345, which is 117441349.
INSTANTIATE_TEST_SUITE_P(
    Forms, AdfFrequencyText,
    testing::Values(AdfRow{0x345, 0x105, 1.0, "1345.5", 837.0},
                    AdfRow{0x345, 0x105, 0.0, " 345  ", 837.0},
                    AdfRow{0x190, 0x000, 1.0, "0190.0", 400.0},
                    AdfRow{0x190, 0x105, 0.9, " 190  ", 400.0},   // 0.9 truncates to 0
                    AdfRow{0x190, 0x105, -1.0, "1190.5", 400.0},
                    AdfRow{0x190, 0x105, kNaN, "1190.5", 400.0},  // truncates to -2147483648, not 0
                    AdfRow{0xABC, 0xF0F, 1.0, "?:;<.?", 2748.0},  // groups above 9 follow the digits
                    AdfRow{0x7000345, 0x105, 1.0, "1345.5", 117441349.0}));

TEST(AdfRecords, HeaderElementsAndMouseListAreAsTheHostReadsThem) {
    expect_header(adf_gauge, "Ravelle ADF", &adf_face, adf_mouse_areas);
    expect_face(adf_face, adf_gauge, 11018, {&adf_frequency});
    expect_display(adf_frequency, adf_gauge, 10, 8, 68, 15, 7, {16, 18, 17},
                   {19, 1, 1, 20, 2, 2, 21, 3, 3, 29, 5, 5});
    constexpr fw::u32 K = 0x20200000;
    // Each digit column is split into an upper area with cursor 1 and a lower one with cursor 2,
    // both eight units high.
    expect_mouse_list(adf_mouse_areas, {
        begin(0, 0, 0, 0, 42761), tip(12656),
            begin(10, 8, 70, 16),
                powered(0, 0, 19, 8, 1, K, 0x10070), powered(0, 8, 19, 8, 2, K, 0x10082),
                powered(21, 0, 9, 8, 1, K, 0x10071), powered(21, 8, 9, 8, 2, K, 0x10083),
                powered(31, 0, 9, 8, 1, K, 0x10072), powered(31, 8, 9, 8, 2, K, 0x10084),
                powered(51, 0, 9, 8, 1, K, 0x10396), powered(51, 8, 9, 8, 2, K, 0x10395),
            end(),
            begin(132, 13, 20, 20),
                powered(0, 0, 10, 20, 2, K, 0x1039D), powered(10, 0, 10, 20, 1, K, 0x1039E),
            end(),
        end(),
        list_end(),
    });
}

}  // namespace

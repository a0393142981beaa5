// "Ravelle DME": the receiver choice, the distance and speed texts with their units, the lever, and
// the records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "mouse_rows.h"
#include "ravelle/dme.h"
#include "record_checks.h"

namespace {

using namespace ravelle;
using namespace ravelle_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row serves both displays. The result is the callback's return value: the chosen reading
// after clamping, with its fraction, even where the text drops it.
struct DmeRow {
    fw::i32 selector;
    double receiver_1;
    double receiver_2;
    const char* text;
    double result;
};

// Runs a display's callback on a copy of its record, in a buffer of max_chars + 1 bytes followed by
// guard bytes; returns the text and checks that nothing past the limit was written.
std::string run(const fw::StringElement& record, const DmeRow& row, double* result) {
    // The copy shares the callback and the limit with the real record, but its text pointer and
    // readings are free to change.
    fw::StringElement e = record;
    char buffer[32];
    std::memset(buffer, 0x55, sizeof buffer);
    e.text = buffer;
    e.sources[0].value = row.receiver_1;
    e.sources[1].value = row.receiver_2;
    // The selector is stored as an integer, unlike the two readings, because the callback chooses
    // the receiver by an integer.
    fw::set_int_value(e.sources[2], row.selector);
    *result = e.callback(&e);
    const std::size_t limit = std::size_t{e.max_chars} + 1;
    for (std::size_t i = limit; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '\x55') << "byte " << i;
    EXPECT_NE(std::memchr(buffer, '\0', limit), nullptr) << "terminated within the limit";
    return std::string(buffer, strnlen(buffer, limit));
}

class DmeDistanceText : public testing::TestWithParam<DmeRow> {};

TEST_P(DmeDistanceText, ShowsTheSelectedReceiverClampedWithItsUnit) {
    double result = 0;
    // This call has to come first, since it fills the result that the next line compares.
    EXPECT_EQ(run(dme_distance, GetParam(), &result), GetParam().text);
    EXPECT_EQ(result, GetParam().result);
}

// Below 100 the text has two digits and a tenth, cut and not rounded: 99.99 shows 99.9. From 100
// up it has four whole digits. Exactly -1 gives dashes and is returned as it is, whereas -3 is
// clamped to 0 and 12345 to 9999.
INSTANTIATE_TEST_SUITE_P(
    Distances, DmeDistanceText,
    testing::Values(DmeRow{1, 5.35, 77.0, "05.3 NM", 5.35},
                    DmeRow{1, 99.99, 77.0, "99.9 NM", 99.99},
                    DmeRow{1, 100.0, 77.0, "0100 NM", 100.0},
                    DmeRow{1, 12345.0, 77.0, "9999 NM", 9999.0},
                    DmeRow{1, -3.0, 77.0, "00.0 NM", 0.0},
                    DmeRow{1, -1.0, 77.0, "---- NM", -1.0},
                    DmeRow{2, 5.35, -1.0, "---- NM", -1.0},
                    DmeRow{2, 5.35, 12.5, "12.5 NM", 12.5},
                    DmeRow{0, 5.35, 12.5, "12.5 NM", 12.5},   // any selector but 1 means receiver 2
                    DmeRow{-1, 5.35, 12.5, "12.5 NM", 12.5}));

class DmeSpeedText : public testing::TestWithParam<DmeRow> {};

TEST_P(DmeSpeedText, ShowsTheSelectedReceiverClampedWithItsUnit) {
    double result = 0;
    EXPECT_EQ(run(dme_speed, GetParam(), &result), GetParam().text);
    EXPECT_EQ(result, GetParam().result);
}

// Speeds have three whole digits and stop at 999. Only -1 gives dashes: -0.5 is clamped to 0 and
// shows 000. The fraction of 120.7 is dropped from the text but kept in the result.
INSTANTIATE_TEST_SUITE_P(
    Speeds, DmeSpeedText,
    testing::Values(DmeRow{1, 120.7, 50.0, "120 KT", 120.7},
                    DmeRow{1, -1.0, 50.0, "--- KT", -1.0},
                    DmeRow{1, 1500.0, 50.0, "999 KT", 999.0},
                    DmeRow{1, -0.5, 50.0, "000 KT", 0.0},
                    DmeRow{2, 120.7, 50.0, "050 KT", 50.0},
                    DmeRow{3, 120.7, 50.0, "050 KT", 50.0}));

TEST(DmeNoNumber, ANanReadingPassesTheClampAndItsTextStaysWithinTheLimit) {
    double result = 0;
    // The row's text and result are fillers here: a NaN equals nothing, so the result is checked
    // with isnan instead.
    const std::string distance = run(dme_distance, {1, kNaN, 0.0, "", 0}, &result);
    EXPECT_TRUE(std::isnan(result));
    EXPECT_EQ(distance, "-214748");  // -2147483648 for both numbers, cut at seven characters
    const std::string speed = run(dme_speed, {1, kNaN, 0.0, "", 0}, &result);
    EXPECT_TRUE(std::isnan(result));
    // The speed display holds six characters, one fewer than the distance display, so the same
    // lowest integer is cut a digit earlier.
    EXPECT_EQ(speed, "-21474");
}

TEST(DmeSwitch, ShowsTheLeverAtR2OnlyForSelectorTwo) {
    // The lever and the texts treat odd selectors differently: with 0 or 3 the texts show receiver
    // 2, while the lever stays at image 0.
    const std::pair<fw::i32, double> rows[] = {{1, 0.0}, {2, 1.0}, {0, 0.0}, {3, 0.0}, {-2, 0.0}};
    for (const auto& [selector, image] : rows) {
        fw::IconElement e = dme_switch;
        fw::set_int_value(e.source, selector);
        EXPECT_EQ(e.callback(&e), image) << selector;
    }
}

TEST(DmeRecords, HeaderElementsAndMouseListAreAsTheHostReadsThem) {
    expect_header(dme_gauge, "Ravelle DME", &dme_face, dme_mouse_areas);
    expect_face(dme_face, dme_gauge, 11023, {&dme_distance, &dme_speed, &dme_switch});
    // Both displays and the switch read variable 355, so one selector moves the lever and changes
    // the receiver behind the texts.
    expect_display(dme_distance, dme_gauge, 6, 8, 44, 15, 7, {31, 35, 355}, {});
    expect_display(dme_speed, dme_gauge, 63, 8, 44, 15, 6, {32, 36, 355}, {});
    expect_icon(dme_switch, dme_gauge, 11024, 117, 12, false, 355, 2);
    // The R1/R2 switch is a key-event area: the host sends 0x102EE itself, powered or not.
    expect_mouse_list(dme_mouse_areas, {
        begin(0, 0, 0, 0, 42756), tip(12664, 12665, 12664),
            begin(116, 13, 9, 17, 42760), tip(12668),
                key(0, 0, 9, 17, 5, 0x20000000, 0x102EE),
            end(),
        end(),
        list_end(),
    });
}

}  // namespace

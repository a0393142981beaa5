// "Ravelle Audio": the eight lamps and buttons, and the records.
#include <gtest/gtest.h>

#include <limits>

#include "mouse_rows.h"
#include "ravelle/audio.h"
#include "record_checks.h"
#include "tests/support/fake_host.h"

namespace {

using namespace ravelle;
using namespace ravelle_test;
using test_support::FakeHost;
using test_support::SentKey;

TEST(AudioLamps, AreLitForAnySelectionButZero) {
    // The lamp tests for anything unequal to zero: NaN is unequal to zero and gives image 0, while
    // -0.0 equals zero and gives -1 just as 0.0 does.
    const std::pair<double, double> rows[] = {{1.0, 0.0},  {0.0, -1.0}, {-0.0, -1.0}, {0.5, 0.0},
                                              {-1.0, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (fw::IconElement& lamp : audio_lamps) {
        for (const auto& [value, image] : rows) {
            // Working on a copy leaves the source values of the shared lamp records as they were
            // for the other tests.
            fw::IconElement e = lamp;
            e.source.value = value;
            EXPECT_EQ(e.callback(&e), image) << e.header.bitmap_id << " at " << value;
        }
    }
}

TEST(AudioButtons, Nav2SendsTheNav2IdentEventWhilePowered) {
    FakeHost host;
    host.set(740, 1.0);
    fw::HandlerPoint point{5, 5, &audio_gauge};
    // Two records open the list and each button then takes three, with its area in the middle, so
    // the fifth button's area is 2 + 3 * 4 + 1 = 15. A record added before it shifts this index.
    const fw::MouseRect nav_2 = audio_mouse_areas[15];
    // Stops the test here if the index no longer lands on an area, before the handler of some
    // other kind of record is called.
    ASSERT_EQ(nav_2.rect_kind, fw::kArea);
    const fw::MouseHandler handler = nav_2.mouse_handler;
    handler(&point, 0x20000000);
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{0x10133, 0}}));
}

TEST(AudioRecords, HeaderElementsAndMouseListAreAsTheHostReadsThem) {
    expect_header(audio_gauge, "Ravelle Audio", &audio_face, audio_mouse_areas);
    std::vector<const void*> lamps;
    for (const fw::IconElement& lamp : audio_lamps) lamps.push_back(&lamp);
    expect_face(audio_face, audio_gauge, 11038, lamps);
    struct Lamp {
        fw::u32 bitmap;
        fw::i32 x;
        fw::u32 variable;
    };
    // The variables do not rise with the position: 881 stands sixth, ahead of 879 and 880, so the
    // table cannot be replaced by a running number.
    const Lamp table[8] = {{11039, 6, 874},  {11040, 25, 875},  {11041, 44, 876},  {11042, 63, 877},
                           {11043, 82, 878}, {11044, 100, 881}, {11045, 119, 879}, {11046, 138, 880}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        expect_icon(audio_lamps[i], audio_gauge, table[i].bitmap, table[i].x, 9, true, table[i].variable, 1);
    }
    constexpr fw::u32 B = 0x20000000;
    // Each button's box starts at its lamp's x and at y 9, and its area fills the 17 by 17 box.
    // Moving a lamp therefore means changing both this list and the table above.
    expect_mouse_list(audio_mouse_areas, {
        begin(0, 0, 0, 0, 42786), tip(12624),
            begin(6, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x1039F), end(),
            begin(25, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x103A0), end(),
            begin(44, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x103A1), end(),
            begin(63, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x10132), end(),
            begin(82, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x10133), end(),
            begin(100, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x103AD), end(),
            begin(119, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x1046C), end(),
            begin(138, 9, 17, 17), powered(0, 0, 17, 17, 5, B, 0x10136), end(),
        end(),
        list_end(),
    });
}

}  // namespace

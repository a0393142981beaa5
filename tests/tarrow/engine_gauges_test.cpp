// The engine, fuel and electrical gauges: their records byte for byte, the needles' conversions and
// clamps through the records, and the fuel-flow readout's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tarrow/engine_gauges.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"
#include "tests/tarrow/tarrow_rows.h"

namespace {

using namespace tarrow;
using namespace tarrow_test;
using test_support::ElementRows;
using test_support::expect_element;
using test_support::expect_mouse_list;
using test_support::Failure;
using test_support::i32_row;
using test_support::ptr_row;
using test_support::routine_row;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// ---- Records --------------------------------------------------------------------------------------

struct SmallDialRow {
    // Serves both as the trace label and as the name expected in the gauge's header, so it has to
    // match the record's own text.
    const char* name;
    fw::GaugeHeader* gauge;
    fw::StaticImageElement* face;
    fw::NeedleElement* needle;
    fw::StaticImageElement* cover;
    u32 face_bitmap, cover_bitmap, variable;
    // Expected on the face and the needle alike, and nullopt expects none on either, as for OAT.
    // The cover is checked without a failure whatever stands here.
    std::optional<Failure> failure;
    fw::MouseRect* mouse;
    u32 help;
    f64 (*callback)(fw::NeedleElement*);
    // The expected points in table order, each with its scale value last.
    std::vector<TablePoint> table;
};

// The nine gauges share one shape, face to needle to cover, so a single loop can check them. What
// differs between them is a column of the row; what the loop writes as a literal, such as the
// needle bitmap 2046 or the header's 47, has to be the same for all nine.
TEST(EngineGaugeRecords, TheNineSmallDialsAreLaidDownByteForByte) {
    const Failure fuel{10, 2}, engine{20, 2};
    // Left and right fuel share a callback but not a table: the right gauge's points have a first
    // coordinate one or two lower, so each gauge needs its own list of points.
    const SmallDialRow dials[] = {
        {"Left Fuel", &left_fuel_gauge, &left_fuel_face, &left_fuel_needle, &left_fuel_cover, 2045, 17042, 304, fuel,
         left_fuel_mouse_areas, 43817, fuel_quantity_needle_value,
         {{7, 16, 0}, {8, 16, 6}, {21, 11, 11}, {27, 12, 22}, {34, 13, 33}, {39, 17, 44}, {40, 17, 47.5}}},
        {"Right Fuel", &right_fuel_gauge, &right_fuel_face, &right_fuel_needle, &right_fuel_cover, 2060, 17043, 303,
         fuel, right_fuel_mouse_areas, 43818, fuel_quantity_needle_value,
         {{6, 16, 0}, {7, 16, 6}, {20, 11, 11}, {26, 12, 22}, {32, 13, 33}, {38, 17, 44}, {39, 17, 47.5}}},
        {"Amps", &amps_gauge, &amps_face, &amps_needle, &amps_cover, 18009, 18011, 751, engine, amps_mouse_areas,
         43787, amps_needle_value, {{6, 16, -70}, {21, 11, 0}, {37, 16, 70}}},
        {"Fuel Pressure", &fuel_pressure_gauge, &fuel_pressure_face, &fuel_pressure_needle, &fuel_pressure_cover, 3004,
         17044, 425, engine, fuel_pressure_mouse_areas, 43820, fuel_pressure_needle_value,
         {{8, 16, 0}, {17, 11, 20}, {29, 11, 40}, {39, 16, 60}}},
        {"Oil Pressure", &oil_pressure_gauge, &oil_pressure_face, &oil_pressure_needle, &oil_pressure_cover, 5010, 5011,
         148, engine, oil_pressure_mouse_areas, 43854, oil_pressure_needle_value,
         {{7, 16, 0}, {17, 12, 40}, {29, 12, 80}, {38, 17, 120}}},
        {"OAT", &oat_gauge, &oat_face, &oat_needle, &oat_cover, 18012, 18014, 341, std::nullopt, oat_mouse_areas, 43833,
         oat_needle_value, {{6, 16, -40}, {21, 10, 0}, {37, 16, 40}}},
        {"Turbine Temperature", &turbine_temperature_gauge, &turbine_temperature_face, &turbine_temperature_needle,
         &turbine_temperature_cover, 14038, 17045, 414, engine, turbine_temperature_mouse_areas, 43887,
         turbine_temperature_needle_value, {{8, 14, 1300}, {20, 9, 1500}, {34, 11, 1700}, {39, 15, 1800}}},
        {"Oil Temperature", &oil_temperature_gauge, &oil_temperature_face, &oil_temperature_needle,
         &oil_temperature_cover, 5013, 5014, 416, engine, oil_temperature_mouse_areas, 43855,
         oil_temperature_needle_value, {{6, 15, 0}, {18, 10, 100}, {31, 12, 200}, {38, 15, 250}}},
        {"CHT", &cht_gauge, &cht_face, &cht_needle, &cht_cover, 17020, 17022, 146, engine, cht_mouse_areas, 43797,
         cht_needle_value, {{6, 15, 200}, {13, 11, 300}, {23, 9, 400}, {33, 12, 500}}},
    };
    for (const auto& d : dials) {
        SCOPED_TRACE(d.name);
        expect_element({"face", d.face, 148, 0, d.face_bitmap, 0, 0, 0, 0, 0x8001, d.failure, {d.needle}, {}}, d.gauge);
        // The expected table_size is taken from the row's own points, 7 for a fuel gauge and 3 for
        // Amps, so the count and the points compared further down cannot drift apart.
        expect_element({"needle", d.needle, 304, 1, 2046, 22, 32, 1, 1, 0x4083, d.failure, {d.cover},
                        {variable_row("source", 0x4C, d.variable), test_support::address_row("table", 0x94),
                         i32_row("table_size", 0x9C, static_cast<i32>(d.table.size())),
                         i32_row("max_degrees_per_tick", 0xA0, 6), routine_row("callback", 0x120, d.callback)}},
                       d.gauge);
        // Two separate lists with equal contents would not pass: the pointers at 0x38 themselves
        // must match. A gauge without a failure has no list to share and is skipped.
        if (d.failure) EXPECT_EQ(raw::ptr(d.face, 0x38), raw::ptr(d.needle, 0x38)) << "one list for face and needle";
        expect_table(d.name, d.needle, d.table);
        // The cover ends the chain, so it has no child, and it expects no failure even where the
        // face and needle beneath it do.
        expect_element({"cover", d.cover, 148, 0, d.cover_bitmap, 0, 0, 0, 0, 0x1, std::nullopt, {}, {}}, d.gauge);
        expect_mouse_list(d.name, d.mouse, {begin(0, 0, 0, 0, d.help), end_level(), end_list()});
        expect_header(d.gauge, d.name, 800, 47, d.face, d.mouse);
    }
}

// Neither gauge has a cover, so here the needle ends the chain. Their tables are named arrays,
// which lets the table row demand that exact address. The manifold gauge expects no failure on its
// dial or needle; the tachometer expects the same one on both.
TEST(EngineGaugeRecords, ManifoldPressureAndTachometerAreLaidDownByteForByte) {
    const Failure engine{20, 2};
    expect_element({"manifold dial", &manifold_pressure_dial, 148, 0, 8031, 0, 0, 0, 0, 0x8001, std::nullopt,
                    {&manifold_pressure_needle}, {}},
                   &manifold_pressure_gauge);
    expect_element({"manifold needle", &manifold_pressure_needle, 304, 1, 8034, 34, 34, 12, 12, 0x4083, std::nullopt,
                    {},
                    {variable_row("source", 0x4C, 152), ptr_row("table", 0x94, manifold_pressure_table),
                     i32_row("table_size", 0x9C, 6), i32_row("max_degrees_per_tick", 0xA0, 6),
                     routine_row("callback", 0x120, manifold_pressure_needle_value)}},
                   &manifold_pressure_gauge);
    // The values climb from 10 to 44 while the first coordinate falls from 27 to 10 and then rises
    // to 49. The points therefore follow the scale, and sorting them by position would break the
    // table.
    expect_table("manifold", &manifold_pressure_needle,
                 {{27, 57, 10}, {15, 51, 15}, {10, 25, 25}, {30, 8, 35}, {44, 10, 40}, {49, 13, 44}});
    expect_mouse_list("manifold", manifold_pressure_mouse_areas, {begin(0, 0, 0, 0, 43846), end_level(), end_list()});
    expect_header(&manifold_pressure_gauge, "Manifold Pressure", 800, 68, &manifold_pressure_dial,
                  manifold_pressure_mouse_areas);

    expect_element({"tachometer dial", &tachometer_dial, 148, 0, 5016, 0, 0, 0, 0, 0x8001, engine,
                    {&tachometer_needle}, {}},
                   &tachometer_gauge);
    expect_element({"tachometer needle", &tachometer_needle, 304, 1, 5021, 34, 34, 5, 5, 0x4083, engine, {},
                    {variable_row("source", 0x4C, 390), ptr_row("table", 0x94, tachometer_table),
                     i32_row("table_size", 0x9C, 4), i32_row("max_degrees_per_tick", 0xA0, 6),
                     routine_row("callback", 0x120, tachometer_needle_value)}},
                   &tachometer_gauge);
    // The table's ends, 500 and 3000, are also the limits that the needle cases below expect the
    // callback to hold to.
    expect_table("tachometer", &tachometer_needle, {{30, 60, 500}, {7, 29, 1500}, {38, 7, 2500}, {56, 17, 3000}});
    expect_mouse_list("tachometer", tachometer_mouse_areas, {begin(0, 0, 0, 0, 43880), end_level(), end_list()});
    expect_header(&tachometer_gauge, "Tachometer", 800, 68, &tachometer_dial, tachometer_mouse_areas);
    
}

TEST(EngineGaugeRecords, FuelFlowIsLaidDownByteForByte) {
    expect_element({"face", &fuel_flow_face, 148, 0, 8042, 0, 0, 0, 0, 0x11, std::nullopt, {&fuel_flow_readout}, {}},
                   &fuel_flow_gauge);
    // The order of the first two sources matters, because the callback divides the first by the
    // second: swapping 421 and 306 would turn the quotient upside down.
    std::vector<test_support::Row> f = {
        variable_row("source 1", 0x4C, 421), variable_row("source 2", 0x6C, 306), variable_row("source 3", 0x8C, 0),
        i32_row("box width", 0xF4, 51), i32_row("box height", 0xF8, 13), u32_row("fg_color", 0x10C, 0x0000FF),
        u32_row("bg_color", 0x110, 0x000000), u32_row("highlight", 0x114, 0x00FF00), u32_row("font_weight", 0x170, 400),
        u32_row("font_charset", 0x174, 1), u32_row("text_flags", 0x178, 0x25), test_support::u16_row("max_chars", 0x17C, 6),
        routine_row("callback", 0x194, &fuel_flow_text)};
    f.push_back(test_support::text_row("font_name", 0x150, "Quartz"));
    // The failure pairs 20 with 3, where the engine needles pair 20 with 2, so it is spelled out
    // here instead of reusing their constant.
    expect_element({"readout", &fuel_flow_readout, 420, 2, 0xFFFFFFFF, 8, 14, 0, 0, 0x7, Failure{20, 3}, {}, f},
                   &fuel_flow_gauge);
    expect_mouse_list("fuel flow", fuel_flow_mouse_areas, {begin(0, 0, 0, 0, 43816), end_level(), end_list()});
    expect_header(&fuel_flow_gauge, "Fuel Flow", 800, 94, &fuel_flow_face, fuel_flow_mouse_areas);
    
}

// ---- Needles --------------------------------------------------------------------------------------

struct NeedleCase {
    fw::NeedleElement* needle;
    // The raw number placed in the needle's source, before any conversion.
    f64 host_value;
    // The callback's result in the units of the scale, after conversion and clamping.
    f64 shown;
};

// The limits apply to the converted value, not the raw one. Fuel pressure divides by 144, so 4320
// gives 30, while 8784 gives 61 and is held at 60. Oil pressure shows 55 for 16384, so 65536 would
// be 220 and stops at 120. The two temperatures taken from 459.7 upwards subtract it: 2400 becomes
// 1940.3 and is held at 1800. Manifold pressure divides by 1024, so 45056 lands exactly on its
// limit of 44. The fuel needles stop at 44 although their tables run on to 47.5.
TEST(EngineNeedles, ConvertTheHostValueThenHoldItToTheScale) {
    const NeedleCase cases[] = {
        // The fuel needles rest at 6 though their tables start at 0.
        {&left_fuel_needle, 0, 6}, {&left_fuel_needle, 5.99, 6}, {&left_fuel_needle, 6, 6},
        {&left_fuel_needle, 22, 22}, {&left_fuel_needle, 44, 44}, {&left_fuel_needle, 50, 44},
        {&right_fuel_needle, -3, 6}, {&right_fuel_needle, 47.5, 44},
        {&amps_needle, -75, -70}, {&amps_needle, 12.5, 12.5}, {&amps_needle, 70.5, 70},
        {&fuel_pressure_needle, 4320, 30}, {&fuel_pressure_needle, -1, 0}, {&fuel_pressure_needle, 8784, 60},
        {&oil_pressure_needle, 16384, 55}, {&oil_pressure_needle, 65536, 120}, {&oil_pressure_needle, -5, 0},
        {&oil_pressure_needle, 8192, 27.5},
        {&oat_needle, -45, -40}, {&oat_needle, 15.5, 15.5}, {&oat_needle, 41, 40},
        {&turbine_temperature_needle, 1759.7, 1300}, {&turbine_temperature_needle, 2400, 1800},
        {&turbine_temperature_needle, 2000, 2000 - 459.7}, {&turbine_temperature_needle, 0, 1300},
        {&oil_temperature_needle, 459.7, 0}, {&oil_temperature_needle, 700, 700 - 459.7},
        {&oil_temperature_needle, 800, 250}, {&oil_temperature_needle, 400, 0},
        {&cht_needle, 100, 200}, {&cht_needle, 350, 350}, {&cht_needle, 600, 500},
        {&manifold_pressure_needle, 29.92 * 1024, 29.92}, {&manifold_pressure_needle, 0, 10},
        {&manifold_pressure_needle, 65536, 44}, {&manifold_pressure_needle, 45056, 44},
        {&tachometer_needle, 0, 500}, {&tachometer_needle, 2400, 2400}, {&tachometer_needle, 3500, 3000},
    };
    for (const auto& c : cases) {
        // The needles are shared records and keep whatever was stored last, so each case writes
        // its own value before the call.
        c.needle->source.value = c.host_value;
        // The comparison allows a few units in the last place, since conversions such as 2000 -
        // 459.7 round.
        EXPECT_DOUBLE_EQ(c.needle->callback(c.needle), c.shown)
            << c.needle->header.gauge->name << " at " << c.host_value;
    }
}

// A NaN compares false with both limits, so a clamp made of plain comparisons hands it on
// unchanged. This fixes that result for all eleven needles: a clamp rewritten to return a limit
// for NaN would fail here.
TEST(EngineNeedles, LetANaNThroughToTheTable) {
    for (fw::NeedleElement* n :
         {&left_fuel_needle, &right_fuel_needle, &amps_needle, &fuel_pressure_needle, &oil_pressure_needle, &oat_needle,
          &turbine_temperature_needle, &oil_temperature_needle, &cht_needle, &manifold_pressure_needle,
          &tachometer_needle}) {
        n->source.value = kNaN;
        EXPECT_TRUE(std::isnan(n->callback(n))) << n->header.gauge->name;
    }
}

// ---- Fuel flow ------------------------------------------------------------------------------------

struct FlowCase {
    // Stored in the readout's first and second source, in that order.
    f64 flow, divisor;
    const char* text;
};

// Calls the readout's callback on a fresh buffer and returns the text; the byte after it must stay put.
std::string readout(f64 flow, f64 divisor, f64* quotient = nullptr) {
    // With max_chars at 6, the text fills bytes 0 to 5, its terminator goes in byte 6, and byte 7
    // must still hold the '#'. The buffer has to stay longer than max_chars + 1, or the check
    // itself would read past the end.
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    fuel_flow_readout.text = buffer;
    fuel_flow_readout.sources[0].value = flow;
    fuel_flow_readout.sources[1].value = divisor;
    const f64 q = fuel_flow_readout.callback(&fuel_flow_readout);
    if (quotient) *quotient = q;
    EXPECT_EQ(buffer[fuel_flow_readout.max_chars + 1], '#') << "wrote past max_chars + 1";
    // The record outlives this call but the buffer does not, so the pointer is cleared before
    // returning. The returned string is a copy that ends at the terminator the callback wrote.
    fuel_flow_readout.text = nullptr;
    return buffer;
}

TEST(FuelFlowReadout, ShowsTheQuotientInWholeAndTruncatedHundredths) {
    const FlowCase cases[] = {
        {12.345, 1, "012.34"}, {90, 6, "015.00"},  {0.999, 1, "000.99"},   {0, 1, "000.00"},
        {1000, 1, "1000.0"},   {-0.0, 1, "000.00"}, {123456, 10, "12345."},
        {5, kNaN, "-21474"},  // a NaN divisor divides; the NaN truncates to the smallest integer
    };
    for (const auto& c : cases) EXPECT_EQ(readout(c.flow, c.divisor), c.text) << c.flow << " / " << c.divisor;
}

TEST(FuelFlowReadout, AZeroDivisorReadsZeroInsteadOfDividing) {
    for (f64 flow : {90.0, -5.0, kNaN}) {
        // Starts at a value the callback must not return, so a result of 0 can only have come from
        // the call.
        f64 q = -1;
        EXPECT_EQ(readout(flow, 0, &q), "000.00") << flow;
        EXPECT_EQ(q, 0.0) << flow;
    }
    f64 q = 0;
    readout(90, 6, &q);
    EXPECT_EQ(q, 15.0) << "the quotient is the callback's result";
}

// A negative flow shows one minus sign before its magnitude, never a second one in the hundredths
// ("-12.-34").
TEST(FuelFlowReadout, ANegativeQuotientShowsOneMinusAndItsMagnitude) {
    // The minus takes one of the three places of the whole part, so -0.25 reads "-00.25". The sign
    // follows the quotient, not the flow, as 1 / -4 shows, and it stays even when the digits shown
    // are all zero. Cutting to six characters comes last: -123.45 loses its final 5. For -1e9 the
    // hundredths would number 1e11, far beyond 32 bits.
    const FlowCase cases[] = {
        {-12.345, 1, "-12.34"}, {-0.25, 1, "-00.25"},   {-1.5, 1, "-01.50"}, {-123.45, 1, "-123.4"},
        {1, -4, "-00.25"},      {-0.001, 1, "-00.00"},  {-99.999, 1, "-99.99"},
        {-999.995, 1, "-999.9"},  // the widest magnitude whose hundredths still show: no "-999.-" here
        {-1e9, 1, "-10000"},      // hundredths beyond the 32-bit range: the plain form of the whole part
    };
    for (const auto& c : cases) EXPECT_EQ(readout(c.flow, c.divisor), c.text) << c.flow << " / " << c.divisor;
}

}  // namespace

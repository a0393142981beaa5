// Quenby's records as the host reads them: every byte of every header, element and mouse rectangle, at
// the offsets the host uses, and zero wherever nothing is laid down.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/helpers.h"
#include "quenby/annunciators.h"
#include "quenby/engine.h"
#include "quenby/flight.h"
#include "quenby/ioat.h"
#include "quenby/nav.h"
#include "quenby/switches.h"
#include "tarrow/instruments/controls.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/instruments/navigation.h"
#include "tests/support/module_checks.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"

namespace {

using namespace quenby;
using fw::f64;
using fw::i32;
using fw::u32;
using namespace test_support;

// A tooltip record that shows a host variable, by its place in a mouse list.
struct ArgumentTooltip {
    u32 help;
    // Number of the host variable whose value goes into the text, such as 84 for the heading
    // tooltip.
    u32 variable;
    f64 scale;
};

// A whole mouse list: each record against its row, or, where `shown` names its place, against a
// tooltip that shows a variable.
void expect_list(const std::string& what, const fw::MouseRect* list, const std::vector<MouseRow>& rows,
                 const std::map<std::size_t, ArgumentTooltip>& shown = {}) {
    // The list is a bare pointer with no length, so the rows decide how far the check goes. They
    // must end with list_end() for the terminator to be checked; records after the last row are
    // not looked at, and a row too many would read past the array.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = what + " mouse record " + std::to_string(i);
        // A place named in `shown` wins over its row, which is then only a filler `{}` that keeps
        // later places in step. Places count from 0, so inserting a record before a tooltip means
        // raising its key in the map too.
        if (auto t = shown.find(i); t != shown.end()) {
            expect_tooltip_with_argument(where, &list[i], t->second.help, t->second.variable, t->second.scale);
        } else {
            expect_mouse_rect(where, &list[i], rows[i]);
        }
    }
}

// Fills in what Quenby's headers have in common, so that a test gives just the name, size, root
// element and mouse list. `more` holds extra rows for the gauges that need them, such as a
// gauge_callback at 0x08C.
void expect_quenby_header(const fw::GaugeHeader* g, const char* name, u32 size_mm, const void* root,
                          const void* mouse, std::vector<Row> more = {}) {
    // Linkage.gauges[0] is ADF whichever gauge is being checked, so moving another gauge to the
    // front of the list changes what is expected of each header here.
    test_support::expect_header(g, {name, 800, size_mm, root, mouse, Linkage.gauges[0], std::move(more)});
}

// The knob's value is the button's with 0x00200000 added. In these lists it marks click areas that
// come in pairs.
constexpr u32 kKnob = 0x20200000;
constexpr u32 kButton = 0x20000000;
// Not interchangeable with std::nullopt, which is for elements that have no failure list: here a
// list must exist and be empty.
const Failure kNoFailures{0, 0};  // a list of only its terminator

TEST(QuenbyLinkage, ListsItsGaugesInOrderWithOneIoatHeaderTwice) {
    expect_linkage_head(&Linkage);
    // The order matters as well as the names, since the first entry is the gauge that
    // expect_quenby_header() compares each header with.
    expect_gauge_names(&Linkage, {"ADF", "Airspeed", "Altimeter", "Annunciator", "Attitude", "Avionics Switch",
                                  "Cowl_Flaps", "DME", "Flaps", "Fuel_Selector", "Heading_Indicator", "IOAT",
                                  "Master_Alt_Bat", "Starter", "Tachometer", "Thrust_Controls", "Turn_Indicator",
                                  "Vertical_Speed", "VOR1", "Nav GPS Switch", "Nav_GPS_Annunciator", "Pitch_Trim",
                                  "Rudder_Trim", "IOAT", "OMI_Lights", "Avionics Display Toggle", "GPS Display Toggle",
                                  "Compass Display Toggle", "Vacuum_Ampermeter"});
    // Pointers are compared, because the name check above would also pass with two separate
    // headers both called IOAT. The loop relies on the null pointer that ends the gauge list.
    std::vector<std::size_t> ioat;
    for (std::size_t i = 0; Linkage.gauges[i]; ++i)
        if (Linkage.gauges[i] == &ioat_gauge) ioat.push_back(i);
    EXPECT_EQ(ioat, (std::vector<std::size_t>{11, 23}));  // the twelfth and the twenty-fourth
    expect_import_table(ImportTable);
}

// ---- Flight instruments ---------------------------------------------------------------------------

TEST(QuenbyRecords, AirspeedIsLaidDownByteForByte) {
    const Failure fail{6, 1};
    // Each row gives the record's size in bytes and its type number, then bitmap, position,
    // centre, flags, failures, children and the further fields with their offsets. A field left
    // without a row is expected to be zero, so giving an element a new callback or limit fails
    // here until a row is added.
    const std::vector<ElementRows> tree = {
        {"dial", &airspeed_dial, 148, 0, 1000, 0, 0, 0, 0, 0x8001, fail, {&airspeed_ring}, {}},
        {"ring", &airspeed_ring, 448, 6, 1003, 0, 0, 50, 50, 0x4083, fail, {&airspeed_strip},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 62),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1),
          routine_row("callback_angle", 0x1A0, &instruments::airspeed_ring_angle)}},
        {"strip", &airspeed_strip, 356, 5, 1005, 44, 18, 0, 0, 0x4083, fail, {&airspeed_pointer},
         {variable_row("source_x", 0x4C, 62), f64_row("max_x", 0x7C, 90),
          routine_row("callback_x", 0x144, &instruments::airspeed_strip_offset)}},
        {"pointer", &airspeed_pointer, 304, 1, 1001, 50, 50, 6, 4, 0x4083, fail, {&airspeed_knob},
         {variable_row("source", 0x4C, 61), ptr_row("table", 0x94, airspeed_table), i32_row("table_size", 0x9C, 10),
          i32_row("max_degrees_per_tick", 0xA0, 12), routine_row("callback", 0x120, &instruments::airspeed_needle_value)}},
        {"knob", &airspeed_knob, 304, 1, 1007, 15, 84, 8, 8, 0x83, fail, {},
         {variable_row("source", 0x4C, 62), i32_row("max_degrees_per_tick", 0xA0, 12)}},
    };
    for (const auto& e : tree) expect_element(e, &airspeed_gauge);
    // Points are {x, y, value}, and their number must agree with the table_size row, here 10. The
    // last value, 200, is where the pointer's callback holds a larger input such as 250.
    expect_table("airspeed", &airspeed_pointer,
                 {{50, 14, 0}, {69, 17, 40}, {85, 38, 60}, {84, 67, 80}, {59, 86, 100}, {35, 79, 120}, {21, 68, 140},
                  {16, 52, 160}, {19, 38, 180}, {26, 25, 200}});
    // A click area's position is relative to the level around it. The knob at (15, 84) with its
    // centre at (8, 8) starts at (7, 76), the inner level's corner, and the two areas split that
    // level's 18 columns into 9 and 9. The two level_end() rows close the inner and then the outer
    // level.
    expect_list("airspeed", airspeed_mouse_areas,
                {level(0, 0, 0, 0, 43778), level(7, 76, 18, 18, 43881), key_area(0, 0, 9, 18, 2, kKnob, 0x1015E),
                 key_area(9, 0, 9, 18, 1, kKnob, 0x1015D), level_end(), level_end(), list_end()});
    expect_quenby_header(&airspeed_gauge, "Airspeed", 100, &airspeed_dial, airspeed_mouse_areas);
}

TEST(QuenbyRecords, AttitudeHasNoDirectorBarsAndAnAdjustableAeroplane) {
    const Failure fail{8, 0};
    // The pitch bound is part of the routine's type, as the bit pattern of 28.0, so comparing the
    // address also checks the bound. The bank ring and the pitch card take variable 80 with the
    // same factor of -1 and so turn together; the card also moves along y.
    const std::vector<ElementRows> tree = {
        {"bezel", &attitude_bezel, 148, 0, 2000, 0, 0, 0, 0, 0x1, fail, {&attitude_bank_ring}, {}},
        {"bank ring", &attitude_bank_ring, 448, 6, 2004, 7, 7, 50, 50, 0x83, fail, {&attitude_pitch_card},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 80),
          f64_row("scale_angle", 0xD4, -1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1)}},
        {"pitch card", &attitude_pitch_card, 448, 6, 2002, 16, 14, 50, 50, 0x83, fail, {&attitude_aeroplane},
         {f64_row("scale_x", 0x74, 1), variable_row("source_y", 0x7C, 78), f64_row("scale_y", 0xA4, 1.1111111111111112),
          variable_row("source_angle", 0xAC, 80), f64_row("scale_angle", 0xD4, -1), f32_row("texture_x", 0xDC, 1),
          f32_row("texture_y", 0xE0, 1), routine_row("callback_y", 0x198, &instruments::attitude_pitch_clamp<fw::f64_bits(28.0)>)}},
        {"aeroplane", &attitude_aeroplane, 264, 3, 2013, 28, 49, 0, 0, 0x4003, std::nullopt, {&attitude_knob},
         {variable_row("source_y", 0x84, 612), f64_row("scale_y", 0xAC, -0.07)}},
        {"knob", &attitude_knob, 148, 0, 2001, 40, 67, 0, 0, 0x4003, std::nullopt, {&attitude_bank_pointer}, {}},
        {"bank pointer", &attitude_bank_pointer, 148, 0, 12007, 48, 16, 0, 0, 0x4003, std::nullopt, {}, {}},
    };
    for (const auto& e : tree) expect_element(e, &attitude_gauge);
    expect_list("attitude", attitude_mouse_areas,
                {level(0, 0, 0, 0, 43789), tooltip(12434), level(40, 78, 20, 20, 0),
                 key_area(0, 0, 10, 20, 2, kKnob, 0x1030F), key_area(10, 0, 10, 20, 1, kKnob, 0x1030E), level_end(),
                 level_end(), list_end()});
    expect_quenby_header(&attitude_gauge, "Attitude", 100, &attitude_bezel, attitude_mouse_areas);
}

TEST(QuenbyRecords, AltimeterIsLaidDownByteForByteWithItsTwoTooltips) {
    const Failure fail{7, 1};
    // The hands differ in bitmap, centre, child and routine and share the rest, including variable
    // 74. Each routine is an altimeter_hand_angle instance whose argument is the altitude of one
    // full turn, so a hand given the wrong one fails by its address.
    auto hand = [&](const char* what, const void* rec, u32 bitmap, i32 px, i32 py, const void* child,
                    f64 (*callback)(fw::NeedleElement*)) {
        return ElementRows{what, rec, 304, 1, bitmap, 51, 49, px, py, 0x4083, fail, {child},
                           {variable_row("source", 0x4C, 74), routine_row("callback", 0x120, callback)}};
    };
    // The strip's min_y, 31.5, is larger than its max_y, 28.1: the scale runs backwards, and the
    // two must not be put in rising order. Strip and knob read the same variable, 76, so they move
    // together.
    const std::vector<ElementRows> tree = {
        {"dial", &altimeter_dial, 148, 0, 1030, 0, 0, 0, 0, 0x8001, fail, {&altimeter_setting_strip}, {}},
        {"setting strip", &altimeter_setting_strip, 356, 5, 1053, 71, 42, 0, 0, 0x4003, fail, {&altimeter_ten_thousands},
         {variable_row("source_y", 0x8C, 76), f64_row("min_y", 0xB4, 31.5), f64_row("max_y", 0xBC, 28.1),
          routine_row("callback_y", 0x14C, &instruments::kollsman_strip_offset)}},
        hand("ten thousands", &altimeter_ten_thousands, 1033, 17, 18, &altimeter_thousands,
             &instruments::altimeter_hand_angle<fw::f64_bits(100000.0)>),
        hand("thousands", &altimeter_thousands, 1032, 4, 3, &altimeter_hundreds, &instruments::altimeter_hand_angle<fw::f64_bits(10000.0)>),
        hand("hundreds", &altimeter_hundreds, 1031, 6, 3, &altimeter_knob, &instruments::altimeter_hand_angle<fw::f64_bits(1000.0)>),
        {"knob", &altimeter_knob, 304, 1, 1052, 16, 86, 8, 8, 0x83, std::nullopt, {},
         {variable_row("source", 0x4C, 76), routine_row("callback", 0x120, &instruments::altimeter_knob_angle)}},
    };
    for (const auto& e : tree) expect_element(e, &altimeter_gauge);
    expect_list("altimeter", altimeter_mouse_areas,
                {level(0, 0, 0, 0, 43783), tooltip(12369, 12368, 12369), level(8, 74, 18, 18, 43834),
                 tooltip(12371, 12372, 12371), key_area(0, 0, 9, 18, 2, kKnob, 0x1015C),
                 key_area(9, 0, 9, 18, 1, kKnob, 0x1015B), level_end(), level_end(), list_end()});
    expect_quenby_header(&altimeter_gauge, "Altimeter", 100, &altimeter_dial, altimeter_mouse_areas);
}

TEST(QuenbyRecords, VerticalSpeedHasItsGaugeCallbackAndATooltip) {
    const Failure fail{19, 1};
    // The needle's routine lets values up to 4000 through when the gauge's user word is 1. The
    // table does not change with it: it keeps the nine points from -2000 to 2000.
    const std::vector<ElementRows> tree = {
        {"dial", &vsi_dial, 148, 0, 5046, 0, 0, 0, 0, 0x8001, fail, {&vsi_needle}, {}},
        {"needle", &vsi_needle, 304, 1, 5047, 50, 50, 6, 3, 0x4083, fail, {},
         {variable_row("source", 0x4C, 65), ptr_row("table", 0x94, vsi_table), i32_row("table_size", 0x9C, 9),
          i32_row("max_degrees_per_tick", 0xA0, 10), routine_row("callback", 0x120, &vsi_needle_ranged)}},
    };
    for (const auto& e : tree) expect_element(e, &vertical_speed_gauge);
    expect_table("vsi", &vsi_needle,
                 {{95, 54, -2000}, {79, 84, -1500}, {42, 95, -1000}, {14, 75, -500}, {6, 50, 0}, {14, 23, 500},
                  {42, 5, 1000}, {79, 15, 1500}, {95, 45, 2000}});
    expect_list("vertical speed", vertical_speed_mouse_areas,
                {level(0, 0, 0, 0, 43894), tooltip(12441, 12440, 12441), level_end(), list_end()});
    // The extra row is the gauge's service routine, which sets the user word back to 0 for code 2.
    expect_quenby_header(&vertical_speed_gauge, "Vertical_Speed", 100, &vsi_dial, vertical_speed_mouse_areas,
                         {routine_row("gauge_callback", 0x08C, &vsi_range_reset)});
}

TEST(QuenbyRecords, TurnIndicatorIsTarrowsTreeWithTheWiderBound) {
    const Failure fail{18, 1};
    // The ball reads variable 69 twice: once for x, with a factor of 0.1328125 (17 / 128), and
    // once through ball_lift for y, with -0.015625 (-1 / 64). A slot is 32 bytes, so its own
    // routine follows directly: 0x4C + 0x20 = 0x6C for the flag and the aeroplane, 0x84 + 0x20 =
    // 0xA4 for the ball's y.
    const std::vector<ElementRows> tree = {
        {"face", &turn_face, 148, 0, 5037, 0, 0, 0, 0, 0x8001, fail, {&turn_ball}, {}},
        {"ball", &turn_ball, 264, 3, 5041, 45, 63, 0, 0, 0x3, std::nullopt, {&turn_tube_glass},
         {variable_row("source_x", 0x4C, 69), f64_row("scale_x", 0x74, 0.1328125), variable_row("source_y", 0x84, 69),
          routine_row("source_y_callback", 0xA4, &instruments::ball_lift), f64_row("scale_y", 0xAC, -0.015625)}},
        {"glass", &turn_tube_glass, 148, 0, 5044, 0, 0, 0, 0, 0x2003, std::nullopt, {&turn_flag}, {}},
        {"flag", &turn_flag, 176, 4, 5042, 68, 49, 0, 0, 0x4003, std::nullopt, {&turn_aeroplane},
         {variable_row("source", 0x4C, 279), routine_row("source_callback", 0x6C, &instruments::flag_from_nonzero),
          i32_row("icon_count", 0x88, 2), i32_row("offset", 0x8C, 1), i32_row("offset_flag", 0x90, 1)}},
        {"aeroplane", &turn_aeroplane, 304, 1, 5040, 50, 48, 30, 6, 0x4083, fail, {},
         {variable_row("source", 0x4C, 70),
          routine_row("source_callback", 0x6C, &instruments::turn_rate_clamp<fw::f64_bits(1092.2666666666667)>),
          ptr_row("table", 0x94, turn_table), i32_row("table_size", 0x9C, 5), i32_row("max_degrees_per_tick", 0xA0, 10)}},
    };
    for (const auto& e : tree) expect_element(e, &turn_indicator_gauge);
    // The end points equal the clamp's bound, so a clamped rate lands exactly on the last mark;
    // the inner pair is half of it. The bound is thus written in two places, the routine's
    // argument and this table, and they have to change together.
    expect_table("turn", &turn_aeroplane,
                 {{71, 26, -1092.2666666666667}, {79, 38, -546.1333333333333}, {79, 48, 0}, {79, 58, 546.1333333333333},
                  {71, 70, 1092.2666666666667}});
    // The two inner levels divide the 100 rows of the face into 58 and 42, with a help number
    // each. Neither holds a click area.
    expect_list("turn indicator", turn_indicator_mouse_areas,
                {level(0, 0, 0, 0, 0), level(0, 0, 100, 58, 43908), level_end(), level(0, 58, 100, 42, 43873),
                 level_end(), level_end(), list_end()});
    expect_quenby_header(&turn_indicator_gauge, "Turn_Indicator", 100, &turn_face, turn_indicator_mouse_areas);
}

TEST(QuenbyRecords, HeadingIndicatorIsLaidDownByteForByteWithTooltipsThatShowHeadings) {
    const Failure fail{11, 1};
    // The marker's centre x is -31, so it turns about a point outside its own bitmap. The card's
    // routine saves the heading that the marker's routine reads, and the card stands before the
    // marker in the chain. The PUSH knob names no variable and has only a routine.
    const std::vector<ElementRows> tree = {
        {"bezel", &heading_bezel, 148, 0, 4000, 0, 0, 0, 0, 0x8001, fail, {&heading_card}, {}},
        {"card", &heading_card, 448, 6, 4001, 8, 6, 50, 48, 0x4083, fail, {&heading_marker},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 84),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1),
          routine_row("callback_angle", 0x1A0, &heading_card_angle)}},
        {"marker", &heading_marker, 304, 1, 4004, 50, 48, -31, 6, 0x4083, std::nullopt, {&heading_hdg_knob},
         {variable_row("source", 0x4C, 107), routine_row("callback", 0x120, &heading_marker_angle)}},
        {"HDG knob", &heading_hdg_knob, 304, 1, 4006, 90, 89, 9, 9, 0x83, std::nullopt, {&heading_push_knob},
         {variable_row("source", 0x4C, 107)}},
        {"PUSH knob", &heading_push_knob, 304, 1, 4005, 9, 89, 9, 9, 0x83, std::nullopt, {},
         {routine_row("callback", 0x120, &heading_push_knob_angle)}},
    };
    for (const auto& e : tree) expect_element(e, &heading_indicator_gauge);
    // Rows 1 and 7 are fillers for the tooltips in the map after the rows: the first shows
    // variable 84, which the card reads, and the second variable 107, which the marker and the HDG
    // knob read.
    expect_list("heading indicator", heading_indicator_mouse_areas,
                {level(0, 0, 0, 0, 43828), {}, level(0, 80, 18, 18, 43829), key_area(0, 0, 9, 18, 2, kKnob, 0x10156),
                 key_area(9, 0, 9, 18, 1, kKnob, 0x10155), level_end(), level(81, 80, 18, 18, 43827), {},
                 key_area(0, 0, 9, 18, 2, kKnob, 0x10158), key_area(9, 0, 9, 18, 1, kKnob, 0x10157), level_end(),
                 level_end(), list_end()},
                {{1, {44584, 84, 1.0}}, {7, {44583, 107, 1.0}}});
    expect_quenby_header(&heading_indicator_gauge, "Heading_Indicator", 100, &heading_bezel,
                         heading_indicator_mouse_areas);
}

// ---- Navigation displays --------------------------------------------------------------------------

TEST(QuenbyRecords, Vor1IsLaidDownByteForByteWithItsKnobCompletedAtLoad) {
    const Failure fail{20, 2};
    // The to/from flag has three images because its routine answers 0, 1 or 2, the last for a
    // value of 0 or NaN. The glideslope flag has two images and no routine. Flags and needles
    // carry the failure pair; the bezel, card and knob have none.
    const std::vector<ElementRows> tree = {
        {"bezel", &vor1_bezel, 148, 0, 7018, 0, 0, 0, 0, 0x8001, std::nullopt, {&vor1_card}, {}},
        {"card", &vor1_card, 448, 6, 7026, 0, 0, 45, 45, 0x4082, std::nullopt, {&vor1_flag},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 854),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1)}},
        {"to/from flag", &vor1_flag, 176, 4, 7023, 0, 0, 0, 0, 0x4003, fail, {&vor1_glideslope_flag},
         {variable_row("source", 0x4C, 853), i32_row("icon_count", 0x88, 3), routine_row("callback", 0xA4, &vor1_flag_image)}},
        {"glideslope flag", &vor1_glideslope_flag, 176, 4, 7021, 0, 0, 0, 0, 0x4003, fail, {&vor1_course_needle},
         {variable_row("source", 0x4C, 852), i32_row("icon_count", 0x88, 2)}},
        {"course needle", &vor1_course_needle, 304, 1, 7020, 45, 20, -5, 1, 0x4083, fail, {&vor1_glideslope_needle},
         {variable_row("source", 0x4C, 849), ptr_row("table", 0x94, vor1_course_table), i32_row("table_size", 0x9C, 3),
          i32_row("max_degrees_per_tick", 0xA0, 2)}},
        {"glideslope needle", &vor1_glideslope_needle, 304, 1, 7019, 20, 45, -3, 1, 0x4083, fail, {&vor1_knob},
         {variable_row("source", 0x4C, 850), ptr_row("table", 0x94, vor1_glideslope_table), i32_row("table_size", 0x9C, 3),
          i32_row("max_degrees_per_tick", 0xA0, 2)}},
        {"knob", &vor1_knob, 304, 1, 7028, 11, 78, 11, 11, 0x83, std::nullopt, {},
         {variable_row("source", 0x4C, 45), routine_row("callback", 0x120, &instruments::course_knob_angle<45>)}},
    };
    for (const auto& e : tree) expect_element(e, &vor1_gauge);
    // The course needle moves along x only, 20 either side of 45, and its values fall from 1 to
    // -1. The glideslope needle keeps x at 65 and moves 16 either side of 45 along y, with rising
    // values. The stored order is what counts, so the tables cannot be sorted alike.
    expect_table("course", &vor1_course_needle, {{65, 45, 1}, {45, 45, 0}, {25, 45, -1}});
    expect_table("glideslope", &vor1_glideslope_needle, {{65, 29, -1}, {65, 45, 0}, {65, 61, 1}});
    // The knob's level is 21 wide and the areas take columns 0 to 9 and 10 to 19, so the last
    // column belongs to neither.
    expect_list("vor1", vor1_mouse_areas,
                {level(0, 0, 0, 0, 43890), level(1, 68, 21, 21, 43891), key_area(0, 0, 10, 21, 2, kKnob, 0x1007F),
                 key_area(10, 0, 10, 21, 1, kKnob, 0x1007E), level_end(), level_end(), list_end()});
    expect_quenby_header(&vor1_gauge, "VOR1", 90, &vor1_bezel, vor1_mouse_areas);
}

TEST(QuenbyRecords, AdfIsTarrowsTreeWithQuenbysCard) {
    // Three failure states meet here: the bezel and the knob have no list, the card has an empty
    // one, and the pointer and the overlay differ in the second number, 1 and 0. The card names
    // variable 84, yet its routine returns variable 22, the one the knob names.
    const std::vector<ElementRows> tree = {
        {"bezel", &adf_bezel, 148, 0, 7011, 0, 0, 0, 0, 0x8001, std::nullopt, {&adf_card}, {}},
        {"card", &adf_card, 448, 6, 7016, 0, 0, 46, 46, 0x4082, kNoFailures, {&adf_pointer},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 84),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1),
          routine_row("callback_angle", 0x1A0, &instruments::adf_card_angle)}},
        {"pointer", &adf_pointer, 304, 1, 7015, 46, 46, 28, 4, 0x4083, Failure{5, 1}, {&adf_overlay},
         {variable_row("source", 0x4C, 39), i32_row("max_degrees_per_tick", 0xA0, 4),
          routine_row("callback", 0x120, instruments::adf_needle_angle)}},
        {"overlay", &adf_overlay, 148, 0, 7014, 0, 0, 0, 0, 0x1, Failure{5, 0}, {&adf_knob}, {}},
        {"knob", &adf_knob, 304, 1, 7012, 11, 80, 11, 11, 0x83, std::nullopt, {}, {variable_row("source", 0x4C, 22)}},
    };
    for (const auto& e : tree) expect_element(e, &adf_gauge);
    expect_list("adf", adf_mouse_areas,
                {level(0, 0, 0, 0, 43776), level(2, 71, 19, 19, 43777), key_area(0, 0, 9, 19, 2, kKnob, 0x1015A),
                 key_area(9, 0, 9, 19, 1, kKnob, 0x10159), level_end(), level_end(), list_end()});
    expect_quenby_header(&adf_gauge, "ADF", 90, &adf_bezel, adf_mouse_areas);
}

TEST(QuenbyRecords, DmeIsOneLineAndASelector) {
    // The face has two children, so this tree branches. The line's three slots lie end to end, 32
    // bytes apart: 0x4C, 0x6C, 0x8C. With the terminator, max_chars of 20 makes 21 bytes, and the
    // DME tests check that the byte after those stays untouched.
    const std::vector<ElementRows> tree = {
        {"face", &dme_face, 148, 0, 7001, 0, 0, 0, 0, 0x1, std::nullopt, {&dme_line, &dme_selector}, {}},
        {"line", &dme_line, 420, 2, 0xFFFFFFFF, 3, 4, 0, 0, 0x7, Failure{20, 3}, {},
         {variable_row("source 1", 0x4C, 372), variable_row("source 2", 0x6C, 373), variable_row("source 3", 0x8C, 374),
          i32_row("box width", 0xF4, 88), i32_row("box height", 0xF8, 16), u32_row("fg_color", 0x10C, 0x0000FF),
          u32_row("highlight", 0x114, 0x00FF00), text_row("font_name", 0x150, "Quartz"), u32_row("font_weight", 0x170, 400),
          u32_row("font_charset", 0x174, 1), u32_row("text_flags", 0x178, 0x26), u16_row("max_chars", 0x17C, 20),
          routine_row("callback", 0x194, &dme_line_text)}},
        {"selector", &dme_selector, 176, 4, 7002, 43, 22, 0, 0, 0x3, std::nullopt, {},
         {variable_row("source", 0x4C, 355), i32_row("icon_count", 0x88, 2),
          routine_row("callback", 0xA4, &instruments::dme_selector_image)}},
    };
    for (const auto& e : tree) expect_element(e, &dme_gauge);
    // The inner level starts at (43, 22), the selector's own position, so moving the selector
    // means moving this level too.
    expect_list("dme", dme_mouse_areas,
                {level(0, 0, 0, 0, 42756), level(43, 22, 11, 11, 42760), key_area(0, 0, 11, 11, 5, kButton, 0x102EE),
                 level_end(), level_end(), list_end()});
    expect_quenby_header(&dme_gauge, "DME", 94, &dme_face, dme_mouse_areas);
}

// ---- IOAT, engine and system gauges ---------------------------------------------------------------

TEST(QuenbyRecords, IoatIsOneStringOverItsWindow) {
    // The linkage lists this one gauge twice, so both entries share the tree checked here.
    // Variables 350 and 335 feed a single string of at most 6 characters. As in the DME line,
    // 0xFFFFFFFF stands in the bitmap's place of a text element.
    const std::vector<ElementRows> tree = {
        {"window", &ioat_window, 148, 0, 7000, 0, 0, 0, 0, 0x1, std::nullopt, {&ioat_text}, {}},
        {"text", &ioat_text, 420, 2, 0xFFFFFFFF, 3, 3, 0, 0, 0x6, Failure{20, 3}, {},
         {variable_row("source 1", 0x4C, 350), variable_row("source 2", 0x6C, 335), i32_row("box width", 0xF4, 52),
          i32_row("box height", 0xF8, 9), u32_row("fg_color", 0x10C, 0x0000FF), u32_row("bg_color", 0x110, 0x101010),
          u32_row("highlight", 0x114, 0x00FF00), text_row("font_name", 0x150, "Quartz"), u32_row("font_weight", 0x170, 400),
          u32_row("font_charset", 0x174, 1), u32_row("text_flags", 0x178, 0x25), u16_row("max_chars", 0x17C, 6),
          routine_row("callback", 0x194, &oat_text)}},
    };
    for (const auto& e : tree) expect_element(e, &ioat_gauge);
    expect_list("ioat", ioat_mouse_areas, {level(0, 0, 0, 0, 43833), level_end(), list_end()});
    expect_quenby_header(&ioat_gauge, "IOAT", 58, &ioat_window, ioat_mouse_areas);
}

TEST(QuenbyRecords, TachometerIsAChainOfTheDialSixDrumsAndTheNeedle) {
    struct Drum {
        u32 bitmap;
        i32 x;
    };
    // The drums differ in bitmap and x alone: they stand 6 apart, from 28 to 58.
    const Drum drums[6] = {{5031, 28}, {5031, 34}, {5031, 40}, {5031, 46}, {5033, 52}, {5035, 58}};
    std::vector<ElementRows> tree = {
        {"dial", &tach_dial, 148, 0, 5016, 0, 0, 0, 0, 0x8001, std::nullopt, {&hour_drums[0]}, {}},
    };
    for (int i = 0; i < 6; ++i) {
        // The last drum links to the needle, the others to the next drum. The cast gives both arms
        // a common type, since pointers to a drum and to a needle do not convert to each other.
        const void* next = i < 5 ? static_cast<const void*>(&hour_drums[i + 1]) : &tach_needle;
        // The six drums read the same variable, 607. address_row() is given no routine to compare
        // with, so this row does not say which callback a drum has.
        tree.push_back({"drum " + std::to_string(i + 1), &hour_drums[i], 356, 5, drums[i].bitmap, drums[i].x, 62, 0, 0,
                        0x4003, kNoFailures, {next},
                        {variable_row("source_y", 0x8C, 607), f64_row("max_y", 0xBC, 10), address_row("callback_y", 0x14C)}});
    }
    tree.push_back({"needle", &tach_needle, 304, 1, 5023, 45, 45, 3, 3, 0x4083, std::nullopt, {},
                    {variable_row("source", 0x4C, 390), ptr_row("table", 0x94, tach_table), i32_row("table_size", 0x9C, 8),
                     i32_row("max_degrees_per_tick", 0xA0, 10), routine_row("callback", 0x120, &quenby_tach_value)}});
    for (const auto& e : tree) expect_element(e, &tachometer_gauge);
    expect_table("tachometer", &tach_needle,
                 {{15, 66, 0}, {9, 50, 500}, {14, 27, 1000}, {32, 11, 1500}, {56, 11, 2000}, {76, 25, 2500},
                  {81, 47, 3000}, {73, 68, 3500}});
    expect_list("tachometer", tachometer_mouse_areas, {level(0, 0, 0, 0, 43880), level_end(), list_end()});
    expect_quenby_header(&tachometer_gauge, "Tachometer", 91, &tach_dial, tachometer_mouse_areas);
}

TEST(QuenbyRecords, VacuumAmpermeterPinsBothNeedlesAtTheirEndMarks) {
    // Both needles use bitmap 20039 and neither has a callback, so the pinning is done by the
    // tables alone.
    const std::vector<ElementRows> tree = {
        {"face", &vacamp_face, 148, 0, 20037, 0, 0, 0, 0, 0x8001, std::nullopt, {&ammeter_needle}, {}},
        {"ammeter", &ammeter_needle, 304, 1, 20039, 51, 37, 0, 2, 0x4083, std::nullopt, {&vacuum_needle},
         {variable_row("source", 0x4C, 751), ptr_row("table", 0x94, ammeter_table), i32_row("table_size", 0x9C, 5)}},
        {"vacuum", &vacuum_needle, 304, 1, 20039, 14, 35, 0, 2, 0x4083, std::nullopt, {&vacamp_cover},
         {variable_row("source", 0x4C, 353), ptr_row("table", 0x94, vacuum_table), i32_row("table_size", 0x9C, 4)}},
        {"cover", &vacamp_cover, 148, 0, 20038, 0, 0, 0, 0, 0x4001, std::nullopt, {}, {}},
    };
    for (const auto& e : tree) expect_element(e, &vacuum_ampermeter_gauge);
    // The two points at each end share a place: -90 and -60 are both at (41, 49), 60 and 90 both
    // at (41, 20), so a value between 60 and 90 has nowhere else to go. The vacuum table does the
    // same for 7 to 8 and 2 to 3, stored from high to low.
    expect_table("ammeter", &ammeter_needle, {{41, 49, -90}, {41, 49, -60}, {34, 37, 0}, {41, 20, 60}, {41, 20, 90}});
    expect_table("vacuum", &vacuum_needle, {{25, 20, 8}, {25, 20, 7}, {24, 48, 3}, {24, 48, 2}});
    // The left level, columns 0 to 34, lies over the vacuum needle at x 14, and the right one, 35
    // to 69, over the ammeter at x 51.
    expect_list("vacuum ampermeter", vacuum_ampermeter_mouse_areas,
                {level(0, 0, 0, 0, 0), level(0, 0, 35, 70, 43878), level_end(), level(35, 0, 35, 70, 43787), level_end(),
                 level_end(), list_end()});
    expect_quenby_header(&vacuum_ampermeter_gauge, "Vacuum_Ampermeter", 70, &vacamp_face, vacuum_ampermeter_mouse_areas);
}

// ---- Switches and controls ------------------------------------------------------------------------

TEST(QuenbyRecords, MasterSwitchAndStarterAreTarrowsWithQuenbysData) {
    expect_element({"master root", &master_alt_bat_root, 148, 0, 6029, 0, 0, 0, 0, 0x11, std::nullopt,
                    {&master_alt_bat_icon}, {}},
                   &master_alt_bat_gauge);
    // The icon's own source is 363, the alternator's number, while the battery's 364 reaches the
    // routine through the slot named in its template argument.
    expect_element({"master icon", &master_alt_bat_icon, 176, 4, 6029, 0, 0, 0, 0, 0x3, std::nullopt, {},
                    {variable_row("source", 0x4C, 363), i32_row("icon_count", 0x88, 4),
                     routine_row("callback", 0xA4, &instruments::master_alt_bat_image<master_battery_variable>)}},
                   &master_alt_bat_gauge);
    // The left 20 columns work the alternator side and the right 20 the battery side. Both
    // handlers take both slots in the same order, battery first.
    expect_list("master", master_alt_bat_mouse_areas,
                {level(0, 0, 0, 0, 43851), level(0, 0, 40, 44, 43851),
                 handler_area(0, 0, 20, 44, 5, kButton,
                              &instruments::alt_side_click<master_battery_variable, master_alternator_variable>),
                 handler_area(20, 0, 20, 44, 5, kButton,
                              &instruments::bat_side_click<master_battery_variable, master_alternator_variable>),
                 level_end(), level_end(), list_end()});
    expect_quenby_header(&master_alt_bat_gauge, "Master_Alt_Bat", 40, &master_alt_bat_root, master_alt_bat_mouse_areas);
    // The routines above are compared by address, which depends on the slots they name and not on
    // the numbers inside. These two rows catch a swap of 364 and 363, and require the rest of each
    // 32-byte slot to be zero.
    expect_record("battery slot", &master_battery_variable, 32, {u32_row("number", 0, 364)});
    expect_record("alternator slot", &master_alternator_variable, 32, {u32_row("number", 0, 363)});

    expect_element({"starter root", &starter_root, 148, 0, 5000, 0, 0, 0, 0, 0x11, std::nullopt, {&starter_key}, {}},
                   &starter_gauge);
    expect_element({"starter key", &starter_key, 176, 4, 5005, 0, 0, 0, 0, 0x3, kNoFailures, {},
                    {variable_row("source", 0x4C, 132), routine_row("source_callback", 0x6C, &instruments::integer_source_value),
                     i32_row("icon_count", 0x88, 5)}},
                   &starter_gauge);
    // The event number is part of the handler's type, so comparing the address checks the event
    // too: 0x10062 for the left half, 0x10063 for the right.
    expect_list("starter", starter_mouse_areas,
                {level(0, 0, 0, 0, 43845), handler_area(0, 0, 21, 44, 2, 0x20220000, &fw::press_only_event_handler<0x10062>),
                 handler_area(21, 0, 21, 44, 1, 0x20220000, &fw::press_only_event_handler<0x10063>), level_end(), list_end()});
    expect_quenby_header(&starter_gauge, "Starter", 43, &starter_root, starter_mouse_areas,
                         {routine_row("gauge_callback", 0x08C, &instruments::magneto_service)});
}

TEST(QuenbyRecords, ThrustControlsAreTarrowsQuadrantWithQuenbysBoxesAndTravel) {
    // The factor is -1 / 512, so 512 units of a lever's variable move its knob by one, against the
    // direction of y. The chain runs mixture, throttle, propeller, which is not their order from
    // left to right.
    const std::vector<ElementRows> tree = {
        {"panel", &quadrant_panel, 148, 0, 6007, 0, 0, 0, 0, 0x11, std::nullopt, {&mixture_knob}, {}},
        {"mixture", &mixture_knob, 264, 3, 6008, 87, 41, 0, 0, 0x3, std::nullopt, {&throttle_knob},
         {variable_row("source_y", 0x84, 130), f64_row("scale_y", 0xAC, -0.001953125)}},
        {"throttle", &throttle_knob, 264, 3, 6010, 4, 41, 0, 0, 0x3, std::nullopt, {&propeller_knob},
         {variable_row("source_y", 0x84, 128), f64_row("scale_y", 0xAC, -0.001953125)}},
        {"propeller", &propeller_knob, 264, 3, 6009, 46, 41, 0, 0, 0x3, std::nullopt, {},
         {variable_row("source_y", 0x84, 129), f64_row("scale_y", 0xAC, -0.001953125)}},
    };
    for (const auto& e : tree) expect_element(e, &thrust_controls_gauge);
    // The three levers repeat the same five records, so the list is built in a loop: with the
    // outer level before them and its end and the terminator after, it has 1 + 3 * 5 + 2 = 18.
    std::vector<MouseRow> rows = {level(0, 0, 0, 0, 0)};
    // Listed from left to right. These x values belong to the mouse levels and cannot be taken
    // from the knobs: propeller 47 against the knob's 46, mixture 85 against 87.
    const struct {
        i32 x;
        u32 help;
        fw::MouseHandler handler;
        u32 first, second;
    } levers[] = {{4, 43884, quenby_throttle_lever_click, 0x1003E, 0x10042},
                  {47, 43882, quenby_propeller_lever_click, 0x100E9, 0x100EB},
                  {85, 43883, quenby_mixture_lever_click, 0x100EF, 0x100F1}};
    for (const auto& l : levers) {
        rows.push_back(level(l.x, 0, 36, 52, l.help));
        // The handler's area fills the lever's whole level. The two key areas after it have no
        // width or height and are told apart by 1 and 2 and by their events.
        rows.push_back(handler_area(0, 0, 36, 52, 5, 0x20808000, l.handler));
        rows.push_back(key_area(0, 0, 0, 0, 1, kButton, l.first));
        rows.push_back(key_area(0, 0, 0, 0, 2, kButton, l.second));
        rows.push_back(level_end());
    }
    rows.push_back(level_end());
    rows.push_back(list_end());
    expect_list("thrust controls", thrust_controls_mouse_areas, rows);
    expect_quenby_header(&thrust_controls_gauge, "Thrust_Controls", 123, &quadrant_panel, thrust_controls_mouse_areas);
}

TEST(QuenbyRecords, SwitchesAndButtonsOnTheSharedRoutines) {
    expect_element({"avionics root", &avionics_switch_off, 148, 0, 6023, 0, 0, 0, 0, 0x11, std::nullopt,
                    {&avionics_switch_on}, {}},
                   &avionics_switch_gauge);
    // The routine subtracts 1 from the variable: 1 gives image 0, the only one, and 0 gives -1,
    // which is no image. The off picture is the root's own bitmap.
    expect_element({"avionics icon", &avionics_switch_on, 176, 4, 6024, 0, 0, 0, 0, 0x3, std::nullopt, {},
                    {variable_row("source", 0x4C, 740), i32_row("icon_count", 0x88, 1),
                     routine_row("callback", 0xA4, &fw::source_minus_constant_callback<fw::IconElement, fw::f64_bits(1.0)>)}},
                   &avionics_switch_gauge);
    expect_list("avionics switch", avionics_switch_mouse_areas,
                {level(0, 0, 0, 0, 43791), key_area(0, 0, 34, 46, 5, kButton, 0x102F5), level_end(), list_end()});
    expect_quenby_header(&avionics_switch_gauge, "Avionics Switch", 34, &avionics_switch_off, avionics_switch_mouse_areas);

    expect_element({"nav gps root", &nav_gps_switch_root, 148, 0, 15004, 0, 0, 0, 0, 0x11, std::nullopt,
                    {&nav_gps_switch_icon}, {}},
                   &nav_gps_switch_gauge);
    expect_element({"nav gps icon", &nav_gps_switch_icon, 176, 4, 15004, 0, 0, 0, 0, 0x3, kNoFailures, {},
                    {variable_row("source", 0x4C, 848), i32_row("icon_count", 0x88, 1),
                     routine_row("callback", 0xA4, &fw::zero_hides_callback<fw::IconElement>)}},
                   &nav_gps_switch_gauge);
    // The click area sits in a second level of the full 10 by 14, so there are two level ends to
    // match. Its flags add 0x40000000 to a plain button's.
    expect_list("nav gps switch", nav_gps_switch_mouse_areas,
                {level(0, 0, 0, 0, 43853), level(0, 0, 10, 14, 0),
                 handler_area(0, 0, 10, 14, 5, 0x60000000, &fw::fixed_event_handler<0x10347>), level_end(), level_end(),
                 list_end()});
    expect_quenby_header(&nav_gps_switch_gauge, "Nav GPS Switch", 10, &nav_gps_switch_root, nav_gps_switch_mouse_areas);

    // The three gauges have the same shape, so a row holds only what sets them apart. The
    // handler's template argument, 50, 225 or 75, decides its address, which makes a mix-up
    // between two toggles fail.
    const struct {
        const char* name;
        fw::GaugeHeader* gauge;
        fw::StaticImageElement* button;
        fw::MouseRect* mouse;
        u32 bitmap, help;
        fw::MouseHandler handler;
    } toggles[] = {
        {"Avionics Display Toggle", &avionics_display_toggle_gauge, &avionics_display_toggle_button,
         avionics_display_toggle_mouse_areas, 20045, 43910, &fw::panel_window_toggle_handler<50>},
        {"GPS Display Toggle", &gps_display_toggle_gauge, &gps_display_toggle_button, gps_display_toggle_mouse_areas,
         20048, 43911, &fw::panel_window_toggle_handler<225>},
        {"Compass Display Toggle", &compass_display_toggle_gauge, &compass_display_toggle_button,
         compass_display_toggle_mouse_areas, 20046, 43913, &fw::panel_window_toggle_handler<75>},
    };
    for (const auto& t : toggles) {
        expect_element({t.name, t.button, 148, 0, t.bitmap, 0, 0, 0, 0, 0x1, std::nullopt, {}, {}}, t.gauge);
        expect_list(t.name, t.mouse,
                    {level(0, 0, 0, 0, t.help), handler_area(0, 0, 12, 12, 5, kButton, t.handler), level_end(), list_end()});
        expect_quenby_header(t.gauge, t.name, 12, t.button, t.mouse);
    }
}

TEST(QuenbyRecords, FuelSelectorFlapsAndCowlFlapsNameTheirKeyEvents) {
    expect_element({"fuel plate", &fuel_selector_plate, 148, 0, 2050, 0, 0, 0, 0, 0x11, std::nullopt,
                    {&fuel_selector_handle}, {}},
                   &fuel_selector_gauge);
    expect_element({"fuel handle", &fuel_selector_handle, 176, 4, 3001, 0, 0, 0, 0, 0x3, std::nullopt, {},
                    {variable_row("source", 0x4C, 307), i32_row("switch_mode", 0x74, 3), i32_row("icon_count", 0x88, 3),
                     routine_row("callback", 0xA4, &quenby_fuel_selector_image)}},
                   &fuel_selector_gauge);
    // The areas cover columns 0 to 24, 25 to 54 and 60 to 82, so 55 to 59 belong to none. The
    // events do not follow that order: left 0x101A5, middle 0x101A4, right 0x101A6.
    expect_list("fuel selector", fuel_selector_mouse_areas,
                {level(0, 0, 0, 0, 43821), key_area(0, 23, 25, 30, 5, kButton, 0x101A5),
                 key_area(25, 0, 30, 30, 5, kButton, 0x101A4), key_area(60, 23, 23, 30, 5, kButton, 0x101A6), level_end(),
                 list_end()});
    expect_quenby_header(&fuel_selector_gauge, "Fuel_Selector", 131, &fuel_selector_plate, fuel_selector_mouse_areas);

    // Pointer and handle read different variables, 329 and 328, with different factors: 16384
    // moves the pointer by 30 and the handle by 35, as 30 / 16384 = 0.0018310546875 and 35 / 16384
    // = 0.00213623046875.
    const std::vector<ElementRows> flaps = {
        {"flaps indicator", &flaps_indicator, 148, 0, 2027, 0, 0, 0, 0, 0x11, std::nullopt, {&flaps_pointer}, {}},
        {"flaps pointer", &flaps_pointer, 264, 3, 2043, 15, 12, 0, 0, 0x3, std::nullopt, {&flaps_handle},
         {variable_row("source_y", 0x84, 329), f64_row("scale_y", 0xAC, 0.0018310546875)}},
        {"flaps handle", &flaps_handle, 264, 3, 2042, 19, 5, 0, 0, 0x3, std::nullopt, {},
         {variable_row("source_y", 0x84, 328), f64_row("scale_y", 0xAC, 0.00213623046875)}},
    };
    for (const auto& e : flaps) expect_element(e, &flaps_gauge);
    // Row 1 is the filler for the tooltip, which shows the handle's variable, 328. Its factor is
    // 30 / 16383, not the pointer's 30 / 16384, so the two cannot share one constant.
    expect_list("flaps", flaps_mouse_areas,
                {level(0, 0, 0, 0, 43901), {}, key_area(0, 0, 48, 32, 2, 0x20010000, 0x100DF),
                 key_area(0, 32, 48, 32, 1, 0x20010000, 0x100DE), level_end(), list_end()},
                {{1, {44559, 328, 0.0018311664530305805}}});
    expect_quenby_header(&flaps_gauge, "Flaps", 48, &flaps_indicator, flaps_mouse_areas);

    expect_element({"cowl slot", &cowl_flaps_slot, 148, 0, 6033, 0, 0, 0, 0, 0x11, std::nullopt, {&cowl_flaps_marker}, {}},
                   &cowl_flaps_gauge);
    // A source of 1 moves the marker by -39, from its y of 39 to 0.
    expect_element({"cowl marker", &cowl_flaps_marker, 264, 3, 6034, 23, 39, 0, 0, 0x3, std::nullopt, {},
                    {variable_row("source_y", 0x84, 362), f64_row("scale_y", 0xAC, -39)}},
                   &cowl_flaps_gauge);
    // The upper half has 1 and the lower half 2. On the flaps it is the other way round, so rows
    // cannot be copied between the two gauges.
    expect_list("cowl flaps", cowl_flaps_mouse_areas,
                {level(0, 0, 0, 0, 43799), key_area(0, 0, 28, 21, 1, kKnob, 0x102C3),
                 key_area(0, 21, 28, 21, 2, kKnob, 0x102C4), level_end(), list_end()});
    expect_quenby_header(&cowl_flaps_gauge, "Cowl_Flaps", 28, &cowl_flaps_slot, cowl_flaps_mouse_areas);
}

TEST(QuenbyRecords, TrimWheelsAreAnIconAndAPointerEach) {
    // Wheel and pointer both read variable 783. The wheel's routine turns it into one of four
    // images, while the pointer scales it directly: 0.1 moves it 5.5 along y.
    const std::vector<ElementRows> pitch = {
        {"pitch root", &pitch_trim_root, 148, 0, 10001, 0, 0, 0, 0, 0x11, std::nullopt, {&pitch_trim_wheel}, {}},
        {"pitch wheel", &pitch_trim_wheel, 176, 4, 10002, 0, 0, 0, 0, 0x3, std::nullopt, {&pitch_trim_pointer},
         {variable_row("source", 0x4C, 783), i32_row("icon_count", 0x88, 4),
          routine_row("callback", 0xA4, &pitch_trim_wheel_image)}},
        {"pitch pointer", &pitch_trim_pointer, 264, 3, 8026, 22, 20, 0, 0, 0x3, std::nullopt, {},
         {variable_row("source_y", 0x84, 783), f64_row("scale_y", 0xAC, 55)}},
    };
    for (const auto& e : pitch) expect_element(e, &pitch_trim_gauge);
    expect_list("pitch trim", pitch_trim_mouse_areas,
                {level(0, 0, 0, 0, 43859), key_area(0, 0, 24, 23, 1, kKnob, 0x10047), key_area(0, 23, 24, 23, 2, kKnob, 0x1004F),
                 level_end(), list_end()});
    expect_quenby_header(&pitch_trim_gauge, "Pitch_Trim", 28, &pitch_trim_root, pitch_trim_mouse_areas);

    // The same layout turned on its side: the pointer uses the x slot at 0x4C with scale_x at
    // 0x74, where pitch uses the y pair at 0x84 and 0xAC. A source of 0.25 moves it 24.
    const std::vector<ElementRows> rudder = {
        {"rudder root", &rudder_trim_root, 148, 0, 19026, 0, 0, 0, 0, 0x11, std::nullopt, {&rudder_trim_wheel}, {}},
        {"rudder wheel", &rudder_trim_wheel, 176, 4, 19027, 0, 0, 0, 0, 0x3, std::nullopt, {&rudder_trim_pointer},
         {variable_row("source", 0x4C, 911), i32_row("icon_count", 0x88, 4),
          routine_row("callback", 0xA4, &rudder_trim_wheel_image)}},
        {"rudder pointer", &rudder_trim_pointer, 264, 3, 9031, 19, 23, 0, 0, 0x3, std::nullopt, {},
         {variable_row("source_x", 0x4C, 911), f64_row("scale_x", 0x74, 96)}},
    };
    for (const auto& e : rudder) expect_element(e, &rudder_trim_gauge);
    expect_list("rudder trim", rudder_trim_mouse_areas,
                {level(0, 0, 0, 0, 43896), key_area(0, 0, 23, 29, 2, kKnob, 0x102E6),
                 key_area(23, 0, 23, 29, 1, kKnob, 0x102E7), level_end(), list_end()});
    expect_quenby_header(&rudder_trim_gauge, "Rudder_Trim", 46, &rudder_trim_root, rudder_trim_mouse_areas);
}

// ---- Annunciators ---------------------------------------------------------------------------------

TEST(QuenbyRecords, AnnunciatorIsAChainOfLitPiecesWithLowFuelFirst) {
    const Failure fail{20, 3};
    struct Piece {
        const char* what;
        const fw::IconElement* lamp;
        u32 bitmap;
        i32 x, y;
        u32 source;
        f64 (*callback)(fw::IconElement*);
    };
    // In chain order, from which the loop below works out each child. The L piece reads 304 and
    // the R piece 303, while LOW FUEL has 0 in its slot. The three vacuum pieces share one routine
    // and variable 353, which the vacuum needle reads too.
    const Piece pieces[] = {
        {"LOW FUEL", &low_fuel_piece, 7543, 12, 13, 0, &low_fuel_lamp},
        {"L low fuel", &left_low_fuel_piece, 7544, 1, 13, 304, &left_low_fuel_lamp},
        {"R low fuel", &right_low_fuel_piece, 7545, 51, 13, 303, &right_low_fuel_lamp},
        {"VOLTS", &volts_piece, 7550, 63, 13, 753, &volts_lamp},
        {"OIL PRESS", &oil_press_piece, 7549, 45, 1, 418, &oil_press_lamp},
        {"R vacuum", &right_vacuum_piece, 7548, 30, 1, 353, &quenby_vacuum_lamp},
        {"L vacuum", &left_vacuum_piece, 7547, 1, 1, 353, &quenby_vacuum_lamp},
        {"VAC", &vac_piece, 7546, 12, 1, 353, &quenby_vacuum_lamp},
    };
    expect_element({"strip", &annunciator_strip, 148, 0, 7542, 0, 0, 0, 0, 0x11, std::nullopt, {&low_fuel_piece}, {}},
                   &annunciator_gauge);
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        const Piece& p = pieces[i];
        std::vector<const void*> next;
        // The last piece, VAC, ends the chain and must have no child, so the vector stays empty
        // for it.
        if (i + 1 < std::size(pieces)) next.push_back(pieces[i + 1].lamp);
        expect_element({p.what, p.lamp, 176, 4, p.bitmap, p.x, p.y, 0, 0, 0x3, fail, next,
                        {variable_row("source", 0x4C, p.source), i32_row("icon_count", 0x88, 1),
                         routine_row("callback", 0xA4, p.callback)}},
                       &annunciator_gauge);
    }
    expect_list("annunciator", annunciator_mouse_areas, {level(0, 0, 0, 0, 43788), level_end(), list_end()});
    expect_quenby_header(&annunciator_gauge, "Annunciator", 83, &annunciator_strip, annunciator_mouse_areas);
}

TEST(QuenbyRecords, NavGpsAnnunciatorAndMarkerLights) {
    const Failure fail{20, 3};
    expect_element({"nav gps root", &nav_gps_annunciator_root, 148, 0, 21051, 0, 0, 0, 0, 0x11, std::nullopt,
                    {&nav_gps_annunciator_icon}, {}},
                   &nav_gps_annunciator_gauge);
    // Variable 848 is also what the Nav GPS switch reads. This icon has two images and no routine
    // to turn the value into an image number; the switch has one image and a routine.
    expect_element({"nav gps icon", &nav_gps_annunciator_icon, 176, 4, 21049, 0, 0, 0, 0, 0x3, fail, {},
                    {variable_row("source", 0x4C, 848), i32_row("icon_count", 0x88, 2)}},
                   &nav_gps_annunciator_gauge);
    expect_list("nav gps annunciator", nav_gps_annunciator_mouse_areas, {level(0, 0, 0, 0, 43788), level_end(), list_end()});
    expect_quenby_header(&nav_gps_annunciator_gauge, "Nav_GPS_Annunciator", 14, &nav_gps_annunciator_root,
                         nav_gps_annunciator_mouse_areas);

    expect_element({"omi root", &omi_lights_root, 148, 0, 6019, 0, 0, 0, 0, 0x11, std::nullopt, {&omi_lights_icon}, {}},
                   &omi_lights_gauge);
    // Subtracting 1 turns the variable's 1, 2 and 3 into images 0, 1 and 2, while 0 becomes -1,
    // which is no image.
    expect_element({"omi icon", &omi_lights_icon, 176, 4, 6020, 0, 0, 0, 0, 0x7, fail, {},
                    {variable_row("source", 0x4C, 354), i32_row("icon_count", 0x88, 3),
                     routine_row("callback", 0xA4, &fw::source_minus_constant_callback<fw::IconElement, fw::f64_bits(1.0)>)}},
                   &omi_lights_gauge);
    // Three help areas 9 wide stand at x 0, 9 and 19, so column 18 lies in the outer level only.
    // Each inner level is closed before the next opens: they are side by side, not nested.
    expect_list("omi lights", omi_lights_mouse_areas,
                {level(0, 0, 0, 0, 43856), level(0, 0, 9, 17, 43847), level_end(), level(9, 0, 9, 17, 43848), level_end(),
                 level(19, 0, 9, 17, 43849), level_end(), level_end(), list_end()});
    expect_quenby_header(&omi_lights_gauge, "OMI_Lights", 29, &omi_lights_root, omi_lights_mouse_areas);
}

}  // namespace

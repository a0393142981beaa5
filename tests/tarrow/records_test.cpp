// Tarrow's records as the host reads them: every byte of every header, element and mouse rectangle of
// the flight and altitude instruments, at the offsets the host uses, and zero wherever nothing is laid
// down.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tarrow/airspeed.h"
#include "tarrow/altimeter.h"
#include "tarrow/altitude_alerter.h"
#include "tarrow/attitude.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/turn_coordinator.h"
#include "tarrow/vertical_speed.h"
#include "tests/support/module_checks.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"
#include "tests/tarrow/tarrow_rows.h"

namespace {

using namespace tarrow;
using fw::f32;
using fw::f64;
using fw::i32;
using fw::u32;

using test_support::ElementRows;
using test_support::f32_row;
using test_support::f64_row;
using test_support::Failure;
using test_support::i32_row;
using test_support::MouseRow;
using test_support::ptr_row;
using test_support::routine_row;
using test_support::u16_row;
using test_support::u32_row;
using test_support::expect_element;
using test_support::expect_mouse_list;
using namespace tarrow_test;

// ---- The gauges -----------------------------------------------------------------------------------

TEST(TarrowLinkage, ListsTheFiftyNineGaugesInPanelOrderEndedByZero) {
    // The table is handed over as an untyped address, so the checks read the memory layout itself
    // and do not go through the compiler's view of its members.
    const void* l = &Linkage;
    test_support::expect_linkage_head(l);
    // Names are matched by position, so the order matters as much as the spelling. Counting from
    // zero, Airspeed is entry 4, Attitude 9, Altimeter 16 and Altitude Alerter 19; inserting a
    // gauge in the middle shifts every later entry and has to be mirrored here.
    test_support::expect_gauge_names(
        l, {"Speed Brake", "Clock", "Nav GPS Switch", "Magneto", "Airspeed", "Turn Coordinator", "Master Alt Bat",
            "Avionics Switch", "Fuel Selector", "Attitude", "HSI", "Standby Vac", "Prop DeIce", "Pitot Heat",
            "Boost Pump", "Elevator Trim Switch", "Altimeter", "Vertical Speed", "Fuel Flow", "Altitude Alerter",
            "DME", "VOR2", "Cowl Flap Display", "Cowl Flap Switch", "Flaps Switch", "Left Fuel", "Right Fuel",
            "Amps", "Fuel Pressure", "Oil Pressure", "OAT", "Turbine Temperature", "Oil Temperature", "CHT",
            "Manifold Pressure", "Tachometer", "Rudder Trim Display", "Rudder Trim Switch", "Thrust Controls",
            "Gear Lever", "Gear Light", "Elevator Trim Display", "Wing Flap Display", "Rotating Beacon",
            "Taxi Lights", "Strobe Lights", "Recognition Lights", "Landing Lights", "Navigation Lights",
            "Annunciator", "Master Caution", "ADF", "OMI Lights", "Autopilot Switch", "Flight Director Switch",
            "Whiskey Compass", "Avionics Display Toggle", "GPS Display Toggle", "Compass Display Toggle"});
    // Both routines are called through the table's own slots, init before deinit. Nothing is
    // asserted afterwards, so this step only shows that the slots hold routines that can be called
    // and that return.
    Linkage.module_init();
    Linkage.module_deinit();
}

TEST(TarrowImportTable, IsTheServiceEntryThenTheEnd) {
    test_support::expect_import_table(ImportTable);
}

// The expected tree is a plain chain: each element names the next as its only child, from the dial
// down to the knob, which has none. Inserting an element therefore means changing its parent's
// child entry as well as adding a row.
TEST(TarrowRecords, AirspeedIsLaidDownByteForByte) {
    // One expected failure record serves all five elements, so changing it here changes what each
    // of them must hold.
    const Failure fail{6, 1};
    // After the label and address, a row gives record size, element kind, bitmap, position, pivot
    // and draw flags, then failure, children and the fields particular to that kind. The size goes
    // with the kind: 304 for the kind 1 needles, 448 for kind 6, 356 for kind 5. Routines are
    // compared by address and are not run, so these rows show which routine is wired in and not
    // what it computes.
    const std::vector<ElementRows> tree = {
        {"dial", &airspeed_dial, 148, 0, 1000, 0, 0, 0, 0, 0x8001, fail, {&airspeed_ring}, {}},
        {"ring", &airspeed_ring, 448, 6, 1003, 0, 0, 50, 50, 0x4083, fail, {&airspeed_strip},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 62),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1),
          routine_row("callback_angle", 0x1A0, &instruments::airspeed_ring_angle)}},
        {"strip", &airspeed_strip, 356, 5, 1005, 44, 18, 0, 0, 0x4083, fail, {&airspeed_pointer},
         {variable_row("source_x", 0x4C, 62), f64_row("min_x", 0x74, 0), f64_row("max_x", 0x7C, 90),
          f64_row("min_y", 0xB4, 0), f64_row("max_y", 0xBC, 0),
          routine_row("callback_x", 0x144, &instruments::airspeed_strip_offset)}},
        {"pointer", &airspeed_pointer, 304, 1, 1001, 50, 50, 15, 4, 0x4083, fail, {&airspeed_knob},
         {variable_row("source", 0x4C, 61), ptr_row("table", 0x94, airspeed_table), i32_row("table_size", 0x9C, 11),
          i32_row("max_degrees_per_tick", 0xA0, 12),
          routine_row("callback", 0x120, &instruments::airspeed_needle_value)}},
        {"knob", &airspeed_knob, 304, 1, 1007, 15, 84, 8, 8, 0x83, fail, {},
         {variable_row("source", 0x4C, 62), i32_row("max_degrees_per_tick", 0xA0, 12)}},
    };
    for (const auto& e : tree) expect_element(e, &airspeed_gauge);
    // The eleven points must agree with the table_size of 11 in the pointer's row. Values rise
    // from 0 to 205 in uneven steps: 0 to 40 first, then mostly 20 apart, and 5 at the end. The
    // positions cannot be worked out from a formula and are written out.
    expect_table("airspeed", &airspeed_pointer,
                 {{50, 9, 0}, {71, 17, 40}, {87, 37, 60}, {86, 67, 80}, {62, 88, 100}, {37, 81, 120},
                  {21, 67, 140}, {16, 51, 160}, {14, 35, 180}, {24, 21, 200}, {31, 16, 205}});
    // Each begin needs its own end_level before the single end_list: here two begins, two
    // end_levels. Inner rectangles are placed relative to the one enclosing them, so the 18 by 18
    // square at (7, 78) splits into halves at x 0 and x 9. A click at (20, 80) is 13 across and
    // lands in the right half, which carries 0x1015D.
    expect_mouse_list("airspeed", airspeed_mouse_areas,
                      {begin(0, 0, 0, 0, 43778), begin(7, 78, 18, 18, 43881), key(0, 0, 9, 18, 2, 0x1015E),
                       key(9, 0, 9, 18, 1, 0x1015D), end_level(), end_level(), end_list()});
    // The root must be the same element that heads the tree above, and the name the same text the
    // linkage test expects for this gauge.
    expect_header(&airspeed_gauge, "Airspeed", 800, 100, &airspeed_dial, airspeed_mouse_areas);
}

// The bank ring and the pitch card turn by the same variable, 80, with a scale of -1, so they
// rotate together; the card also moves vertically by variable 78. The director bars take 793 and
// 794 instead.
TEST(TarrowRecords, AttitudeIsLaidDownByteForByte) {
    const Failure fail{8, 0};
    // The expected clamp is one particular instantiation, with 30.0 passed as its bit pattern
    // because the template takes its limit that way. A clamp built with another limit is a
    // different function and would not match. Fractions such as 0.9 and 1.55f must keep their
    // exact type, since a float literal and a double literal of 0.9 have different bits.
    const std::vector<ElementRows> tree = {
        {"bezel", &attitude_bezel, 148, 0, 2000, 0, 0, 0, 0, 0x1, fail, {&attitude_bank_ring}, {}},
        {"bank ring", &attitude_bank_ring, 448, 6, 2004, 7, 7, 58, 56, 0x83, fail, {&attitude_pitch_card},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 80),
          f64_row("scale_angle", 0xD4, -1), f32_row("texture_x", 0xDC, 1.55f), f32_row("texture_y", 0xE0, 1.55f)}},
        {"pitch card", &attitude_pitch_card, 448, 6, 2002, 20, 18, 58, 56, 0x83, fail, {&attitude_director_bars},
         {f64_row("scale_x", 0x74, 1), variable_row("source_y", 0x7C, 78), f64_row("scale_y", 0xA4, 0.9),
          variable_row("source_angle", 0xAC, 80), f64_row("scale_angle", 0xD4, -1), f32_row("texture_x", 0xDC, 1.7f),
          f32_row("texture_y", 0xE0, 1.7f),
          routine_row("callback_y", 0x198, &instruments::attitude_pitch_clamp<fw::f64_bits(30.0)>)}},
        {"director bars", &attitude_director_bars, 448, 6, 21039, 7, 7, 58, 56, 0x4083, fail,
         {&attitude_bank_pointer},
         {f64_row("scale_x", 0x74, 1), variable_row("source_y", 0x7C, 793), f64_row("scale_y", 0xA4, 0.9),
          variable_row("source_angle", 0xAC, 794), f64_row("scale_angle", 0xD4, -1), f32_row("texture_x", 0xDC, 1),
          f32_row("texture_y", 0xE0, 1), routine_row("callback_y", 0x198, &fd_bars_pitch_offset),
          routine_row("callback_angle", 0x1A0, &fd_bars_bank_offset)}},
        {"bank pointer", &attitude_bank_pointer, 148, 0, 12007, 54, 11, 0, 0, 0x4003, std::nullopt, {}, {}},
    };
    for (const auto& e : tree) expect_element(e, &attitude_gauge);
    expect_mouse_list("attitude", attitude_mouse_areas, {begin(0, 0, 0, 0, 43789), end_level(), end_list()});
    // The size of 118 is this header's own; it differs from the 100 of the airspeed and turn
    // coordinator headers and should not be copied between tests.
    expect_header(&attitude_gauge, "Attitude", 800, 118, &attitude_bezel, attitude_mouse_areas);
    // The bars' own variable slots name the three variables they read, and nothing else.
    test_support::expect_record("flight director slot", &fd_on_variable, 32, {u32_row("number", 0, 792)});
    // Variables 78 and 80 are the ones the pitch card moves and turns by, so the bars' routines
    // have the aircraft's own pitch and bank at hand beside the bars' sources 793 and 794.
    test_support::expect_record("pitch slot", &fd_pitch_variable, 32, {u32_row("number", 0, 78)});
    test_support::expect_record("bank slot", &fd_bank_variable, 32, {u32_row("number", 0, 80)});
}

TEST(TarrowRecords, TurnCoordinatorIsLaidDownByteForByte) {
    // Only the face and the aeroplane carry this failure record; the ball, glass and flag between
    // them have no failure list at all.
    const Failure fail{18, 1};
    // A variable slot takes 32 bytes and its source callback follows directly: 0x4C + 0x20 = 0x6C
    // for the flag and the aeroplane, 0x84 + 0x20 = 0xA4 for the ball's vertical source. The ball
    // reads variable 69 on both axes, and ball_lift is attached to the vertical one only. Its
    // scales, 0.1328125 (17/128) and -0.015625 (-1/64), are exact in binary.
    const std::vector<ElementRows> tree = {
        {"face", &turn_face, 148, 0, 5037, 0, 0, 0, 0, 0x8001, fail, {&turn_ball}, {}},
        {"ball", &turn_ball, 264, 3, 5041, 45, 63, 0, 0, 0x3, std::nullopt, {&turn_tube_glass},
         {variable_row("source_x", 0x4C, 69), f64_row("scale_x", 0x74, 0.1328125), variable_row("source_y", 0x84, 69),
          routine_row("source_y_callback", 0xA4, &instruments::ball_lift), f64_row("scale_y", 0xAC, -0.015625)}},
        {"glass", &turn_tube_glass, 148, 0, 5044, 0, 0, 0, 0, 0x2003, std::nullopt, {&turn_flag}, {}},
        {"flag", &turn_flag, 176, 4, 5042, 68, 49, 0, 0, 0x4003, std::nullopt, {&turn_aeroplane},
         {variable_row("source", 0x4C, 279), routine_row("source_callback", 0x6C, &instruments::flag_from_nonzero),
          i32_row("icon_count", 0x88, 2), i32_row("offset", 0x8C, 1), i32_row("offset_flag", 0x90, 1)}},
        {"aeroplane", &turn_aeroplane, 304, 1, 5040, 50, 48, 30, 12, 0x4083, fail, {},
         {variable_row("source", 0x4C, 70),
          routine_row("source_callback", 0x6C, &instruments::turn_rate_clamp<fw::f64_bits(1092.0)>),
          ptr_row("table", 0x94, turn_table), i32_row("table_size", 0x9C, 5),
          i32_row("max_degrees_per_tick", 0xA0, 10)}},
    };
    for (const auto& e : tree) expect_element(e, &turn_coordinator_gauge);
    // The end values, -1092 and 1092, equal the limit of the clamp on the needle's source, so
    // clamped input stays within the table. The points mirror each other about y 48, the needle's
    // own height: 26 and 70 are both 22 away, 39 and 57 both 9 away. Changing the clamp limit
    // means changing the table ends too.
    expect_table("turn", &turn_aeroplane,
                 {{71, 26, -1092}, {77, 39, -546}, {79, 48, 0}, {77, 57, 546}, {71, 70, 1092}});
    // Two areas side by side share one outer rectangle, each closed before the next opens. They
    // meet at y 58 and their heights, 58 and 42, add up to the full 100, so there is no gap or
    // overlap; the ball at y 63 falls in the lower one.
    expect_mouse_list("turn coordinator", turn_coordinator_mouse_areas,
                      {begin(0, 0, 0, 0, 0), begin(0, 0, 100, 58, 43889), end_level(), begin(0, 58, 100, 42, 43873),
                       end_level(), end_level(), end_list()});
    expect_header(&turn_coordinator_gauge, "Turn Coordinator", 800, 100, &turn_face, turn_coordinator_mouse_areas);
}

// Three hands read the same variable, 74, and differ in bitmap, pivot and the range given to their
// angle routine: 100000, 10000 and 1000. Swapping two of those instantiations would still compile,
// and the address comparison is what catches it.
TEST(TarrowRecords, AltimeterIsLaidDownByteForByte) {
    const Failure fail{7, 1};
    // Builds the row of one hand; whatever the three hands share is fixed inside. The callback
    // parameter has the exact needle signature, so a routine made for another element kind does
    // not compile here.
    auto hand = [&](const char* what, const void* rec, u32 bitmap, i32 px, i32 py, const void* child,
                    f64 (*callback)(fw::NeedleElement*)) {
        // The child always becomes a list of one entry. A null child would therefore ask for one
        // null entry instead of an empty list, so the helper suits only elements that have a
        // child; the knob, which ends the chain, is written out in full.
        return ElementRows{what, rec, 304, 1, bitmap, 51, 51, px, py, 0x4083, fail, {child},
                          {variable_row("source", 0x4C, 74), routine_row("callback", 0x120, callback)}};
    };
    // The setting strip's min_y, 31.5, is greater than its max_y, 28.1, so its range runs
    // downwards; putting the two in ascending order would break the match. The strip and the knob
    // both read variable 76, so one setting drives the two of them.
    const std::vector<ElementRows> tree = {
        {"dial", &altimeter_dial, 148, 0, 1030, 0, 0, 0, 0, 0x8001, fail, {&altimeter_setting_strip}, {}},
        {"setting strip", &altimeter_setting_strip, 356, 5, 1053, 65, 40, 0, 0, 0x4003, fail,
         {&altimeter_ten_thousands},
         {variable_row("source_y", 0x8C, 76), f64_row("min_y", 0xB4, 31.5), f64_row("max_y", 0xBC, 28.1),
          routine_row("callback_y", 0x14C, &instruments::kollsman_strip_offset)}},
        hand("ten thousands", &altimeter_ten_thousands, 1033, 3, 4, &altimeter_thousands,
             &instruments::altimeter_hand_angle<fw::f64_bits(100000.0)>),
        hand("thousands", &altimeter_thousands, 1032, 11, 5, &altimeter_hundreds,
             &instruments::altimeter_hand_angle<fw::f64_bits(10000.0)>),
        hand("hundreds", &altimeter_hundreds, 1031, 18, 3, &altimeter_knob,
             &instruments::altimeter_hand_angle<fw::f64_bits(1000.0)>),
        {"knob", &altimeter_knob, 304, 1, 1052, 13, 88, 8, 8, 0x83, std::nullopt, {},
         {variable_row("source", 0x4C, 76), routine_row("callback", 0x120, &instruments::altimeter_knob_angle)}},
    };
    for (const auto& e : tree) expect_element(e, &altimeter_gauge);
    // As on the airspeed gauge, the left half of the knob square has cursor 2 and the higher event
    // number, 0x1015C, and the right half cursor 1 and the number one below it.
    expect_mouse_list("altimeter", altimeter_mouse_areas,
                      {begin(0, 0, 0, 0, 43783), begin(8, 74, 18, 18, 43834), key(0, 0, 9, 18, 2, 0x1015C),
                       key(9, 0, 9, 18, 1, 0x1015B), end_level(), end_level(), end_list()});
    expect_header(&altimeter_gauge, "Altimeter", 800, 102, &altimeter_dial, altimeter_mouse_areas);
}

TEST(TarrowRecords, VerticalSpeedIsLaidDownByteForByte) {
    const Failure fail{19, 1};
    // This needle's routine sits at 0x120, the needle's own callback, and not at 0x6C behind the
    // source slot where the turn coordinator's clamp goes. The two places are distinct fields, so
    // moving a routine from one to the other fails the comparison twice: once for the missing
    // address and once for the unexpected bytes.
    const std::vector<ElementRows> tree = {
        {"dial", &vsi_dial, 148, 0, 5046, 0, 0, 0, 0, 0x8001, fail, {&vsi_needle}, {}},
        {"needle", &vsi_needle, 304, 1, 5047, 50, 50, 15, 4, 0x4083, fail, {},
         {variable_row("source", 0x4C, 65), ptr_row("table", 0x94, vsi_table), i32_row("table_size", 0x9C, 9),
          i32_row("max_degrees_per_tick", 0xA0, 6), routine_row("callback", 0x120, &vsi_needle_value)}},
    };
    for (const auto& e : tree) expect_element(e, &vertical_speed_gauge);
    // Nine points in even steps of 500, with zero at the left, (9, 50). Climb and descent share x
    // positions, but the y positions are not exact mirrors: 8 and 89 for 1000 and -1000 lie 42 and
    // 39 from the centre line at 50. Both halves are therefore spelled out.
    expect_table("vsi", &vsi_needle,
                 {{93, 55, -2000}, {79, 80, -1500}, {45, 89, -1000}, {18, 73, -500}, {9, 50, 0}, {18, 25, 500},
                  {45, 8, 1000}, {79, 18, 1500}, {93, 44, 2000}});
    expect_mouse_list("vertical speed", vertical_speed_mouse_areas,
                      {begin(0, 0, 0, 0, 43894), end_level(), end_list()});
    expect_header(&vertical_speed_gauge, "Vertical Speed", 800, 101, &vsi_dial, vertical_speed_mouse_areas);
}

// Unlike the chains in the other tests, the face here has four children side by side, two text
// lines and two icons, and none of them has children of its own.
TEST(TarrowRecords, AltitudeAlerterIsLaidDownByteForByte) {
    // Used by the two text lines only; the face and both icons have no failure list.
    const Failure line_fail{20, 3};
    // Builds the row of one text line. The lines differ in height, source variable and text
    // routine; font, colours, box and limit of 6 characters are shared, so a change to one of
    // those applies to both.
    auto line = [&](const char* what, const void* rec, i32 y, u32 variable, f64 (*callback)(fw::StringElement*)) {
        std::vector<test_support::Row> f = {
            variable_row("source 1", 0x4C, variable), i32_row("box width", 0xF4, 34), i32_row("box height", 0xF8, 11),
            u32_row("fg_color", 0x10C, 0x0000FF), u32_row("bg_color", 0x110, 0), u32_row("highlight", 0x114, 0x00FF00),
            u32_row("font_weight", 0x170, 400), u32_row("font_charset", 0x174, 1), u32_row("text_flags", 0x178, 0x25),
            u16_row("max_chars", 0x17C, 6), routine_row("callback", 0x194, callback)};
        f.push_back(test_support::text_row("font_name", 0x150, "Quartz"));
        return ElementRows{what, rec, 420, 2, 0xFFFFFFFF, 29, y, 0, 0, 0x7, line_fail, {}, f};
    };
    // Builds the row of one two-picture icon. It lists no source variable, so that slot has to be
    // zero and the routine at 0xA4 is the only input named for the icon.
    auto icon = [&](const char* what, const void* rec, u32 bitmap, i32 y, f64 (*callback)(fw::IconElement*)) {
        return ElementRows{what, rec, 176, 4, bitmap, 7, y, 0, 0, 0x7, std::nullopt, {},
                          {f64_row("scale", 0x7C, 1.0), i32_row("icon_count", 0x88, 2), routine_row("callback", 0xA4, callback)}};
    };
    // Children are compared in order, so the face's list must name the two lines first and then
    // ENG before ARM. The lines sit at y 10 and 21, exactly one box height of 11 apart, so they
    // touch without overlapping.
    const std::vector<ElementRows> tree = {
        {"face", &alerter_face, 148, 0, 18000, 0, 0, 0, 0, 0x11, std::nullopt,
         {&alerter_vs_line, &alerter_alt_line, &alerter_eng_icon, &alerter_arm_icon}, {}},
        line("vertical-speed line", &alerter_vs_line, 10, 120, &alerter_vs_text),
        line("altitude line", &alerter_alt_line, 21, 109, &alerter_alt_text),
        icon("ENG", &alerter_eng_icon, 18003, 12, &alerter_eng_light),
        icon("ARM", &alerter_arm_icon, 18001, 23, &alerter_arm_monitor),
    };
    for (const auto& e : tree) expect_element(e, &altitude_alerter_gauge);
    // The click areas repeat the positions of the elements they belong to: 34 by 11 boxes at (29,
    // 10) and (29, 21) for the lines, 14 by 8 boxes at (7, 12) and (7, 23) for the icons. Moving
    // an element means moving its area as well. Each line's box is cut into two halves of 17; a
    // click at (50, 15) is 21 across the first box, so it reaches the right half and its handler
    // for 0x10166.
    expect_mouse_list(
        "alerter", altitude_alerter_mouse_areas,
        {begin(0, 0, 0, 0, 43786),
         begin(29, 10, 34, 11, 0), handler(0, 0, 17, 11, 2, fw::fixed_event_handler<0x10167>),
         handler(17, 0, 17, 11, 1, fw::fixed_event_handler<0x10166>), end_level(),
         begin(29, 21, 34, 11, 0), handler(0, 0, 17, 11, 2, fw::fixed_event_handler<0x10165>),
         handler(17, 0, 17, 11, 1, fw::fixed_event_handler<0x10164>), end_level(),
         begin(7, 12, 14, 8, 0), handler(0, 0, 14, 8, 2, &alerter_eng_click), end_level(),
         begin(7, 23, 14, 8, 0), handler(0, 0, 14, 8, 2, &alerter_arm_click), end_level(),
         end_level(), end_list()});

    // These are the identifier's sixteen bytes in memory order. A GUID keeps its first three
    // groups as little-endian integers, so they do not appear here in the order of its usual
    // printed form.
    const std::vector<unsigned char> guid = {0x2A, 0xDA, 0x9F, 0xE0, 0x83, 0xA8, 0x00, 0x45,
                                             0x87, 0x51, 0x12, 0x49, 0x5F, 0x4C, 0xD9, 0x13};
    // This header is version 1000, where the others in these tests are 800, and it adds rows for
    // the identifier and five state and event routines. The identifier fills 0x11C to 0x12B; the
    // four bytes before state_size at 0x130 are not listed and must be zero. The routines then
    // follow at 8-byte steps up to apply_event at 0x150.
    expect_header(&altitude_alerter_gauge, "Altitude Alerter", 1000, 92, &alerter_face, altitude_alerter_mouse_areas,
                  {test_support::bytes_row("identifier", 0x11C, guid),
                   routine_row("state_size", 0x130, &alerter::state_size),
                   routine_row("save_state", 0x138, &alerter::save_state),
                   routine_row("load_state", 0x140, &alerter::load_state),
                   routine_row("event_size", 0x148, &alerter::event_size),
                   routine_row("apply_event", 0x150, &alerter::apply_event)});
}

}  // namespace

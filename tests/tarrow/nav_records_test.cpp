// The records of the navigation instruments, the clock and the DME as the host reads them: every byte of
// every header, element, table and mouse rectangle, and zero wherever nothing is laid down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarrow/adf.h"
#include "tarrow/clock.h"
#include "tarrow/dme.h"
#include "tarrow/hsi.h"
#include "tarrow/instruments/navigation.h"
#include "tarrow/vor2.h"
#include "tarrow/whiskey_compass.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"

namespace {

using namespace tarrow;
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
using test_support::Row;
using test_support::u32_row;
using test_support::expect_mouse_list;

// A source begins with its variable number, so the row sits at the source's own offset.
Row variable_row(std::string n, std::size_t offset, u32 number) { return u32_row(std::move(n), offset, number); }

// An element whose failure list holds only the terminator: the list is followed and checked, then the
// rest of the element is checked as one with no list.
void expect_element_with_empty_failures(ElementRows e, const fw::GaugeHeader* gauge) {
    const void* list = raw::ptr(e.record, 0x38);
    // A failed ASSERT returns from this helper only, so the calling test goes on to its next
    // element.
    ASSERT_NE(list, nullptr) << e.what << " has a failure list";
    // With no rows given, all 8 bytes must be zero: a list whose first entry is already the
    // terminator.
    test_support::expect_record(e.what + " failure list", list, 8, {});
    // The record is the live global that the gauge uses, so the list pointer is cleared in a copy
    // and never in the record itself.
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(e.record),
                                    static_cast<const unsigned char*>(e.record) + e.size);
    raw::put(copy.data(), 0x38, static_cast<const void*>(nullptr));
    // Points into the local copy, which outlives the check because expect_element is called before
    // this function returns.
    e.record = copy.data();
    test_support::expect_element(e, gauge);
}

// One expected entry of a needle table: a point on the gauge and the variable's value that belongs
// to it.
struct TablePoint {
    i32 x, y;
    f64 value;
};

// The table the needle names, read as the host does (the record's 8-byte fields need not be aligned).
void expect_table(const char* what, const fw::NeedleElement& needle, const std::vector<TablePoint>& points) {
    // The table's address sits at 0x94 and its entry count at 0x9C. 0x94 is not a multiple of 8,
    // so the pointer is fetched through the raw helper instead of by dereferencing a cast address.
    const void* table = raw::ptr(&needle, 0x94);
    ASSERT_NE(table, nullptr) << what;
    EXPECT_EQ(raw::i32(&needle, 0x9C), static_cast<i32>(points.size())) << what;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string point = "point " + std::to_string(i);
        // Entries are 24 bytes apart, with the point at the start and the value 8 bytes in; entry
        // 1 therefore has its point at 24 and its value at 32.
        rows.push_back(test_support::point_row(point, 24 * i, points[i].x, points[i].y));
        rows.push_back(f64_row(point + " value", 24 * i + 8, points[i].value));
    }
    // The length covers all entries in full, so the last 8 bytes of each, which no row names, must
    // be zero.
    test_support::expect_record(std::string(what) + " table", table, 24 * points.size(), rows);
}

// The builders differ in their first number, the kind of entry: 1 opens an area, 2 is a key
// rectangle, 3 closes an area and 0 ends the list. Only key entries carry a cursor; the others
// hold -1 there.
constexpr MouseRow begin(i32 x, i32 y, i32 w, i32 h, u32 help) { return {1, x, y, w, h, -1, help, 0, 0, nullptr}; }
// Key rectangles in the lists below start again at 0, 0 inside each area, so they are given
// relative to the area that encloses them.
constexpr MouseRow key(i32 x, i32 y, i32 w, i32 h, i32 cursor, u32 flags, u32 key) {
    return {2, x, y, w, h, cursor, 0, flags, key, nullptr};
}
// Each begin needs one of these of its own, the outermost area included, before the single
// end_list.
constexpr MouseRow end_level() { return {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }
constexpr MouseRow end_list() { return {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }

// Gauges differ here only in name, size, root element and mouse list. The number 800 and the link
// to the first listed gauge are the same for each, so they are filled in at this one place.
void expect_header(const fw::GaugeHeader* g, const char* name, u32 size_mm, const void* root, const void* mouse) {
    test_support::expect_header(g, {name, 800, size_mm, root, mouse, Linkage.gauges[0], {}});
}

// A string of these gauges: "Quartz" at normal weight in red, its sources, box, colours and callback.
std::vector<Row> string_rows(std::vector<u32> sources, i32 w, i32 h, u32 bg, u32 highlight, u32 flags,
                             fw::u16 max_chars, f64 (*callback)(fw::StringElement*)) {
    // Rows that every string element has, whatever its number of sources. The font name, weight,
    // character set and text colour are fixed here because the clock and the DME share them.
    std::vector<Row> rows = {
        i32_row("box width", 0xF4, w),     i32_row("box height", 0xF8, h),
        u32_row("fg_color", 0x10C, 0x0000FF), u32_row("bg_color", 0x110, bg),
        u32_row("highlight_color", 0x114, highlight), test_support::text_row("font_name", 0x150, "Quartz"),
        u32_row("font_weight", 0x170, 400), u32_row("font_charset", 0x174, 1),
        u32_row("text_flags", 0x178, flags), test_support::u16_row("max_chars", 0x17C, max_chars),
        routine_row("callback", 0x194, callback)};
    // Sources follow one another every 32 bytes from 0x4C: the clock's three lie at 0x4C, 0x6C and
    // 0x8C. An element without sources, such as a DME legend, adds no rows, so its source area is
    // expected to be zero.
    for (std::size_t i = 0; i < sources.size(); ++i)
        rows.push_back(variable_row("source " + std::to_string(i + 1), 0x4C + 32 * i, sources[i]));
    return rows;
}

TEST(TarrowNavRecords, HsiIsLaidDownByteForByte) {
    // A generic lambda, since the callbacks take different element types and so have different
    // pointer types.
    const auto cb = [](const char* n, std::size_t o, auto fn) { return routine_row(n, o, fn); };
    test_support::expect_element({"bezel", &hsi_bezel, 148, 0, 3045, 0, 0, 0, 0, 0x8001, std::nullopt, {&hsi_card}, {}},
                                 &hsi_gauge);
    // Each element names the next one, from the bezel through the card, pointers and flag to the
    // left glideslope, which then names both knobs. Removing or reordering an element therefore
    // means changing the link in the one before it.
    test_support::expect_element({"card", &hsi_card, 304, 1, 3046, 59, 58, 45, 45, 0x4083, Failure{11, 1},
                                  {&hsi_heading_marker},
                                  {variable_row("source", 0x4C, 84), cb("callback", 0x120, &hsi_card_angle)}},
                                 &hsi_gauge);
    // These records point at a failure list that holds nothing, whereas the bezel's list pointer
    // is null. The two cases differ in their bytes, so the elements are checked by different
    // helpers.
    const std::vector<ElementRows> unfailing = {
        {"heading marker", &hsi_heading_marker, 304, 1, 3049, 59, 58, 6, 43, 0x4083, std::nullopt,
         {&hsi_course_pointer}, {variable_row("source", 0x4C, 855), cb("callback", 0x120, &hsi_relative_angle)}},
        {"course pointer", &hsi_course_pointer, 304, 1, 3050, 59, 58, 31, 36, 0x4083, std::nullopt,
         {&hsi_to_from_arrow}, {variable_row("source", 0x4C, 854), cb("callback", 0x120, &hsi_relative_angle)}},
        {"to/from arrow", &hsi_to_from_arrow, 304, 1, 3048, 59, 58, 7, 14, 0x83, std::nullopt, {&hsi_deviation_bar},
         {variable_row("source", 0x4C, 854), cb("callback", 0x120, &hsi_to_from_angle)}},
        {"deviation bar", &hsi_deviation_bar, 448, 6, 3051, 0, 0, 59, 58, 0x4083, std::nullopt, {&hsi_nav_flag},
         {variable_row("source_x", 0x4C, 849), f64_row("scale_x", 0x74, -22), variable_row("source_angle", 0xAC, 854),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1),
          cb("callback_x", 0x190, &hsi_deviation_offset), cb("callback_angle", 0x1A0, &hsi_deviation_angle)}},
    };
    for (const auto& e : unfailing) expect_element_with_empty_failures(e, &hsi_gauge);
    // Both glideslope pointers read variable 850 through the same callback and differ only in
    // resource number, x position and what follows them. The two knobs have a source but no
    // callback row, so their callback field must be zero.
    const std::vector<ElementRows> rest = {
        {"NAV flag", &hsi_nav_flag, 176, 4, 3055, 27, 18, 0, 0, 0x4003, std::nullopt, {&hsi_right_glideslope},
         {variable_row("source", 0x4C, 851), i32_row("icon_count", 0x88, 1),
          cb("callback", 0xA4, &hsi_nav_flag_image)}},
        {"right glideslope", &hsi_right_glideslope, 264, 3, 3057, 104, 55, 0, 0, 0x4003, Failure{14, 2},
         {&hsi_left_glideslope},
         {f64_row("scale_x", 0x74, 1), variable_row("source_y", 0x84, 850), f64_row("scale_y", 0xAC, 22),
          cb("callback_y", 0xEC, &glideslope_pointer_offset)}},
        {"left glideslope", &hsi_left_glideslope, 264, 3, 3056, 11, 55, 0, 0, 0x4003, Failure{14, 2},
         {&hsi_course_knob, &hsi_heading_knob},
         {f64_row("scale_x", 0x74, 1), variable_row("source_y", 0x84, 850), f64_row("scale_y", 0xAC, 22),
          cb("callback_y", 0xEC, &glideslope_pointer_offset)}},
        {"course knob", &hsi_course_knob, 304, 1, 3058, 14, 90, 11, 11, 0x83, std::nullopt, {},
         {variable_row("source", 0x4C, 45)}},
        {"heading knob", &hsi_heading_knob, 304, 1, 3059, 103, 90, 11, 11, 0x83, std::nullopt, {},
         {variable_row("source", 0x4C, 107)}},
    };
    for (const auto& e : rest) test_support::expect_element(e, &hsi_gauge);

    // Two areas lie inside the outer one, one for each knob. In each, the rectangle starting at x
    // 0 and the one starting at x 10 carry different cursors and key numbers.
    expect_mouse_list("HSI", hsi_mouse_areas,
                      {begin(0, 0, 0, 0, 43830), begin(3, 79, 21, 21, 43832), key(0, 0, 10, 21, 2, 0x20200000, 0x1007E),
                       key(10, 0, 21, 21, 1, 0x20200000, 0x1007F), end_level(), begin(92, 79, 21, 21, 43827),
                       key(0, 0, 10, 21, 2, 0x20200000, 0x10158), key(10, 0, 21, 21, 1, 0x20200000, 0x10157),
                       end_level(), end_level(), end_list()});
    expect_header(&hsi_gauge, "HSI", 118, &hsi_bezel, hsi_mouse_areas);

    // The routines' own slots name the variable each reads, and nothing else.
    const struct {
        const char* what;
        const fw::ModuleVariable* slot;
        u32 number;
    } slots[] = {{"relative heading", &hsi_relative_heading, 84},  {"to/from", &hsi_to_from_state, 853},
                 {"to/from heading", &hsi_to_from_heading, 84},    {"nav received", &hsi_nav_received, 851},
                 {"deviation heading", &hsi_deviation_heading, 84}, {"glideslope received", &hsi_glideslope_received, 852}};
    // A slot is 32 bytes long and holds only its variable number at the start, so the remaining 28
    // bytes must be zero.
    for (const auto& s : slots) test_support::expect_record(s.what, s.slot, 32, {u32_row("number", 0, s.number)});
}

TEST(TarrowNavRecords, Vor2IsLaidDownByteForByteWithItsKnobCompletedAtLoad) {
    // Shared by the flag and the needle; the bezel, card and knob have no failure list at all.
    const Failure fail{20, 2};
    // The knob's callback is an instance of a template made for variable 54, the same number that
    // its source and the card's angle source carry. All three have to change together if the gauge
    // is moved to another variable.
    const std::vector<ElementRows> tree = {
        {"bezel", &vor2_bezel, 148, 0, 7030, 0, 0, 0, 0, 0x8001, std::nullopt, {&vor2_card}, {}},
        {"card", &vor2_card, 448, 6, 7038, 0, 0, 50, 50, 0x4083, std::nullopt, {&vor2_flag},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 54),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1), f32_row("texture_y", 0xE0, 1)}},
        {"flag", &vor2_flag, 176, 4, 7035, 60, 49, 0, 0, 0x4003, fail, {&vor2_needle},
         {variable_row("source", 0x4C, 52), i32_row("icon_count", 0x88, 3), routine_row("callback", 0xA4, &vor_flag_image)}},
        {"needle", &vor2_needle, 304, 1, 7032, 50, 21, -5, 2, 0x4083, fail, {&vor2_knob},
         {variable_row("source", 0x4C, 50), ptr_row("table", 0x94, vor2_table), i32_row("table_size", 0x9C, 3),
          i32_row("max_degrees_per_tick", 0xA0, 2)}},
        {"knob", &vor2_knob, 304, 1, 7040, 13, 88, 11, 11, 0x83, std::nullopt, {},
         {variable_row("source", 0x4C, 54),
          routine_row("callback", 0x120, &instruments::course_knob_angle<54>)}},
    };
    for (const auto& e : tree) test_support::expect_element(e, &vor2_gauge);
    // The three entries run from the highest value to the lowest: 127 belongs to x 72, 0 to x 50
    // and -128 to x 28, with the middle point one pixel further down. Order and count are both
    // checked, so a reversed table fails.
    expect_table("VOR2 deviation", vor2_needle, {{72, 61, 127}, {50, 62, 0}, {28, 61, -128}});
    expect_mouse_list("VOR2", vor2_mouse_areas,
                      {begin(0, 0, 0, 0, 43892), begin(3, 78, 21, 21, 43893), key(0, 0, 10, 21, 2, 0x20200000, 0x10081),
                       key(10, 0, 10, 21, 1, 0x20200000, 0x10080), end_level(), end_level(), end_list()});
    expect_header(&vor2_gauge, "VOR2", 100, &vor2_bezel, vor2_mouse_areas);
    // The template keeps a separate slot for each variable number; this is the one belonging to
    // the instance that the knob uses.
    test_support::expect_record("course knob slot", &instruments::course_knob_variable<54>, 32,
                                {u32_row("number", 0, 54)});
}

TEST(TarrowNavRecords, AdfIsLaidDownByteForByteWithItsKnobCompletedAtLoad) {
    // Checked apart from the other elements because its failure list exists but is empty. It still
    // belongs second in the chain, between the bezel and the pointer.
    expect_element_with_empty_failures(
        {"card", &adf_card, 448, 6, 7016, 0, 0, 46, 46, 0x4082, std::nullopt, {&adf_pointer},
         {f64_row("scale_x", 0x74, 1), f64_row("scale_y", 0xA4, 1), variable_row("source_angle", 0xAC, 84),
          f64_row("scale_angle", 0xD4, 1), f32_row("texture_x", 0xDC, 1.6f), f32_row("texture_y", 0xE0, 1.6f),
          routine_row("callback_angle", 0x1A0, instruments::adf_card_angle)}},
        &adf_gauge);
    // The pointer's offset of 90.0 is passed as its bit pattern because a floating-point value
    // cannot be a template argument before C++20. The callback subtracts it from the bearing.
    // Pointer and overlay both watch 5 in their failure rows but differ in the second number, so
    // the two rows cannot be shared.
    const std::vector<ElementRows> tree = {
        {"bezel", &adf_bezel, 148, 0, 7011, 0, 0, 0, 0, 0x8001, std::nullopt, {&adf_card}, {}},
        {"pointer", &adf_pointer, 304, 1, 7015, 46, 46, 26, 3, 0x4083, Failure{5, 1}, {&adf_overlay},
         {variable_row("source", 0x4C, 39), i32_row("max_degrees_per_tick", 0xA0, 4),
          routine_row("callback", 0x120, &fw::source_minus_constant_callback<fw::NeedleElement, fw::f64_bits(90.0)>)}},
        {"overlay", &adf_overlay, 148, 0, 7014, 0, 0, 0, 0, 0x1, Failure{5, 0}, {&adf_knob}, {}},
        {"knob", &adf_knob, 304, 1, 7012, 11, 80, 11, 11, 0x83, std::nullopt, {}, {variable_row("source", 0x4C, 22)}},
    };
    for (const auto& e : tree) test_support::expect_element(e, &adf_gauge);
    expect_mouse_list("ADF", adf_mouse_areas,
                      {begin(0, 0, 0, 0, 43776), begin(2, 71, 19, 19, 43777), key(0, 0, 9, 19, 2, 0x20200000, 0x1015A),
                       key(9, 0, 9, 19, 1, 0x20200000, 0x10159), end_level(), end_level(), end_list()});
    expect_header(&adf_gauge, "ADF", 93, &adf_bezel, adf_mouse_areas);
    // The card's recorded source is 84, yet its callback reads variable 22 through this slot, the
    // same number that the knob's source has. Without this check the record alone would suggest
    // that the card follows 84.
    test_support::expect_record("card setting slot", &instruments::adf_card_variable, 32, {u32_row("number", 0, 22)});
}

TEST(TarrowNavRecords, WhiskeyCompassIsLaidDownByteForByteWithItsCardLimitsCompletedAtLoad) {
    // One expectation serves both elements, since they point at the same list in memory.
    const Failure fail{12, 1};
    // The card's x range runs from 360 down to 0, so the minimum is the larger number and the two
    // must not be swapped into ascending order. Its y source has number 0 and both y limits are 0.
    const std::vector<ElementRows> tree = {
        {"face", &whiskey_compass_face, 148, 0, 8004, 0, 0, 0, 0, 0x8001, fail, {&whiskey_compass_card}, {}},
        {"card", &whiskey_compass_card, 356, 5, 8005, 1, 1, 0, 0, 0x4003, fail, {},
         {variable_row("source_x", 0x4C, 83), f64_row("min_x", 0x74, 360.0), f64_row("max_x", 0x7C, 0.0),
          variable_row("source_y", 0x8C, 0), f64_row("min_y", 0xB4, 0.0), f64_row("max_y", 0xBC, 0.0)}},
    };
    for (const auto& e : tree) test_support::expect_element(e, &whiskey_compass_gauge);
    // The element checks compare what the lists contain, which two equal copies would also
    // satisfy; only comparing the addresses proves that the list is shared.
    EXPECT_EQ(raw::ptr(&whiskey_compass_face, 0x38), raw::ptr(&whiskey_compass_card, 0x38)) << "one shared list";
    // A single area with a help number and no key rectangle, so two closing entries are all that
    // follow it.
    expect_mouse_list("Whiskey Compass", whiskey_compass_mouse_areas,
                      {begin(0, 0, 0, 0, 43895), end_level(), end_list()});
    expect_header(&whiskey_compass_gauge, "Whiskey Compass", 48, &whiskey_compass_face, whiskey_compass_mouse_areas);
}

TEST(TarrowNavRecords, ClockIsLaidDownByteForByte) {
    // The face has a null failure list while the display's is present but empty, which is why two
    // helpers are used for a gauge of two elements.
    test_support::expect_element({"face", &clock_face, 148, 0, 2021, 0, 0, 0, 0, 0x1, std::nullopt, {&clock_display}, {}},
                                 &clock_gauge);
    // Sources 3, 4 and 5 are the hours, minutes and seconds, in the order in which the text
    // routine reads them. The limit of 8 characters is exactly the length of a text such as
    // 09:05:07.
    expect_element_with_empty_failures({"display", &clock_display, 420, 2, 0xFFFFFFFF, 4, 6, 0, 0, 0x7, std::nullopt,
                                        {}, string_rows({3, 4, 5}, 40, 18, 0x000000, 0xFF00FF, 0x25, 8, &clock_text)},
                                       &clock_gauge);
    // The inner area repeats the display's position and box, 4, 6 and 40 by 18, so moving the
    // display means changing this entry as well.
    expect_mouse_list("Clock", clock_mouse_areas,
                      {begin(0, 0, 0, 0, 43798), begin(4, 6, 40, 18, 43798), end_level(), end_level(), end_list()});
    expect_header(&clock_gauge, "Clock", 48, &clock_face, clock_mouse_areas);
}

TEST(TarrowNavRecords, DmeIsLaidDownByteForByte) {
    // Unlike the chained gauges, the face names all seven other elements directly, and none of
    // those names a further one.
    test_support::expect_element({"face", &dme_face, 148, 0, 7001, 0, 0, 0, 0, 0x1, std::nullopt,
                                  {&dme_distance, &dme_speed, &dme_time, &dme_distance_legend, &dme_speed_legend,
                                   &dme_time_legend, &dme_selector},
                                  {}},
                                 &dme_gauge);
    const Failure fail{20, 3};
    // Builds the row for one text field. The three readings and three legends share their size,
    // flags, colours and failure row, so only position, sources, box, length and callback are
    // passed in.
    auto field = [&](const char* what, const void* rec, i32 x, i32 y, std::vector<u32> sources, i32 w, i32 h,
                     fw::u16 max_chars, f64 (*callback)(fw::StringElement*)) {
        // The sources can be moved because each call of the lambda owns its vector.
        return ElementRows{what, rec, 420, 2, 0xFFFFFFFF, x, y, 0, 0, 0x6, fail, {},
                           string_rows(std::move(sources), w, h, 0x080808, 0x00FF00, 0x26, max_chars, callback)};
    };
    // Legends have no sources; their text is a template argument, so each has its own instance of
    // the label routine. The length limits match the texts: 4 for distance and speed, 2 for the
    // time, and 3 for MIN. The selector alone has no failure list, so its pointer must be null.
    const std::vector<ElementRows> tree = {
        field("distance", &dme_distance, 8, 3, {372}, 20, 11, 4, &dme_distance_text),
        field("speed", &dme_speed, 32, 3, {373}, 21, 11, 4, &dme_speed_text),
        field("time", &dme_time, 57, 3, {374}, 10, 11, 2, &dme_time_text),
        field("NM", &dme_distance_legend, 11, 13, {}, 14, 8, 2, &dme_label_text<kDmeMilesLegend>),
        field("KT", &dme_speed_legend, 33, 13, {}, 14, 8, 2, &dme_label_text<kDmeKnotsLegend>),
        field("MIN", &dme_time_legend, 53, 13, {}, 14, 8, 3, &dme_label_text<kDmeMinutesLegend>),
        {"selector", &dme_selector, 176, 4, 7002, 34, 19, 0, 0, 0x3, std::nullopt, {},
         {variable_row("source", 0x4C, 355), i32_row("icon_count", 0x88, 2),
          routine_row("callback", 0xA4, &instruments::dme_selector_image)}},
    };
    for (const auto& e : tree) test_support::expect_element(e, &dme_gauge);
    // The clickable area sits at 34, 19, the same place as the selector icon, and its one key
    // rectangle fills it completely.
    expect_mouse_list("DME", dme_mouse_areas,
                      {begin(0, 0, 0, 0, 42756), begin(34, 19, 11, 11, 42760), key(0, 0, 11, 11, 5, 0x20000000, 0x102EE),
                       end_level(), end_level(), end_list()});
    expect_header(&dme_gauge, "DME", 78, &dme_face, dme_mouse_areas);
}

}  // namespace

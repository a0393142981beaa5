// Tarrow's records as the host reads them: every byte of every header, element and mouse rectangle of
// the six instruments, at the offsets the host uses, and zero wherever nothing is laid down.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tarrow/instruments.h"
#include "tarrow/tarrow.h"
#include "tests/support/module_checks.h"
#include "tests/support/raw_bytes.h"

namespace {

using namespace tarrow;
using fw::f32;
using fw::f64;
using fw::i32;
using fw::u32;

// One field the host reads: its offset and the bytes it must hold.
struct Field {
    std::string name;
    std::size_t offset;
    std::vector<unsigned char> bytes;
};
template <class T>
Field field(std::string name, std::size_t offset, T value) {
    return {std::move(name), offset, raw::bytes_of(value)};
}
Field u32_at(std::string n, std::size_t o, u32 v) { return field(std::move(n), o, v); }
Field i32_at(std::string n, std::size_t o, i32 v) { return field(std::move(n), o, v); }
Field f64_at(std::string n, std::size_t o, f64 v) { return field(std::move(n), o, v); }
Field f32_at(std::string n, std::size_t o, f32 v) { return field(std::move(n), o, v); }
Field ptr_field(std::string n, std::size_t o, const void* v) { return field(std::move(n), o, v); }
template <class Fn>
Field routine_at(std::string n, std::size_t o, Fn fn) {
    return ptr_field(std::move(n), o, raw::address_of(fn));
}
Field point_at(std::string n, std::size_t o, i32 x, i32 y) {
    Field f = field(n, o, x);
    Field g = field(n, o + 4, y);
    f.bytes.insert(f.bytes.end(), g.bytes.begin(), g.bytes.end());
    return f;
}

// Checks the listed fields and that every byte the list leaves out is zero.
void expect_record(const char* what, const void* record, std::size_t size, const std::vector<Field>& fields) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    std::vector<bool> covered(size, false);
    for (const auto& f : fields) {
        ASSERT_LE(f.offset + f.bytes.size(), size) << what << "." << f.name;
        EXPECT_EQ(std::memcmp(bytes + f.offset, f.bytes.data(), f.bytes.size()), 0)
            << what << "." << f.name << " at 0x" << std::hex << f.offset;
        for (std::size_t i = 0; i < f.bytes.size(); ++i) covered[f.offset + i] = true;
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (!covered[i]) {
            EXPECT_EQ(bytes[i], 0) << what << ": byte 0x" << std::hex << i << " should be zero";
        }
    }
}

// ---- Elements -------------------------------------------------------------------------------------

struct Failure {
    u32 key;
    u32 action;
};

// An element as laid down: its record, its header fields, its children in order and its kind's fields.
struct ElementRow {
    const char* what;
    const void* record;
    std::size_t size;
    u32 kind;
    u32 bitmap;
    i32 x, y;
    i32 pivot_x, pivot_y;
    u32 draw_flags;
    std::optional<Failure> failure;
    std::vector<const void*> children;
    std::vector<Field> fields;
};

// A ModuleVariable naming `number`, at `offset`.
Field variable_at(std::string n, std::size_t offset, u32 number) { return u32_at(std::move(n), offset, number); }

void expect_failures(const char* what, const void* list, const std::optional<Failure>& failure) {
    if (!failure) {
        EXPECT_EQ(list, nullptr) << what << " has no failure list";
        return;
    }
    ASSERT_NE(list, nullptr) << what;
    EXPECT_EQ(raw::u32(list, 0), failure->key) << what;
    EXPECT_EQ(raw::u32(list, 4), failure->action) << what;
    EXPECT_EQ(raw::u32(list, 8), 0u) << what << ": one record, then the terminator";
    EXPECT_EQ(raw::u32(list, 12), 0u) << what;
}

void expect_element(const ElementRow& e, const fw::GaugeHeader* gauge) {
    std::vector<Field> fields = {
        u32_at("kind", 0x00, e.kind),
        u32_at("bitmap_id", 0x04, e.bitmap),
        point_at("position", 0x08, e.x, e.y),
        point_at("pivot", 0x18, e.pivot_x, e.pivot_y),
        ptr_field("gauge", 0x20, gauge),
        u32_at("draw_flags", 0x40, e.draw_flags),
    };
    // The two list addresses are followed below rather than compared.
    const void* children = raw::ptr(e.record, 0x30);
    const void* failures = raw::ptr(e.record, 0x38);
    fields.push_back(ptr_field("children", 0x30, children));
    fields.push_back(ptr_field("failures", 0x38, failures));
    fields.insert(fields.end(), e.fields.begin(), e.fields.end());
    expect_record(e.what, e.record, e.size, fields);

    expect_failures(e.what, failures, e.failure);
    if (e.children.empty()) {
        EXPECT_EQ(children, nullptr) << e.what << " has no children";
    } else {
        ASSERT_NE(children, nullptr) << e.what;
        for (std::size_t i = 0; i < e.children.size(); ++i)
            EXPECT_EQ(raw::ptr(children, 8 * i), e.children[i]) << e.what << " child " << i;
        EXPECT_EQ(raw::ptr(children, 8 * e.children.size()), nullptr) << e.what << ": children end with zero";
    }
}

struct TablePoint {
    i32 x, y;
    f64 value;
};

void expect_table(const char* what, const void* needle, const std::vector<TablePoint>& points) {
    const void* table = raw::ptr(needle, 0x94);
    ASSERT_NE(table, nullptr) << what;
    EXPECT_EQ(raw::i32(needle, 0x9C), static_cast<i32>(points.size())) << what;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t o = 24 * i;
        EXPECT_EQ(raw::i32(table, o), points[i].x) << what << " point " << i;
        EXPECT_EQ(raw::i32(table, o + 4), points[i].y) << what << " point " << i;
        EXPECT_EQ(raw::f64(table, o + 8), points[i].value) << what << " point " << i;
        EXPECT_EQ(raw::f64(table, o + 16), 0.0) << what << " point " << i << " degrees";
    }
}

// ---- Mouse rectangles -----------------------------------------------------------------------------

struct RectRow {
    u32 kind;
    i32 x, y, w, h;
    i32 cursor;
    u32 help;
    u32 flags;
    u32 key;
    const void* handler;
};
constexpr RectRow begin(i32 x, i32 y, i32 w, i32 h, u32 help) { return {1, x, y, w, h, -1, help, 0, 0, nullptr}; }
constexpr RectRow key(i32 x, i32 y, i32 w, i32 h, i32 cursor, u32 key) {
    return {2, x, y, w, h, cursor, 0, 0x20200000, key, nullptr};
}
RectRow handler(i32 x, i32 y, i32 w, i32 h, i32 cursor, fw::MouseHandler fn) {
    return {2, x, y, w, h, cursor, 0, 0x20200000, 0, raw::address_of(fn)};
}
constexpr RectRow end_level() { return {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }
constexpr RectRow end_list() { return {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }

void expect_mouse_list(const char* what, const void* list, const std::vector<RectRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RectRow& r = rows[i];
        const std::string name = std::string(what) + " rect " + std::to_string(i);
        expect_record(name.c_str(), static_cast<const unsigned char*>(list) + 52 * i, 52,
                      {u32_at("rect_kind", 0x00, r.kind), i32_at("x", 0x04, r.x), i32_at("y", 0x08, r.y),
                       i32_at("width", 0x0C, r.w), i32_at("height", 0x10, r.h), i32_at("cursor", 0x14, r.cursor),
                       u32_at("help_id", 0x18, r.help), u32_at("mouse_flags", 0x1C, r.flags),
                       u32_at("key_event", 0x20, r.key), ptr_field("mouse_handler", 0x24, r.handler)});
    }
}

// ---- Gauge headers --------------------------------------------------------------------------------

constexpr std::size_t kHeaderSize = 352;

std::vector<Field> header_fields(const fw::GaugeHeader* g, u32 version, u32 size_mm, const void* root,
                                 const void* mouse) {
    std::vector<Field> f = {
        u32_at("version", 0x000, version),
        ptr_field("name", 0x004, raw::ptr(g, 0x004)),
        ptr_field("elements", 0x00C, raw::ptr(g, 0x00C)),
        u32_at("size_mm", 0x054, size_mm),
        ptr_field("mouse_areas", 0x084, mouse),
    };
    EXPECT_EQ(raw::ptr(raw::ptr(g, 0x00C), 0), root) << "the elements array holds the root";
    // The same seven routines in every header: those of the first listed gauge.
    const void* first = Linkage.gauges[0];
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NE(raw::ptr(g, 0x014 + 8 * i), nullptr) << "routine " << i + 1;
        f.push_back(ptr_field("routine " + std::to_string(i + 1), 0x014 + 8 * i, raw::ptr(first, 0x014 + 8 * i)));
    }
    return f;
}

// ---- The gauges -----------------------------------------------------------------------------------

TEST(TarrowLinkage, ListsItsGaugesInPanelOrderEndedByZero) {
    const void* l = &Linkage;
    test_support::expect_linkage_head(l);
    test_support::expect_gauge_names(
        l, {"Clock", "Airspeed", "Turn Coordinator", "Attitude", "HSI", "Altimeter", "Vertical Speed",
            "Altitude Alerter", "DME", "VOR2", "ADF", "Whiskey Compass"});
    Linkage.module_init();
    Linkage.module_deinit();
}

TEST(TarrowImportTable, IsTheServiceEntryThenTheEnd) {
    test_support::expect_import_table(ImportTable);
}

TEST(TarrowRecords, AirspeedIsLaidDownByteForByte) {
    const Failure fail{6, 1};
    const std::vector<ElementRow> tree = {
        {"dial", &airspeed_dial, 148, 0, 1000, 0, 0, 0, 0, 0x8001, fail, {&airspeed_ring}, {}},
        {"ring", &airspeed_ring, 448, 6, 1003, 0, 0, 50, 50, 0x4083, fail, {&airspeed_strip},
         {f64_at("scale_x", 0x74, 1), f64_at("scale_y", 0xA4, 1), variable_at("source_angle", 0xAC, 62),
          f64_at("scale_angle", 0xD4, 1), f32_at("texture_x", 0xDC, 1), f32_at("texture_y", 0xE0, 1),
          routine_at("callback_angle", 0x1A0, &instruments::airspeed_ring_angle)}},
        {"strip", &airspeed_strip, 356, 5, 1005, 44, 18, 0, 0, 0x4083, fail, {&airspeed_pointer},
         {variable_at("source_x", 0x4C, 62), f64_at("min_x", 0x74, 0), f64_at("max_x", 0x7C, 90),
          f64_at("min_y", 0xB4, 0), f64_at("max_y", 0xBC, 0),
          routine_at("callback_x", 0x144, &instruments::airspeed_strip_offset)}},
        {"pointer", &airspeed_pointer, 304, 1, 1001, 50, 50, 15, 4, 0x4083, fail, {&airspeed_knob},
         {variable_at("source", 0x4C, 61), ptr_field("table", 0x94, airspeed_table), i32_at("table_size", 0x9C, 11),
          i32_at("max_degrees_per_tick", 0xA0, 12),
          routine_at("callback", 0x120, &instruments::airspeed_needle_value)}},
        {"knob", &airspeed_knob, 304, 1, 1007, 15, 84, 8, 8, 0x83, fail, {},
         {variable_at("source", 0x4C, 62), i32_at("max_degrees_per_tick", 0xA0, 12)}},
    };
    for (const auto& e : tree) expect_element(e, &airspeed_gauge);
    expect_table("airspeed", &airspeed_pointer,
                 {{50, 9, 0}, {71, 17, 40}, {87, 37, 60}, {86, 67, 80}, {62, 88, 100}, {37, 81, 120},
                  {21, 67, 140}, {16, 51, 160}, {14, 35, 180}, {24, 21, 200}, {31, 16, 205}});
    expect_mouse_list("airspeed", airspeed_mouse_areas,
                      {begin(0, 0, 0, 0, 43778), begin(7, 78, 18, 18, 43881), key(0, 0, 9, 18, 2, 0x1015E),
                       key(9, 0, 9, 18, 1, 0x1015D), end_level(), end_level(), end_list()});
    expect_record("Airspeed header", &airspeed_gauge, kHeaderSize,
                  header_fields(&airspeed_gauge, 800, 100, &airspeed_dial, airspeed_mouse_areas));
}

TEST(TarrowRecords, AttitudeIsLaidDownByteForByte) {
    const Failure fail{8, 0};
    const std::vector<ElementRow> tree = {
        {"bezel", &attitude_bezel, 148, 0, 2000, 0, 0, 0, 0, 0x1, fail, {&attitude_bank_ring}, {}},
        {"bank ring", &attitude_bank_ring, 448, 6, 2004, 7, 7, 58, 56, 0x83, fail, {&attitude_pitch_card},
         {f64_at("scale_x", 0x74, 1), f64_at("scale_y", 0xA4, 1), variable_at("source_angle", 0xAC, 80),
          f64_at("scale_angle", 0xD4, -1), f32_at("texture_x", 0xDC, 1.55f), f32_at("texture_y", 0xE0, 1.55f)}},
        {"pitch card", &attitude_pitch_card, 448, 6, 2002, 20, 18, 58, 56, 0x83, fail, {&attitude_director_bars},
         {f64_at("scale_x", 0x74, 1), variable_at("source_y", 0x7C, 78), f64_at("scale_y", 0xA4, 0.9),
          variable_at("source_angle", 0xAC, 80), f64_at("scale_angle", 0xD4, -1), f32_at("texture_x", 0xDC, 1.7f),
          f32_at("texture_y", 0xE0, 1.7f),
          routine_at("callback_y", 0x198, &instruments::attitude_pitch_clamp<30.0>)}},
        {"director bars", &attitude_director_bars, 448, 6, 21039, 7, 7, 58, 56, 0x4083, fail,
         {&attitude_bank_pointer},
         {f64_at("scale_x", 0x74, 1), variable_at("source_y", 0x7C, 793), f64_at("scale_y", 0xA4, 0.9),
          variable_at("source_angle", 0xAC, 794), f64_at("scale_angle", 0xD4, -1), f32_at("texture_x", 0xDC, 1),
          f32_at("texture_y", 0xE0, 1), routine_at("callback_y", 0x198, &fd_bars_pitch_offset),
          routine_at("callback_angle", 0x1A0, &fd_bars_bank_offset)}},
        {"bank pointer", &attitude_bank_pointer, 148, 0, 12007, 54, 11, 0, 0, 0x4003, std::nullopt, {}, {}},
    };
    for (const auto& e : tree) expect_element(e, &attitude_gauge);
    expect_mouse_list("attitude", attitude_mouse_areas, {begin(0, 0, 0, 0, 43789), end_level(), end_list()});
    expect_record("Attitude header", &attitude_gauge, kHeaderSize,
                  header_fields(&attitude_gauge, 800, 118, &attitude_bezel, attitude_mouse_areas));
    // The bars' own variable slots name the three variables they read, and nothing else.
    expect_record("flight director slot", &fd_on_variable, 32, {u32_at("number", 0, 792)});
    expect_record("pitch slot", &fd_pitch_variable, 32, {u32_at("number", 0, 78)});
    expect_record("bank slot", &fd_bank_variable, 32, {u32_at("number", 0, 80)});
}

TEST(TarrowRecords, TurnCoordinatorIsLaidDownByteForByte) {
    const Failure fail{18, 1};
    const std::vector<ElementRow> tree = {
        {"face", &turn_face, 148, 0, 5037, 0, 0, 0, 0, 0x8001, fail, {&turn_ball}, {}},
        {"ball", &turn_ball, 264, 3, 5041, 45, 63, 0, 0, 0x3, std::nullopt, {&turn_tube_glass},
         {variable_at("source_x", 0x4C, 69), f64_at("scale_x", 0x74, 0.1328125), variable_at("source_y", 0x84, 69),
          routine_at("source_y_callback", 0xA4, &instruments::ball_lift), f64_at("scale_y", 0xAC, -0.015625)}},
        {"glass", &turn_tube_glass, 148, 0, 5044, 0, 0, 0, 0, 0x2003, std::nullopt, {&turn_flag}, {}},
        {"flag", &turn_flag, 176, 4, 5042, 68, 49, 0, 0, 0x4003, std::nullopt, {&turn_aeroplane},
         {variable_at("source", 0x4C, 279), routine_at("source_callback", 0x6C, &instruments::flag_from_nonzero),
          i32_at("icon_count", 0x88, 2), i32_at("offset", 0x8C, 1), i32_at("offset_flag", 0x90, 1)}},
        {"aeroplane", &turn_aeroplane, 304, 1, 5040, 50, 48, 30, 12, 0x4083, fail, {},
         {variable_at("source", 0x4C, 70),
          routine_at("source_callback", 0x6C, &instruments::turn_rate_clamp<1092.0>),
          ptr_field("table", 0x94, turn_table), i32_at("table_size", 0x9C, 5),
          i32_at("max_degrees_per_tick", 0xA0, 10)}},
    };
    for (const auto& e : tree) expect_element(e, &turn_coordinator_gauge);
    expect_table("turn", &turn_aeroplane,
                 {{71, 26, -1092}, {77, 39, -546}, {79, 48, 0}, {77, 57, 546}, {71, 70, 1092}});
    expect_mouse_list("turn coordinator", turn_coordinator_mouse_areas,
                      {begin(0, 0, 0, 0, 0), begin(0, 0, 100, 58, 43889), end_level(), begin(0, 58, 100, 42, 43873),
                       end_level(), end_level(), end_list()});
    expect_record("Turn Coordinator header", &turn_coordinator_gauge, kHeaderSize,
                  header_fields(&turn_coordinator_gauge, 800, 100, &turn_face, turn_coordinator_mouse_areas));
}

TEST(TarrowRecords, AltimeterIsLaidDownByteForByte) {
    const Failure fail{7, 1};
    auto hand = [&](const char* what, const void* rec, u32 bitmap, i32 px, i32 py, const void* child,
                    f64 (*callback)(fw::NeedleElement*)) {
        return ElementRow{what, rec, 304, 1, bitmap, 51, 51, px, py, 0x4083, fail, {child},
                          {variable_at("source", 0x4C, 74), routine_at("callback", 0x120, callback)}};
    };
    const std::vector<ElementRow> tree = {
        {"dial", &altimeter_dial, 148, 0, 1030, 0, 0, 0, 0, 0x8001, fail, {&altimeter_setting_strip}, {}},
        {"setting strip", &altimeter_setting_strip, 356, 5, 1053, 65, 40, 0, 0, 0x4003, fail,
         {&altimeter_ten_thousands},
         {variable_at("source_y", 0x8C, 76), f64_at("min_y", 0xB4, 31.5), f64_at("max_y", 0xBC, 28.1),
          routine_at("callback_y", 0x14C, &instruments::kollsman_strip_offset)}},
        hand("ten thousands", &altimeter_ten_thousands, 1033, 3, 4, &altimeter_thousands,
             &instruments::altimeter_hand_angle<100000.0>),
        hand("thousands", &altimeter_thousands, 1032, 11, 5, &altimeter_hundreds,
             &instruments::altimeter_hand_angle<10000.0>),
        hand("hundreds", &altimeter_hundreds, 1031, 18, 3, &altimeter_knob,
             &instruments::altimeter_hand_angle<1000.0>),
        {"knob", &altimeter_knob, 304, 1, 1052, 13, 88, 8, 8, 0x83, std::nullopt, {},
         {variable_at("source", 0x4C, 76), routine_at("callback", 0x120, &instruments::altimeter_knob_angle)}},
    };
    for (const auto& e : tree) expect_element(e, &altimeter_gauge);
    expect_mouse_list("altimeter", altimeter_mouse_areas,
                      {begin(0, 0, 0, 0, 43783), begin(8, 74, 18, 18, 43834), key(0, 0, 9, 18, 2, 0x1015C),
                       key(9, 0, 9, 18, 1, 0x1015B), end_level(), end_level(), end_list()});
    expect_record("Altimeter header", &altimeter_gauge, kHeaderSize,
                  header_fields(&altimeter_gauge, 800, 102, &altimeter_dial, altimeter_mouse_areas));
}

TEST(TarrowRecords, VerticalSpeedIsLaidDownByteForByte) {
    const Failure fail{19, 1};
    const std::vector<ElementRow> tree = {
        {"dial", &vsi_dial, 148, 0, 5046, 0, 0, 0, 0, 0x8001, fail, {&vsi_needle}, {}},
        {"needle", &vsi_needle, 304, 1, 5047, 50, 50, 15, 4, 0x4083, fail, {},
         {variable_at("source", 0x4C, 65), ptr_field("table", 0x94, vsi_table), i32_at("table_size", 0x9C, 9),
          i32_at("max_degrees_per_tick", 0xA0, 6), routine_at("callback", 0x120, &vsi_needle_value)}},
    };
    for (const auto& e : tree) expect_element(e, &vertical_speed_gauge);
    expect_table("vsi", &vsi_needle,
                 {{93, 55, -2000}, {79, 80, -1500}, {45, 89, -1000}, {18, 73, -500}, {9, 50, 0}, {18, 25, 500},
                  {45, 8, 1000}, {79, 18, 1500}, {93, 44, 2000}});
    expect_mouse_list("vertical speed", vertical_speed_mouse_areas,
                      {begin(0, 0, 0, 0, 43894), end_level(), end_list()});
    expect_record("Vertical Speed header", &vertical_speed_gauge, kHeaderSize,
                  header_fields(&vertical_speed_gauge, 800, 101, &vsi_dial, vertical_speed_mouse_areas));
}

TEST(TarrowRecords, AltitudeAlerterIsLaidDownByteForByte) {
    const Failure line_fail{20, 3};
    auto line = [&](const char* what, const void* rec, i32 y, u32 variable, f64 (*callback)(fw::StringElement*)) {
        std::vector<Field> f = {
            variable_at("source 1", 0x4C, variable), i32_at("box width", 0xF4, 34), i32_at("box height", 0xF8, 11),
            u32_at("fg_color", 0x10C, 0x0000FF), u32_at("bg_color", 0x110, 0), u32_at("highlight", 0x114, 0x00FF00),
            u32_at("font_weight", 0x170, 400), u32_at("font_charset", 0x174, 1), u32_at("text_flags", 0x178, 0x25),
            field<fw::u16>("max_chars", 0x17C, 6), routine_at("callback", 0x194, callback)};
        const char font[] = "Quartz";
        for (std::size_t i = 0; i < sizeof font - 1; ++i) f.push_back(field("font_name", 0x150 + i, font[i]));
        return ElementRow{what, rec, 420, 2, 0xFFFFFFFF, 29, y, 0, 0, 0x7, line_fail, {}, f};
    };
    auto icon = [&](const char* what, const void* rec, u32 bitmap, i32 y, f64 (*callback)(fw::IconElement*)) {
        return ElementRow{what, rec, 176, 4, bitmap, 7, y, 0, 0, 0x7, std::nullopt, {},
                          {f64_at("scale", 0x7C, 1.0), i32_at("icon_count", 0x88, 2), routine_at("callback", 0xA4, callback)}};
    };
    const std::vector<ElementRow> tree = {
        {"face", &alerter_face, 148, 0, 18000, 0, 0, 0, 0, 0x11, std::nullopt,
         {&alerter_vs_line, &alerter_alt_line, &alerter_eng_icon, &alerter_arm_icon}, {}},
        line("vertical-speed line", &alerter_vs_line, 10, 120, &alerter_vs_text),
        line("altitude line", &alerter_alt_line, 21, 109, &alerter_alt_text),
        icon("ENG", &alerter_eng_icon, 18003, 12, &alerter_eng_light),
        icon("ARM", &alerter_arm_icon, 18001, 23, &alerter_arm_monitor),
    };
    for (const auto& e : tree) expect_element(e, &altitude_alerter_gauge);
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

    auto fields = header_fields(&altitude_alerter_gauge, 1000, 92, &alerter_face, altitude_alerter_mouse_areas);
    const unsigned char guid[16] = {0x2A, 0xDA, 0x9F, 0xE0, 0x83, 0xA8, 0x00, 0x45,
                                    0x87, 0x51, 0x12, 0x49, 0x5F, 0x4C, 0xD9, 0x13};
    for (std::size_t i = 0; i < 16; ++i) fields.push_back(field("identifier", 0x11C + i, guid[i]));
    fields.push_back(routine_at("state_size", 0x130, &alerter::state_size));
    fields.push_back(routine_at("save_state", 0x138, &alerter::save_state));
    fields.push_back(routine_at("load_state", 0x140, &alerter::load_state));
    fields.push_back(routine_at("event_size", 0x148, &alerter::event_size));
    fields.push_back(routine_at("apply_event", 0x150, &alerter::apply_event));
    expect_record("Altitude Alerter header", &altitude_alerter_gauge, kHeaderSize, fields);
}

}  // namespace

// Tarrow's records as the host reads them, checked row by row: a record's listed fields at their offsets
// and zero in every byte the list leaves out; an element's header, children and failure list; a needle's
// calibration table; a mouse list rectangle by rectangle; a gauge header with the module's routines.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tarrow/tarrow.h"
#include "tests/support/raw_bytes.h"

namespace tarrow_records {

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
inline Field field(std::string name, std::size_t offset, T value) {
    return {std::move(name), offset, raw::bytes_of(value)};
}
inline Field u32_at(std::string n, std::size_t o, u32 v) { return field(std::move(n), o, v); }
inline Field i32_at(std::string n, std::size_t o, i32 v) { return field(std::move(n), o, v); }
inline Field f64_at(std::string n, std::size_t o, f64 v) { return field(std::move(n), o, v); }
inline Field f32_at(std::string n, std::size_t o, f32 v) { return field(std::move(n), o, v); }
inline Field ptr_field(std::string n, std::size_t o, const void* v) { return field(std::move(n), o, v); }
template <class Fn>
inline Field routine_at(std::string n, std::size_t o, Fn fn) {
    return ptr_field(std::move(n), o, raw::address_of(fn));
}
inline Field point_at(std::string n, std::size_t o, i32 x, i32 y) {
    Field f = field(n, o, x);
    Field g = field(n, o + 4, y);
    f.bytes.insert(f.bytes.end(), g.bytes.begin(), g.bytes.end());
    return f;
}

// Checks the listed fields and that every byte the list leaves out is zero.
inline void expect_record(const char* what, const void* record, std::size_t size, const std::vector<Field>& fields) {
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

// The one record of an element's failure list; {0, 0} stands for a list of only the terminator.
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
inline Field variable_at(std::string n, std::size_t offset, u32 number) { return u32_at(std::move(n), offset, number); }

inline void expect_failures(const char* what, const void* list, const std::optional<Failure>& failure) {
    if (!failure) {
        EXPECT_EQ(list, nullptr) << what << " has no failure list";
        return;
    }
    ASSERT_NE(list, nullptr) << what;
    if (failure->key == 0 && failure->action == 0) {  // a list of only its terminator
        EXPECT_EQ(raw::u32(list, 0), 0u) << what << ": an empty list";
        EXPECT_EQ(raw::u32(list, 4), 0u) << what << ": an empty list";
        return;
    }
    EXPECT_EQ(raw::u32(list, 0), failure->key) << what;
    EXPECT_EQ(raw::u32(list, 4), failure->action) << what;
    EXPECT_EQ(raw::u32(list, 8), 0u) << what << ": one record, then the terminator";
    EXPECT_EQ(raw::u32(list, 12), 0u) << what;
}

inline void expect_element(const ElementRow& e, const fw::GaugeHeader* gauge) {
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

inline void expect_table(const char* what, const void* needle, const std::vector<TablePoint>& points) {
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
inline RectRow handler(i32 x, i32 y, i32 w, i32 h, i32 cursor, fw::MouseHandler fn) {
    return {2, x, y, w, h, cursor, 0, 0x20200000, 0, raw::address_of(fn)};
}
// Areas with a mouse-flag word other than the knobs' 0x20200000.
constexpr RectRow key_flags(i32 x, i32 y, i32 w, i32 h, i32 cursor, u32 flags, u32 key) {
    return {2, x, y, w, h, cursor, 0, flags, key, nullptr};
}
inline RectRow handler_flags(i32 x, i32 y, i32 w, i32 h, i32 cursor, u32 flags, fw::MouseHandler fn) {
    return {2, x, y, w, h, cursor, 0, flags, 0, raw::address_of(fn)};
}
constexpr RectRow end_level() { return {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }
constexpr RectRow end_list() { return {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }

inline void expect_mouse_list(const char* what, const void* list, const std::vector<RectRow>& rows) {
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

inline std::vector<Field> header_fields(const fw::GaugeHeader* g, u32 version, u32 size_mm, const void* root,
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

}  // namespace tarrow_records

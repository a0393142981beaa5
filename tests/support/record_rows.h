// Records checked as the host reads them: each record is a table of rows (field, offset, the bytes it
// must hold), and every byte that no row names must be zero, which catches stray bytes as well as
// wrong ones. Elements, gauge headers and mouse lists are tables of the same rows.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/records.h"
#include "raw_bytes.h"

namespace test_support {

// One field of a record: where it lies and what it must hold. An address row holds some address whose
// target the test follows itself; it must not be zero.
struct Row {
    std::string field;
    std::size_t offset;
    std::vector<unsigned char> bytes;  // the expected bytes; for an address row, eight zeros giving its width
    bool any_address = false;
};

template <class T>
Row row(std::string field, std::size_t offset, const T& value) {
    return {std::move(field), offset, raw::bytes_of(value)};
}
inline Row u16_row(std::string f, std::size_t o, std::uint16_t v) { return row(std::move(f), o, v); }
inline Row u32_row(std::string f, std::size_t o, std::uint32_t v) { return row(std::move(f), o, v); }
inline Row i32_row(std::string f, std::size_t o, std::int32_t v) { return row(std::move(f), o, v); }
inline Row f32_row(std::string f, std::size_t o, float v) { return row(std::move(f), o, v); }
inline Row f64_row(std::string f, std::size_t o, double v) { return row(std::move(f), o, v); }
inline Row ptr_row(std::string f, std::size_t o, const void* v) { return row(std::move(f), o, v); }
template <class Fn>
Row routine_row(std::string f, std::size_t o, Fn fn) {
    return ptr_row(std::move(f), o, raw::address_of(fn));
}
inline Row point_row(std::string f, std::size_t o, std::int32_t x, std::int32_t y) {
    Row r = row(std::move(f), o, x);
    const auto b = raw::bytes_of(y);
    r.bytes.insert(r.bytes.end(), b.begin(), b.end());
    return r;
}
// The characters of `text`, without its terminator (the bytes after it are zero unless a row names them).
inline Row text_row(std::string f, std::size_t o, const std::string& text) {
    return {std::move(f), o, std::vector<unsigned char>(text.begin(), text.end())};
}
inline Row bytes_row(std::string f, std::size_t o, std::vector<unsigned char> bytes) {
    return {std::move(f), o, std::move(bytes)};
}
inline Row address_row(std::string f, std::size_t o) {
    return {std::move(f), o, std::vector<unsigned char>(8, 0), true};
}

namespace detail {
inline std::string hex(const unsigned char* bytes, std::size_t n) {
    std::string s;
    char b[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%s%02X", i ? " " : "", bytes[i]);
        s += b;
    }
    return s;
}
inline std::string offset(std::size_t o) {
    char b[24];
    std::snprintf(b, sizeof b, "0x%zX", o);
    return b;
}
}  // namespace detail

// Checks each row, then that every byte of the record no row names is zero.
inline void expect_record(const std::string& what, const void* record, std::size_t size, const std::vector<Row>& rows) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    std::vector<const Row*> owner(size, nullptr);
    for (const Row& r : rows) {
        const std::string where = what + ": " + r.field + " at " + detail::offset(r.offset);
        if (r.offset + r.bytes.size() > size) {
            ADD_FAILURE() << where << " runs past the record's " << size << " bytes";
            continue;
        }
        bool overlap_told = false;
        for (std::size_t i = r.offset; i < r.offset + r.bytes.size(); ++i) {
            if (owner[i] && !overlap_told) {
                ADD_FAILURE() << where << " overlaps " << owner[i]->field << " at " << detail::offset(i);
                overlap_told = true;
            }
            owner[i] = &r;
        }
        const unsigned char* found = bytes + r.offset;
        const std::size_t n = r.bytes.size();
        if (r.any_address) {
            EXPECT_NE(raw::ptr(found, 0), nullptr) << where << " should hold an address";
        } else if (std::memcmp(found, r.bytes.data(), n) != 0) {
            ADD_FAILURE() << where << " holds " << detail::hex(found, n) << ", expected "
                          << detail::hex(r.bytes.data(), n);
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (owner[i] || bytes[i] == 0) continue;
        std::size_t end = i;
        while (end < size && !owner[end] && bytes[end] != 0) ++end;
        ADD_FAILURE() << what << ": bytes " << detail::offset(i) << " to " << detail::offset(end - 1)
                      << ", which no field names, hold " << detail::hex(bytes + i, end - i) << ", expected zero";
        i = end;
    }
}

// A zero-terminated array of addresses holding exactly `addresses`.
inline void expect_address_list(const std::string& what, const void* list, const std::vector<const void*>& addresses) {
    ASSERT_NE(list, nullptr) << what;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        rows.push_back(ptr_row("entry " + std::to_string(i), 8 * i, addresses[i]));
    }
    expect_record(what, list, 8 * (addresses.size() + 1), rows);
}

// ---- Elements -------------------------------------------------------------------------------------

// The one record of a failure list, before its terminator; {0, 0} stands for a list that holds only
// its terminator.
struct Failure {
    fw::u32 key;
    fw::u32 action;
};

// An element as laid down: its header fields, its children in order, its failure list (none when
// there is no list), and its kind's own fields as rows.
struct ElementRows {
    std::string what;
    const void* record;
    std::size_t size;
    fw::u32 kind;
    fw::u32 bitmap;
    fw::i32 x, y;
    fw::i32 pivot_x, pivot_y;
    fw::u32 draw_flags;
    std::optional<Failure> failure;
    std::vector<const void*> children;
    std::vector<Row> rows;
};

inline void expect_element(const ElementRows& e, const fw::GaugeHeader* gauge) {
    std::vector<Row> rows = {
        u32_row("kind", 0x00, e.kind),
        u32_row("bitmap_id", 0x04, e.bitmap),
        point_row("position", 0x08, e.x, e.y),
        point_row("pivot", 0x18, e.pivot_x, e.pivot_y),
        ptr_row("gauge", 0x20, gauge),
        e.children.empty() ? ptr_row("children", 0x30, nullptr) : address_row("children", 0x30),
        e.failure ? address_row("failures", 0x38) : ptr_row("failures", 0x38, nullptr),
        u32_row("draw_flags", 0x40, e.draw_flags),
    };
    rows.insert(rows.end(), e.rows.begin(), e.rows.end());
    expect_record(e.what, e.record, e.size, rows);

    if (const void* children = raw::ptr(e.record, 0x30); children && !e.children.empty()) {
        expect_address_list(e.what + " children", children, e.children);
    }
    if (const void* failures = raw::ptr(e.record, 0x38); failures && e.failure) {
        if (e.failure->key == 0 && e.failure->action == 0) {
            expect_record(e.what + " failure list", failures, 8, {});  // only the terminator
        } else {
            expect_record(e.what + " failure list", failures, 16,
                          {u32_row("failure_key", 0, e.failure->key), u32_row("action", 4, e.failure->action)});
        }
    }
}

// ---- Gauge headers --------------------------------------------------------------------------------

constexpr std::size_t kGaugeHeaderSize = 352;

// The fields every header holds. `routines_of` is the gauge whose seven standard routines every header
// of the module holds: those of the module's first gauge.
struct HeaderRows {
    const char* name;
    fw::u32 version;
    fw::u32 size_mm;
    const void* root;
    const void* mouse_areas;
    const void* routines_of;
    std::vector<Row> rows;  // the gauge's own further fields (a version-1000 gauge's identifier and routines)
};

inline void expect_header(const fw::GaugeHeader* g, const HeaderRows& h) {
    const std::string what = std::string(h.name) + " header";
    std::vector<Row> rows = {
        u32_row("version", 0x000, h.version),
        address_row("name", 0x004),
        address_row("elements", 0x00C),
        u32_row("size_mm", 0x054, h.size_mm),
        ptr_row("mouse_areas", 0x084, h.mouse_areas),
    };
    for (std::size_t i = 0; i < 7; ++i) {
        const std::size_t o = 0x014 + 8 * i;
        EXPECT_NE(raw::ptr(h.routines_of, o), nullptr) << what << ": routine " << i + 1;
        rows.push_back(ptr_row("routine " + std::to_string(i + 1), o, raw::ptr(h.routines_of, o)));
    }
    rows.insert(rows.end(), h.rows.begin(), h.rows.end());
    expect_record(what, g, kGaugeHeaderSize, rows);
    if (const void* name = raw::ptr(g, 0x004)) {
        EXPECT_STREQ(static_cast<const char*>(name), h.name) << what;
    }
    if (const void* elements = raw::ptr(g, 0x00C)) {
        EXPECT_EQ(raw::ptr(elements, 0), h.root) << what << ": the elements array holds the root";
    }
}

// ---- Mouse lists ----------------------------------------------------------------------------------

constexpr std::size_t kMouseRectSize = 52;

// One record of a mouse list. `handler` is the exact address expected, unless `any_handler` asks only
// for some handler.
struct MouseRow {
    fw::u32 kind;
    fw::i32 x, y, w, h;  // for a tooltip, w and h hold its two further help numbers
    fw::i32 cursor;
    fw::u32 help_id;
    fw::u32 flags;
    fw::u32 key_event;
    const void* handler;
    bool any_handler = false;
};

inline void expect_mouse_rect(const std::string& what, const void* rect, const MouseRow& r) {
    expect_record(what, rect, kMouseRectSize,
                  {u32_row("rect_kind", 0x00, r.kind), i32_row("x", 0x04, r.x), i32_row("y", 0x08, r.y),
                   i32_row("width", 0x0C, r.w), i32_row("height", 0x10, r.h), i32_row("cursor", 0x14, r.cursor),
                   u32_row("help_id", 0x18, r.help_id), u32_row("mouse_flags", 0x1C, r.flags),
                   u32_row("key_event", 0x20, r.key_event),
                   r.any_handler ? address_row("mouse_handler", 0x24) : ptr_row("mouse_handler", 0x24, r.handler)});
}

// Records 0 .. rows.size() of the list, each against its row.
inline void expect_mouse_list(const std::string& what, const void* list, const std::vector<MouseRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        expect_mouse_rect(what + " mouse record " + std::to_string(i),
                          static_cast<const unsigned char*>(list) + kMouseRectSize * i, rows[i]);
}

// ---- Shapes of rows that gauges of every module use --------------------------------------------

// A ModuleVariable naming `number`, at `offset`.
inline Row variable_row(std::string n, std::size_t offset, fw::u32 number) { return u32_row(std::move(n), offset, number); }

struct TablePoint {
    fw::i32 x, y;
    fw::f64 value;
};

// A needle's calibration table: each point's position and value; its degrees are zero.
inline void expect_table(const std::string& what, const void* needle, const std::vector<TablePoint>& points) {
    const void* table = raw::ptr(needle, 0x94);
    ASSERT_NE(table, nullptr) << what;
    EXPECT_EQ(raw::i32(needle, 0x9C), static_cast<fw::i32>(points.size())) << what;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string point = "point " + std::to_string(i);
        rows.push_back(point_row(point, 24 * i, points[i].x, points[i].y));
        rows.push_back(f64_row(point + " value", 24 * i + 8, points[i].value));
    }
    expect_record(what + " table", table, 24 * points.size(), rows);
}

// Mouse records as the lists lay them down.
constexpr MouseRow level(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::u32 help) {
    return {1, x, y, w, h, -1, help, 0, 0, nullptr};
}
constexpr MouseRow key_area(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags, fw::u32 key) {
    return {2, x, y, w, h, cursor, 0, flags, key, nullptr};
}
inline MouseRow handler_area(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags,
                             fw::MouseHandler fn) {
    return {2, x, y, w, h, cursor, 0, flags, 0, raw::address_of(fn)};
}
// A tooltip with its two further help numbers in the box words at 0x0C and 0x10.
constexpr MouseRow tooltip(fw::u32 help, fw::i32 further = 0, fw::i32 repeated = 0) {
    return {4, 0, 0, further, repeated, -1, help, 0, 0, nullptr};
}
constexpr MouseRow level_end() { return {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }
constexpr MouseRow list_end() { return {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}; }

// A tooltip that shows one host variable, multiplied by `scale`: the record holds the argument count
// in its key-event word and the arguments' address, whose one TooltipArgument this checks too.
inline void expect_tooltip_with_argument(const std::string& what, const void* rect, fw::u32 help, fw::u32 variable,
                                         fw::f64 scale) {
    const void* arguments = raw::ptr(rect, 0x2C);
    expect_record(what, rect, kMouseRectSize,
                  {u32_row("rect_kind", 0x00, 4), i32_row("cursor", 0x14, -1), u32_row("help_id", 0x18, help),
                   u32_row("argument count", 0x20, 1), address_row("tooltip_arguments", 0x2C)});
    if (arguments) {
        expect_record(what + " argument", arguments, 104, {variable_row("variable", 0x00, variable), f64_row("scale", 0x20, scale)});
    }
}

}  // namespace test_support

/*
 * Turns a loaded gauge module's binary records into a tree of Record nodes and prints that tree as
 * indented text or as JSON. Small helpers make each Field with a text form and a JSON form side by
 * side, so the two printers only lay out what is already formatted. describe_module lists the
 * gauges one line each, while describe_gauge goes into one gauge: its header, its tree of elements
 * and its mouse areas. The walks over lists, tables and trees stop at fixed limits as well as at
 * their terminators. The describing functions only read the module's memory, and the printers need
 * nothing but the finished tree.
 */
#include "describe.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "catalogue.h"
#include "format.h"
#include "framework/element_kinds.h"
#include "variables.h"

namespace host {
namespace {

using namespace fw;

// Lists and tables are short; this bounds the reading of one that is not terminated.

std::string json_string(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        // Plain char may be signed, so without the cast a byte such as 0xB0 could be negative,
        // pass the test for control characters and reach format_hex as a negative number.
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b >= 0x7F) {
            out += "\\u00" + format_hex(b, 2).substr(2);  // single-byte text, each byte as its code point
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Widening to 64 bits keeps a 32-bit unsigned value positive: 0xFFFFFFFF prints as 4294967295,
// while a signed -1 stays -1. Both forms are the bare number.
Field num(std::string key, std::int64_t v) { return {std::move(key), std::to_string(v), std::to_string(v)}; }
// JSON has no literal for NaN or the infinities, so these three are written as strings and other
// values as bare numbers.
Field real(std::string key, double v) {
    const std::string t = format_value(v);
    return {std::move(key), t, (t == "nan" || t == "inf" || t == "-inf") ? json_string(t) : t};
}
// JSON has no hexadecimal numbers either, so the JSON form is a string holding the same text. The
// digits argument is passed to format_hex as the width; describe_mouse_rect compares against the
// padded text.
Field hex(std::string key, std::uint64_t v, int digits = 1) {
    const std::string t = format_hex(v, digits);
    return {std::move(key), t, json_string(t)};
}
// For strings that come from the module: quoted in the text form too, so that an empty name or
// trailing spaces can be seen. word is for phrases made here, which print without quotes.
Field text(std::string key, std::string_view s) { return {std::move(key), quote_text(s), json_string(s)}; }
Field word(std::string key, std::string w) { return {std::move(key), w, json_string(w)}; }
// Tells only whether a pointer is null. The address itself is left out, since it depends on where
// the module was loaded.
Field present(std::string key, const void* p) {
    return {std::move(key), p ? "set" : "none", p ? "true" : "false"};
}
Field point(std::string key, PixelPoint p) {
    return {std::move(key), "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")",
            "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"};
}
// The order is x, y, width, height: the last two are a size, not the opposite corner.
Field box(std::string key, const PixelBox& b) {
    const std::string list = std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.width) + ", " +
                             std::to_string(b.height);
    return {std::move(key), "(" + list + ")", "[" + list + "]"};
}

// Where a record's reserved bytes are not zero: "all zero", or the offsets of the nonzero ones.
Field reserved(const void* record, std::initializer_list<std::pair<std::size_t, std::size_t>> ranges) {
    // Offsets count from the start of the record. Callers pass ElementHeader offsets together with
    // those of the element's own type, which works only while the header is the first member of
    // every element type.
    const auto* bytes = static_cast<const unsigned char*>(record);
    std::string where;
    for (const auto& [offset, size] : ranges) {
        for (std::size_t i = 0; i < size; ++i) {
            if (bytes[offset + i] != 0) {
                where += (where.empty() ? "" : ", ") + format_hex(offset + i, 2);
                // One offset per range is enough: the first nonzero byte is named and the rest of
                // that range is skipped. Two ranges with stray bytes give two offsets, in the
                // order the caller listed the ranges.
                break;
            }
        }
    }
    return word("reserved", where.empty() ? "all zero" : "nonzero from " + where);
}

// Gives the offset and size of one member for reserved(), so the ranges follow the struct
// definitions and no byte counts are written by hand.
#define ZERO(type, field) std::pair<std::size_t, std::size_t>{offsetof(type, field), sizeof(type::field)}

// Builds number, storage type, name and unit in that order. A float gets no type note, and a
// number missing from the catalogue stays without a name. Number 0 means that no variable is
// bound.
std::string variable_text(const ModuleVariable& v) {
    if (v.number == 0) return "none";
    std::string t = std::to_string(v.number);
    switch (variable_type(v.number)) {
        case VariableType::Float: break;
        case VariableType::Integer: t += " (integer)"; break;
        case VariableType::Bcd: t += " (BCD integer)"; break;
    }
    // A switch or a count has an empty unit in the catalogue; testing its first character drops
    // the comma as well, so the label does not end in ", ".
    if (const VariableInfo* info = variable_info(v.number)) t += std::string(" ") + info->name + (*info->unit ? std::string(", ") + info->unit : "");
    return t;
}

// The JSON form carries the bare number, 0 for none; type, name and unit appear in the text form
// only.
Field variable(std::string key, const ModuleVariable& v) {
    return {std::move(key), variable_text(v), v.number ? std::to_string(v.number) : "0"};
}

// Separates three cases: no bitmap asked for, an id the module has no bitmap for (recognised by a
// width of 0), and a found bitmap with its size in pixels.
std::string bitmap_text(const LoadedModule& m, std::uint32_t id) {
    if (id == kNoBitmap) return "none";
    const BitmapSize s = m.bitmap_size(id);
    if (s.width == 0) return std::to_string(id) + " (not in the module)";
    return std::to_string(id) + " (" + std::to_string(s.width) + " x " + std::to_string(s.height) + ")";
}

// A null pointer and a list that ends at once are kept apart: "none" and null for the first,
// "empty list" and [] for the second.
Field failures(const FailureRecord* list) {
    if (!list) return {"failures", "none", "null"};
    std::string t, j;
    // The terminator is a record with both members zero. A record with only one of them zero is
    // still an entry, and kMaxFailureRecords ends a list that has no terminator.
    for (int i = 0; i < kMaxFailureRecords && !(list[i].failure_key == 0 && list[i].action == 0); ++i) {
        const std::string k = std::to_string(list[i].failure_key), a = std::to_string(list[i].action);
        const FailureInfo* f = failure_info(list[i].failure_key);
        // The catalogue's words go into the text form only; the JSON form is a plain list of [key,
        // action] pairs.
        t += (t.empty() ? "" : ", ") + ("{" + k + ", " + a + "}") + (f ? std::string(" ") + f->words : "");
        j += (j.empty() ? "" : ", ") + ("[" + k + ", " + a + "]");
    }
    return {"failures", t.empty() ? "empty list" : t, "[" + j + "]"};
}

// Counts up to the null pointer that ends the array, or to kMaxChildren if none comes first. A
// null array counts as no children, so callers can loop on the result without a check of their
// own.
int child_count(ElementHeader* const* children) {
    int n = 0;
    while (children && n < kMaxChildren && children[n]) ++n;
    return n;
}

// Writes the part common to all element kinds. It reads nothing beyond ElementHeader, so it also
// works for an element whose kind is unknown.
void header_fields(Record& r, const LoadedModule& m, const GaugeHeader& g, const ElementHeader& e) {
    r.fields.push_back(num("kind", e.kind));
    r.fields.push_back(word("bitmap_id", bitmap_text(m, e.bitmap_id)));
    r.fields.push_back(point("position", e.position));
    r.fields.push_back(point("pivot", e.pivot));
    // Compares the element's back pointer with the gauge being described, so an element that
    // points to a different header shows up as "another gauge's".
    r.fields.push_back(word("gauge", e.gauge == &g ? "its own" : e.gauge ? "another gauge's" : "null"));
    r.fields.push_back(num("child_count", child_count(e.children)));
    r.fields.push_back(failures(e.failures));
    r.fields.push_back(hex("draw_flags", e.draw_flags));
    r.fields.push_back(num("instrument_flags", e.instrument_flags));
    r.fields.push_back(num("reserved_48", e.reserved));
}

// One kind_fields overload exists per element type, and describe_element picks it by the type
// visit_element hands over. Each adds its fields after the header's and closes with the reserved
// bytes. A new element type needs an overload here or the visiting lambda will not compile.
void kind_fields(Record& r, const LoadedModule&, const StaticImageElement& e) {
    r.fields.push_back(reserved(&e, {ZERO(ElementHeader, zero_10), ZERO(ElementHeader, zero_28),
                                     ZERO(StaticImageElement, zero_4c)}));
}

void kind_fields(Record& r, const LoadedModule&, const NeedleElement& e) {
    r.fields.push_back(variable("source", e.source));
    r.fields.push_back(present("source_callback", reinterpret_cast<const void*>(e.source_callback)));
    // The size is shown as the record holds it, while the loop below stops at kMaxTablePoints. A
    // table_size greater than the number of points printed therefore means the listing was cut.
    r.fields.push_back(num("table_size", e.table_size));
    if (e.table) {
        std::string t, j;
        for (int i = 0; i < e.table_size && i < kMaxTablePoints; ++i) {
            const NonlinearityPoint& p = e.table[i];
            const std::string xy = std::to_string(p.point.x) + ", " + std::to_string(p.point.y);
            t += (i ? "; " : "") + ("(" + xy + ") " + format_value(p.value) + " " + format_value(p.degrees));
            // Going through real() keeps the JSON valid when a table value is NaN or infinite; the
            // empty key is thrown away and only the json member is used.
            j += (i ? ", " : "") + ("{\"point\": [" + xy + "], \"value\": " + real("", p.value).json +
                                    ", \"degrees\": " + real("", p.degrees).json + "}");
        }
        r.fields.push_back({"table", t, "[" + j + "]"});
    } else {
        r.fields.push_back({"table", "none", "null"});
    }
    r.fields.push_back(num("max_degrees_per_tick", e.max_degrees_per_tick));
    r.fields.push_back(present("callback", reinterpret_cast<const void*>(e.callback)));
    r.fields.push_back(reserved(&e, {ZERO(ElementHeader, zero_10), ZERO(ElementHeader, zero_28),
                                     ZERO(NeedleElement, zero_74), ZERO(NeedleElement, zero_a4),
                                     ZERO(NeedleElement, zero_128)}));
}

void kind_fields(Record& r, const LoadedModule&, const StringElement& e) {
    // Sources are numbered from 1 in the output and from 0 in the array: sources[0] is source_1.
    for (int i = 0; i < 3; ++i) r.fields.push_back(variable("source_" + std::to_string(i + 1), e.sources[i]));
    r.fields.push_back(point("box_size", {e.box_size[0], e.box_size[1]}));
    r.fields.push_back(hex("fg_color", e.fg_color, 6));
    r.fields.push_back(hex("bg_color", e.bg_color, 6));
    r.fields.push_back(hex("highlight_color", e.highlight_color, 6));
    // The name sits in a 32-byte array. The search stops at the first zero byte or at the end of
    // the array, so a name that fills all 32 bytes is read without running past them.
    r.fields.push_back(text("font_name", std::string_view(e.font_name, std::find(e.font_name, e.font_name + 32, '\0'))));
    r.fields.push_back(num("font_weight", e.font_weight));
    r.fields.push_back(num("font_charset", e.font_charset));
    r.fields.push_back(hex("text_flags", e.text_flags, 2));
    r.fields.push_back(num("max_chars", e.max_chars));
    if (e.highlights) {
        std::string t, j;
        // A select_state of 0 ends the list, whatever the other two members hold, and
        // kMaxHighlights bounds a list without that end.
        for (int i = 0; i < kMaxHighlights && e.highlights[i].select_state != 0; ++i) {
            const HighlightRange& h = e.highlights[i];
            const std::string s = std::to_string(h.select_state) + ", " + std::to_string(h.first_char) + ", " +
                                  std::to_string(h.last_char);
            t += (i ? "; " : "") + ("(" + s + ")");
            j += (i ? ", " : "") + ("[" + s + "]");
        }
        r.fields.push_back({"highlights", t.empty() ? "empty list" : t, "[" + j + "]"});
    } else {
        r.fields.push_back({"highlights", "none", "null"});
    }
    r.fields.push_back(present("callback", reinterpret_cast<const void*>(e.callback)));
    r.fields.push_back(reserved(&e, {ZERO(ElementHeader, zero_10), ZERO(ElementHeader, zero_28),
                                     ZERO(StringElement, zero_ac), ZERO(StringElement, zero_ec),
                                     ZERO(StringElement, zero_fc), ZERO(StringElement, zero_118),
                                     ZERO(StringElement, zero_17e), ZERO(StringElement, zero_18c),
                                     ZERO(StringElement, zero_19c)}));
}

// The two axes are independent: each has its own variable, source callback, scale and callback,
// and an axis that is not used shows "none" for its source.
void kind_fields(Record& r, const LoadedModule&, const SliderElement& e) {
    r.fields.push_back(variable("source_x", e.source_x));
    r.fields.push_back(present("source_x_callback", reinterpret_cast<const void*>(e.source_x_callback)));
    r.fields.push_back(real("scale_x", e.scale_x));
    r.fields.push_back(variable("source_y", e.source_y));
    r.fields.push_back(present("source_y_callback", reinterpret_cast<const void*>(e.source_y_callback)));
    r.fields.push_back(real("scale_y", e.scale_y));
    r.fields.push_back(present("callback_x", reinterpret_cast<const void*>(e.callback_x)));
    r.fields.push_back(present("callback_y", reinterpret_cast<const void*>(e.callback_y)));
    r.fields.push_back(reserved(&e, {ZERO(ElementHeader, zero_10), ZERO(ElementHeader, zero_28),
                                     ZERO(SliderElement, zero_7c), ZERO(SliderElement, zero_b4),
                                     ZERO(SliderElement, zero_f4)}));
}

void kind_fields(Record& r, const LoadedModule& m, const IconElement& e) {
    r.fields.push_back(variable("source", e.source));
    r.fields.push_back(present("source_callback", reinterpret_cast<const void*>(e.source_callback)));
    r.fields.push_back(num("switch_mode", e.switch_mode));
    r.fields.push_back(real("scale", e.scale));
    r.fields.push_back(num("icon_count", e.icon_count));
    std::string images;
    // An icon's images have consecutive ids starting at run.first: a first id of 10 with a count
    // of 3 lists 10, 11 and 12, each with its size. If the run has no first bitmap the field reads
    // "none".
    const BitmapRun run = element_bitmaps(e.header);
    for (std::uint32_t i = 0; i < run.count && run.first != kNoBitmap; ++i) {
        images += (i ? ", " : "") + bitmap_text(m, run.first + i);
    }
    r.fields.push_back(word("images", images.empty() ? "none" : images));
    r.fields.push_back(num("offset", e.offset));
    r.fields.push_back(num("offset_flag", e.offset_flag));
    r.fields.push_back(present("callback", reinterpret_cast<const void*>(e.callback)));
    r.fields.push_back(reserved(&e, {ZERO(ElementHeader, zero_10), ZERO(ElementHeader, zero_28),
                                     ZERO(IconElement, zero_78), ZERO(IconElement, zero_84),
                                     ZERO(IconElement, zero_94), ZERO(IconElement, zero_ac)}));
}

// Uses a minimum and a maximum per axis where the slider and the sprite have a single scale.
void kind_fields(Record& r, const LoadedModule&, const MovingImageElement& e) {
    r.fields.push_back(variable("source_x", e.source_x));
    r.fields.push_back(present("source_x_callback", reinterpret_cast<const void*>(e.source_x_callback)));
    r.fields.push_back(real("min_x", e.min_x));
    r.fields.push_back(real("max_x", e.max_x));
    r.fields.push_back(variable("source_y", e.source_y));
    r.fields.push_back(present("source_y_callback", reinterpret_cast<const void*>(e.source_y_callback)));
    r.fields.push_back(real("min_y", e.min_y));
    r.fields.push_back(real("max_y", e.max_y));
    r.fields.push_back(present("callback_x", reinterpret_cast<const void*>(e.callback_x)));
    r.fields.push_back(present("callback_y", reinterpret_cast<const void*>(e.callback_y)));
    r.fields.push_back(reserved(&e, {ZERO(ElementHeader, zero_10), ZERO(ElementHeader, zero_28),
                                     ZERO(MovingImageElement, zero_84), ZERO(MovingImageElement, zero_c4),
                                     ZERO(MovingImageElement, zero_154)}));
}

// Has a third source, the angle, with its own callbacks and scale beside those of x and y.
void kind_fields(Record& r, const LoadedModule&, const SpriteElement& e) {
    r.fields.push_back(variable("source_x", e.source_x));
    r.fields.push_back(present("source_x_callback", reinterpret_cast<const void*>(e.source_x_callback)));
    r.fields.push_back(real("scale_x", e.scale_x));
    r.fields.push_back(variable("source_y", e.source_y));
    r.fields.push_back(present("source_y_callback", reinterpret_cast<const void*>(e.source_y_callback)));
    r.fields.push_back(real("scale_y", e.scale_y));
    r.fields.push_back(variable("source_angle", e.source_angle));
    r.fields.push_back(present("source_angle_callback", reinterpret_cast<const void*>(e.source_angle_callback)));
    r.fields.push_back(real("scale_angle", e.scale_angle));
    const std::string ts = format_value(e.texture_scale[0]) + ", " + format_value(e.texture_scale[1]);
    r.fields.push_back({"texture_scale", "(" + ts + ")", "[" + ts + "]"});
    r.fields.push_back(present("callback_x", reinterpret_cast<const void*>(e.callback_x)));
    r.fields.push_back(present("callback_y", reinterpret_cast<const void*>(e.callback_y)));
    r.fields.push_back(present("callback_angle", reinterpret_cast<const void*>(e.callback_angle)));
    r.fields.push_back(reserved(&e, {ZERO(ElementHeader, zero_10), ZERO(ElementHeader, zero_28),
                                     ZERO(SpriteElement, zero_e4), ZERO(SpriteElement, zero_1a8)}));
}

// Describes an element and then, depth first, its children. The index is shared by reference
// through the whole walk, so numbers follow the order of visiting: a root #0 whose first child has
// one child gives #1 and #2 to those, and the root's second child is #3.
Record describe_element(const LoadedModule& m, const GaugeHeader& g, ElementHeader* e, int& index, int depth) {
    Record r;
    r.kind = "element";
    r.title = "element #" + std::to_string(index++) + " " + element_kind_name(e->kind);
    // Must come before the visit, so that the header fields stand first and an unknown kind still
    // shows them.
    header_fields(r, m, g, *e);
    const bool known = visit_element(std::as_const(*e), [&](const auto& record) { kind_fields(r, m, record); });
    if (!known) return r;  // an unknown kind: its size, and so its children, cannot be trusted
    // An element at the depth limit is described but not its children, so a tree that loops back
    // on itself still ends. Its child_count field shows that there were some.
    if (depth < kMaxTreeDepth) {
        for (int i = 0; i < child_count(e->children); ++i) {
            r.children.push_back(describe_element(m, g, e->children[i], index, depth + 1));
        }
    }
    return r;
}

std::string mouse_kind_name(std::uint32_t kind) {
    switch (kind) {
        case kListEnd: return "ListEnd";
        case kLevelBegin: return "LevelBegin";
        case kArea: return "Area";
        case kLevelEnd: return "LevelEnd";
        case kTooltip: return "Tooltip";
    }
    return "kind " + std::to_string(kind);
}

Record describe_mouse_rect(const MouseRect& r, int index) {
    Record out;
    out.kind = "mouse";
    out.title = "mouse #" + std::to_string(index) + " " + mouse_kind_name(r.rect_kind);
    out.fields.push_back(num("rect_kind", r.rect_kind));
    out.fields.push_back(box("box", r.box));
    out.fields.push_back(num("cursor", r.cursor));
    out.fields.push_back(num("help_id", r.help_id));
    out.fields.push_back(hex("mouse_flags", r.mouse_flags, 8));
    // Values from 0x10000 up are treated as key events and shown in hexadecimal with the
    // catalogue's words, if it has any. Smaller ones print in decimal, among them the argument
    // count that a tooltip keeps in this same member. The words are added to the text form only.
    if (r.key_event >= 0x10000) {
        Field k = hex("key_event", r.key_event);
        if (const KeyEventInfo* info = key_event_info(r.key_event)) k.text += std::string(" (") + info->words + ")";
        out.fields.push_back(std::move(k));
    } else {
        out.fields.push_back(num("key_event", r.key_event));
    }
    out.fields.push_back(present("mouse_handler", reinterpret_cast<const void*>(r.mouse_handler)));
    out.fields.push_back(present("tooltip_arguments", r.tooltip_arguments));
    // A person reads a record as one line of the fields it uses; the rest are zero.
    out.one_line = true;
    for (const auto& f : out.fields) {
        // The tests compare finished text, so they depend on the helpers' formats: "0x00000000"
        // matches only because mouse_flags is made with 8 digits. The kind is dropped because the
        // title names it, and a cursor of -1 counts as unused. An all-zero box is still shown for
        // a level or an area. The JSON output keeps every field.
        const bool unused = f.key == "rect_kind" || f.text == "0" || f.text == "none" || f.text == "0x00000000" ||
                            (f.key == "cursor" && f.text == "-1") || (f.key == "box" && f.text == "(0, 0, 0, 0)" &&
                                                                      r.rect_kind != kLevelBegin && r.rect_kind != kArea);
        if (!unused) out.summary += "  " + f.key + " " + f.text;
    }
    if (r.tooltip_arguments) {
        // With tooltip arguments present, key_event is their count, here held to at most 16.
        for (std::uint32_t i = 0; i < r.key_event && i < 16; ++i) {
            const TooltipArgument& a = r.tooltip_arguments[i];
            Record arg;
            arg.kind = "tooltip_argument";
            arg.title = "tooltip argument #" + std::to_string(i);
            arg.fields.push_back(variable("variable", a.variable));
            arg.fields.push_back(real("scale", a.scale));
            out.children.push_back(std::move(arg));
        }
    }
    return out;
}

// The flat list as the tree it encodes: a level's records are its children.
Record describe_mouse_list(const MouseRect* list) {
    Record top;
    top.kind = "mouse_list";
    top.title = "mouse areas";
    if (!list) return top;
    // The stack of open levels, innermost last, with the top record always at the bottom. The
    // pointers lead into children vectors, which may move their elements when they grow. They stay
    // valid because records are added only to the innermost open level, so the vector that holds
    // an open level does not change until that level is closed.
    std::vector<Record*> open{&top};
    for (int i = 0; i < kMaxMouseRecords; ++i) {
        Record rec = describe_mouse_rect(list[i], i);
        const std::uint32_t kind = list[i].rect_kind;
        // Popping before the record is added makes a LevelEnd the sibling of its LevelBegin, not
        // its last child. LevelBegin, Area, LevelEnd, ListEnd gives a level #0 holding area #1,
        // then #2 and #3 beside the level. A LevelEnd with no level open leaves the top record in
        // place.
        if (kind == kLevelEnd && open.size() > 1) open.pop_back();
        open.back()->children.push_back(std::move(rec));
        // Opened only after the record has been moved into the tree, since the pointer has to be
        // to the stored copy and not to the local one.
        if (kind == kLevelBegin) open.push_back(&open.back()->children.back());
        // The ListEnd record itself is kept in the tree. If levels are still open when it comes,
        // it lands in the innermost of them.
        if (kind == kListEnd) break;
    }
    return top;
}

// The first three groups are stored with the low byte first, so they are read backwards; the last
// two are read as they lie. With bytes 00 to 09 and then 10 to 15, in hexadecimal digits, the
// result is {03020100-0504-0706-0809-101112131415}.
std::string guid_text(const u8* b) {
    // Runs from the first index up to but not including the second, downwards when the second is
    // smaller; -1 is thus the end of a backward run that includes byte 0.
    auto h = [&](int from, int to) {
        std::string s;
        for (int i = from; i != to; i += from < to ? 1 : -1) s += format_hex(b[i], 2).substr(2);
        return s;
    };
    return "{" + h(3, -1) + "-" + h(5, 3) + "-" + h(7, 5) + "-" + h(8, 10) + "-" + h(10, 16) + "}";
}

void print_indent(std::ostream& out, int n) {
    for (int i = 0; i < n; ++i) out << ' ';
}

}  // namespace

std::string element_kind_name(std::uint32_t kind) {
    const ElementKindInfo* k = element_kind(kind);
    return k ? k->record : "unknown kind " + std::to_string(kind);
}

Record describe_module(const LoadedModule& m) {
    const LinkageHead& l = m.linkage();
    Record r;
    r.kind = "module";
    r.title = "module " + m.path();
    r.fields.push_back(hex("module_id", l.module_id, 2));
    r.fields.push_back(present("module_init", reinterpret_cast<const void*>(l.module_init)));
    r.fields.push_back(present("module_deinit", reinterpret_cast<const void*>(l.module_deinit)));
    r.fields.push_back(num("module_flags", l.module_flags));
    r.fields.push_back(num("module_reserved", l.module_reserved));
    r.fields.push_back(hex("module_version", l.module_version, 3));
    r.fields.push_back(num("gauges", static_cast<std::int64_t>(m.listed_gauges().size())));
    // Exactly two entries are read, so the table must exist and have at least that many.
    const ImportEntry* t = m.import_table();
    r.fields.push_back(word("import_table", "{" + format_hex(t[0].id, 2) + ", " + (t[0].address ? "set" : "0") +
                                                "}, {" + std::to_string(t[1].id) + ", " + (t[1].address ? "set" : "0") + "}"));
    for (std::size_t i = 0; i < m.listed_gauges().size(); ++i) {
        const GaugeHeader* g = m.listed_gauges()[i];
        Record e;
        e.kind = "gauge";
        e.title = std::to_string(i + 1) + ". " + quote_text(gauge_name(g));
        e.one_line = true;
        e.fields.push_back(text("name", gauge_name(g)));
        e.fields.push_back(num("version", g->version));
        e.fields.push_back(num("size_mm", g->size_mm));
        for (std::size_t j = 0; j < i; ++j) {
            // Two places in the list may point to one header. If the first and third do, the third
            // gauge gets same_header_as 1, counted from 1 like the titles.
            if (m.listed_gauges()[j] == g) e.fields.push_back(num("same_header_as", static_cast<std::int64_t>(j + 1)));
        }
        // Starts at 1 because field 0 is the name, which the title already shows.
        for (std::size_t f = 1; f < e.fields.size(); ++f) e.summary += "  " + e.fields[f].key + " " + e.fields[f].text;
        r.children.push_back(std::move(e));
    }
    return r;
}

Record describe_gauge(const LoadedModule& m, const GaugeHeader& g) {
    Record r;
    r.kind = "gauge";
    r.title = "gauge " + quote_text(gauge_name(&g));
    r.fields.push_back(num("version", g.version));
    r.fields.push_back(text("name", gauge_name(&g)));
    r.fields.push_back(num("size_mm", g.size_mm));
    const StandardRoutines& s = g.routines;
    const void* routines[] = {reinterpret_cast<const void*>(s.routine1), reinterpret_cast<const void*>(s.routine2),
                              reinterpret_cast<const void*>(s.routine3), reinterpret_cast<const void*>(s.routine4),
                              reinterpret_cast<const void*>(s.routine5), reinterpret_cast<const void*>(s.routine6),
                              reinterpret_cast<const void*>(s.routine7)};
    std::string rt, rj;
    for (int i = 0; i < 7; ++i) {
        rt += (i ? " " : "") + std::string(routines[i] ? "set" : "none");
        rj += (i ? ", " : "") + std::string(routines[i] ? "true" : "false");
    }
    r.fields.push_back({"routines", rt, "[" + rj + "]"});
    r.fields.push_back(real("display_scale", g.display_scale));
    r.fields.push_back(present("mouse_areas", g.mouse_areas));
    r.fields.push_back(present("gauge_callback", reinterpret_cast<const void*>(g.gauge_callback)));
    r.fields.push_back(num("user_word", static_cast<std::int64_t>(g.user_word)));
    r.fields.push_back(num("gauge_scratch", static_cast<std::int64_t>(g.gauge_scratch)));
    // Only this version has an identifier and state routines. For any other version the same bytes
    // are treated as reserved, and the branch below reports them if they are not zero.
    if (g.version == kGaugeVersionWithState) {
        r.fields.push_back(word("identifier", guid_text(g.identifier)));
        const StateRoutines& st = g.state_routines;
        r.fields.push_back(present("state_size", reinterpret_cast<const void*>(st.state_size)));
        r.fields.push_back(present("save_state", reinterpret_cast<const void*>(st.save_state)));
        r.fields.push_back(present("load_state", reinterpret_cast<const void*>(st.load_state)));
        r.fields.push_back(present("event_size", reinterpret_cast<const void*>(st.event_size)));
        r.fields.push_back(present("apply_event", reinterpret_cast<const void*>(st.apply_event)));
        r.fields.push_back(reserved(&g, {ZERO(GaugeHeader, zero_4c), ZERO(GaugeHeader, zero_12c),
                                         ZERO(GaugeHeader, zero_158)}));
    } else {
        r.fields.push_back(reserved(&g, {ZERO(GaugeHeader, zero_4c), ZERO(GaugeHeader, identifier),
                                         ZERO(GaugeHeader, zero_12c), ZERO(GaugeHeader, state_routines),
                                         ZERO(GaugeHeader, zero_158)}));
    }
    // The tree is followed from elements[0] alone; a gauge without elements gets no element
    // record. The mouse list is added in either case, and is an empty record when the gauge has no
    // areas.
    if (g.elements && g.elements[0]) {
        int index = 0;
        r.children.push_back(describe_element(m, g, g.elements[0], index, 0));
    }
    r.children.push_back(describe_mouse_list(g.mouse_areas));
    return r;
}

void print_text(std::ostream& out, const Record& r, int indent) {
    print_indent(out, indent);
    out << r.title << r.summary << '\n';
    // For such a record the summary stands in for the fields, which are not printed, but its
    // children still are.
    if (r.one_line) {
        for (const auto& c : r.children) print_text(out, c, indent + 2);
        return;
    }
    std::size_t width = 0;
    for (const auto& f : r.fields) width = std::max(width, f.key.size());
    for (const auto& f : r.fields) {
        print_indent(out, indent + 4);
        out << f.key;
        // Pads to the longest key plus two spaces: beside instrument_flags, 16 characters, the key
        // kind gets 14. The subtraction cannot go below zero because width is the maximum over
        // these same fields.
        print_indent(out, static_cast<int>(width - f.key.size()) + 2);
        out << f.text << '\n';
    }
    for (const auto& c : r.children) print_text(out, c, indent + 2);
}

// Writes the complete record: every field, including those a one-line summary leaves out, while
// the summary itself is not written. The record's kind goes under "record" because elements have a
// field of their own called "kind".
void print_json(std::ostream& out, const Record& r, int indent) {
    print_indent(out, indent);
    out << "{\"record\": " << json_string(r.kind) << ", \"title\": " << json_string(r.title);
    // The json member is written as it stands, so whoever makes a Field must put a valid JSON
    // value there.
    for (const auto& f : r.fields) out << ", " << json_string(f.key) << ": " << f.json;
    if (!r.children.empty()) {
        out << ", \"children\": [\n";
        for (std::size_t i = 0; i < r.children.size(); ++i) {
            print_json(out, r.children[i], indent + 2);
            out << (i + 1 < r.children.size() ? ",\n" : "\n");
        }
        print_indent(out, indent);
        out << "]";
    }
    out << "}";
    // Only the outermost record ends its own line; for a child the loop above writes the comma and
    // the line break. The outermost call therefore has to use an indent of 0.
    if (indent == 0) out << '\n';
}

}  // namespace host

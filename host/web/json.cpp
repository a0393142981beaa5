/*
 * Turns parsed request bodies into the cockpit's request structs, and its replies, layout and
 * states into JSON. The decoders read members through a few checking helpers that throw at the
 * first fault, so a caller gets a complete struct or an exception. The encoders build a fresh
 * value from their argument and keep nothing between calls. A state goes out either whole or as
 * the difference between two states, and both ways share the helper that picks the newer log
 * entries.
 */
#include "json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace host::web {
namespace {

// Never returns, so code after a failed check can rely on the check having passed.
[[noreturn]] void bad(const std::string& why) { throw RequestError(RequestError::Kind::Bad, why); }

// The result refers into `body`, which must outlive it. A member that is present but null counts
// as found; the caller's type check then refuses it.
const Json& field(const Json& body, const char* name) {
    if (!body.is_object() || !body.contains(name)) bad(std::string("missing field '") + name + "'");
    return body.at(name);
}

// Both bounds are allowed values. The test goes by how the number was written: 3 is whole, while
// 3.0 is parsed as a floating-point number and refused.
std::int64_t whole_field(const Json& body, const char* name, std::int64_t low, std::int64_t high) {
    const Json& v = field(body, name);
    if (!v.is_number_integer()) bad(std::string("field '") + name + "' is not a whole number");
    // An unsigned value too large for int64 is capped before the cast. Otherwise
    // 18446744073709551615 would turn into -1 and pass a range such as -100000 to 100000; capped,
    // it stays huge and fails the upper bound.
    const std::int64_t n = v.is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT64_MAX))
                                                  : v.get<std::int64_t>();
    if (n < low || n > high) {
        bad(std::string("field '") + name + "' is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")");
    }
    return n;
}

bool bool_field(const Json& body, const char* name) {
    const Json& v = field(body, name);
    if (!v.is_boolean()) bad(std::string("field '") + name + "' is not true or false");
    return v.get<bool>();
}

// `longest` counts bytes of UTF-8, not characters, and is itself allowed: an accented letter of
// two bytes uses up two.
std::string text_field(const Json& body, const char* name, std::size_t longest) {
    const Json& v = field(body, name);
    if (!v.is_string()) bad(std::string("field '") + name + "' is not a text");
    std::string s = v.get<std::string>();
    if (s.empty() || s.size() > longest) bad(std::string("field '") + name + "' is empty or too long");
    return s;
}

// A point of a placed gauge; no placement comes near these bounds.
constexpr std::int64_t kFarthest = 100000;
// Placements are counted in thousands at most; the cockpit checks the id against its own.
constexpr std::int64_t kMostPlacements = 1000000;

std::string shortest(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Takes the low 24 bits four at a time from the top, so 0xFF8000 gives "#FF8000". Starting at
// shift 20 leaves out whatever the highest byte holds.
std::string colour_text(std::uint32_t rgb) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(rgb >> shift) & 15];
    return out;
}

}  // namespace

MouseRequest decode_mouse(const Json& body) {
    MouseRequest r;
    r.client = text_field(body, "client", 64);
    // The limit of 16 bytes also bounds how much of the client's text the refusal below repeats.
    const std::string action = text_field(body, "action", 16);
    if (action == "press") r.action = MouseAction::Press;
    else if (action == "move") r.action = MouseAction::Move;
    else if (action == "release") r.action = MouseAction::Release;
    else bad("action '" + action + "' is not press, move or release");
    r.id = static_cast<std::size_t>(whole_field(body, "id", 0, kMostPlacements));
    // Points may be negative here, while decode_hover takes them only from 0.
    r.x = whole_field(body, "x", -kFarthest, kFarthest);
    r.y = whole_field(body, "y", -kFarthest, kFarthest);
    return r;
}

// The braces evaluate their entries from left to right, so with several bad fields the error names
// the first in the order id, x, y.
HoverRequest decode_hover(const Json& body) {
    return {static_cast<std::size_t>(whole_field(body, "id", 0, kMostPlacements)), whole_field(body, "x", 0, kFarthest),
            whole_field(body, "y", 0, kFarthest)};
}

// The value ends up as text whichever way it was sent: "abc" stays as it is, 7 becomes "7" and
// 2.50 becomes "2.5". An empty text is let through, since text_field is not used for it.
VariableRequest decode_variable(const Json& body) {
    VariableRequest r{static_cast<std::uint32_t>(whole_field(body, "number", 1, 0xFFFFFFFF)), {}};
    const Json& v = field(body, "value");
    if (v.is_string()) r.value = v.get<std::string>();
    else if (v.is_number()) r.value = v.is_number_float() ? shortest(v.get<double>()) : v.dump();
    else bad("field 'value' is not a number or a text");
    // In practice this bounds only texts: a 64-bit integer takes at most 20 characters and a
    // shortest double 24.
    if (r.value.size() > 64) bad("field 'value' is too long");
    return r;
}

// Checks only that the state is a text; which names count is left to readiness_named.
Readiness decode_start(const Json& body) {
    const Json& v = field(body, "state");
    if (!v.is_string()) bad("field 'state' is not a text");
    return readiness_named(v.get<std::string>());
}

// Key 0 is refused, and the upper bound is the largest 32-bit value, so the cast loses nothing.
FailureRequest decode_failure(const Json& body) {
    return {static_cast<std::uint32_t>(whole_field(body, "key", 1, 0xFFFFFFFF)), bool_field(body, "on")};
}

// Either member may be left out, but not both. The object test comes first so that an array or a
// number is refused for its shape, not for a missing member.
LookRequest decode_look(const Json& body) {
    if (!body.is_object()) bad("expected an object");
    LookRequest r;
    if (body.contains("night")) r.night = bool_field(body, "night");
    if (body.contains("large")) r.large = bool_field(body, "large");
    if (!r.night && !r.large) bad("expected 'night' or 'large'");
    return r;
}

// Number 0 is accepted here, unlike a variable's number or a failure's key.
WindowRequest decode_window(const Json& body) {
    return {static_cast<std::uint32_t>(whole_field(body, "number", 0, 0xFFFFFFFF)), bool_field(body, "shown")};
}

HandRequest decode_hand(const Json& body) {
    HandRequest r{.axis = text_field(body, "axis", 32), .value = 0};
    const Json& v = field(body, "value");
    if (!v.is_number()) bad("field 'value' is not a number");
    r.value = v.get<double>();
    // The finite test is needed beside the range: a NaN compares false with everything, so `> 1`
    // alone would let it pass. Exactly -1 and 1 are accepted.
    if (!std::isfinite(r.value) || std::abs(r.value) > 1) bad("field 'value' is not from -1 to 1");
    return r;
}

Json to_json(const HandReply& r) { return {{"sent", r.sent}, {"seq", r.seq}}; }

Json to_json(const MouseReply& r) {
    Json out = {{"outcome", r.outcome}, {"seq", r.seq}};
    // A negative area means there is none, and the member is then left out; area 0 is sent like
    // any other.
    if (r.area >= 0) out["area"] = r.area;
    return out;
}

Json to_json(const HoverReply& r) { return {{"help", r.help}, {"values", r.values}}; }

Json to_json(const VariableReply& r) { return {{"number", r.number}, {"value", r.value}, {"seq", r.seq}}; }

Json to_json(const LookReply& r) { return {{"night", r.night}, {"large", r.large}, {"seq", r.seq}}; }

// Failures and windows are answered with the same struct, so overloading to_json could not tell
// them apart; each has a function of its own name instead.
Json failure_json(const Switched& r) { return {{"key", r.number}, {"on", r.on}, {"seq", r.seq}}; }

Json window_json(const Switched& r) { return {{"number", r.number}, {"shown", r.on}, {"seq", r.seq}}; }

// Takes in more than its argument: the variable table, the failure catalogue and the start names
// are added too. The server's routes() calls this once and serves that copy from then on, so later
// changes to the layout would not reach a page.
Json to_json(const Layout& layout) {
    Json panels = Json::array();
    for (const LayoutPanel& panel : layout.panels) {
        Json windows = Json::array();
        for (const PanelWindow& w : panel.windows) {
            // A window without a number gets an explicit null, so the member is present in each
            // window and cannot be confused with number 0.
            windows.push_back({{"name", w.name}, {"x", w.x}, {"y", w.y}, {"width", w.width}, {"height", w.height},
                               {"colour", colour_text(w.colour)}, {"number", w.number ? Json(*w.number) : Json(nullptr)}});
        }
        panels.push_back({{"file", panel.file}, {"width", panel.width}, {"height", panel.height}, {"windows", windows}});
    }
    Json placed = Json::array();
    for (const LayoutPlacement& p : layout.placements) {
        Json areas = Json::array();
        for (const LayoutArea& a : p.areas) {
            areas.push_back({{"area", a.area}, {"x", a.x}, {"y", a.y}, {"width", a.width}, {"height", a.height},
                             {"cursor", a.cursor}, {"flags", a.flags}});
        }
        placed.push_back({{"id", p.id},
                          {"panel", p.panel},
                          {"window", p.window},
                          {"module", p.module},
                          {"gauge", p.gauge},
                          {"x", p.x},
                          {"y", p.y},
                          {"width", p.width},
                          {"height", p.height},
                          {"tile_width", p.tile_width},
                          {"tile_height", p.tile_height},
                          {"own_width", p.own_width},
                          {"own_height", p.own_height},
                          {"areas", areas},
                          {"variables", p.variables}});
    }
    Json variables = Json::array();
    for (const LayoutVariable& v : layout.variables) {
        // Any type other than Float and Bcd is reported as "integer", including one added to the
        // enum later.
        const char* type = v.type == VariableType::Float ? "float" : v.type == VariableType::Bcd ? "bcd" : "integer";
        Json entry = {{"number", v.number}, {"type", type}, {"label", variable_label(v.number)}};
        // Name and unit are present only for a variable the table knows, and the range only where
        // its form is a number, so a reader must treat all three as optional.
        if (const VariableInfo* info = variable_info(v.number)) {
            entry["name"] = info->name;
            entry["unit"] = info->unit;
            if (info->form == ValueForm::Number) entry["range"] = {info->low, info->high};
        }
        variables.push_back(std::move(entry));
    }
    Json words = Json::object();
    for (const fw::MouseWord& w : layout.mouse_words) words[w.name] = w.bit;
    Json helps = Json::object();
    // JSON member names are texts, so help 12 is found under "12".
    for (const auto& [help, text] : layout.helps) helps[std::to_string(help)] = text;
    Json failures = Json::array();
    for (const FailureInfo& f : failure_catalogue()) failures.push_back({{"key", f.key}, {"words", f.words}, {"gauges", f.gauges}});
    Json starts = Json::array();
    // The starts offered are listed by hand: a new Readiness value is not sent until it is added
    // here.
    for (const Readiness r : {Readiness::ColdAndDark, Readiness::ReadyForTakeOff}) starts.push_back(readiness_name(r));
    return {{"panels", panels}, {"placements", placed}, {"variables", variables}, {"rate", layout.rate},
            {"tiles", layout.tiles}, {"mouse_words", words}, {"helps", helps}, {"failures", failures}, {"starts", starts}};
}

namespace {

// The comparison is strict, so the entry numbered `after` is not repeated: with `after` 12,
// entries 11 to 14 yield 13 and 14.
Json log_json(const CockpitState& s, std::uint64_t after) {
    Json log = Json::array();
    for (const LiveNote& n : s.log) {
        if (n.seq > after) log.push_back({{"seq", n.seq}, {"frame", n.frame}, {"kind", log_kind_name(n.kind)}, {"text", n.text}});
    }
    return log;
}

}  // namespace

// A member added here needs its counterpart in state_changes, or whoever follows the state by
// differences misses its changes.
Json to_json(const CockpitState& s, std::uint64_t log_after) {
    Json windows = Json::object();
    for (const auto& [number, shown] : s.windows) windows[std::to_string(number)] = shown;
    Json variables = Json::object();
    for (const auto& [number, text] : s.variables) variables[std::to_string(number)] = text;
    return {{"seq", s.seq},
            {"frame", s.frame},
            {"fps", s.fps},
            {"versions", s.versions},
            {"texts", s.texts},
            {"windows", windows},
            {"variables", variables},
            {"read", s.read},
            {"failures", s.failures},
            {"night", s.night},
            {"large", s.large},
            {"recordable", s.recordable},
            {"feed", s.feed},
            {"modules", s.modules},
            {"reloads", s.reloads},
            {"log", log_json(s, log_after)}};
}

Json state_changes(const CockpitState& before, const CockpitState& now) {
    Json d = Json::object();
    // Sends the new value whole: if it is a list, one differing entry resends all of it.
    const auto scalar = [&](const char* name, const auto& was, const auto& is) {
        if (was != is) d[name] = is;
    };
    scalar("fps", before.fps, now.fps);
    scalar("night", before.night, now.night);
    scalar("large", before.large, now.large);
    scalar("recordable", before.recordable, now.recordable);
    scalar("feed", before.feed, now.feed);
    scalar("modules", before.modules, now.modules);
    scalar("reloads", before.reloads, now.reloads);
    scalar("read", before.read, now.read);
    scalar("failures", before.failures, now.failures);
    // Per placement: the entries that differ (a placement the page lacks counts as differing).
    const auto by_placement = [&](const char* name, const auto& was, const auto& is) {
        Json changed = Json::object();
        for (std::size_t i = 0; i < is.size(); ++i) {
            // The length test must come first, as it keeps was[i] within bounds. From {3, 5} to
            // {3, 6, 1} this gives {"1": 6, "2": 1}.
            if (i >= was.size() || was[i] != is[i]) changed[std::to_string(i)] = is[i];
        }
        if (!changed.empty()) d[name] = std::move(changed);
    };
    by_placement("versions", before.versions, now.versions);
    by_placement("texts", before.texts, now.texts);
    // Per number: both lists are in the cockpit's order, but a number may come or go.
    const auto by_number = [&](const char* name, const auto& was, const auto& is) {
        Json changed = Json::object();
        // Holds pointers to the old values instead of copies. They stay valid because the loop
        // below binds by reference to entries of `before`, which outlives this call. The decltype
        // is not evaluated, so an empty list does no harm.
        std::map<std::uint32_t, const std::decay_t<decltype(is[0].second)>*> old;
        for (const auto& [number, value] : was) old[number] = &value;
        for (const auto& [number, value] : is) {
            const auto it = old.find(number);
            if (it == old.end() || *it->second != value) changed[std::to_string(number)] = value;
        }
        if (!changed.empty()) d[name] = std::move(changed);
    };
    by_number("windows", before.windows, now.windows);
    by_number("variables", before.variables, now.variables);
    // Relies on the log being in ascending order of seq, so that its last entry is the newest.
    // With no earlier entries, 0 lets through each one numbered from 1.
    const std::uint64_t last_log = before.log.empty() ? 0 : before.log.back().seq;
    Json log = log_json(now, last_log);
    // Left out when empty, like the groups above, so that two equal states give an empty object.
    if (!log.empty()) d["log"] = std::move(log);
    return d;
}

}  // namespace host::web

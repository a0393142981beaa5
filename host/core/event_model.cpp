#include "event_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "error.h"
#include "format.h"
#include "words.h"

namespace host {
namespace {

struct ActionName {
    const char* word;
    EventAction action;
    const char* usage;  // the words after the action
    std::size_t arguments;
    bool more = false;  // the last may be repeated
};

constexpr ActionName kActions[] = {
    {"toggle", EventAction::Toggle, "VARIABLE...", 1, true},
    {"set", EventAction::Set, "VARIABLE VALUE", 2},
    {"parameter", EventAction::Parameter, "VARIABLE", 1},
    {"step", EventAction::Step, "VARIABLE STEP LOW HIGH hold|wrap", 5},
    {"bcd-whole", EventAction::BcdWhole, "VARIABLE STEP LOW HIGH", 4},
    {"bcd-fraction", EventAction::BcdFraction, "VARIABLE STEP", 2},
    {"bcd-digit", EventAction::BcdDigit, "VARIABLE GROUP STEP HIGHEST", 4},
    {"swap", EventAction::Swap, "VARIABLE VARIABLE", 2},
};

constexpr std::uint32_t kLowestKeyEvent = 0x10000;

std::uint32_t variable_number(const Word& w) {
    return static_cast<std::uint32_t>(parse_whole(w.text, "variable", 1, 0xFFFFFFFF));
}

double finite(const Word& w, const char* what) {
    const double v = parse_real(w.text, what);
    if (!std::isfinite(v)) throw BadInput(std::string(what) + " '" + w.text + "' is not a finite number");
    return v;
}

// The two decimal digits of a byte of BCD; a group above 9 counts as its own value.
int bcd_pair(std::uint32_t bcd, int shift) { return static_cast<int>((bcd >> (shift + 4)) & 15) * 10 + static_cast<int>((bcd >> shift) & 15); }

std::uint32_t bcd_byte(int value) { return static_cast<std::uint32_t>((value / 10) << 4 | (value % 10)); }

// `v` moved by `step` within [low, high], coming round to the other end past either.
int wrap_within(int v, int step, int low, int high) {
    const int span = high - low + 1;
    int offset = (v - low + step) % span;
    if (offset < 0) offset += span;
    return low + offset;
}

void store_number(VariableStore& vars, std::uint32_t number, double v) {
    if (variable_type(number) == VariableType::Float) {
        vars.set_float(number, v);
        return;
    }
    // Integer variables hold what fits in 32 bits; the model's rows stay within that.
    const double held = std::isnan(v) ? 0.0 : std::fmax(-2147483648.0, std::fmin(2147483647.0, std::trunc(v)));
    vars.set_integer(number, static_cast<std::int32_t>(held));
}

std::uint32_t integer_bits(const VariableStore& vars, std::uint32_t number) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(vars.numeric(number)));
}

}  // namespace

EventModel EventModel::parse(const std::string& text, const std::string& file) {
    EventModel model;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = file + ":" + std::to_string(n);
        try {
            const auto w = split_words(line);
            if (w.empty()) continue;
            if (w.size() < 2) throw BadInput("expected: KEY ACTION VARIABLE ...");
            EventRow row;
            row.line = n;
            row.key = static_cast<std::uint32_t>(parse_whole(w[0].text, "key event", kLowestKeyEvent, 0xFFFFFFFF));
            const ActionName* name = nullptr;
            for (const auto& a : kActions) {
                if (w[1] == a.word) name = &a;
            }
            if (!name) throw BadInput("unknown action '" + w[1].text + "'");
            if (w.size() < 2 + name->arguments || (!name->more && w.size() != 2 + name->arguments)) throw BadInput(std::string("expected: KEY ") + name->word + " " + name->usage);
            row.action = name->action;
            row.variable = variable_number(w[2]);
            switch (row.action) {
                case EventAction::Toggle:
                    for (std::size_t i = 3; i < w.size(); ++i) row.also.push_back(variable_number(w[i]));
                    break;
                case EventAction::Parameter: break;
                case EventAction::BcdDigit:
                    row.group = static_cast<int>(parse_whole(w[3].text, "group", 0, 7));
                    row.amount = static_cast<double>(parse_whole(w[4].text, "step", -15, 15));
                    row.high = static_cast<double>(parse_whole(w[5].text, "highest digit", 1, 15));
                    break;
                case EventAction::Set: row.amount = finite(w[3], "value"); break;
                case EventAction::Swap: row.other = variable_number(w[3]); break;
                case EventAction::BcdFraction:
                    row.amount = static_cast<double>(parse_whole(w[3].text, "step", -99, 99));
                    break;
                case EventAction::BcdWhole:
                    row.amount = static_cast<double>(parse_whole(w[3].text, "step", -99, 99));
                    row.low = static_cast<double>(parse_whole(w[4].text, "low", 0, 99));
                    row.high = static_cast<double>(parse_whole(w[5].text, "high", 0, 99));
                    break;
                case EventAction::Step:
                    row.amount = finite(w[3], "step");
                    row.low = finite(w[4], "low");
                    row.high = finite(w[5], "high");
                    if (w[6] != "hold" && w[6] != "wrap") throw BadInput("expected 'hold' or 'wrap', not '" + w[6].text + "'");
                    row.wrap = w[6] == "wrap";
                    break;
            }
            if (row.low > row.high) throw BadInput("the low limit is above the high one");
            if (!model.rows_.emplace(row.key, row).second) {
                throw BadInput("key event " + format_hex(row.key) + " has a row already, on line " +
                               std::to_string(model.rows_.at(row.key).line));
            }
        } catch (const BadInput& e) {
            throw BadInput(where + ": " + e.what());
        }
    }
    return model;
}

const EventRow* EventModel::find(std::uint32_t key) const {
    const auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
}

std::vector<EventEffect> EventModel::apply(std::uint32_t key, std::uint32_t parameter, VariableStore& vars) const {
    const EventRow* row = find(key);
    if (!row) return {};
    const std::uint32_t v = row->variable;
    switch (row->action) {
        case EventAction::Toggle: {
            const double next = vars.numeric(v) == 0.0 ? 1.0 : 0.0;
            std::vector<EventEffect> effects;
            store_number(vars, v, next);
            effects.push_back({v, exact_value_text(vars, v)});
            for (const std::uint32_t other : row->also) {
                store_number(vars, other, next);
                effects.push_back({other, exact_value_text(vars, other)});
            }
            return effects;
        }
        case EventAction::BcdDigit: {
            const std::uint32_t bcd = integer_bits(vars, v);
            const int shift = row->group * 4;
            const int digit = static_cast<int>((bcd >> shift) & 15u);
            const int next = wrap_within(std::min(digit, static_cast<int>(row->high)), static_cast<int>(row->amount), 0,
                                         static_cast<int>(row->high));
            const std::uint32_t mask = 15u << shift;
            vars.set_integer(v, static_cast<std::int32_t>((bcd & ~mask) | (static_cast<std::uint32_t>(next) << shift)));
            break;
        }
        case EventAction::Set: store_number(vars, v, row->amount); break;
        case EventAction::Parameter: store_number(vars, v, static_cast<double>(parameter)); break;
        case EventAction::Step: {
            double next = vars.numeric(v) + row->amount;
            if (row->wrap && next > row->high) next = row->low;
            else if (row->wrap && next < row->low) next = row->high;
            next = std::fmin(row->high, std::fmax(row->low, next));  // a NaN comes out as a limit
            store_number(vars, v, next);
            break;
        }
        case EventAction::BcdWhole: {
            const std::uint32_t bcd = integer_bits(vars, v);
            const int whole = wrap_within(std::min(99, std::max(0, bcd_pair(bcd, 8))), static_cast<int>(row->amount),
                                          static_cast<int>(row->low), static_cast<int>(row->high));
            vars.set_integer(v, static_cast<std::int32_t>((bcd & 0xFFFF00FFu) | (bcd_byte(whole) << 8)));
            break;
        }
        case EventAction::BcdFraction: {
            const std::uint32_t bcd = integer_bits(vars, v);
            const int fraction = wrap_within(std::min(99, bcd_pair(bcd, 0)), static_cast<int>(row->amount), 0, 99);
            vars.set_integer(v, static_cast<std::int32_t>((bcd & 0xFFFFFF00u) | bcd_byte(fraction)));
            break;
        }
        case EventAction::Swap: {
            VariableStore copy = vars;
            const std::uint32_t o = row->other;
            vars.set_from_text(v, exact_value_text(copy, o));
            vars.set_from_text(o, exact_value_text(copy, v));
            return {{v, exact_value_text(vars, v)}, {o, exact_value_text(vars, o)}};
        }
    }
    return {{v, exact_value_text(vars, v)}};
}

std::string exact_value_text(const VariableStore& vars, std::uint32_t number) {
    if (variable_type(number) != VariableType::Float) return vars.describe(number);  // whole numbers, BCD in hexadecimal
    const double r = vars.numeric(number);
    if (std::isnan(r)) return "nan";
    if (std::isinf(r)) return r < 0 ? "-inf" : "inf";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, r);  // the shortest text that reads back the same
    return std::string(buf, res.ptr);
}

}  // namespace host

/*
 * Parses a text table of rules into rows and applies them to a VariableStore: key rows when an
 * event arrives, time rows as seconds pass. EventModel::parse checks word counts, ranges and
 * variable types up front, and apply and advance rely on those checks instead of repeating them.
 * Both change the store passed in and return the variables they wrote, with each value as text
 * read back afterwards. The model itself stays constant after parsing, so the same rows can serve
 * several stores.
 */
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

// `arguments` counts the words after the action, the variable included. With `more` set it is a
// minimum, otherwise an exact count.
struct ActionName {
    const char* word;
    EventAction action;
    const char* usage;  // the words after the action
    std::size_t arguments;
    bool more = false;  // the last may be repeated
};

// The counts here protect the parser's indexing: its switch reads w[3] to w[6] without further
// size checks, so a case that reads another word needs a higher count in its entry.
constexpr ActionName kActions[] = {
    {"toggle", EventAction::Toggle, "VARIABLE...", 1, true},
    {"set", EventAction::Set, "VARIABLE VALUE", 2},
    {"parameter", EventAction::Parameter, "VARIABLE", 1},
    {"step", EventAction::Step, "VARIABLE STEP LOW HIGH hold|wrap", 5},
    {"bcd-whole", EventAction::BcdWhole, "VARIABLE STEP LOW HIGH", 4},
    {"bcd-fraction", EventAction::BcdFraction, "VARIABLE STEP", 2},
    {"bcd-digit", EventAction::BcdDigit, "VARIABLE GROUP STEP HIGHEST", 4},
    {"swap", EventAction::Swap, "VARIABLE VARIABLE", 2},
    {"mode", EventAction::Mode, "VARIABLE OTHER...", 1, true},
    {"adf-frequency", EventAction::AdfFrequency, "VARIABLE VARIABLE STEP LOW HIGH", 5},
};

// Unlike an action's usage, this one includes the rule's own word, since it is printed directly
// after "expected: ".
struct TimeRuleName {
    const char* word;
    TimeRule rule;
    const char* usage;
};

constexpr TimeRuleName kTimeRules[] = {
    {"motor", TimeRule::Motor, "motor VARIABLE TARGET RATE"},
    {"follow", TimeRule::Follow, "follow VARIABLE SOURCE VALUE"},
};

const char* type_word(VariableType t) {
    switch (t) {
        case VariableType::Float: return "a float";
        case VariableType::Integer: return "an integer";
        case VariableType::Bcd: return "BCD digits";
    }
    return "";
}

// The actions that take a variable's BCD digits apart refuse a variable that holds none.
void expect_bcd(std::uint32_t number) {
    const VariableType t = variable_type(number);
    if (t != VariableType::Bcd) {
        throw BadInput("variable " + std::to_string(number) + " holds " + type_word(t) + ", not BCD digits");
    }
}

constexpr std::uint32_t kLowestKeyEvent = 0x10000;

// The accepted range starts at 1, so 0 is not a variable number.
std::uint32_t variable_number(const Word& w) {
    return static_cast<std::uint32_t>(parse_whole(w.text, "variable", 1, 0xFFFFFFFF));
}

// Infinity and NaN are refused here because later comparisons depend on ordinary numbers: a NaN
// limit, for instance, would slip through the test of low against high.
double finite(const Word& w, const char* what) {
    const double v = parse_real(w.text, what);
    if (!std::isfinite(v)) throw BadInput(std::string(what) + " '" + w.text + "' is not a finite number");
    return v;
}

// The two decimal digits of a byte of BCD; a group above 9 counts as its own value.
int bcd_pair(std::uint32_t bcd, int shift) { return static_cast<int>((bcd >> (shift + 4)) & 15) * 10 + static_cast<int>((bcd >> shift) & 15); }

// Needs a value from 0 to 99; 47 becomes 0x47. A larger value would spill over into the
// neighbouring digits, so callers bring it into range first.
std::uint32_t bcd_byte(int value) { return static_cast<std::uint32_t>((value / 10) << 4 | (value % 10)); }

// `v` moved by `step` within [low, high], coming round to the other end past either.
int wrap_within(int v, int step, int low, int high) {
    // Both ends belong to the range, hence the + 1. Requires low <= high, or the span could be
    // zero and the remainder undefined. With limits 18 and 35 the span is 18, and 35 moved by 1
    // gives offset 0, so 18.
    const int span = high - low + 1;
    int offset = (v - low + step) % span;
    // In C++ the remainder takes the sign of the dividend: 0 moved by -1 within 0 to 99 gives
    // offset -1, which becomes 99 here.
    if (offset < 0) offset += span;
    return low + offset;
}

// Float variables take the number as it is. For the other types the fraction is dropped towards
// zero (2.9 gives 2, -2.9 gives -2), and NaN becomes 0. The clamp has to come before the cast, as
// converting a double outside the 32-bit range is undefined.
void store_number(VariableStore& vars, std::uint32_t number, double v) {
    if (variable_type(number) == VariableType::Float) {
        vars.set_float(number, v);
        return;
    }
    // Integer variables hold what fits in 32 bits; the model's rows stay within that.
    const double held = std::isnan(v) ? 0.0 : std::fmax(-2147483648.0, std::fmin(2147483647.0, std::trunc(v)));
    vars.set_integer(number, static_cast<std::int32_t>(held));
}

// A BCD variable's 32 bits (the parser lets only BCD variables reach here).
std::uint32_t integer_bits(const VariableStore& vars, std::uint32_t number) {
    // The signed step matters when the top bit is set and the number reads as negative: converting
    // a negative double directly to an unsigned type is undefined.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(vars.numeric(number)));
}

// Group 0 is the lowest four bits, so group 2 of 0x1234 is 2. A group holding A to F counts as 9,
// which keeps the result a decimal digit.
int digit_at(std::uint32_t bcd, int group) { return std::min(9, static_cast<int>((bcd >> (group * 4)) & 15u)); }

// The other groups keep their bits: putting 7 in group 1 of 0x1234 gives 0x1274. The digit must
// fit in four bits.
std::uint32_t with_digit(std::uint32_t bcd, int group, int digit) {
    const int shift = group * 4;
    return (bcd & ~(15u << shift)) | (static_cast<std::uint32_t>(digit) << shift);
}

// Call it after the write: the text comes from the store, so it shows what was kept, after any
// truncation or clamping.
EventEffect effect(const VariableStore& vars, std::uint32_t number) { return {number, exact_value_text(vars, number)}; }

// The four words include the rule's name. Both rules share the layout, but the last number is a
// rate for a motor and the value compared against for a follow row, so only the motor's has to be
// positive.
TimeRow parse_time_row(const std::vector<Word>& w, const TimeRuleName& name, int line) {
    if (w.size() != 4) throw BadInput(std::string("expected: ") + name.usage);
    TimeRow row;
    row.rule = name.rule;
    row.line = line;
    row.variable = variable_number(w[1]);
    row.other = variable_number(w[2]);
    row.amount = finite(w[3], name.rule == TimeRule::Motor ? "rate" : "value");
    if (row.rule == TimeRule::Motor && !(row.amount > 0)) throw BadInput("a motor's rate is above 0");
    if (variable_type(row.variable) == VariableType::Bcd || variable_type(row.other) == VariableType::Bcd) {
        throw BadInput("a time rule runs numbers, not BCD digits");
    }
    return row;
}

}  // namespace

// Reads one rule per line and stops at the first bad one, so a caller gets a complete model or an
// exception. Time rows keep their order in the file, which advance depends on; key rows are looked
// up by key.
EventModel EventModel::parse(const std::string& text, const std::string& file) {
    EventModel model;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // getline leaves the carriage return of a CRLF line ending in place; removed here, it
        // cannot become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = file + ":" + std::to_string(n);
        try {
            const auto w = split_words(line);
            if (w.empty()) continue;
            // Time rules are recognised by their first word, before that word is read as a key
            // event number, which would refuse it.
            const TimeRuleName* rule = nullptr;
            for (const auto& r : kTimeRules) {
                if (w[0] == r.word) rule = &r;
            }
            if (rule) {
                model.time_rows_.push_back(parse_time_row(w, *rule, n));
                continue;
            }
            // Guards the read of w[1] below.
            if (w.size() < 2) throw BadInput("expected: KEY ACTION VARIABLE ...");
            EventRow row;
            row.line = n;
            row.key = static_cast<std::uint32_t>(parse_whole(w[0].text, "key event", kLowestKeyEvent, 0xFFFFFFFF));
            const ActionName* name = nullptr;
            for (const auto& a : kActions) {
                if (w[1] == a.word) name = &a;
            }
            if (!name) throw BadInput("unknown action '" + w[1].text + "'");
            // With the key and the action counted, a step row has exactly 7 words, while a toggle
            // row has 3 or more.
            if (w.size() < 2 + name->arguments || (!name->more && w.size() != 2 + name->arguments)) throw BadInput(std::string("expected: KEY ") + name->word + " " + name->usage);
            row.action = name->action;
            row.variable = variable_number(w[2]);
            switch (row.action) {
                case EventAction::Toggle:
                case EventAction::Mode:
                    for (std::size_t i = 3; i < w.size(); ++i) row.also.push_back(variable_number(w[i]));
                    break;
                case EventAction::AdfFrequency:
                    expect_bcd(row.variable);
                    row.other = variable_number(w[3]);
                    expect_bcd(row.other);
                    row.amount = static_cast<double>(parse_whole(w[4].text, "step", -1999, 1999));
                    row.low = static_cast<double>(parse_whole(w[5].text, "low", 0, 1999));
                    row.high = static_cast<double>(parse_whole(w[6].text, "high", 0, 1999));
                    break;
                case EventAction::Parameter: break;
                case EventAction::BcdDigit:
                    expect_bcd(row.variable);
                    // A 32-bit value has eight groups of four bits, so group 7 gives the largest
                    // shift, 28.
                    row.group = static_cast<int>(parse_whole(w[3].text, "group", 0, 7));
                    row.amount = static_cast<double>(parse_whole(w[4].text, "step", -15, 15));
                    row.high = static_cast<double>(parse_whole(w[5].text, "highest digit", 1, 15));
                    break;
                case EventAction::Set: row.amount = finite(w[3], "value"); break;
                case EventAction::Swap:
                    row.other = variable_number(w[3]);
                    // apply moves each value over as text written for its own type, so both
                    // variables must be of one type.
                    if (variable_type(row.variable) != variable_type(row.other)) {
                        throw BadInput("variables " + w[2].text + " and " + w[3].text + " hold different types (" +
                                       type_word(variable_type(row.variable)) + ", " + type_word(variable_type(row.other)) +
                                       "): they cannot swap");
                    }
                    break;
                case EventAction::BcdFraction:
                    expect_bcd(row.variable);
                    row.amount = static_cast<double>(parse_whole(w[3].text, "step", -99, 99));
                    break;
                case EventAction::BcdWhole:
                    expect_bcd(row.variable);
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
            // For the actions that wrap between a low and a high limit, this also keeps
            // wrap_within's span at 1 or more.
            if (row.low > row.high) throw BadInput("the low limit is above the high one");
            // emplace leaves an existing row alone and reports false, so the message can name the
            // line of the first one.
            if (!model.rows_.emplace(row.key, row).second) {
                throw BadInput("key event " + format_hex(row.key) + " has a row already, on line " +
                               std::to_string(model.rows_.at(row.key).line));
            }
        } catch (const BadInput& e) {
            // Adds the file and line to whatever the helpers threw; they know only the word they
            // refused.
            throw BadInput(where + ": " + e.what());
        }
    }
    return model;
}

// The pointer leads into the model's own table, so it must not outlive the model. Null means the
// key has no row.
const EventRow* EventModel::find(std::uint32_t key) const {
    const auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
}

// A key without a row changes nothing and gives an empty list. Cases that write several variables
// return their own list; those that break write one variable and share the return at the end.
std::vector<EventEffect> EventModel::apply(std::uint32_t key, std::uint32_t parameter, VariableStore& vars) const {
    const EventRow* row = find(key);
    if (!row) return {};
    const std::uint32_t v = row->variable;
    switch (row->action) {
        case EventAction::Toggle: {
            // The first variable alone decides, and the others are set to the same value even if
            // they differed before. Any nonzero value counts as on, so 5 goes to 0.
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
        case EventAction::Mode: {
            const bool on = vars.numeric(v) == 0.0;
            std::vector<EventEffect> effects;
            store_number(vars, v, on ? 1.0 : 0.0);
            effects.push_back(effect(vars, v));
            for (const std::uint32_t other : row->also) {
                // Switching on clears the other variables, but those already at 0 are neither
                // written nor reported. Switching off leaves all the others alone.
                if (!on || vars.numeric(other) == 0.0) continue;
                store_number(vars, other, 0.0);
                effects.push_back(effect(vars, other));
            }
            return effects;
        }
        // One number is spread over two variables: the thousands digit sits in group 2 of `other`,
        // the remaining three in groups 2 to 0 of the first. With 0x0345 and 0x0100 it is 1345.
        // The locals `low` and `high` are these two values; the limits are `lo` and `hi`.
        case EventAction::AdfFrequency: {
            std::uint32_t low = integer_bits(vars, v), high = integer_bits(vars, row->other);
            const int khz = digit_at(high, 2) * 1000 + digit_at(low, 2) * 100 + digit_at(low, 1) * 10 + digit_at(low, 0);
            const int lo = static_cast<int>(row->low), hi = static_cast<int>(row->high);
            // A number outside the limits is brought to the nearest one before the step is added.
            const int next = wrap_within(std::min(hi, std::max(lo, khz)), static_cast<int>(row->amount), lo, hi);
            low = with_digit(with_digit(with_digit(low, 2, next / 100 % 10), 1, next / 10 % 10), 0, next % 10);
            high = with_digit(high, 2, next / 1000);
            vars.set_integer(v, static_cast<std::int32_t>(low));
            vars.set_integer(row->other, static_cast<std::int32_t>(high));
            return {effect(vars, v), effect(vars, row->other)};
        }
        case EventAction::BcdDigit: {
            const std::uint32_t bcd = integer_bits(vars, v);
            const int shift = row->group * 4;
            // Read directly instead of through digit_at, since a row may allow digits up to 15 and
            // digit_at stops at 9.
            const int digit = static_cast<int>((bcd >> shift) & 15u);
            // Going past the highest digit comes round to 0 without a carry into the next group:
            // with 7 as the highest, 7 plus 1 gives 0.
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
            // Wrapping lands exactly on the opposite limit and drops the excess, unlike
            // wrap_within: with limits 0 and 359, 355 plus 10 gives 0, not 5.
            if (row->wrap && next > row->high) next = row->low;
            else if (row->wrap && next < row->low) next = row->high;
            next = std::fmin(row->high, std::fmax(row->low, next));  // a NaN comes out as a limit
            store_number(vars, v, next);
            break;
        }
        case EventAction::BcdWhole: {
            const std::uint32_t bcd = integer_bits(vars, v);
            // The whole part is the second-lowest byte, and the rest is kept. With limits 18 and
            // 35 and a step of 1, 0x3597 becomes 0x1897.
            const int whole = wrap_within(std::min(99, std::max(0, bcd_pair(bcd, 8))), static_cast<int>(row->amount),
                                          static_cast<int>(row->low), static_cast<int>(row->high));
            vars.set_integer(v, static_cast<std::int32_t>((bcd & 0xFFFF00FFu) | (bcd_byte(whole) << 8)));
            break;
        }
        case EventAction::BcdFraction: {
            const std::uint32_t bcd = integer_bits(vars, v);
            // The lowest byte wraps within 0 to 99 and carries nothing into the whole part: 0x1897
            // with a step of 5 becomes 0x1802.
            const int fraction = wrap_within(std::min(99, bcd_pair(bcd, 0)), static_cast<int>(row->amount), 0, 99);
            vars.set_integer(v, static_cast<std::int32_t>((bcd & 0xFFFFFF00u) | bcd_byte(fraction)));
            break;
        }
        case EventAction::Swap: {
            // The copy keeps the first variable's old value, which the first write replaces before
            // the second needs it.
            VariableStore copy = vars;
            const std::uint32_t o = row->other;
            vars.set_from_text(v, exact_value_text(copy, o));
            vars.set_from_text(o, exact_value_text(copy, v));
            return {{v, exact_value_text(vars, v)}, {o, exact_value_text(vars, o)}};
        }
    }
    return {{v, exact_value_text(vars, v)}};
}

// Rows run in file order and each sees what earlier rows wrote in the same call, so a follow row
// placed after a motor reacts to its new position at once. Variables in `fed` are skipped and keep
// the value they have.
std::vector<EventEffect> EventModel::advance(double seconds, VariableStore& vars, const std::set<std::uint32_t>& fed) const {
    std::vector<EventEffect> effects;
    // A negative, infinite or NaN time counts as 0: a motor with a finite position then holds
    // still, while follow rows are still evaluated.
    const double dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    for (const TimeRow& r : time_rows_) {
        if (fed.contains(r.variable)) continue;
        const double now = vars.numeric(r.variable);
        double next = now;
        if (r.rule == TimeRule::Follow) {
            // The comparison is exact, so a source that only comes close to the value gives 0.
            next = vars.numeric(r.other) == r.amount ? 1.0 : 0.0;
        } else {
            const double target = vars.numeric(r.other);
            if (std::isnan(target)) continue;  // a motor without a target stays where it is
            const double reach = r.amount * dt;
            // The limit at the target prevents overshoot: at rate 0.5 over 0.1 seconds, 0.98
            // heading for 1 stops at 1. A position that is NaN or infinite has no distance to
            // cover and takes the target at once.
            next = !std::isfinite(now) ? target : now < target ? std::fmin(target, now + reach) : std::fmax(target, now - reach);
        }
        // An unchanged variable is neither written nor reported.
        if (next == now) continue;
        store_number(vars, r.variable, next);
        effects.push_back(effect(vars, r.variable));
    }
    return effects;
}

// Swap depends on this text losing nothing, so floats are written in full precision rather than
// rounded for display.
std::string exact_value_text(const VariableStore& vars, std::uint32_t number) {
    if (variable_type(number) != VariableType::Float) return vars.describe(number);  // whole numbers, BCD in hexadecimal
    const double r = vars.numeric(number);
    // NaN and infinity get fixed spellings here, because to_chars may write a NaN differently from
    // one platform to another.
    if (std::isnan(r)) return "nan";
    if (std::isinf(r)) return r < 0 ? "-inf" : "inf";
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room and its error code is not checked.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, r);  // the shortest text that reads back the same
    return std::string(buf, res.ptr);
}

}  // namespace host

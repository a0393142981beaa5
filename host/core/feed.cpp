/*
 * Turns a text map and CSV rows of flight data into writes to a VariableStore. parse_map builds
 * the map's rows and parse_flight the table; a Binding then resolves each row's column name to an
 * index once, so that apply and apply_at need only pick the cell, convert it and store it. A
 * Binding keeps pointers into the FeedMap it was built from, so that map must outlive it and its
 * rows must stay where they are. Input that cannot be read ends in BadInput, with the line number
 * where one line is to blame.
 */
#include "feed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "error.h"
#include "files.h"
#include "framework/convert.h"
#include "words.h"

namespace host::feed {
namespace {

// A map is a few dozen lines; a flight of hours at 10 rows a second stays well below the other bound.
constexpr std::uintmax_t kMaxMapBytes = 1u << 20;
constexpr std::uintmax_t kMaxFlightBytes = std::uintmax_t{1} << 30;
constexpr std::size_t kMaxColumns = 4096;

// Lines of a text, each with its number (from 1), without their line ends.
template <class F>
void each_line(std::string_view text, F&& f) {
    // A newline at the end starts no further line: "a\nb\n" gives two calls, not three. An empty
    // text gives none, which is how parse_flight comes to see that there was no header.
    int n = 1;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line, n++);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// A quoted word is refused even if its text is a number. The message starts with `where`, so
// callers pass the file and line in it.
double finite_number(const Word& w, const std::string& where, const char* what) {
    double v = 0;
    if (w.quoted || !parse_cell(w.text, v)) throw BadInput(where + ": " + what + " '" + w.text + "' is not a finite number");
    return v;
}

// `column` counts from 0 and must be within the header; the message counts from 1.
std::string cell_place(const FlightTable& t, int line, std::size_t column) {
    return t.file + ":" + std::to_string(line) + ": column " + std::to_string(column + 1) + " (" + t.columns[column] + ")";
}

// For an angle the difference is first brought within half a period either way, so the value takes
// the short way round: from 350 to 10 with period 360, b - a is -340, which becomes 20, and
// halfway gives 360, returned as 0. fmod keeps the sign of its first operand, hence the correction
// of a negative result. Angles come out from 0 up to the period even at f = 0, so -10 reads 350.
double interpolate(double a, double b, double f, double period) {
    if (period <= 0) return a + (b - a) * f;
    double d = std::fmod(b - a, period);
    if (d > period / 2) d -= period;
    if (d < -period / 2) d += period;
    double v = std::fmod(a + d * f, period);
    if (v < 0) v += period;
    return v;
}

}  // namespace

// ---- The map --------------------------------------------------------------------------------------

double altimeter_reading(double pressure_altitude, double setting) {
    // The standard atmosphere's troposphere: p / p0 = (1 - h / kHeight) ^ (1 / kExponent), h in feet.
    constexpr double kHeight = 145442.2, kExponent = 0.190263, kStandard = 29.92;
    // The standard setting is pressure altitude by definition, to the last bit.
    if (!(setting > 0) || !std::isfinite(setting) || setting == kStandard) return pressure_altitude;
    // Both altitudes share one static pressure, so 1 - shown / kHeight equals (1 - h / kHeight)
    // times (kStandard / setting) ^ kExponent, and this solves for the altitude shown. At h = 0
    // and a setting of 30.92 the power is about 0.99376, which gives about 907 ft.
    return kHeight * (1 - (1 - pressure_altitude / kHeight) * std::pow(kStandard / setting, kExponent));
}

// Steps run strictly left to right, each on the result of the one before, without precedence: 5
// through `+ 3 * 2` is 16. A constant row returns before the steps, whatever column value it is
// given.
double MapRow::convert(double v, const VariableStore& variables) const {
    if (column.empty()) return constant;
    for (const Step& s : steps) {
        switch (s.op) {
            case Step::Op::Multiply: v *= s.a; break;
            case Step::Op::Divide: v /= s.a; break;
            case Step::Op::Add: v += s.a; break;
            case Step::Op::Subtract: v -= s.a; break;
            // A value that is not a number passes through unclamped, because both comparisons with
            // it are false.
            case Step::Op::Clamp: v = std::min(std::max(v, s.a), s.b); break;
            // The variable's number travels in the step's double operand; a double holds every
            // 32-bit whole number exactly, so the cast back gives the same number.
            case Step::Op::Setting: v = altimeter_reading(v, variables.numeric(static_cast<std::uint32_t>(s.a))); break;
        }
    }
    return v;
}

// Binding uses this to put the row in its first or second pass.
bool MapRow::reads_variables() const {
    return std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.op == Step::Op::Setting; });
}

std::optional<double> ControlRow::convert(double v) const {
    if (!std::isfinite(v)) return std::nullopt;
    // The column must not be empty, or convert would take the row for a constant and return 0. The
    // name itself is not looked up.
    const MapRow as_feed{.column = "x", .steps = steps};
    v = as_feed.convert(v, VariableStore{});  // a control's steps read no variable
    // A finite value can overflow in the steps, as 1e300 does when multiplied by 1e300. Without
    // this check the range below would turn infinity into its high end and the control would be
    // sent hard over.
    if (!std::isfinite(v)) return std::nullopt;
    return std::min(std::max(v, low), high);
}

// Variable 0 marks a hand axis, so asking for 0 finds nothing. The pointer is into `controls` and
// holds only while that vector is unchanged.
const ControlRow* FeedMap::control(std::uint32_t variable) const {
    for (const ControlRow& c : controls) {
        if (c.variable != 0 && c.variable == variable) return &c;
    }
    return nullptr;
}

const ControlRow* FeedMap::axis(std::string_view name) const {
    for (const ControlRow& c : controls) {
        if (c.variable == 0 && c.axis == name) return &c;
    }
    return nullptr;
}

// Constant rows count as well as column rows; variables that appear only in control rows do not.
std::set<std::uint32_t> FeedMap::variables() const {
    std::set<std::uint32_t> out;
    for (const MapRow& r : rows) out.insert(r.variable);
    return out;
}

std::vector<std::string> FeedMap::columns() const {
    std::vector<std::string> out;
    for (const MapRow& r : rows) {
        if (!r.column.empty() && std::find(out.begin(), out.end(), r.column) == out.end()) out.push_back(r.column);
    }
    return out;
}

namespace {

// A host variable's number, the message naming where.
std::uint32_t variable_word(const Word& w, const std::string& where) {
    // 0 is refused because ControlRow uses it to mean that there is no variable.
    try {
        return static_cast<std::uint32_t>(parse_whole(w.text, "variable", 1, std::numeric_limits<std::uint32_t>::max()));
    } catch (const BadInput& e) {
        throw BadInput(where + ": " + e.what());
    }
}

// The steps of a row from word `i` on, up to the end or to `stop`; a `turn` only where `period` is
// given.
std::size_t parse_steps(const std::vector<Word>& w, std::size_t i, const std::string& where, std::vector<Step>& steps, double* period,
                        std::string_view stop = {}) {
    // Returns the index of the first word it did not take, and leaves it to the caller to judge
    // what follows. Control rows pass no `period`, so `setting` and `turn` fail as unknown steps
    // there; ControlRow::convert depends on that when it converts with an empty store.
    while (i < w.size() && !(stop.size() && w[i] == stop)) {
        const Word& op = w[i];
        const auto operand = [&](std::size_t k, const char* what) {
            if (i + k >= w.size()) throw BadInput(where + ": '" + op.text + "' needs " + what);
            return finite_number(w[i + k], where, what);
        };
        Step s;
        if (op == "*" || op == "/" || op == "+" || op == "-") {
            s.op = op == "*" ? Step::Op::Multiply : op == "/" ? Step::Op::Divide : op == "+" ? Step::Op::Add : Step::Op::Subtract;
            s.a = operand(1, "a number");
            if (s.op == Step::Op::Divide && s.a == 0) throw BadInput(where + ": division by 0");
            i += 2;
        } else if (op == "clamp") {
            s.op = Step::Op::Clamp;
            s.a = operand(1, "a low and a high bound");
            s.b = operand(2, "a low and a high bound");
            // Equal bounds are allowed and pin the value. With crossed bounds the high one would
            // win for every value, as convert applies it last.
            if (!(s.a <= s.b)) throw BadInput(where + ": clamp's low bound is above its high bound");
            i += 3;
        } else if (op == "setting" && period) {
            if (i + 1 >= w.size()) throw BadInput(where + ": 'setting' needs the setting's host variable");
            s.op = Step::Op::Setting;
            s.a = variable_word(w[i + 1], where);
            i += 2;
        } else if (op == "turn" && period) {
            *period = operand(1, "the period of the angle");
            // The period belongs to the row and is no step, so nothing is pushed and its place
            // among the steps does not matter. It applies to the raw column, before any step: a
            // column in degrees takes `turn 360` even if the steps turn it into radians.
            if (!(*period > 0)) throw BadInput(where + ": the period of an angle must be more than 0");
            i += 2;
            continue;
        } else {
            throw BadInput(where + ": unknown step '" + op.text + "' (expected * / + - NUMBER, clamp LOW HIGH" +
                           (period ? ", setting VARIABLE or turn PERIOD)" : " or range LOW HIGH)"));
        }
        steps.push_back(s);
    }
    return i;
}

// Lower-case letters and hyphens only. A control's first word that does not fit is read as a
// variable number, so a digit or a capital in it leads to that error message.
bool is_axis_name(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

}  // namespace

FeedMap parse_map(std::string_view text, const std::string& file) {
    FeedMap map{.file = file};
    std::map<std::uint32_t, int> seen;  // variable -> line
    // Kept apart from `seen`, so one variable may be both set by a feed row and sent out by a
    // control row.
    std::map<std::string, int> seen_controls;  // variable or axis -> line
    each_line(text, [&](std::string_view line, int n) {
        const std::string where = file + ":" + std::to_string(n);
        std::vector<Word> w;
        try {
            w = split_words(line);
        } catch (const BadInput& e) {
            throw BadInput(where + ": " + e.what());
        }
        if (w.empty()) return;
        if (w.size() < 2) throw BadInput(where + ": expected: VARIABLE COLUMN [STEP ...] or VARIABLE = VALUE");
        // Tested before the first word is read as a number, since an axis name there would be
        // refused as a variable.
        if (w[1] == "->") {
            ControlRow c{.line = n};
            if (!is_axis_name(w[0].text)) {
                try {
                    c.variable = static_cast<std::uint32_t>(parse_whole(w[0].text, "variable", 1, std::numeric_limits<std::uint32_t>::max()));
                } catch (const BadInput& e) {
                    throw BadInput(where + ": " + e.what() + " (a control is a variable or an axis: elevator, aileron, ...)");
                }
            } else {
                c.axis = w[0].text;
            }
            if (const auto it = seen_controls.find(w[0].text); it != seen_controls.end()) {
                throw BadInput(where + ": control " + w[0].text + " is mapped on line " + std::to_string(it->second) + " already");
            }
            seen_controls[w[0].text] = n;
            if (w.size() < 3 || w[2].quoted) throw BadInput(where + ": expected: CONTROL -> PROPERTY [STEP ...] range LOW HIGH");
            c.property = w[2].text;
            std::size_t i = parse_steps(w, 3, where, c.steps, nullptr, "range");
            // `i` stands at `range`, or at the end if the word is missing, and both a missing
            // range and extra words fail here. In `elevator -> p * 2 range -1 1` there are 8 words
            // and i is 5, so 5 + 3 fits. Passing this test also means that w[i + 1] and w[i + 2]
            // exist.
            if (i + 3 != w.size()) throw BadInput(where + ": a control ends with: range LOW HIGH");
            c.low = finite_number(w[i + 1], where, "the range's low end");
            c.high = finite_number(w[i + 2], where, "the range's high end");
            if (!(c.low <= c.high)) throw BadInput(where + ": the range's low end is above its high end");
            map.controls.push_back(std::move(c));
            return;
        }
        MapRow row{.line = n};
        row.variable = variable_word(w[0], where);
        if (const auto it = seen.find(row.variable); it != seen.end()) {
            throw BadInput(where + ": variable " + w[0].text + " is mapped on line " + std::to_string(it->second) + " already");
        }
        seen[row.variable] = n;
        if (w[1] == "=") {
            if (w.size() != 3) throw BadInput(where + ": expected: VARIABLE = VALUE");
            row.constant = finite_number(w[2], where, "value");
            map.rows.push_back(std::move(row));
            return;
        }
        // Whether the column exists is not known yet: the Binding constructor checks it against a
        // header, using the line number kept in the row.
        row.column = w[1].text;
        parse_steps(w, 2, where, row.steps, &row.period);
        map.rows.push_back(std::move(row));
    });
    // A map of control rows alone is accepted.
    if (map.rows.empty() && map.controls.empty()) throw BadInput(file + ": the map names no variable");
    return map;
}

FeedMap read_map(const std::string& file) { return parse_map(read_input_file(file, "map", kMaxMapBytes), file); }

// ---- Flight tables --------------------------------------------------------------------------------

std::vector<std::string_view> split_cells(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> cells;
    // There is one cell more than there are commas: "a,,b," gives four, the second and last empty,
    // and an empty line gives one empty cell. The cells are views into the caller's text and must
    // not outlive it.
    while (true) {
        const auto comma = line.find(',');
        std::string_view cell = line.substr(0, comma);
        while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
        while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
        cells.push_back(cell);
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return cells;
}

bool parse_cell(std::string_view cell, double& out) {
    // from_chars takes no leading plus sign, so one is dropped here.
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    // The whole cell must be used up, so "12x" fails, and the finite test is needed because
    // from_chars reads "inf" and "nan" as numbers. `out` is left as it was on failure.
    if (ec != std::errc() || end != cell.data() + cell.size() || cell.empty() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

FlightTable parse_flight(std::string_view text, const std::string& file) {
    FlightTable t{.file = file};
    bool header = false;
    each_line(text, [&](std::string_view line, int n) {
        if (!header) {
            const auto names = split_cells(line);
            if (line.empty()) throw BadInput(file + ":1: the header line is empty");
            if (names.size() > kMaxColumns) throw BadInput(file + ":1: more than " + std::to_string(kMaxColumns) + " columns");
            for (std::size_t c = 0; c < names.size(); ++c) {
                if (names[c].empty()) throw BadInput(file + ":1: column " + std::to_string(c + 1) + " has no name");
                // Binding looks a column up by name and takes the first match, so a second column
                // of the same name could never be reached.
                const auto same = std::find(t.columns.begin(), t.columns.end(), names[c]);
                if (same != t.columns.end()) {
                    throw BadInput(file + ":1: column " + std::to_string(c + 1) + " (" + std::string(names[c]) + ") repeats column " +
                                   std::to_string(same - t.columns.begin() + 1));
                }
                t.columns.emplace_back(names[c]);
            }
            header = true;
            return;
        }
        if (line.empty()) return;  // a last empty line, or blank lines between rows
        const auto cells = split_cells(line);
        // FlightTable finds row i at i times the number of columns, so one row of another length
        // would shift all the rows after it.
        if (cells.size() != t.columns.size()) {
            throw BadInput(file + ":" + std::to_string(n) + ": " + std::to_string(cells.size()) + " cells, the header names " +
                           std::to_string(t.columns.size()) + " columns");
        }
        const std::size_t first = t.cells.size();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            double v = 0;
            if (!parse_cell(cells[c], v)) throw BadInput(cell_place(t, n, c) + ": '" + std::string(cells[c]) + "' is not a number");
            t.cells.push_back(v);
        }
        // `first` is this row's time cell, and one row's width before it is the time above: with 3
        // columns the third row compares cell 6 with cell 3. Equal times are allowed. The binary
        // search in apply_at needs this order.
        if (first > 0 && t.cells[first] < t.cells[first - t.columns.size()]) {
            std::ostringstream msg;
            msg << cell_place(t, n, 0) << ": time " << t.cells[first] << " is before the row above (" << t.cells[first - t.columns.size()]
                << ")";
            throw BadInput(msg.str());
        }
    });
    if (!header) throw BadInput(file + ": empty file (no header line)");
    if (t.rows() == 0) throw BadInput(file + ": no rows after the header line");
    return t;
}

FlightTable read_flight(const std::string& file) { return parse_flight(read_input_file(file, "flight", kMaxFlightBytes), file); }

// ---- Binding ---------------------------------------------------------------------------------------

Binding::Binding(const FeedMap& map, std::span<const std::string> columns, const std::string& source) {
    // The index found here holds for rows laid out as `columns` is; apply and apply_at do not look
    // at names again.
    for (const MapRow& row : map.rows) {
        Bound b{.row = &row, .column = 0};
        if (!row.column.empty()) {
            const auto it = std::find(columns.begin(), columns.end(), row.column);
            if (it == columns.end()) {
                throw BadInput(map.file + ":" + std::to_string(row.line) + ": column " + row.column + " is not in " + source);
            }
            b.column = static_cast<std::size_t>(it - columns.begin());
        }
        bound_.push_back(b);
    }
}

void Binding::store(const MapRow& row, double value, VariableStore& variables) {
    if (variable_type(row.variable) == VariableType::Float) {
        variables.set_float(row.variable, value);
        return;
    }
    // Integer variables take the value rounded toward zero, held within their 32 bits; not a number is 0.
    variables.set_integer(row.variable, fw::saturate_i32(value));
}

void Binding::apply(std::span<const double> row, VariableStore& variables, const std::set<std::uint32_t>& held) const {
    // Rows that read a variable go in the second pass, so an altimeter uses the setting written in
    // this same call and not the one from the call before. A setting in `held` is not written, and
    // the altimeter row then reads the cockpit's value.
    for (const bool late : {false, true}) {
        for (const Bound& b : bound_) {
            if (b.row->reads_variables() != late || held.contains(b.row->variable)) continue;
            store(*b.row, b.row->convert(b.row->column.empty() ? 0 : row[b.column], variables), variables);
        }
    }
}

void Binding::apply_at(const FlightTable& table, double t, VariableStore& variables, const std::set<std::uint32_t>& held) const {
    const std::size_t n = table.rows();
    // The last row at or before t, and the one after it.
    std::size_t lo = 0, hi = n;
    // `lo` stays at or before t, or at 0, and `hi` stays after t, or at n. With times 0, 1, 2 and
    // t = 1.5, lo goes to 1 and hi to 2, and f below is 0.5. Among equal times the last row wins.
    // The table needs at least one row, which parse_flight guarantees.
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (table.time(mid) <= t ? lo : hi) = mid;
    }
    const std::size_t next = std::min(lo + 1, n - 1);
    const double t0 = table.time(lo), t1 = table.time(next);
    // 0 before the first row, and also on the last, where `next` is `lo` itself and the times are
    // equal; testing t1 > t0 keeps that from dividing by 0.
    const double f = (t1 > t0 && t > t0) ? std::min((t - t0) / (t1 - t0), 1.0) : 0.0;
    const auto a = table.row(lo), b = table.row(next);
    for (const bool late : {false, true}) {
        for (const Bound& bd : bound_) {
            if (bd.row->reads_variables() != late || held.contains(bd.row->variable)) continue;
            // The raw column is interpolated and the steps run afterwards, so a clamp or a setting
            // acts on the value in between and not on the two rows separately.
            const double v = bd.row->column.empty() ? 0 : interpolate(a[bd.column], b[bd.column], f, bd.row->period);
            store(*bd.row, bd.row->convert(v, variables), variables);
        }
    }
}

}  // namespace host::feed

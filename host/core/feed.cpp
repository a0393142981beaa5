#include "feed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "error.h"
#include "files.h"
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

double finite_number(const Word& w, const std::string& where, const char* what) {
    double v = 0;
    if (w.quoted || !parse_cell(w.text, v)) throw BadInput(where + ": " + what + " '" + w.text + "' is not a finite number");
    return v;
}

std::string cell_place(const FlightTable& t, int line, std::size_t column) {
    return t.file + ":" + std::to_string(line) + ": column " + std::to_string(column + 1) + " (" + t.columns[column] + ")";
}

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

double MapRow::convert(double v) const {
    if (column.empty()) return constant;
    for (const Step& s : steps) {
        switch (s.op) {
            case Step::Op::Multiply: v *= s.a; break;
            case Step::Op::Divide: v /= s.a; break;
            case Step::Op::Add: v += s.a; break;
            case Step::Op::Subtract: v -= s.a; break;
            case Step::Op::Clamp: v = std::min(std::max(v, s.a), s.b); break;
        }
    }
    return v;
}

FeedMap parse_map(std::string_view text, const std::string& file) {
    FeedMap map{.file = file};
    std::map<std::uint32_t, int> seen;  // variable -> line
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
        MapRow row{.line = n};
        try {
            row.variable = static_cast<std::uint32_t>(parse_whole(w[0].text, "variable", 1, std::numeric_limits<std::uint32_t>::max()));
        } catch (const BadInput& e) {
            throw BadInput(where + ": " + e.what());
        }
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
        row.column = w[1].text;
        for (std::size_t i = 2; i < w.size();) {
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
                if (!(s.a <= s.b)) throw BadInput(where + ": clamp's low bound is above its high bound");
                i += 3;
            } else if (op == "turn") {
                row.period = operand(1, "the period of the angle");
                if (!(row.period > 0)) throw BadInput(where + ": the period of an angle must be more than 0");
                i += 2;
                continue;
            } else {
                throw BadInput(where + ": unknown step '" + op.text + "' (expected * / + - NUMBER, clamp LOW HIGH or turn PERIOD)");
            }
            row.steps.push_back(s);
        }
        map.rows.push_back(std::move(row));
    });
    if (map.rows.empty()) throw BadInput(file + ": the map names no variable");
    return map;
}

FeedMap read_map(const std::string& file) { return parse_map(read_input_file(file, "map", kMaxMapBytes), file); }

// ---- Flight tables --------------------------------------------------------------------------------

std::vector<std::string_view> split_cells(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> cells;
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
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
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
    // Integer variables take the value rounded toward zero, within their 32 bits.
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    variables.set_integer(row.variable, static_cast<std::int32_t>(std::trunc(std::min(std::max(value, lo), hi))));
}

void Binding::apply(std::span<const double> row, VariableStore& variables) const {
    for (const Bound& b : bound_) store(*b.row, b.row->convert(b.row->column.empty() ? 0 : row[b.column]), variables);
}

void Binding::apply_at(const FlightTable& table, double t, VariableStore& variables) const {
    const std::size_t n = table.rows();
    // The last row at or before t, and the one after it.
    std::size_t lo = 0, hi = n;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (table.time(mid) <= t ? lo : hi) = mid;
    }
    const std::size_t next = std::min(lo + 1, n - 1);
    const double t0 = table.time(lo), t1 = table.time(next);
    const double f = (t1 > t0 && t > t0) ? std::min((t - t0) / (t1 - t0), 1.0) : 0.0;
    const auto a = table.row(lo), b = table.row(next);
    for (const Bound& bd : bound_) {
        const double v = bd.row->column.empty() ? 0 : interpolate(a[bd.column], b[bd.column], f, bd.row->period);
        store(*bd.row, bd.row->convert(v), variables);
    }
}

// ---- Live feed -------------------------------------------------------------------------------------

void LiveFeed::drop(const std::string& why) {
    ++drops_;
    log_.push_back(why);
    while (log_.size() > kLogLines) log_.pop_front();
}

void LiveFeed::accept(std::string_view datagram) {
    each_line(datagram, [&](std::string_view text, int) {
        if (!text.empty()) line(text);
    });
}

void LiveFeed::line(std::string_view text) {
    const std::string where = "feed line " + std::to_string(++lines_);
    // A flight model may mark its header line.
    constexpr std::string_view kLabels = "<LABELS>";
    if (text.starts_with(kLabels)) text.remove_prefix(kLabels.size());
    const auto cells = split_cells(text);
    double first = 0;
    if (!parse_cell(cells[0], first)) {
        // A header: the names of the columns that the rows after it carry.
        std::vector<std::string> names(cells.begin(), cells.end());
        try {
            if (names.size() > kMaxColumns) throw BadInput("more than " + std::to_string(kMaxColumns) + " columns");
            Binding b(map_, names, "the feed's header");
            columns_ = std::move(names);
            binding_.emplace(std::move(b));
            last_.clear();
        } catch (const BadInput& e) {
            drop(where + ": header not taken: " + e.what());
        }
        return;
    }
    if (!binding_) return drop(where + ": a row before any header line");
    if (cells.size() != columns_.size()) {
        return drop(where + ": " + std::to_string(cells.size()) + " cells, the header names " + std::to_string(columns_.size()));
    }
    std::vector<double> row(cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (!parse_cell(cells[c], row[c])) {
            return drop(where + ": column " + std::to_string(c + 1) + " (" + columns_[c] + "): '" + std::string(cells[c]) +
                        "' is not a number");
        }
    }
    if (!last_.empty() && row[0] < last_[0]) return drop(where + ": time before the last row taken");
    last_ = std::move(row);
    ++rows_;
}

void LiveFeed::apply(VariableStore& variables) const {
    if (binding_ && !last_.empty()) binding_->apply(last_, variables);
}

}  // namespace host::feed

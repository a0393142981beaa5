// Flight data driving the host variables: a feed map says which column of a flight model's rows each
// host variable comes from and how the column's unit turns into the host's; a flight table is such rows
// read from a CSV file (a header line of column names, the first column simulation time in seconds);
// a live feed takes the same lines as they arrive. Formats and messages are described in the README.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "variables.h"

namespace host::feed {

// The host's refresh rate: frames a second, for replays and live feeds.
inline constexpr int kFramesPerSecond = 18;

struct Step {
    enum class Op { Multiply, Divide, Add, Subtract, Clamp };
    Op op = Op::Multiply;
    double a = 0, b = 0;  // the operand; Clamp: low and high
};

// One host variable: its column (or a constant) and the steps from the column's unit to the host's.
struct MapRow {
    std::uint32_t variable = 0;
    std::string column;    // empty: the constant
    double constant = 0;
    std::vector<Step> steps;
    double period = 0;     // more than 0: the column is an angle of this period, interpolated the short way
    int line = 0;

    double convert(double column_value) const;
};

struct FeedMap {
    std::string file;
    std::vector<MapRow> rows;
};

// Both throw BadInput naming the file and line of anything they cannot read.
FeedMap parse_map(std::string_view text, const std::string& file);
FeedMap read_map(const std::string& file);

// The cells of one CSV line, blanks around each trimmed; a line ending in '\r' loses it.
std::vector<std::string_view> split_cells(std::string_view line);
// A cell as a finite number, or false.
bool parse_cell(std::string_view cell, double& out);

// Rows of a flight model's output, in time order.
struct FlightTable {
    std::string file;
    std::vector<std::string> columns;  // the header; the first is the time
    std::vector<double> cells;         // row after row, columns.size() each

    std::size_t rows() const { return columns.empty() ? 0 : cells.size() / columns.size(); }
    std::span<const double> row(std::size_t i) const { return {cells.data() + i * columns.size(), columns.size()}; }
    double time(std::size_t i) const { return cells[i * columns.size()]; }
};

// Throw BadInput "FILE:LINE: column N (NAME): ..." for a cell that is not a number, a row with a cell
// too many or too few, a time before the row above; "FILE: ..." for an empty file or one without rows.
FlightTable parse_flight(std::string_view text, const std::string& file);
FlightTable read_flight(const std::string& file);

// A map bound to the columns of one header: where each row's column stands.
class Binding {
public:
    // Throws BadInput naming the map's file and line for a column the header lacks (`source` names
    // where the header came from).
    Binding(const FeedMap& map, std::span<const std::string> columns, const std::string& source);

    // Sets each mapped variable from one row of cells, in the header's order.
    void apply(std::span<const double> row, VariableStore& variables) const;
    // Sets each mapped variable from the table at time t, interpolated between the rows around it (held
    // at the first and last rows outside them).
    void apply_at(const FlightTable& table, double t, VariableStore& variables) const;

private:
    struct Bound {
        const MapRow* row;
        std::size_t column;  // unused for a constant
    };
    static void store(const MapRow& row, double value, VariableStore& variables);
    std::vector<Bound> bound_;
};

// A live feed of lines: a header line first, then rows. Whatever it cannot use is a counted, logged
// drop, never a stop: a row before any header, a row that does not parse or has the wrong number of
// cells, a row older than the last one taken, a header without a column the map needs.
class LiveFeed {
public:
    explicit LiveFeed(FeedMap map) : map_(std::move(map)) {}

    // One datagram: one or more lines.
    void accept(std::string_view datagram);
    // Counts and logs a datagram that could not even be received whole.
    void drop(const std::string& why);
    // The variables of the last row taken (nothing before the first).
    void apply(VariableStore& variables) const;

    std::uint64_t rows_taken() const { return rows_; }
    std::uint64_t drops() const { return drops_; }
    bool has_header() const { return !columns_.empty(); }
    // The latest drop messages, oldest first (at most kLogLines).
    const std::deque<std::string>& log() const { return log_; }
    static constexpr std::size_t kLogLines = 32;

private:
    void line(std::string_view text);

    FeedMap map_;
    std::vector<std::string> columns_;
    std::optional<Binding> binding_;  // once a header has been taken
    std::vector<double> last_;
    std::uint64_t rows_ = 0, drops_ = 0, lines_ = 0;
    std::deque<std::string> log_;
};

}  // namespace host::feed

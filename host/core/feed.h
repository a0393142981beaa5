// Flight data driving the host variables: a feed map says which column of a flight model's rows each
// host variable comes from and how the column's unit turns into the host's; a flight table is such rows
// read from a CSV file (a header line of column names, the first column simulation time in seconds);
// a live feed (live.h) takes the same lines as they arrive. Formats and messages are described in the README.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "variables.h"

namespace host::feed {

// The host's refresh rate: frames a second, for replays and live feeds.
inline constexpr int kFramesPerSecond = 18;

struct Step {
    // Setting: the value is a pressure altitude in feet, turned into what an altimeter shows with its
    // setting (inches of mercury) in host variable `a` (see altimeter_reading).
    enum class Op { Multiply, Divide, Add, Subtract, Clamp, Setting };
    Op op = Op::Multiply;
    double a = 0, b = 0;  // the operand; Clamp: low and high; Setting: the setting's variable
};

// What an altimeter set to `setting` inches of mercury shows at a pressure altitude, feet: the
// altitude at which the standard atmosphere, its sea-level pressure moved to the setting, has the
// static pressure of that pressure altitude. At the standard setting 29.92 it reads the pressure
// altitude itself; near sea level an inch more reads about 925 ft higher. A setting that is not a
// number above 0 (none set) reads the pressure altitude.
double altimeter_reading(double pressure_altitude, double setting);

// One host variable: its column (or a constant) and the steps from the column's unit to the host's.
struct MapRow {
    std::uint32_t variable = 0;
    std::string column;    // empty: the constant
    double constant = 0;
    std::vector<Step> steps;
    double period = 0;     // more than 0: the column is an angle of this period, interpolated the short way
    int line = 0;

    // `variables` gives the values a step reads (an altimeter's setting).
    double convert(double column_value, const VariableStore& variables) const;
    // Whether a step reads another variable: such rows are set after the others.
    bool reads_variables() const;
};

// One control the pilot works, sent the other way: the host variable the cockpit sets (or, with no
// variable, a named axis of the pilot's hands: elevator, aileron, rudder, brakes), the flight-model
// property it drives, the steps from the host's unit to the property's, and the range the property's
// value is held within. Nothing outside that range, and nothing that is not a finite number, is sent.
struct ControlRow {
    std::uint32_t variable = 0;  // 0: a hand axis
    std::string axis;            // the hand axis's name
    std::string property;
    std::vector<Step> steps;
    double low = 0, high = 0;
    int line = 0;

    // The property's value for the host's value, held within the range; nothing for a value that is not
    // a finite number (before or after the steps).
    std::optional<double> convert(double host_value) const;
};

struct FeedMap {
    std::string file;
    std::vector<MapRow> rows;
    std::vector<ControlRow> controls;

    // The control row of a host variable, or of a hand axis by name; null if none.
    const ControlRow* control(std::uint32_t variable) const;
    const ControlRow* axis(std::string_view name) const;
    // Every column the rows read, in order of first use (the time column excluded).
    std::vector<std::string> columns() const;
    // The host variables the rows set.
    std::set<std::uint32_t> variables() const;
};

// A row is `VARIABLE COLUMN [STEP ...]`, `VARIABLE = VALUE`, or a control: `VARIABLE -> PROPERTY
// [STEP ...] range LOW HIGH`, `AXIS -> PROPERTY [STEP ...] range LOW HIGH`. Both throw BadInput naming
// the file and line of anything they cannot read.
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

    // Sets each mapped variable but those in `held` (which the cockpit keeps) from one row of cells, in
    // the map's order, a row whose steps read variables (the altimeter's setting) after the others.
    void apply(std::span<const double> row, VariableStore& variables, const std::set<std::uint32_t>& held = {}) const;
    // Sets each mapped variable from the table at time t, interpolated between the rows around it (held
    // at the first and last rows outside them).
    void apply_at(const FlightTable& table, double t, VariableStore& variables, const std::set<std::uint32_t>& held = {}) const;

private:
    struct Bound {
        const MapRow* row;
        std::size_t column;  // unused for a constant
    };
    static void store(const MapRow& row, double value, VariableStore& variables);
    std::vector<Bound> bound_;
};

}  // namespace host::feed

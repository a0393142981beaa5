// Live sources of flight data for a running host: a UDP port that a flight model sends its lines to,
// and a recorded flight played back in real time. Each is polled once a frame and sets the variables
// of the latest data; nothing a source receives stops it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "feed.h"

namespace host::feed {

using Clock = std::chrono::steady_clock;

// A link that has taken no row for this long reads "stale".
inline constexpr std::chrono::milliseconds kStaleAfter{1000};

// What a live link has done, for the page's link line.
struct LinkStatus {
    bool rows = false;        // any row taken
    bool stale = false;       // none for kStaleAfter
    double flight_time = 0;   // the last row's time, seconds
    double age = 0;           // seconds since it came
    std::uint64_t taken = 0, dropped = 0;
    std::uint64_t lost = 0;         // rows the flight model's time says were sent and never came
    std::uint64_t kernel_lost = 0;  // datagrams the system dropped before they were read, where it says so
    std::string last_drop;          // why the last drop was dropped
};

// The directive a flight model (JSBSim) sends the map's columns by: one UDP datagram a row to
// localhost:PORT at RATE rows a second, each property labelled with its full name so that a header
// matches the map too. `columns` are the map's, in order; Time comes first by itself.
std::string output_directive(const std::vector<std::string>& columns, std::uint16_t port, double rate);

// A live feed of lines. Whatever it cannot use is a counted, logged drop, never a stop: a row before any
// header, a row that does not parse or has the wrong number of cells, a row older than the last one
// taken (unless the feed had gone stale: a flight model started again), a header without a column the
// map needs.
//
// A header names the columns of the rows after it, with or without JSBSim's "<LABELS>" mark and the
// empty cell after it; a map column matches a cell by its full name or by its last part alone (`_`
// read as a space), which is all JSBSim's socket output gives, as long as that part is not shared.
// Given the columns (as the host wrote them in the directive), rows are taken by position from the
// first, and a header is only checked.
class LiveFeed {
public:
    explicit LiveFeed(FeedMap map) : map_(std::move(map)) {}
    // Rows by position: `columns` after the time, as in the directive; `rate` rows a second.
    LiveFeed(FeedMap map, std::vector<std::string> columns, double rate);

    // One datagram: one or more lines.
    void accept(std::string_view datagram, Clock::time_point now = Clock::now());
    // Counts and logs a datagram that could not even be received whole.
    void drop(const std::string& why);
    // The variables of the last row taken (nothing before the first), except those in `held`: the
    // controls the pilot has moved, which the cockpit keeps.
    void apply(VariableStore& variables, const std::set<std::uint32_t>& held = {}) const;
    // The system's count of datagrams it dropped on the way, since the socket was opened.
    void kernel_drops(std::uint64_t total) { kernel_lost_ = total; }

    std::uint64_t rows_taken() const { return rows_; }
    std::uint64_t drops() const { return drops_; }
    std::uint64_t rows_lost() const { return lost_; }
    bool has_header() const { return binding_.has_value(); }
    const FeedMap& map() const { return map_; }
    LinkStatus status(Clock::time_point now = Clock::now()) const;
    // The latest drop messages, oldest first (at most kLogLines).
    const std::deque<std::string>& log() const { return log_; }
    static constexpr std::size_t kLogLines = 32;

private:
    void line(std::string_view text, Clock::time_point now);
    void header(std::vector<std::string> names, const std::string& where);

    FeedMap map_;
    std::vector<std::string> columns_;
    bool by_position_ = false;
    double period_ = 0;  // seconds between rows, when known or once seen
    std::optional<Binding> binding_;
    std::vector<double> last_;
    Clock::time_point last_at_{};
    std::uint64_t rows_ = 0, drops_ = 0, lines_ = 0, lost_ = 0, kernel_lost_ = 0;
    std::deque<std::string> log_;
};

// A UDP socket bound to one address (loopback unless told otherwise), read without waiting.
class UdpListener {
public:
    // Throws BadInput if the address is not a numeric IPv4 address or the port cannot be bound. Port 0
    // takes any free port (see port()).
    UdpListener(const std::string& address, std::uint16_t port);
    ~UdpListener();
    UdpListener(const UdpListener&) = delete;
    UdpListener& operator=(const UdpListener&) = delete;

    std::uint16_t port() const { return port_; }
    // Hands the datagrams waiting to the feed (up to a bound a poll), waiting at most `wait_ms` for the
    // first; returns how many there were. Where the system counts the datagrams it dropped for want of
    // room (Linux), the feed is told.
    std::size_t poll(LiveFeed& feed, int wait_ms = 0);

private:
    std::intptr_t socket_ = -1;
    std::uint16_t port_ = 0;
};

class Source {
public:
    virtual ~Source() = default;
    // Sets the variables of the latest data, but for those in `held`.
    virtual void update(VariableStore& variables, const std::set<std::uint32_t>& held = {}) = 0;
    // One line for a status display: what the source is and what it has taken.
    virtual std::string status() const = 0;
    // The variables it sets (all its map's, but those the cockpit now keeps): nothing else may move them,
    // or the two would fight frame by frame.
    virtual std::set<std::uint32_t> provides() const = 0;
};

// "udp:PORT" or "udp:ADDRESS:PORT" listens; anything else is a flight file played in real time from
// its first row (at `speed` times, holding its last row at the end). Throws BadInput for a bad
// description, a file or map that cannot be read or bound, a port that cannot be bound.
std::unique_ptr<Source> open_source(const std::string& description, FeedMap map, double speed = 1.0);

// A recorded flight as a source: it owns its table and its map, which the binding points into, and sets
// the map's variables from the flight at the time its kind of source says.
class TableSource : public Source {
public:
    TableSource(FlightTable table, FeedMap map);
    TableSource(const TableSource&) = delete;
    TableSource& operator=(const TableSource&) = delete;
    std::set<std::uint32_t> provides() const override { return map_.variables(); }

protected:
    void apply_at(double time, VariableStore& variables, const std::set<std::uint32_t>& held) const;

    FlightTable table_;

private:
    FeedMap map_;
    Binding binding_;
};

// The recorded flight in real time, from the moment it is made.
class RecordedSource : public TableSource {
public:
    RecordedSource(FlightTable table, FeedMap map, double speed);
    void update(VariableStore& variables, const std::set<std::uint32_t>& held = {}) override;
    std::string status() const override;
    // The flight's time now.
    double flight_time() const;

private:
    double speed_;
    Clock::time_point start_;
};

// A recorded flight played a frame at a time: the first update sets its first row, each one after is a
// frame later, `rate` frames to a second of the flight (holding the last row at the end). Whatever runs
// the same frames sees the same data, so a session fed this way replays as a scenario.
class SteppedSource : public TableSource {
public:
    SteppedSource(FlightTable table, FeedMap map, double rate);
    void update(VariableStore& variables, const std::set<std::uint32_t>& held = {}) override;
    std::string status() const override;
    // The flight's time of the next update.
    double flight_time() const;

private:
    double rate_;
    std::uint64_t frames_ = 0;
};

class UdpSource : public Source {
public:
    UdpSource(const std::string& address, std::uint16_t port, FeedMap map) : listener_(address, port), feed_(std::move(map)) {}
    // Rows by position, as the host's own directive sends them.
    UdpSource(const std::string& address, std::uint16_t port, FeedMap map, std::vector<std::string> columns, double rate)
        : listener_(address, port), feed_(std::move(map), std::move(columns), rate) {}
    void update(VariableStore& variables, const std::set<std::uint32_t>& held = {}) override;
    // "udp port P: live|stale|waiting, t 12.3 s, last row 0.05 s ago, N rows, M dropped[, K lost][ (last: WHY)]"
    std::string status() const override;
    std::set<std::uint32_t> provides() const override { return feed_.map().variables(); }
    const LiveFeed& feed() const { return feed_; }
    std::uint16_t port() const { return listener_.port(); }

private:
    UdpListener listener_;
    LiveFeed feed_;
};

// The link line of a status, as the page shows it.
std::string describe(const LinkStatus& s);

}  // namespace host::feed

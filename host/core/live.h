// Live sources of flight data for a running host: a UDP port that a flight model sends its lines to,
// and a recorded flight played back in real time. Each is polled once a frame and sets the variables
// of the latest data; nothing a source receives stops it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "feed.h"

namespace host::feed {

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
    // first; returns how many there were.
    std::size_t poll(LiveFeed& feed, int wait_ms = 0);

private:
    std::intptr_t socket_ = -1;
    std::uint16_t port_ = 0;
};

class Source {
public:
    virtual ~Source() = default;
    // Sets the variables of the latest data.
    virtual void update(VariableStore& variables) = 0;
    // One line for a status display: what the source is and what it has taken.
    virtual std::string status() const = 0;
};

// "udp:PORT" or "udp:ADDRESS:PORT" listens; anything else is a flight file played in real time from
// its first row (at `speed` times, holding its last row at the end). Throws BadInput for a bad
// description, a file or map that cannot be read or bound, a port that cannot be bound.
std::unique_ptr<Source> open_source(const std::string& description, FeedMap map, double speed = 1.0);

// The recorded flight in real time, from the moment it is made. It owns its map: the binding points
// into it.
class RecordedSource : public Source {
public:
    RecordedSource(FlightTable table, FeedMap map, double speed);
    RecordedSource(const RecordedSource&) = delete;
    RecordedSource& operator=(const RecordedSource&) = delete;
    void update(VariableStore& variables) override;
    std::string status() const override;
    // The flight's time now.
    double flight_time() const;

private:
    FlightTable table_;
    FeedMap map_;
    Binding binding_;
    double speed_;
    std::chrono::steady_clock::time_point start_;
};

// A recorded flight played a frame at a time: the first update sets its first row, each one after is a
// frame later, `rate` frames to a second of the flight (holding the last row at the end). Whatever runs
// the same frames sees the same data, so a session fed this way replays as a scenario.
class SteppedSource : public Source {
public:
    SteppedSource(FlightTable table, FeedMap map, double rate);
    SteppedSource(const SteppedSource&) = delete;
    SteppedSource& operator=(const SteppedSource&) = delete;
    void update(VariableStore& variables) override;
    std::string status() const override;
    // The flight's time of the next update.
    double flight_time() const;

private:
    FlightTable table_;
    FeedMap map_;
    Binding binding_;
    double rate_;
    std::uint64_t frames_ = 0;
};

class UdpSource : public Source {
public:
    UdpSource(const std::string& address, std::uint16_t port, FeedMap map) : listener_(address, port), feed_(std::move(map)) {}
    void update(VariableStore& variables) override;
    std::string status() const override;
    const LiveFeed& feed() const { return feed_; }
    std::uint16_t port() const { return listener_.port(); }

private:
    UdpListener listener_;
    LiveFeed feed_;
};

}  // namespace host::feed

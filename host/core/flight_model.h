// The flight model as a child process of the host: JSBSim started on an aircraft (or a script), in real
// time or as fast as it runs, sending the map's columns to the host's UDP port by a directive the host
// writes, and taking the pilot's controls on its input socket, a TCP line protocol ("set PROPERTY
// VALUE"). The process and the sockets sit behind a small layer of their own; Linux is built, Windows
// refuses to start one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <string>
#include <vector>

#include "feed.h"
#include "live.h"

namespace host::flight {

struct FlightModelOptions {
    std::string program;     // the JSBSim program
    std::string root;        // its data tree: aircraft/, engine/, systems/, scripts/
    std::string aircraft;    // the aircraft's name (aircraft/NAME/NAME.xml), the one the socket is opened on
    std::string script;      // a script to run (it names its own aircraft and start); none if empty
    std::string init;        // an initial-conditions file (without a script); the aircraft's "runway" if empty
    bool realtime = true;    // false: as fast as it runs
    bool suspended = false;  // starts held, stepped with iterate() (tests)
    std::string directive;   // the output directive's text
    std::optional<double> end;  // seconds of flight, then it ends by itself
};

// The program the host starts: `given` if not empty, else $JSBSIM, else JSBSim beside the host
// executable, else JSBSim on the PATH. Throws BadInput naming where it looked when there is none.
std::string find_program(const std::string& given);

class FlightModel {
public:
    // Starts the program on a copy of the aircraft whose input socket is on a free port, waits for that
    // socket to answer and checks that every property the map names exists. Throws BadInput naming what
    // and where (the program's own last words for an aircraft or script it cannot load).
    FlightModel(const FlightModelOptions& options, const feed::FeedMap& map);
    // Stops the program (a terminate signal, then a kill if it does not end) and removes the copy.
    ~FlightModel();
    FlightModel(const FlightModel&) = delete;
    FlightModel& operator=(const FlightModel&) = delete;

    // Sends `set PROPERTY VALUE` for a value already checked against the map (finite, in range); false
    // if the program no longer answers.
    bool set(const std::string& property, double value);
    // The property's value as the program says it, or nothing.
    std::optional<double> get(const std::string& property);
    // Runs `frames` steps of a suspended model; false if it does not answer.
    bool iterate(int frames);
    // Whether the program still runs; once it has ended, why.
    bool running();
    std::string ended_why() const { return ended_; }
    // The end of the program's output (for an error message).
    std::string last_words() const;
    std::uint16_t input_port() const { return port_; }

private:
    std::optional<std::string> command(const std::string& line);
    void stop();

    std::string dir_;  // the temporary root
    std::intptr_t process_ = 0;
    std::intptr_t socket_ = -1;
    std::uint16_t port_ = 0;
    std::string ended_;
};

// The aircraft file's text with its input socket on `port`: any <input port=...> element taken out (a
// component's plain <input> stays) and one put in before </fdm_config>. Throws BadInput if the text has no </fdm_config>.
std::string with_input_port(const std::string& aircraft_xml, std::uint16_t port, const std::string& file);

// The loop both ways, as a host's flight data source: the flight model started with the host's own
// directive (rows by position to a UDP port of the host's), its rows setting the map's variables each
// frame, and each control the cockpit has moved since the frame before sent to the model, that
// variable then kept by the cockpit and no longer set from the rows (as is a constant of the map, a
// default such as the altimeter's setting, once the pilot has set it). If the model ends, the
// instruments hold the last row and the cockpit goes on.
class FlightLink : public feed::Source {
public:
    // `options` without the directive, which the link writes; `rate` rows a second. Throws BadInput.
    FlightLink(FlightModelOptions options, feed::FeedMap map, double rate = 60);

    void update(VariableStore& variables, const std::set<std::uint32_t>& held = {}) override;
    // Sends the controls moved since the link last looked, at once (update does so first too): a front
    // end calls it after each change so that a click need not wait for the next frame.
    void send_moved(VariableStore& variables);
    // "JSBSim: live, t ... s, ... (the model ended: WHY)"
    std::string status() const override;
    // The map's variables but those the pilot has moved.
    std::set<std::uint32_t> provides() const override;
    // The pilot's hands: an axis of the map (elevator, aileron, ...) to a value in the host's unit.
    // False, and nothing sent, for an axis the map lacks, a value that is not finite, a model gone.
    bool hand(std::string_view axis, double value);

    FlightModel& model() { return *model_; }
    const feed::LiveFeed& feed() const { return udp_.feed(); }
    // The controls (and the map's defaults) the pilot has moved, which the rows no longer set.
    const std::set<std::uint32_t>& moved() const { return moved_; }
    bool model_running() const { return running_; }

private:
    void send(const feed::ControlRow& control, double host_value);

    feed::FeedMap map_;
    feed::UdpSource udp_;
    std::unique_ptr<FlightModel> model_;
    std::map<std::uint32_t, std::uint64_t> left_;  // each control's value as the link last left it
    std::set<std::uint32_t> moved_;
    bool running_ = true;
    std::string ended_;
};

}  // namespace host::flight

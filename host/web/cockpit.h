// The live cockpit behind `gaugehost serve`: one host session holding every module of the panels,
// stepped at a fixed rate on a thread of its own (the only thread that calls into the modules), and
// the requests of every open page turned into work for that thread. Clicks, variables and failures
// change the one shared state; the event model turns the key events the gauges send into changes of
// the variables they read; a journal of everything done can be written out as a scenario.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/event_model.h"
#include "host/core/host.h"
#include "host/render/panel.h"

namespace host::web {

using Json = nlohmann::json;

// A request that cannot be served: the HTTP status it gets and why, as the JSON error says.
struct RequestError : std::runtime_error {
    RequestError(int status, const std::string& why) : std::runtime_error(why), status(status) {}
    int status;
};

struct CockpitOptions {
    std::vector<std::string> panel_files;
    std::string module_dir;  // with a trailing separator
    double rate = 18;        // frames a second
    std::string event_model_text;
    std::string event_model_name = "event model";
};

class Cockpit {
public:
    // Reads the panels and the event model and loads every module; throws BadInput.
    explicit Cockpit(const CockpitOptions& options);
    ~Cockpit();
    Cockpit(const Cockpit&) = delete;
    Cockpit& operator=(const Cockpit&) = delete;

    // The host thread: started once, stopped (and joined) by stop() or the destructor.
    void start();
    void stop();

    // What the page is built from: panels, windows, placed gauges and their mouse areas, variables.
    const Json& layout() const { return layout_; }
    // The state after frame `since`: waits up to `wait` for a newer frame first.
    Json state(std::uint64_t since, std::chrono::milliseconds wait);
    // A placed gauge's picture as PNG bytes, as `gaugehost panel` paints it over its window.
    std::string tile(std::size_t placement, bool night, bool large);

    // The requests of the page; each throws RequestError for what it cannot do and changes nothing then.
    Json mouse(const Json& request);
    Json hover(const Json& request);
    Json set_variable(const Json& request);
    Json set_failure(const Json& request);
    Json set_look(const Json& request);
    Json set_window(const Json& request);
    // The session so far as a scenario file that `gaugehost run` replays and passes.
    std::string record();

private:
    struct Placement;
    struct Held;
    struct Job;

    void loop();
    // Runs `work` on the host thread and waits for it; rethrows what it threw. Returns the number of the
    // first published state that holds what it did.
    std::uint64_t on_host(std::function<void()> work);
    void step_frame();
    void after_change();  // event model, logs, picture versions, the published state
    void journal(std::string line);
    void choose_gauge(const GaugeView& g);
    void apply_key_events();
    void take_calls();
    void note(std::string kind, std::string text);
    void deliver_repeats();
    void publish();
    Json mouse_on_host(const Json& request);
    Placement& placement(const Json& request);
    render::Scene scene(const GaugeView& g);

    CockpitOptions options_;
    std::chrono::nanoseconds period_;
    EventModel model_;
    Session session_;
    std::vector<render::Panel> panels_;
    std::vector<std::string> module_names_;  // as the panels name them, in load order
    std::vector<std::unique_ptr<Placement>> placements_;
    std::vector<std::uint32_t> variables_;   // what the placed gauges name, in order of first use
    std::map<const SessionModule*, std::shared_ptr<render::BitmapStore>> stores_;  // decoded bitmaps, per module
    Json layout_;

    // Only the host thread touches these.
    std::uint64_t frame_ = 0;
    std::map<std::string, Held> held_;  // by client
    std::vector<std::string> journal_;
    bool journal_full_ = false;
    std::uint64_t pending_frames_ = 0;
    const GaugeView* journal_gauge_ = nullptr;
    std::set<std::uint32_t> read_variables_;  // asked for through ReadVariable
    bool night_ = false, large_ = false;
    std::uint64_t log_seq_ = 0;
    std::uint64_t published_ = 0;  // states published so far
    std::deque<Json> log_;
    std::deque<std::chrono::steady_clock::time_point> frame_times_;

    // Work for the host thread.
    std::mutex jobs_mutex_;
    std::condition_variable jobs_cv_;
    std::vector<std::shared_ptr<Job>> jobs_;
    bool stopping_ = false;
    std::thread thread_;

    // The state last published, read by any request thread.
    std::mutex state_mutex_;
    std::condition_variable state_cv_;
    Json state_;
    std::uint64_t state_frame_ = 0;
};

}  // namespace host::web

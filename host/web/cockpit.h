// The live cockpit behind `gaugehost serve`: a front end of one live session (host/core/live_session.h)
// holding every module of the panels. It steps the session at its rate on a thread of its own (the
// only thread that calls into the modules once started), runs the requests of every open page on that
// thread between frames, paints tiles where the renderer is built (tiles.h), and publishes a snapshot
// of the state that any page reads without waiting on the host. Requests and answers are typed structs: the server turns them into
// HTTP and JSON.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/core/catalogue.h"
#include "host/core/flight_model.h"
#include "host/core/live_session.h"
#include "elements.h"
#include "tiles.h"

namespace host::web {

// A request the cockpit cannot serve, and of what sort (the server gives each its status).
struct RequestError : std::runtime_error {
    enum class Kind { Bad, NotFound, Conflict, TooMany, Unavailable, Failed };
    RequestError(Kind kind, const std::string& why) : std::runtime_error(why), kind(kind) {}
    Kind kind;
};

struct CockpitOptions {
    std::vector<std::string> panel_files;
    std::string module_dir;  // with a trailing separator
    double rate = 18;        // frames a second
    std::string event_model_text = std::string(builtin_event_model());  // the host's own unless given
    std::string event_model_name = kBuiltinEventModelName;
    // Flight data that sets the map's variables before every frame: "udp:PORT", "udp:ADDRESS:PORT" or
    // a flight file played a frame at a time (README: Flight data); none if empty.
    std::string feed;
    std::string map;
    // A flight model to fly, started with the cockpit (the map's controls sent to it); none if unset.
    std::optional<flight::FlightModelOptions> fly;
    // Each module loaded from a private copy and its file watched: a rebuilt one is loaded in place of
    // the old between two frames (host/core/live_session.h).
    bool watch_modules = false;
};

// ---- What the page is built from; it does not change while the server runs.
struct LayoutArea {
    std::size_t area;
    std::int64_t x, y, width, height;  // the part of the area the hit test finds it in, gauge pixels
    std::uint32_t cursor, flags;
};
struct LayoutPlacement {
    std::size_t id, panel;
    int window;
    std::string module, gauge;
    int x, y, width, height, tile_width, tile_height, own_width, own_height;
    std::vector<LayoutArea> areas;
    std::vector<std::uint32_t> variables;
};
struct LayoutPanel {
    std::string file;
    int width, height;
    std::vector<PanelWindow> windows;
};
struct LayoutVariable {
    std::uint32_t number;
    VariableType type;
};
struct Layout {
    std::span<const fw::MouseWord> mouse_words;  // the words areas' flags subscribe to, by name
    std::map<std::uint32_t, std::string> helps;  // what each help number of the placed gauges describes
    std::vector<LayoutPanel> panels;
    std::vector<LayoutPlacement> placements;
    std::vector<LayoutVariable> variables;
    double rate;
    bool tiles;  // whether the server paints tiles (a build with the renderer); the page asks for none if not
};

// ---- The state a page shows, published after every frame and every change.
struct CockpitState {
    std::uint64_t seq = 0, frame = 0, fps = 0;
    std::vector<std::uint64_t> versions;          // per placement: bumped when its picture changes
    std::vector<std::vector<std::string>> texts;  // per placement: what its displays read
    std::vector<std::pair<std::uint32_t, bool>> windows;
    std::vector<std::pair<std::uint32_t, std::string>> variables;  // placed and read, described
    std::vector<std::uint32_t> read;
    std::vector<std::uint32_t> failures;
    bool night = false, large = false, recordable = true;
    std::string feed;
    std::string modules;  // the last rebuilt module loaded, or why its file was refused
    std::uint64_t reloads = 0;  // modules loaded from rebuilt files so far: the page fetches their bitmaps again
    std::vector<LiveNote> log;  // the latest notes
    std::vector<std::vector<ElementPose>> poses;  // per placement, per element: what the page draws
};

// ---- Requests, each answered with what it did and the first published state that holds it.
struct MouseRequest {
    std::string client;
    MouseAction action;
    std::size_t id;
    std::int64_t x, y;  // drawn pixels of the placement
};
struct MouseReply {
    std::string outcome;
    int area = -1;
    std::uint64_t seq = 0;
};
struct HoverRequest {
    std::size_t id;
    std::int64_t x, y;
};
struct HoverReply {
    std::vector<std::uint32_t> help;
    std::vector<std::string> values;
};
struct VariableRequest {
    std::uint32_t number;
    std::string value;  // as text
};
struct VariableReply {
    std::uint32_t number;
    std::string value;
    std::uint64_t seq = 0;
};
struct FailureRequest {
    std::uint32_t key;
    bool on;
};
struct LookRequest {
    std::optional<bool> night, large;
};
struct WindowRequest {
    std::uint32_t number;
    bool shown;
};
struct Switched {  // a failure, a window: as it is now
    std::uint32_t number;
    bool on;
    std::uint64_t seq = 0;
};
// The pilot's hands: an axis of the map (elevator, aileron, rudder, brakes) to a value.
struct HandRequest {
    std::string axis;
    double value;
};
struct HandReply {
    bool sent;
    std::uint64_t seq = 0;
};
struct LookReply {
    bool night, large;
    std::uint64_t seq = 0;
};

class Cockpit {
public:
    // Reads the panels and the event model, loads every module, opens the feed; throws BadInput.
    explicit Cockpit(const CockpitOptions& options);
    ~Cockpit();
    Cockpit(const Cockpit&) = delete;
    Cockpit& operator=(const Cockpit&) = delete;

    // The host thread: started once, stopped (and joined) by stop() or the destructor.
    void start();
    void stop();

    const Layout& layout() const { return layout_; }
    // The state after frame `since`: waits up to `wait` for a newer frame first.
    std::shared_ptr<const CockpitState> state(std::uint64_t since, std::chrono::milliseconds wait);
    // The state after published state `seq` (a frame or a change): waits up to `wait` for it first.
    std::shared_ptr<const CockpitState> state_after(std::uint64_t seq, std::chrono::milliseconds wait);
    // Calls `f` after every state published, on the thread that published it (so it must be quick: it
    // wakes a waiter); until dropped by the number returned.
    std::size_t on_publish(std::function<void()> f);
    void drop_on_publish(std::size_t listener);
    // A placed gauge's picture as PNG bytes, as `gaugehost panel` paints it over its window; RequestError
    // NotFound in a build that paints no tiles.
    std::string tile(std::size_t placement, bool night, bool large);

    // Each throws RequestError (or BadInput, a bad request) for what it cannot do and changes nothing then.
    MouseReply mouse(const MouseRequest& request);
    HoverReply hover(const HoverRequest& request);
    VariableReply set_variable(const VariableRequest& request);
    Switched set_failure(const FailureRequest& request);
    LookReply set_look(const LookRequest& request);
    Switched set_window(const WindowRequest& request);
    // Sets the variables to a sensible start (host/core/catalogue.h); returns the first state holding it.
    std::uint64_t start_from(Readiness readiness);
    // Sends the pilot's hands to the flight model; RequestError without one or for an axis the map lacks.
    HandReply hand(const HandRequest& request);
    // The session so far as a scenario file that `gaugehost run` replays and passes.
    std::string record();
    // The journal lines that the changes this thread has asked for added, all together: what one
    // request adds is the difference across it.
    static std::size_t journaled_by_this_thread();
    // What the page draws each placement from: its element tree, and whether the page can draw it
    // (gauge_art.cpp); a bitmap of the placement's module as PNG.
    nlohmann::json element_layout() const;
    std::string bitmap_png(std::size_t placement, std::uint32_t id);
    // The flight data source, null without one.
    const feed::Source* feed() const { return live_.feed(); }

private:
    struct Tile;
    struct Job;

    void loop();
    // What a piece of host work does: only reads (a picture, a tooltip, the recording: no state of its
    // own is published), changes the state, or changes what the gauges show only once they are
    // refreshed (a gesture, a variable set). For the last the running host pulls its next frame forward
    // to right after the work, so that its picture follows at once; the frame's own slot then passes
    // without one, so that frames keep the set rate.
    enum class Effect { Reads, Changes, Shown };
    // Runs `work` on the host thread and waits for it; rethrows what it threw. Returns the number of the
    // first published state that holds what it did (for `Shown` work, and the frame after it).
    std::uint64_t on_host(std::function<void()> work, Effect effect = Effect::Changes);
    void step_frame();
    void after_change();  // the session settled, picture versions, the published state
    void publish();
    void check_placement(std::size_t id) const;

    CockpitOptions options_;
    std::chrono::nanoseconds period_;
    LiveSession live_;
    flight::FlightLink* flight_ = nullptr;  // the live session's feed, when flying
    std::string modules_line_;  // CockpitState::modules
    std::uint64_t reloads_ = 0;  // CockpitState::reloads
    std::vector<std::unique_ptr<Tile>> tiles_;  // per placement
    std::unique_ptr<TilePainter> painter_;  // null where no tiles are painted
    Layout layout_;

    // Only the host thread touches these.
    bool night_ = false, large_ = false;
    std::uint64_t published_ = 0;  // states published so far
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
    std::shared_ptr<const CockpitState> state_;
    std::mutex listeners_mutex_;
    std::map<std::size_t, std::function<void()>> listeners_;
    std::size_t next_listener_ = 0;
};

}  // namespace host::web

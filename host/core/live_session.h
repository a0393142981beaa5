// A live session: the rules of a running cockpit, for every front end that drives one (the browser
// server, scenarios, a flight model's link). It is a `Session` plus what running live adds: the panels
// it holds and where their gauges are placed, the flight data feed it owns, the event model that turns
// the key events the gauges send into changes of the variables they read, mouse gestures (press, move,
// release, and held buttons repeating frame by frame) with the hit test done here, a log of what
// happened for a display, and a journal of everything done that is written out as a scenario.
//
// A live session is not thread-safe: a front end calls it from one thread, the one that calls into the
// modules.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "event_model.h"
#include "host.h"
#include "live.h"
#include "panel.h"
#include "reload.h"

namespace host {

struct LiveOptions {
    std::string module_dir;  // where panels' modules are found, with a trailing separator
    // Frames a second: held buttons repeat and recorded flights play by frames at this rate.
    double rate = feed::kFramesPerSecond;
    // The event model's rows (the host's own unless given); none if empty.
    std::string event_model_text = std::string(builtin_event_model());
    std::string event_model_name = kBuiltinEventModelName;
    // Whether what is done is journaled for record(); a scenario run, which has its steps already, does not.
    bool journal = true;
    // Each module loaded from a private copy and its file watched, for reload_rebuilt.
    bool watch_modules = false;
};

// What became of a module's rebuilt file.
struct ModuleReload {
    std::string module;   // as the panels name it
    bool loaded = false;  // false: refused, and the old build runs on
    std::string text;     // for people
};

// One gauge placed in a panel, as a front end shows it.
struct Placement {
    std::size_t panel = 0;
    PanelGauge gauge;
    GaugeView* view = nullptr;
    BitmapSize own;    // the gauge's own pixels
    BitmapSize drawn;  // the placement's box: the picture scaled to its drawn width
    BitmapSize tile;   // the part of the box inside its window
};

enum class MouseAction { Press, Move, Release };

// What a gesture did.
struct GestureOutcome {
    int area = -1;  // the area pressed or held, -1 for none
    std::string text;
};

// An entry of the session's log for a display: what the modules did that a person watches (windows
// toggled, gauge events, key events and what the event model made of them), numbered from 1.
struct LiveNote {
    std::uint64_t seq = 0;
    std::uint64_t frame = 0;
    LogKind kind = LogKind::Service;
    std::string text;
};

class LiveSession {
public:
    explicit LiveSession(LiveOptions options = {});
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // ---- What it holds
    // Reads the panels and loads every module they name once, in order of first mention; throws
    // BadInput naming the panel file and line.
    void add_panels(const std::vector<std::string>& files);
    // Flight data set before every frame: "udp:PORT", "udp:ADDRESS:PORT", or a flight file played a
    // frame at a time at the session's rate. The session owns the source and its map. Throws BadInput.
    void open_feed(const std::string& description, const std::string& map_file);
    const feed::Source* feed() const { return feed_.get(); }
    // Any other source of flight data (a flight model's link), owned from now on.
    void use_feed(std::unique_ptr<feed::Source> source) { feed_ = std::move(source); }
    // With the event model on, the key events the gauges send change the variables it names.
    void set_events(bool on);
    bool events() const { return events_; }
    // Frames a second (1 to 1000): held buttons repeat and recorded flights play by frames at this rate.
    void set_rate(double rate);
    double rate() const { return options_.rate; }
    // Unloads every module; held buttons are let go without a word, the placements and feed stay.
    void unload_all();

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    const std::vector<Panel>& panels() const { return panels_; }
    const std::vector<Placement>& placements() const { return placements_; }
    const std::vector<std::string>& module_names() const { return module_names_; }
    // The windows the panels declare with a number, in order.
    std::vector<std::uint32_t> window_numbers() const;
    // The variables the placed gauges name, in order of first use.
    const std::vector<std::uint32_t>& placed_variables() const { return placed_variables_; }
    // The variables the modules asked for through ReadVariable.
    const std::set<std::uint32_t>& read_variables() const { return read_variables_; }

    // ---- Frames: held buttons repeat, the feed sets its variables, then the session runs a frame.
    void frame();
    std::uint64_t frames() const { return frames_; }

    // ---- Gestures of a placed gauge, at a point in its drawn pixels, by one client (a page). A press
    // holds the area it hits until the client's release; a press without a release lets the old one go.
    GestureOutcome mouse(const std::string& client, MouseAction action, std::size_t placement, std::int64_t x, std::int64_t y);
    // The same in a gauge's own pixels.
    GestureOutcome mouse(const std::string& client, MouseAction action, GaugeView& gauge, fw::PixelPoint point);
    // The help numbers and tooltip values under a point of a placed gauge's drawn pixels.
    std::vector<std::uint32_t> help_at(std::size_t placement, std::int64_t x, std::int64_t y);
    std::vector<double> tooltip_values_at(std::size_t placement, std::int64_t x, std::int64_t y);

    // ---- Changes; each journaled. Those returning bool return whether anything changed.
    void set_variable(const VariableValue& value);
    bool set_failure(std::uint32_t key, bool on);
    // Throws BadInput for a window no panel declares.
    bool set_window(std::uint32_t number, bool shown);

    // ---- Modules rebuilt while it runs (with watch_modules). Between two frames, each module whose file
    // has been rebuilt (and has stopped changing) is put in the old one's place: the host state, the
    // windows, the selection, the feed and the placements are kept, held buttons on its gauges let go.
    // A file the host refuses (its load checks, or a placed gauge it lacks) leaves the old build
    // running. Each outcome is noted, and the journal notes a reload as a comment.
    std::vector<ModuleReload> reload_rebuilt(ModuleFiles::Clock::time_point now = ModuleFiles::Clock::now());
    // The same for one module by its place in module_names(), whether or not its file changed.
    ModuleReload reload(std::size_t module);

    // ---- After anything done: reads what the modules asked since (window toggles, gauge events, key
    // events through the event model, reads) into the notes. Front ends call it after each change.
    void settle();
    // The latest notes (at most kMaxNotes), oldest first.
    const std::deque<LiveNote>& notes() const { return notes_; }
    static constexpr std::size_t kMaxNotes = 400;

    // ---- The journal, written out as a scenario that `gaugehost run` replays and passes: the modules,
    // the event model, rate and recorded flight, then the gestures (a button held N frames and a drag
    // each as one step), changes and frames as they happened, and what the gauges show at the end.
    // recordable() is false once the session has grown too long to record.
    bool recordable() const { return !journal_full_; }
    // Lines in the journal now (what a client's changes add is bounded by the server).
    std::size_t journal_lines() const { return journal_.size(); }
    // Throws BadInput when not recordable.
    std::string record() const;

private:
    struct Held;

    void note(LogKind kind, std::string text);
    void journal(std::string line);
    void journal_frames();
    void choose_gauge(const GaugeView& g);
    std::string deliver(Held& held, std::uint32_t word);
    void tick();
    fw::PixelPoint to_gauge(const Placement& p, std::int64_t x, std::int64_t y) const;
    Placement& placement(std::size_t index);
    void place(Placement& p);

    LiveOptions options_;
    EventModel model_;
    bool events_ = false;
    // With watch_modules: the copies loaded and the files watched; they outlive the session's modules.
    std::unique_ptr<ModuleFiles> files_;
    Session session_;
    std::vector<Panel> panels_;
    std::vector<std::string> module_names_;
    std::vector<SessionModule*> modules_;   // as module_names_
    std::vector<Placement> placements_;
    std::vector<std::uint32_t> placed_variables_;
    std::unique_ptr<feed::Source> feed_;
    std::string unrecorded_feed_;  // a feed a recording cannot play again (UDP), empty for none

    std::uint64_t frames_ = 0;
    std::map<std::string, Held> held_;  // by client
    std::uint64_t calls_seen_ = 0, keys_seen_ = 0, reads_seen_ = 0;
    std::set<std::uint32_t> read_variables_;
    std::deque<LiveNote> notes_;
    std::uint64_t note_seq_ = 0;

    std::vector<std::string> journal_;
    bool journal_full_ = false;
    std::uint64_t pending_frames_ = 0;
    const GaugeView* journal_gauge_ = nullptr;
};

}  // namespace host

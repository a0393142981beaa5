// The substitute host, in layers: a session holds the host state every module sees (variables,
// failures, selection, windows, the confirm answer) and the display scale, the log of what the modules
// asked, the queue of gauge events, and any number of loaded modules at once. The session refreshes
// their gauges frame by frame, routes the mouse and calls their routines; around every call into a
// module it sets the current-module guard, through which the one service table finds the session and
// the module that called.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/records.h"
#include "module.h"
#include "mouse.h"
#include "variables.h"

namespace host {

class SessionModule;

// What one element shows after a refresh.
struct ElementState {
    fw::ElementHeader* element = nullptr;
    int depth = 0;       // 0 for the root
    int axes = 0;        // how many values it shows: 0 static, 1 needle/icon/string, 2 slider/moving image, 3 sprite
    double value[3] = {};  // x (or the only value), y, angle
    int image = -1;      // an icon's image index, -1 for none
    std::string text;    // a string's text
    bool hidden = false;
    char* text_buffer = nullptr;  // a string's buffer of max_chars + 1 bytes, owned by the gauge view
};

// One gauge as the host serves it.
struct GaugeView {
    fw::GaugeHeader* header = nullptr;
    std::string name;
    SessionModule* module = nullptr;  // the module it belongs to
    std::vector<ElementState> elements;  // the tree, an element before its children
    MouseMap mouse;
    std::vector<std::unique_ptr<char[]>> text_buffers;  // the host-owned buffers of its strings
};

struct KeyEvent {
    std::uint32_t key;
    std::uint32_t parameter;
    bool operator==(const KeyEvent&) const = default;
};

struct QueuedEvent {
    fw::GaugeHeader* gauge;
    std::vector<std::uint8_t> payload;
    std::uint32_t extra;
    const SessionModule* sender = nullptr;  // the module whose routine sent it
    bool null_payload = false;  // sent with no payload address
};

// The outcome of a hover, press or release, as one line of text.
struct MouseOutcome {
    int area = -1;  // index into the gauge's mouse map, -1 for none
    std::string text;
};

// The host's state that every module of a session shares, and that the renderer draws with.
struct HostState {
    VariableStore variables;
    std::set<std::uint32_t> failures;  // active failure keys
    std::uint32_t selection = 0;       // the selection state that highlight lists compare with
    std::map<std::uint32_t, bool> windows;  // panel windows by number, flipped by TogglePanelWindow
    bool confirm_answer = true;        // how ConfirmEntry is answered

    bool window_shown(std::uint32_t window) const;
};

// What a service log entry is about, so that a reader picks entries by kind, not by their words.
enum class LogKind {
    Service,     // a service without a kind of its own (element lists, ReadVariable, ConfirmEntry)
    Window,      // TogglePanelWindow
    KeyEvent,    // SendKeyEvent, or a key-event mouse area performed
    GaugeEvent,  // SendGaugeEvent, an event delivered (apply_event) or dropped
    Callback,    // a gauge callback the host made
    State,       // a gauge's state saved or restored
    Mouse,       // a mouse handler called
    Unknown,     // an entry past the last service called
};
const char* log_kind_name(LogKind kind);

struct LogEntry {
    LogKind kind;
    std::string text;
    bool operator==(const LogEntry&) const = default;
    bool operator==(std::string_view line) const { return text == line; }
};

// The latest entries of one log, at most `capacity`, numbered from 0 as they were added: however long
// a session runs, its log stays this small. A reader keeps the number after the last entry it read
// (`total()` then) and asks for what came since; entries older than those kept are gone.
template <class T>
class LogRing {
public:
    using value_type = T;
    using const_iterator = typename std::deque<T>::const_iterator;
    using iterator = const_iterator;
    static constexpr std::size_t kCapacity = 4096;

    void push_back(T item) {
        items_.push_back(std::move(item));
        ++total_;
        if (items_.size() > kCapacity) items_.pop_front();
    }
    // How many were ever added, and the number of the oldest kept.
    std::uint64_t total() const { return total_; }
    std::uint64_t first() const { return total_ - items_.size(); }
    // The entries numbered `from` on that are still kept.
    std::vector<T> since(std::uint64_t from) const {
        const std::uint64_t start = std::max(from, first());
        if (start >= total_) return {};
        return {items_.begin() + static_cast<std::ptrdiff_t>(start - first()), items_.end()};
    }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& back() const { return items_.back(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    // Forgets what is kept; the numbering goes on.
    void clear() { items_.clear(); }

private:
    std::deque<T> items_;
    std::uint64_t total_ = 0;
};

// Everything the modules asked of the host, in order, the latest of each kept.
struct ServiceLog {
    LogRing<LogEntry> calls;  // one entry per service call
    LogRing<KeyEvent> key_events;
    LogRing<std::uint32_t> reads;
    LogRing<std::uint32_t> unknown_entries;

    void add(LogKind kind, std::string text) { calls.push_back({kind, std::move(text)}); }
};

// One module loaded into a session: its library and records, and its gauges as the host serves them.
class SessionModule {
public:
    explicit SessionModule(const std::string& path) : library_(path) {}

    const LoadedModule& library() const { return library_; }
    std::vector<GaugeView>& gauges() { return gauges_; }
    const std::vector<GaugeView>& gauges() const { return gauges_; }
    // Throws BadInput naming the module if it has no such gauge.
    GaugeView& gauge(const std::string& name);
    bool owns(const fw::GaugeHeader* gauge) const;

    // How the log names an element ("Norrel#1") or a gauge.
    std::string element_label(const void* element) const;
    std::string gauge_label(const fw::GaugeHeader* gauge) const;

private:
    friend class Session;
    LoadedModule library_;
    std::vector<GaugeView> gauges_;
    std::map<const void*, std::string> element_labels_;
};

class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- Lifecycle
    // Loads and binds a module beside those loaded: service table into ImportTable, gauges walked,
    // module init called, each gauge installed (gauge callback code 14). Throws BadInput, leaving the
    // module not loaded; a library loaded already (by any session) is refused.
    SessionModule& load(const std::string& path);
    // Removes each of its gauges (code 15), calls module deinit, unloads; its queued events go too.
    void unload(SessionModule& m);
    void unload_all();
    const std::vector<std::unique_ptr<SessionModule>>& modules() const { return modules_; }

    // ---- Frames: delivers the queued gauge events, then refreshes every gauge of every module.
    void frame();
    void refresh(GaugeView& g);

    // ---- Mouse
    MouseOutcome hover(GaugeView& g, fw::PixelPoint p);
    // `flags` overrides the flag word the host would pass.
    MouseOutcome press(GaugeView& g, fw::PixelPoint p, std::optional<std::uint32_t> flags = {});
    MouseOutcome release(GaugeView& g, fw::PixelPoint p, std::optional<std::uint32_t> flags = {});
    // Calls area `area` of the gauge's mouse map with the point and the word, wherever the point lies
    // (a held button that moves or is let go stays with the area it pressed): a handler with the
    // point relative to the area, a key-event area performed if the word holds a press bit.
    MouseOutcome deliver(GaugeView& g, int area, fw::PixelPoint p, std::uint32_t word);
    // The tooltip under a point: help numbers, then the values of its tooltip arguments.
    std::vector<std::uint32_t> help_at(const GaugeView& g, fw::PixelPoint p) const;
    std::vector<double> tooltip_values_at(const GaugeView& g, fw::PixelPoint p);

    // ---- Routines of a gauge
    void gauge_callback(GaugeView& g, std::uint32_t code);
    // Standard routine 1 to 7 with its argument (routines 2 and 5 take one).
    std::uint64_t standard_routine(GaugeView& g, int routine, std::uint64_t argument);
    // The version-1000 state routines to and from files; throw BadInput for a gauge without them or a
    // file that does not hold a state of the gauge's size.
    void save_state(GaugeView& g, const std::string& file);
    void load_state(GaugeView& g, const std::string& file);

    // ---- Host state, log and event queue
    HostState& state() { return state_; }
    const HostState& state() const { return state_; }
    // Written into every gauge header of every module, and into those loaded later (1.0 until set).
    void set_display_scale(float scale);
    float display_scale() const { return display_scale_; }
    ServiceLog& log() { return log_; }
    const ServiceLog& log() const { return log_; }
    const std::vector<QueuedEvent>& queued_events() const { return queue_; }
    void queue_event(QueuedEvent ev) { queue_.push_back(std::move(ev)); }

private:
    void bind_gauge(SessionModule& m, fw::GaugeHeader* header);
    void deliver_events();
    MouseOutcome click(GaugeView& g, fw::PixelPoint p, bool press, std::optional<std::uint32_t> flags);

    HostState state_;
    float display_scale_ = 1.0f;
    ServiceLog log_;
    std::vector<QueuedEvent> queue_;
    std::vector<std::unique_ptr<SessionModule>> modules_;
};

// The host variables the gauge's elements name in their slots, in tree order, each once.
std::vector<std::uint32_t> variables_named(const GaugeView& g);

// What a front end sets up before drawing (variables, failure keys, selection state), then the frames
// it runs: one description for the picture commands and panels.
// The most frames one step or one command runs: a few seconds of the largest module.
inline constexpr std::int32_t kMaxFrames = 10000;

struct HostSetup {
    std::vector<VariableValue> variables;  // set in order
    std::vector<std::uint32_t> failures;
    std::uint32_t selection = 0;
    int frames = 1;

    void apply_to(Session& session) const;
};

// The current-module guard: set around every call into a module, so that a service the module calls
// reaches this session and is known to come from this module. Guards nest (a call made while another
// is in progress restores the outer one when it ends).
class ModuleCall {
public:
    ModuleCall(Session& session, SessionModule& module);
    ~ModuleCall();
    ModuleCall(const ModuleCall&) = delete;
    ModuleCall& operator=(const ModuleCall&) = delete;

    // Null outside every call into a module.
    static const ModuleCall* current();

    Session& session;
    SessionModule& module;

private:
    const ModuleCall* outer_;
};

}  // namespace host

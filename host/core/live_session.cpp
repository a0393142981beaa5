/*
 * Runs a cockpit a frame at a time: panels are turned into placements that point at gauges inside
 * loaded modules, and gestures, variables and flight data reach those modules through `session_`.
 * A press becomes an entry in `held_`, which later moves, the release and `tick()` work from until
 * it is erased. What the modules log in return is read by `settle()`, which turns it into notes
 * and, with the event model on, into variable changes. Steps are also written to `journal_`, with
 * frames counted apart and flushed before the next line, and `record()` folds these lines into a
 * scenario. `add_panels()` empties the journal, so it comes before whatever a recording should
 * hold.
 */
#include "live_session.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalogue.h"
#include "error.h"
#include "format.h"
#include "framework/element_kinds.h"
#include "module.h"
#include "scenario.h"
#include "words.h"

namespace host {
namespace {

// Bounds that keep one session's memory finite however long it runs.
constexpr std::size_t kMaxJournalLines = 200000;
constexpr std::size_t kMaxClients = 64;
// A held button repeats after this, then at this interval, while its area asks for repeats; held this
// long with no word from its client it is let go.
constexpr double kRepeatDelaySeconds = 0.4;
constexpr double kRepeatIntervalSeconds = 0.1;
constexpr double kLongestHoldSeconds = 20;

// Where the journal holds lines of the shape a recording folds into one step.
bool starts(const std::string& line, const char* verb) { return line.starts_with(verb); }

// Takes a `down`, `move` or `up` line apart: word 0 is the verb, words 1 and 2 are x and y.
fw::PixelPoint point_of(const std::string& line) {
    const auto w = split_words(line);
    return {static_cast<std::int32_t>(parse_whole(w[1].text, "x", INT32_MIN, INT32_MAX)),
            static_cast<std::int32_t>(parse_whole(w[2].text, "y", INT32_MIN, INT32_MAX))};
}

// A line of one word stands for one frame; otherwise the second word is the count, at least 1.
std::uint64_t frame_count(const std::string& line) {
    const auto w = split_words(line);
    return w.size() == 1 ? 1 : static_cast<std::uint64_t>(parse_whole(w[1].text, "frames", 1, INT64_MAX));
}

}  // namespace

// A mouse button held down in an area, by one client.
struct LiveSession::Held {
    // Points into a loaded module, so the entry has to go before that module is unloaded or
    // replaced.
    GaugeView* gauge;
    // Index into the gauge's `mouse.items`. It stays the pressed area even when the pointer moves
    // off it.
    int area;
    // In the gauge's own pixels; `deliver()` sends it along with the word, so it is updated before
    // a delivery.
    fw::PixelPoint last;
    std::uint64_t next_repeat;  // the frame it repeats at
    // Set by a press and by each move. Repeats leave it alone, so a button that is merely
    // repeating still times out.
    std::uint64_t touched;      // the frame of the client's last word
};

LiveSession::LiveSession(LiveOptions options)
    : options_(std::move(options)),
      model_(options_.event_model_text.empty() ? EventModel{} : EventModel::parse(options_.event_model_text, options_.event_model_name)) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(options_.rate >= 1 && options_.rate <= 1000)) throw BadInput("the frame rate must be from 1 to 1000 frames a second");
}

// Defined here because destroying `held_` needs the full type of `Held`, which the header only
// declares.
LiveSession::~LiveSession() = default;

void LiveSession::add_panels(const std::vector<std::string>& files) {
    // Seeded with what is already loaded, so a second call reuses those modules instead of loading
    // them again.
    std::map<std::string, SessionModule*> modules;
    for (std::size_t i = 0; i < module_names_.size(); ++i) modules[module_names_[i]] = modules_[i];
    for (const std::string& file : files) {
        panels_.push_back(read_panel(file));
        const Panel& panel = panels_.back();
        for (const PanelGauge& g : panel.gauges) {
            try {
                // A reference into the map: a name not met before gives null here, and the load
                // below fills the slot for later gauges of the same module.
                SessionModule*& m = modules[g.module];
                if (!m) {
                    if (options_.watch_modules && !files_) files_ = std::make_unique<ModuleFiles>();
                    const std::string file = resolve_module(g.module, options_.module_dir);
                    m = &session_.load(files_ ? files_->copy_of(file) : file);
                    module_names_.push_back(g.module);
                    modules_.push_back(m);
                }
                // The panel is kept as an index because `panels_` may reallocate as more panels
                // are read, which would leave a pointer dangling.
                Placement p{.panel = panels_.size() - 1, .gauge = g, .view = &m->gauge(g.gauge)};
                // Sized before it is stored, so a gauge that `place()` refuses does not get into
                // `placements_`.
                place(p);
                placements_.push_back(std::move(p));
            } catch (const BadInput& e) {
                throw BadInput(g.file + ":" + std::to_string(g.line) + ": " + e.what());
            }
        }
    }
    if (placements_.empty()) throw BadInput("the panels place no gauge");
    // The recording starts over with a load line naming the modules of all calls so far. A feed
    // opened or a variable set earlier loses its line, so those steps belong after this call.
    journal_.clear();
    journal_gauge_ = nullptr;
    pending_frames_ = 0;
    if (options_.journal) journal_.push_back(step_text::load(module_names_));
    // Rate and event model may have been set before the journal was cleared, so what differs from
    // the defaults is written again.
    if (options_.rate != feed::kFramesPerSecond) journal(step_text::rate(options_.rate));
    if (events_) journal(step_text::events(true));
}

void LiveSession::set_events(bool on) {
    if (on == events_) return;
    events_ = on;
    journal(step_text::events(on));
}

void LiveSession::set_rate(double rate) {
    if (!(rate >= 1 && rate <= 1000)) throw BadInput("the frame rate must be from 1 to 1000 frames a second");
    options_.rate = rate;
    journal(step_text::rate(rate));
}

void LiveSession::unload_all() {
    // Both the holds and `journal_gauge_` point into gauges of the modules, so they are dropped
    // before the modules go.
    held_.clear();
    journal_gauge_ = nullptr;
    session_.unload_all();
}

// The placement's sizes, from its gauge as loaded; the variables it names join the placed ones.
void LiveSession::place(Placement& p) {
    const PanelGauge& g = p.gauge;
    p.own = own_size(*p.view);
    // The own size also has to be positive for the scaling that follows and for turning points
    // back in `to_gauge()`.
    if (p.own.width <= 0 || p.own.height <= 0) throw BadInput("gauge \"" + g.gauge + "\" has no root bitmap to draw");
    // As tall as the panel paints it: its picture (small or large) scaled to its width.
    p.drawn = scaled_size(picture_size(*p.view, draws_large(g, p.own.width)), drawn_width(g, p.own.width));
    const PanelWindow& w = panels_[p.panel].windows[static_cast<std::size_t>(g.window)];
    // Clips the box to the window's right and bottom edges. A box 200 wide at x 700 in a window
    // 800 wide leaves a tile of 100; at x 850 the difference is -50 and the tile is 0 wide.
    p.tile = {std::max(0, std::min(p.drawn.width, w.width - g.x)), std::max(0, std::min(p.drawn.height, w.height - g.y))};
    // The list keeps the order of first use. After a reload this adds variables new to the build
    // but takes none away.
    for (const std::uint32_t v : variables_named(*p.view)) {
        if (std::find(placed_variables_.begin(), placed_variables_.end(), v) == placed_variables_.end()) {
            placed_variables_.push_back(v);
        }
    }
}

std::vector<ModuleReload> LiveSession::reload_rebuilt(ModuleFiles::Clock::time_point now) {
    std::vector<ModuleReload> out;
    if (!files_) return out;
    for (const std::string& original : files_->changed(now)) {
        for (std::size_t i = 0; i < modules_.size(); ++i) {
            // No early exit here: several module names may come from one file, and each of them
            // has to be reloaded.
            if (files_->original_of(modules_[i]->library().path()) == original) out.push_back(reload(i));
        }
    }
    return out;
}

ModuleReload LiveSession::reload(std::size_t index) {
    if (index >= modules_.size()) throw BadInput("no module " + std::to_string(index));
    if (!files_) files_ = std::make_unique<ModuleFiles>();
    SessionModule* old = modules_[index];
    ModuleReload out{.module = module_names_[index]};
    const std::string original = files_->original_of(old->library().path());
    // The gauges the panels need from the new build. A gauge placed twice is named twice.
    std::vector<std::string> gauges;
    for (const Placement& p : placements_) {
        if (p.view->module == old) gauges.push_back(p.gauge.gauge);
    }
    // What points into the old build's gauges, found while they are there.
    std::set<const GaugeView*> old_gauges;
    // Addresses are collected so that, after the swap, holds can be matched by comparing pointers
    // without reading a gauge that is gone.
    for (const GaugeView& g : old->gauges()) old_gauges.insert(&g);
    const bool journal_on_old = old_gauges.contains(journal_gauge_);
    // Which placements belong to the old build is settled now, since asking `p.view->module` after
    // the swap would read through a stale view. The addresses stay good because `placements_` does
    // not grow in this method.
    std::set<const Placement*> on_old;
    for (const Placement& p : placements_) {
        if (p.view->module == old) on_old.insert(&p);
    }
    std::string copy;
    try {
        copy = files_->copy_of(original);
    } catch (const BadInput& e) {
        // Nothing has been touched at this point, so returning leaves holds, views and `modules_`
        // as they were.
        out.text = out.module + ": the rebuilt file cannot be loaded, the old build runs on: " + e.what();
        note(LogKind::Service, out.text);
        return out;
    }
    Reload r = reload_module(session_, *old, copy, gauges);
    // Messages name the file as the panels know it, not the private copy.
    for (std::size_t at; (at = r.why.find(copy)) != std::string::npos;) r.why.replace(at, copy.size(), original);
    // Pointers are moved on `replaced`, while the message below goes by `loaded`: once the module
    // object has changed, the old pointers are stale whatever the outcome is called.
    if (r.replaced) {
        std::erase_if(held_, [&](const auto& h) { return old_gauges.contains(h.second.gauge); });
        // Forgetting the gauge makes the next gesture write its gauge line again, and avoids a
        // false match should a new gauge land at the old address.
        if (journal_on_old) journal_gauge_ = nullptr;
        modules_[index] = r.module;
        for (Placement& p : placements_) {
            if (!on_old.contains(&p)) continue;
            // Found again by name and sized again, since the new build may have a bitmap of
            // another size or name other variables.
            p.view = &r.module->gauge(p.gauge.gauge);
            place(p);
        }
    }
    out.loaded = r.loaded;
    out.text = r.loaded ? out.module + " reloaded from its rebuilt file " + original
                        : out.module + ": the rebuilt file was refused, the old build runs on: " + r.why;
    if (r.loaded) {
        std::string line = "# " + out.text;
        // A journal entry must stay one line: a line break inside the message would leave its
        // second half without the `#`, to be read as a step.
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        journal(line);
    }
    note(LogKind::Service, out.text);
    return out;
}

void LiveSession::open_feed(const std::string& description, const std::string& map_file) {
    // Read before `feed_` is assigned, so a bad map throws with the current feed still in place.
    feed::FeedMap map = feed::read_map(map_file);
    if (description.starts_with("udp:")) {
        // What arrives on a port is not known again: a recording holds none of it, and says so.
        feed_ = feed::open_source(description, std::move(map));
        unrecorded_feed_ = description;
    } else {
        feed_ = std::make_unique<feed::SteppedSource>(feed::read_flight(description), std::move(map), options_.rate);
        // The line holds the names, not the data, so a replay needs the same flight and map files.
        journal(step_text::feed(description, map_file));
    }
}

std::vector<std::uint32_t> LiveSession::window_numbers() const {
    std::vector<std::uint32_t> out;
    for (const Panel& panel : panels_) {
        for (const PanelWindow& w : panel.windows) {
            if (w.number) out.push_back(*w.number);
        }
    }
    return out;
}

void LiveSession::frame() {
    // Comes before the frame is run and counted, so the words of held buttons reach the gauges
    // ahead of the frame they belong to.
    tick();
    if (events_) {
        // What takes time (a flap motor) moves on by a frame. Not journaled: a replay with the event
        // model on runs the same time rules. A variable the flight data provides is the flight
        // model's (the flaps where they really are), never the host's motor's too.
        model_.advance(1.0 / options_.rate, session_.state().variables, feed_ ? feed_->provides() : std::set<std::uint32_t>{});
    }
    // After the event model and before the gauges run, so the modules see this frame's flight
    // data.
    if (feed_) feed_->update(session_.state().variables);
    session_.frame();
    ++frames_;
    // Only counted here; `journal_frames()` writes the run of frames out once another line has to
    // follow it.
    ++pending_frames_;
    settle();
}

Placement& LiveSession::placement(std::size_t index) {
    if (index >= placements_.size()) throw BadInput("no placed gauge " + std::to_string(index));
    return placements_[index];
}

fw::PixelPoint LiveSession::to_gauge(const Placement& p, std::int64_t x, std::int64_t y) const {
    // From the drawn pixels to the gauge's own, as the picture was scaled (rounding down, below 0 too).
    const auto scale = [](std::int64_t v, int own, int drawn) {
        // With a gauge 100 wide drawn 200 wide, 51 gives 5100 / 200 = 25. For -1 the negative
        // branch gives -((100 + 199) / 200) = -1, where plain division would give 0 and put a
        // point outside the gauge on its edge.
        const std::int64_t scaled = v * own;
        return static_cast<std::int32_t>(scaled >= 0 ? scaled / drawn : -((-scaled + drawn - 1) / drawn));
    };
    constexpr std::int64_t kFar = 100000;  // no placement comes near this
    // Clamped before multiplying: 100000 times any `int` size stays far inside 64 bits, whatever
    // coordinates a client sends.
    x = std::clamp<std::int64_t>(x, -kFar, kFar);
    y = std::clamp<std::int64_t>(y, -kFar, kFar);
    return {scale(x, p.own.width, p.drawn.width), scale(y, p.own.height, p.drawn.height)};
}

std::string LiveSession::deliver(Held& held, std::uint32_t word) {
    return session_.deliver(*held.gauge, held.area, held.last, word).text;
}

GestureOutcome LiveSession::mouse(const std::string& client, MouseAction action, std::size_t index, std::int64_t x, std::int64_t y) {
    Placement& p = placement(index);
    return mouse(client, action, *p.view, to_gauge(p, x, y));
}

GestureOutcome LiveSession::mouse(const std::string& client, MouseAction action, GaugeView& g, fw::PixelPoint point) {
    // Holds are found by client, so each client has at most one button down, in whichever gauge it
    // pressed.
    const auto it = held_.find(client);
    const auto delay = static_cast<std::uint64_t>(std::lround(options_.rate * kRepeatDelaySeconds));

    if (action == MouseAction::Press) {
        // Done before the hit test, so a press that lands on no area also ends the client's
        // earlier hold.
        if (it != held_.end()) held_.erase(it);  // a press without its release: the old one is let go silently
        const int area = area_at(g.mouse, point);
        if (area < 0) return {-1, "no area"};
        const std::uint32_t word = press_word(g.mouse.items[static_cast<std::size_t>(area)].rect->mouse_flags);
        if (held_.size() >= kMaxClients) {
            // The client that has held its button longest lets go.
            const auto oldest = std::min_element(held_.begin(), held_.end(),
                                                 [](const auto& a, const auto& b) { return a.second.touched < b.second.touched; });
            // Judged by `touched`, so a client that still sends moves is kept over one that
            // pressed later and went silent. The one dropped gets no release word.
            held_.erase(oldest);
        }
        // Stored even if the area wants no press word, since it may still ask for drags, repeats
        // or the release. At 20 frames a second the delay is 8 frames, so a press at frame 100
        // repeats from 108; at 1 a second 0.4 rounds to 0 and is raised to 1.
        held_[client] = Held{&g, area, point, frames_ + std::max<std::uint64_t>(1, delay), frames_};
        // Goes before the `down` line, which carries a point but no gauge name.
        choose_gauge(g);
        journal(step_text::down(point));
        if (word == 0) return {area, "area " + std::to_string(area) + ": does not report a press"};
        return {area, session_.press(g, point).text};
    }
    // Also the answer for a client whose hold timed out, was pushed out by others or ended with a
    // reload. A hold in another gauge is left as it is.
    if (it == held_.end() || it->second.gauge != &g) return {-1, "no button held"};
    Held& held = it->second;
    const int area = held.area;
    const std::uint32_t flags = g.mouse.items[static_cast<std::size_t>(area)].rect->mouse_flags;
    held.last = point;
    held.touched = frames_;
    choose_gauge(g);
    if (action == MouseAction::Release) {
        journal(step_text::up(point));
        const std::uint32_t word = release_word(flags);
        // The text is taken before the erase, because `held` refers into the entry that `it`
        // removes.
        const std::string text = word ? deliver(held, word) : "nothing to report";
        held_.erase(it);
        return {area, text};
    }
    journal(step_text::move(point));
    // Outside means any point whose hit test does not give the held area, including one over
    // another area of the gauge. Masking with the flags gives 0 when the area did not ask for that
    // word.
    const std::uint32_t word = flags & (area_at(g.mouse, point) == area ? kMouseWordDrag : kMouseWordDragOutside);
    if (word == 0) return {area, "nothing to report"};
    return {area, deliver(held, word)};
}

// Two passes: stale holds are let go first, so the second pass does not repeat them. Neither pass
// writes to the journal.
void LiveSession::tick() {
    // At 20 frames a second this is 400 frames: a hold last touched at frame 100 survives the tick
    // at 500 and is let go at 501.
    const auto longest = static_cast<std::uint64_t>(std::lround(options_.rate * kLongestHoldSeconds));
    // At 20 frames a second this is 2 frames. The lower bound of 1 matters at slow rates, where
    // the product rounds to 0.
    const auto interval = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::lround(options_.rate * kRepeatIntervalSeconds)));
    for (auto it = held_.begin(); it != held_.end();) {
        Held& held = it->second;
        if (frames_ - held.touched <= longest) {
            ++it;
            continue;
        }
        // Held this long with no word from its client: the client has gone away without its release (a
        // closed tab), and a knob must not turn on for ever.
        const std::uint32_t word = release_word(held.gauge->mouse.items[static_cast<std::size_t>(held.area)].rect->mouse_flags);
        // Sent at the last point the client gave, so an area that asked for releases sees the
        // button come up.
        if (word) deliver(held, word);
        it = held_.erase(it);
    }
    for (auto& [client, held] : held_) {
        const auto& rect = *held.gauge->mouse.items[static_cast<std::size_t>(held.area)].rect;
        if (!(rect.mouse_flags & kMouseWordHeld) || frames_ < held.next_repeat) continue;
        // Counted from the current frame rather than the planned one, so a late repeat is not
        // followed by a burst to catch up.
        held.next_repeat = frames_ + interval;
        deliver(held, kMouseWordHeld);
    }
}

std::vector<std::uint32_t> LiveSession::help_at(std::size_t index, std::int64_t x, std::int64_t y) {
    Placement& p = placement(index);
    return session_.help_at(*p.view, to_gauge(p, x, y));
}

std::vector<double> LiveSession::tooltip_values_at(std::size_t index, std::int64_t x, std::int64_t y) {
    Placement& p = placement(index);
    return session_.tooltip_values_at(*p.view, to_gauge(p, x, y));
}

void LiveSession::set_variable(const VariableValue& value) {
    session_.state().variables.set(value);
    // Set first and read back, so the line holds the value as the store gives it, not as the
    // caller passed it.
    journal(step_text::set(value.number, exact_value_text(session_.state().variables, value.number)));
}

bool LiveSession::set_failure(std::uint32_t key, bool on) {
    auto& failures = session_.state().failures;
    // A call that changes nothing leaves no journal line, so repeated requests do not fill it.
    if (on == failures.contains(key)) return false;
    if (on) failures.insert(key);
    else failures.erase(key);
    journal(step_text::failure(key, on));
    return true;
}

bool LiveSession::set_window(std::uint32_t number, bool shown) {
    const auto numbers = window_numbers();
    // Checked before the state is touched, so an undeclared number does not add an entry to
    // `windows`.
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
        throw BadInput("no panel declares window " + std::to_string(number));
    }
    if (session_.state().window_shown(number) == shown) return false;
    session_.state().windows[number] = shown;
    journal(step_text::window(number, shown));
    note(LogKind::Window, "window " + std::to_string(number) + (shown ? " shown" : " hidden") + " from the page");
    return true;
}

void LiveSession::note(LogKind kind, std::string text) {
    // Numbers go on rising after old notes are dropped, so a display can tell which notes it has
    // already shown.
    notes_.push_back({++note_seq_, frames_, kind, std::move(text)});
    while (notes_.size() > kMaxNotes) notes_.pop_front();
}

void LiveSession::settle() {
    ServiceLog& log = session_.log();
    for (LogEntry& e : log.calls.since(calls_seen_)) {
        if (e.kind == LogKind::Window || e.kind == LogKind::GaugeEvent) note(e.kind, std::move(e.text));
    }
    // The `*_seen_` totals mark how far each log has been read, so calling `settle()` twice in a
    // row adds nothing twice.
    calls_seen_ = log.calls.total();
    for (const std::uint32_t v : log.reads.since(reads_seen_)) read_variables_.insert(v);
    reads_seen_ = log.reads.total();
    const std::vector<KeyEvent> keys = log.key_events.since(keys_seen_);
    // Moved on even with the event model off, so key events sent meanwhile are not applied in a
    // lump when it is switched on.
    keys_seen_ = log.key_events.total();
    if (!events_) return;
    for (const KeyEvent& k : keys) {
        const std::string name = key_event_label(k.key) + (k.parameter ? " (" + std::to_string(k.parameter) + ")" : "");
        if (!model_.find(k.key)) {
            note(LogKind::KeyEvent, name + " unhandled");
            continue;
        }
        // Grows into one note for the whole chain: the event's name, then ` -> variable = value`
        // for each effect.
        std::string text = name;
        // Not journaled: a replay with the event model on makes the same changes.
        for (const EventEffect& e : model_.apply(k.key, k.parameter, session_.state().variables)) {
            text += " -> " + variable_label(e.variable) + " = " + pilot_value_text(session_.state().variables, e.variable);
        }
        note(LogKind::KeyEvent, text);
    }
}

void LiveSession::journal_frames() {
    if (!pending_frames_) return;
    for (auto& line : step_text::frames(pending_frames_)) journal_.push_back(std::move(line));
    pending_frames_ = 0;
}

void LiveSession::journal(std::string line) {
    if (journal_full_ || !options_.journal) return;
    // The frames run since the last line go in first, so the new line falls after them as it
    // happened.
    journal_frames();
    journal_.push_back(std::move(line));
    // Once set, later lines are discarded, and `record()` refuses rather than write a session with
    // its end cut off.
    if (journal_.size() >= kMaxJournalLines) journal_full_ = true;
}

void LiveSession::choose_gauge(const GaugeView& g) {
    // Gesture lines apply to the gauge last named, so its line is written only when the target
    // changes.
    if (journal_gauge_ == &g) return;
    journal(step_text::gauge(g.name));
    journal_gauge_ = &g;
}

std::string LiveSession::record() const {
    if (journal_full_) throw BadInput("the session is too long to record");
    std::vector<std::string> lines;
    // A button pressed, held over frames and let go where it was pressed is one `hold`; pressed, moved
    // and let go where the last move went, with no frame between, one `drag`.
    for (std::size_t i = 0; i < journal_.size(); ++i) {
        const std::string& line = journal_[i];
        if (starts(line, "down ")) {
            const fw::PixelPoint p = point_of(line);
            std::size_t j = i + 1;
            std::uint64_t frames = 0;
            while (j < journal_.size() && starts(journal_[j], "frame")) frames += frame_count(journal_[j++]);
            // For example `down 10 20`, five frames and `up 10 20` become one hold of 5 frames. A
            // release elsewhere, or more frames than `kMaxFrames`, keeps the separate lines.
            if (frames > 0 && frames <= static_cast<std::uint64_t>(kMaxFrames) && j < journal_.size() && starts(journal_[j], "up ")) {
                const fw::PixelPoint q = point_of(journal_[j]);
                if (q.x == p.x && q.y == p.y) {
                    lines.push_back(step_text::hold(p, frames));
                    // Moves on to the `up` line, so that the loop's own step goes past the whole
                    // gesture.
                    i = j;
                    continue;
                }
            }
            std::vector<fw::PixelPoint> points{p};
            for (j = i + 1; j < journal_.size() && starts(journal_[j], "move "); ++j) points.push_back(point_of(journal_[j]));
            // The press counts as a point, so this takes 1 to 28 moves. A longer drag stays as
            // single lines, which mean the same.
            if (points.size() > 1 && points.size() < 30 && j < journal_.size() && starts(journal_[j], "up ")) {
                const fw::PixelPoint q = point_of(journal_[j]);
                if (q.x == points.back().x && q.y == points.back().y) {
                    lines.push_back(step_text::drag(points));
                    i = j;
                    continue;
                }
            }
        }
        lines.push_back(line);
    }
    // Frames since the last journal line are still only counted. They are written into the copy,
    // since this method leaves the session unchanged.
    for (auto& line : step_text::frames(pending_frames_)) lines.push_back(std::move(line));
    // What the gauges show now, gauge by gauge, each placed gauge once.
    std::set<const GaugeView*> done;
    for (const Placement& p : placements_) {
        const GaugeView& g = *p.view;
        // A gauge placed in several spots shares one view, so its expectations are written for the
        // first placement only.
        if (!done.insert(&g).second) continue;
        lines.push_back(step_text::gauge(g.name));
        for (std::size_t i = 0; i < g.elements.size(); ++i) {
            const ElementState& s = g.elements[i];
            if (s.element->kind == fw::kString) {
                // Text that a step cannot hold gets no expectation, so the replay does not check
                // it.
                if (step_text::writable(s.text)) lines.push_back(step_text::expect_text(i, s.text));
            } else if (s.element->kind == fw::kIcon) {
                lines.push_back(step_text::expect_image(i, s.image));
            } else {
                for (int a = 0; a < s.axes; ++a) {
                    // NaN and infinity are left out, so only finite values are compared on replay.
                    if (std::isfinite(s.value[a])) lines.push_back(step_text::expect_value(i, a, s.value[a]));
                }
            }
            // Only hidden elements get a line; a visible one is not stated.
            if (s.hidden) lines.push_back(step_text::expect_hidden(i, true));
        }
    }
    for (const std::uint32_t w : window_numbers()) lines.push_back(step_text::expect_window(w, session_.state().window_shown(w)));
    std::string text =
        "# A session of gaugehost serve, replayed by gaugehost run: the clicks, held buttons, drags,\n"
        "# settings and frames as they happened, and what the gauges showed at the end.\n";
    if (!unrecorded_feed_.empty()) {
        // The description is quoted only if it can be written in a step, so that it cannot break
        // the comment line.
        text += "# The session was fed from " + (step_text::writable(unrecorded_feed_) ? unrecorded_feed_ : std::string("UDP")) +
                ", whose data this recording does not hold:\n# the gauges the feed moved will not show the same.\n";
    }
    for (const auto& line : lines) text += line + "\n";
    return text;
}

}  // namespace host

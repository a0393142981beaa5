/*
 * Keeps one live session of gauges running at a set rate while other threads send it work. A
 * request wraps its work in a job through on_host, and loop takes the queued jobs in a batch
 * between frames, runs them in order and hands results or exceptions back through each job's
 * promise. Frames and changes end in after_change, which settles the session, bumps the versions
 * of pictures that differ and calls publish. That builds a new snapshot, swaps it in under
 * state_mutex_ and wakes the waiting readers. The constructor publishes the first snapshot itself,
 * before start() creates the thread, so readers find one from the outset.
 */
#include "cockpit.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <set>
#include <tuple>

#include "host/core/error.h"
#include "host/core/format.h"
#include "host/core/module.h"
#include "host/core/words.h"

namespace host::web {
namespace {

using Clock = std::chrono::steady_clock;

// Limits only the wait for the host thread to take a job. Once the job is running, on_host waits
// for its end however long that takes.
constexpr auto kHostWait = std::chrono::seconds(10);

// Everything a refresh leaves that the picture is drawn from, as bytes to compare frame by frame.
std::string picture_signature(const GaugeView& g) {
    // Values go in as raw bytes rather than being compared with ==, so a NaN that keeps its bits
    // counts as unchanged. The zero byte marks the end of a text before the next element's bytes
    // begin. Failures are not part of the signature, which is why set_failure bumps the versions
    // itself.
    std::string sig;
    for (const ElementState& s : g.elements) {
        sig.append(reinterpret_cast<const char*>(s.value), sizeof s.value);
        sig.append(reinterpret_cast<const char*>(&s.image), sizeof s.image);
        sig += s.hidden ? '1' : '0';
        sig += s.text;
        sig += '\0';
    }
    return sig;
}

}  // namespace

// What a placed gauge's picture is drawn from.
struct Cockpit::Tile {
    std::uint64_t version = 0;  // bumped whenever what the picture is drawn from changes
    // Hash of the signature at the last after_change. The bytes themselves are not kept.
    std::size_t signature_hash = 0;
};

// Shared between the caller in on_host and the queue, so it lives until both have let go. Each
// side tries to move `stage` on from 0 by compare-and-exchange and just one can succeed: the host
// sets 1 and runs the work, or the caller sets 2 and the work never runs.
struct Cockpit::Job {
    std::function<void()> work;  // refers to what its caller holds: run only while the caller waits
    Effect effect = Effect::Changes;
    std::promise<void> done;
    // 0 queued, 1 taken by the host thread, 2 given up by a caller that waited too long.
    std::atomic<int> stage{0};
};

// The order matters: panels come before the feed, tiles_ gets one entry per placement with the
// same index, and the starting variables are set before the first frame reads them. The layout is
// built once from the loaded session. The closing after_change must stay, since state() and
// state_after() dereference state_ without a null check.
Cockpit::Cockpit(const CockpitOptions& options)
    : options_(options),
      period_(std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / options.rate))),
      live_({.module_dir = options.module_dir,
             .rate = options.rate,
             .event_model_text = options.event_model_text,
             .event_model_name = options.event_model_name,
             .watch_modules = options.watch_modules}) {
    live_.set_events(true);
    live_.add_panels(options.panel_files);
    if (options.fly) {
        // The session owns the link. flight_ is only a borrowed pointer, taken before the move
        // empties `link`, and it is valid as long as live_ keeps this feed.
        auto link = std::make_unique<flight::FlightLink>(*options.fly, feed::read_map(options.map));
        flight_ = link.get();
        live_.use_feed(std::move(link));
    } else {
        if (options.feed.empty() != options.map.empty()) throw BadInput("--feed and --map go together");
        if (!options.feed.empty()) live_.open_feed(options.feed, options.map);
    }
    for (std::size_t i = 0; i < live_.placements().size(); ++i) tiles_.push_back(std::make_unique<Tile>());
    painter_ = tile_painter(tiles_.size());
    // A cockpit starts cold and dark, its radios in their bands and the altimeter at 29.92.
    for (const VariableValue& v : initial_state(Readiness::ColdAndDark)) live_.set_variable(v);
    live_.frame();  // the first picture before any page asks for it

    for (const Panel& panel : live_.panels()) {
        LayoutPanel out{.file = panel.file, .width = 0, .height = 0, .windows = panel.windows};
        for (const PanelWindow& w : panel.windows) {
            // The panel is as large as the furthest right and bottom edges of its windows. Windows
            // of 640x480 at (0,0) and 200x100 at (600,400) give 800x500.
            out.width = std::max(out.width, w.x + w.width);
            out.height = std::max(out.height, w.y + w.height);
        }
        layout_.panels.push_back(std::move(out));
    }
    for (std::size_t i = 0; i < live_.placements().size(); ++i) {
        const Placement& p = live_.placements()[i];
        LayoutPlacement out{.id = i,
                            .panel = p.panel,
                            .window = p.gauge.window,
                            .module = p.gauge.module,
                            .gauge = p.gauge.gauge,
                            .x = p.gauge.x,
                            .y = p.gauge.y,
                            .width = p.drawn.width,
                            .height = p.drawn.height,
                            .tile_width = p.tile.width,
                            .tile_height = p.tile.height,
                            .own_width = p.own.width,
                            .own_height = p.own.height,
                            .areas = {},
                            .variables = variables_named(*p.view)};
        const MouseMap& map = p.view->mouse;
        for (std::size_t level = 0; level < map.items.size(); ++level) {
            if (map.items[level].rect->rect_kind != fw::kLevelBegin) continue;
            for (const std::uint32_t help : help_numbers(map, static_cast<int>(level))) {
                // Several levels can carry the same help number. try_emplace keeps the description
                // found first and leaves it unchanged by later ones.
                layout_.helps.try_emplace(help, describe_help(p.gauge.gauge, map, static_cast<int>(level)));
            }
        }
        // An area is numbered by its index among all items of the mouse map, whatever their kind,
        // so numbers can have gaps: items level, area, level, area give areas 1 and 3.
        for (std::size_t a = 0; a < map.items.size(); ++a) {
            if (map.items[a].rect->rect_kind != fw::kArea) continue;
            const auto box = visible_box(map, static_cast<int>(a));
            if (!box) continue;  // covers nothing
            out.areas.push_back({a, box->x, box->y, box->width, box->height, static_cast<std::uint32_t>(map.items[a].rect->cursor), map.items[a].rect->mouse_flags});
        }
        layout_.placements.push_back(std::move(out));
    }
    for (const std::uint32_t v : live_.placed_variables()) layout_.variables.push_back({v, variable_type(v)});
    layout_.rate = options.rate;
    layout_.tiles = painter_ != nullptr;
    layout_.mouse_words = fw::kMouseWords;
    after_change();
}

Cockpit::~Cockpit() { stop(); }

void Cockpit::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
}

// Setting the flag under jobs_mutex_ means that on_host queues nothing afterwards, so the leftover
// jobs can be handled after the join without the lock. A batch the host has already taken still
// runs to its end. A second call finds no thread to join and no jobs, so the destructor may follow
// an explicit stop(). The flag is not reset: a thread started later would leave its loop at once.
void Cockpit::stop() {
    {
        const std::lock_guard lock(jobs_mutex_);
        stopping_ = true;
    }
    jobs_cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    // Work that arrived too late is refused, not left waiting.
    for (auto& job : jobs_) job->done.set_exception(std::make_exception_ptr(RequestError(RequestError::Kind::Unavailable, "the server is stopping")));
    jobs_.clear();
}

void Cockpit::loop() {
    auto next = Clock::now() + period_;
    bool pulled = false;  // the frame due at `next` has run already, pulled forward by a gesture
    std::unique_lock lock(jobs_mutex_);
    while (!stopping_) {
        // Wakes for the next frame, for new work or for stopping, whichever comes first. The
        // predicate is checked under the lock, so work queued while the previous batch ran is seen
        // without a fresh notification.
        jobs_cv_.wait_until(lock, next, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        std::vector<std::shared_ptr<Job>> jobs;
        // The whole queue is taken at once and run unlocked, so callers can queue more meanwhile,
        // and one publication covers the batch.
        jobs.swap(jobs_);
        lock.unlock();
        bool changed = false, shown = false;
        for (auto& job : jobs) {
            int queued = 0;
            if (!job->stage.compare_exchange_strong(queued, 1)) continue;  // its caller has gone
            // Noted before the work runs, so that work which throws halfway still has its partial
            // changes published.
            changed = changed || job->effect != Effect::Reads;
            shown = shown || job->effect == Effect::Shown;
            try {
                job->work();
                job->done.set_value();
            } catch (...) {
                job->done.set_exception(std::current_exception());
            }
        }
        // Read after the batch, so slow work that ran past `next` leads straight to the frame that
        // is due.
        const auto now = Clock::now();
        if (now >= next) {
            if (pulled) {
                if (changed) after_change();
            } else {
                step_frame();  // publishes what the work changed too
            }
            pulled = false;
            // At 18 frames a second the period is about 55.6 ms. A gesture 10 ms into it gets its
            // frame at once, and the slot at 55.6 ms then passes without one. A second gesture in
            // the same period is only published and waits for a later frame. If `next` was 100 ms
            // and it is now 300 ms, adding one period gives 155.6, still in the past, so the next
            // frame is set for 355.6.
            next += period_;
            if (next < now) next = now + period_;  // fallen behind: no burst of frames to catch up
        } else if (shown && !pulled) {
            step_frame();
            pulled = true;
        } else if (changed) {
            after_change();
        }
        lock.lock();
    }
}

namespace {
// Per calling thread, not for the host: on_host adds to it on the thread that asked, after the
// work has ended. It only grows, so a caller compares two readings.
thread_local std::size_t t_journaled = 0;
}

std::size_t Cockpit::journaled_by_this_thread() { return t_journaled; }

// Captures of `work` may refer to the caller's locals, since this returns or throws only when the
// work has ended or can no longer start. It must not be called from within work on the host
// thread: the inner job would wait for the thread that is waiting for it.
std::uint64_t Cockpit::on_host(std::function<void()> work, Effect effect) {
    auto job = std::make_shared<Job>();
    job->effect = effect;
    const bool changes = effect != Effect::Reads;
    std::uint64_t seq = 0;
    std::size_t journaled = 0;
    // The state published after a batch of work holds all of it.
    job->work = [this, &seq, &journaled, changes, w = std::move(work)] {
        const std::size_t before = live_.journal_lines();
        const struct Count {  // also when the work throws, having journaled part of it
            const LiveSession& live;
            std::size_t before;
            std::size_t& out;
            // Counts lines added, 3 if the journal went from 40 to 43. If it has become shorter
            // than before, the whole of its present length is taken instead.
            ~Count() { out = live.journal_lines() >= before ? live.journal_lines() - before : live.journal_lines(); }
        } count{live_, before, journaled};
        w();
        if (changes) live_.settle();  // each change settled before the next, as a replay of it settles each step
        // Predicts the number publish will give next. With 41 states published, each job of a
        // batch gets 42, and the one publication after the batch is number 42. For work that only
        // reads, nothing is published on its account, so 42 may come later with a frame.
        seq = published_ + 1;
    };
    auto done = job->done.get_future();
    {
        const std::lock_guard lock(jobs_mutex_);
        if (stopping_) throw RequestError(RequestError::Kind::Unavailable, "the server is stopping");
        // The lock is held while the work runs, which is what keeps callers one at a time here.
        // Exceptions go straight to the caller, without the promise.
        if (!thread_.joinable()) {
            // Not started (tests drive the cockpit without its thread): run here, one request at a time.
            job->work();
            t_journaled += journaled;
            if (changes) after_change();
            return seq;
        }
        jobs_.push_back(job);
    }
    jobs_cv_.notify_all();
    if (done.wait_for(kHostWait) != std::future_status::ready) {
        // Given up only if the host has not taken it yet; once running, it is waited for, since it
        // works on what this caller holds.
        int queued = 0;
        // Winning this exchange guarantees that the host will skip the job when it reaches it, so
        // the references to this stack frame are never used. Losing it means that the work has
        // started or finished.
        if (job->stage.compare_exchange_strong(queued, 2)) throw RequestError(RequestError::Kind::Unavailable, "the host is busy");
        done.wait();
    }
    // Added before get(), which may rethrow: work that failed after journaling something is still
    // counted.
    t_journaled += journaled;
    done.get();
    return seq;
}

void Cockpit::step_frame() {
    // Between two frames: the modules whose files were rebuilt, each picture drawn again.
    for (const ModuleReload& r : live_.reload_rebuilt()) {
        modules_line_ = r.text;
        if (r.loaded) ++reloads_;
        if (painter_) painter_->forget_bitmaps();
        for (auto& t : tiles_) ++t->version;
    }
    live_.frame();
    const auto now = Clock::now();
    // Holds the times of the frames of the last second, this one included. publish gives its size
    // as the frame rate, so a steady 18 a second reads about 18.
    frame_times_.push_back(now);
    while (!frame_times_.empty() && now - frame_times_.front() > std::chrono::seconds(1)) frame_times_.pop_front();
    after_change();
}

// Settling comes first, so that the controls sent, the signatures and the snapshot all come from
// the same settled session. A version of 0 counts as changed whatever the hash, so the first call
// gives each tile version 1.
void Cockpit::after_change() {
    live_.settle();
    if (flight_) flight_->send_moved(live_.session().state().variables);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        Tile& t = *tiles_[i];
        const std::size_t h = std::hash<std::string>{}(picture_signature(*live_.placements()[i].view));
        if (h != t.signature_hash || t.version == 0) {
            t.signature_hash = h;
            ++t.version;
        }
    }
    publish();
}

void Cockpit::publish() {
    // Filled in privately before the pointer is swapped, so state_mutex_ is held only for the
    // swap. Readers keep the snapshot they were given, and it does not change under them.
    auto state = std::make_shared<CockpitState>();
    const Session& session = live_.session();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        state->versions.push_back(tiles_[i]->version);
        std::vector<std::string> texts;
        for (const ElementState& s : live_.placements()[i].view->elements) {
            if (s.element->kind == fw::kString) texts.push_back(latin1_to_utf8(s.text));
        }
        state->texts.push_back(std::move(texts));
        state->poses.push_back(poses_of(*live_.placements()[i].view, session.state().failures, session.state().selection));
    }
    for (const std::uint32_t w : live_.window_numbers()) state->windows.emplace_back(w, session.state().window_shown(w));
    std::set<std::uint32_t> described;
    const auto describe = [&](std::uint32_t v) {
        // A variable can be both placed and read. The set lets it be described once, in the order
        // first met.
        if (described.insert(v).second) state->variables.emplace_back(v, pilot_value_text(session.state().variables, v));
    };
    for (const std::uint32_t v : live_.placed_variables()) describe(v);
    for (const std::uint32_t v : live_.read_variables()) {
        state->read.push_back(v);
        describe(v);
    }
    state->failures.assign(session.state().failures.begin(), session.state().failures.end());
    state->seq = ++published_;
    state->frame = live_.frames();
    state->fps = frame_times_.size();
    state->night = night_;
    state->large = large_;
    state->recordable = live_.recordable();
    state->feed = live_.feed() ? live_.feed()->status() : std::string();
    state->modules = modules_line_;
    state->reloads = reloads_;
    state->log.assign(live_.notes().begin(), live_.notes().end());
    {
        const std::lock_guard lock(state_mutex_);
        state_ = std::move(state);
    }
    state_cv_.notify_all();
    const std::lock_guard lock(listeners_mutex_);
    // Called with listeners_mutex_ held, so a listener must not add or drop listeners, which would
    // lock the same mutex again. In return, once drop_on_publish has returned, the dropped
    // function is neither running nor called again.
    for (const auto& [id, f] : listeners_) f();
}

std::size_t Cockpit::on_publish(std::function<void()> f) {
    const std::lock_guard lock(listeners_mutex_);
    listeners_.emplace(++next_listener_, std::move(f));
    return next_listener_;
}

void Cockpit::drop_on_publish(std::size_t listener) {
    const std::lock_guard lock(listeners_mutex_);
    listeners_.erase(listener);
}

std::shared_ptr<const CockpitState> Cockpit::state_after(std::uint64_t seq, std::chrono::milliseconds wait) {
    std::unique_lock lock(state_mutex_);
    // To see the state numbered 42 a caller passes 41, as the test is strictly greater. When the
    // wait runs out the current state is returned all the same, so the caller must look at its seq
    // to tell.
    state_cv_.wait_for(lock, wait, [&] { return state_->seq > seq; });
    return state_;
}

std::shared_ptr<const CockpitState> Cockpit::state(std::uint64_t since, std::chrono::milliseconds wait) {
    std::unique_lock lock(state_mutex_);
    state_cv_.wait_for(lock, wait, [&] { return state_->frame > since; });
    return state_;
}

std::string Cockpit::tile(std::size_t index, bool night, bool large) {
    if (!painter_) throw RequestError(RequestError::Kind::NotFound, "this server paints no tiles: the page draws every gauge itself");
    if (index >= tiles_.size()) throw RequestError(RequestError::Kind::NotFound, "no placed gauge " + std::to_string(index));
    std::string png;
    // Painting goes through the host thread because it reads the live session. As a read it
    // publishes nothing, and `png` can be filled by reference because on_host waits.
    on_host([&] { png = painter_->paint(live_, index, tiles_[index]->version, night, large); }, Effect::Reads);
    return png;
}

void Cockpit::check_placement(std::size_t id) const {
    if (id >= live_.placements().size()) {
        throw RequestError(RequestError::Kind::Bad,
                           "field 'id' is out of range (0 to " + std::to_string(live_.placements().size() - 1) + ")");
    }
}

MouseReply Cockpit::mouse(const MouseRequest& request) {
    check_placement(request.id);
    MouseReply out;
    out.seq = on_host([&] {
        const GestureOutcome o = live_.mouse(request.client, request.action, request.id, request.x, request.y);
        out.outcome = o.text;
        // Only a press reports an area. Other actions answer -1 whatever the session found.
        out.area = request.action == MouseAction::Press ? o.area : -1;
    }, Effect::Shown);
    return out;
}

HoverReply Cockpit::hover(const HoverRequest& request) {
    check_placement(request.id);
    const Placement& p = live_.placements()[request.id];
    // Coordinates are drawn pixels counted from 0, so a gauge 100 wide accepts x from 0 to 99 and
    // refuses 100.
    for (const auto& [v, high, name] : {std::tuple{request.x, p.drawn.width - 1, "x"}, std::tuple{request.y, p.drawn.height - 1, "y"}}) {
        if (v < 0 || v > high) {
            throw RequestError(RequestError::Kind::Bad,
                               std::string("field '") + name + "' is out of range (0 to " + std::to_string(high) + ")");
        }
    }
    HoverReply out;
    on_host([&] {
        out.help = live_.help_at(request.id, request.x, request.y);
        for (const double v : live_.tooltip_values_at(request.id, request.x, request.y)) out.values.push_back(format_value(v));
    }, Effect::Reads);
    return out;
}

VariableReply Cockpit::set_variable(const VariableRequest& request) {
    // Parsed before anything is queued, so text that is refused throws on the caller's thread and
    // leaves the session untouched. The answer is read back from the session after the set, not
    // echoed from the request.
    const VariableValue value = parse_pilot_value(request.number, request.value);
    VariableReply out{.number = request.number, .value = {}};
    out.seq = on_host([&] {
        live_.set_variable(value);
        out.value = pilot_value_text(live_.session().state().variables, request.number);
    }, Effect::Shown);
    return out;
}

std::uint64_t Cockpit::start_from(Readiness readiness) {
    const std::vector<VariableValue> values = initial_state(readiness);
    return on_host([&] {
        for (const VariableValue& v : values) live_.set_variable(v);
    }, Effect::Shown);
}

HandReply Cockpit::hand(const HandRequest& request) {
    if (!flight_) throw RequestError(RequestError::Kind::NotFound, "no flight model is flown");
    HandReply out{.sent = false};
    // Runs as a plain change: the new state is published, but no frame is pulled forward for it.
    out.seq = on_host([&] { out.sent = flight_->hand(request.axis, request.value); });
    return out;
}

Switched Cockpit::set_failure(const FailureRequest& request) {
    // Only switching on needs a known key. Switching off goes through for any key.
    if (request.on && !failure_info(request.key)) {
        std::string known;
        for (const FailureInfo& f : failure_catalogue()) known += (known.empty() ? "" : ", ") + std::to_string(f.key);
        throw RequestError(RequestError::Kind::Bad, "failure key " + std::to_string(request.key) +
                                                        " fails no gauge here; the keys are " + known);
    }
    const std::uint64_t seq = on_host([&] {
        // When the session reports false the versions stay as they are, so no picture counts as
        // changed. A state is still published, and the returned number refers to it.
        if (!live_.set_failure(request.key, request.on)) return;
        for (auto& t : tiles_) ++t->version;  // failures change pictures without a refresh
    });
    return {request.key, request.on, seq};
}

LookReply Cockpit::set_look(const LookRequest& request) {
    LookReply out{};
    out.seq = on_host([&] {
        // A setting missing from the request keeps its value, and the answer gives both as they
        // now stand.
        if (request.night) night_ = *request.night;
        if (request.large) large_ = *request.large;
        out.night = night_;
        out.large = large_;
    });
    return out;
}

Switched Cockpit::set_window(const WindowRequest& request) {
    const auto numbers = live_.window_numbers();
    if (std::find(numbers.begin(), numbers.end(), request.number) == numbers.end()) {
        throw RequestError(RequestError::Kind::NotFound, "no panel declares window " + std::to_string(request.number));
    }
    const std::uint64_t seq = on_host([&] { live_.set_window(request.number, request.shown); });
    return {request.number, request.shown, seq};
}

std::string Cockpit::record() {
    std::string text;
    on_host([&] {
        // Checked in the same job as the recording, so no frame or change can come between the
        // two. The exception reaches the caller through the job's promise.
        if (!live_.recordable()) throw RequestError(RequestError::Kind::Conflict, "the session is too long to record");
        text = live_.record();
    }, Effect::Reads);
    return text;
}

}  // namespace host::web

#include "cockpit.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>

#include "host/core/error.h"
#include "host/core/format.h"
#include "host/core/module.h"
#include "host/core/words.h"
#include "host/render/renderer.h"

namespace host::web {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds that keep one server's memory and work finite whatever its pages ask.
constexpr std::size_t kMaxJournalLines = 200000;
constexpr std::size_t kMaxLogEntries = 400;
constexpr std::size_t kMaxClients = 64;
constexpr auto kHostWait = std::chrono::seconds(10);
// A held knob repeats after this, then at this interval, while the area asks for repeats.
constexpr auto kRepeatDelay = std::chrono::milliseconds(400);
constexpr auto kRepeatInterval = std::chrono::milliseconds(100);
// A button held this long with no word from its page is let go: the page has gone away without its
// release (a closed tab), and a knob must not turn on for ever.
constexpr auto kLongestHold = std::chrono::seconds(20);

std::string colour_text(std::uint32_t rgb) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(rgb >> shift) & 15];
    return out;
}

// A text as a scenario word reads it back: in quotes, with `"` and `\` escaped.
std::string scenario_quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b != 0x7F;
    });
}

// Display text is single-byte Western text, taken here as Latin-1 (the Windows code page differs only
// in 0x80 to 0x9F); JSON wants UTF-8.
std::string latin1(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string shortest(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Everything a refresh leaves that the picture is drawn from, as bytes to compare frame by frame.
std::string picture_signature(const GaugeView& g) {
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

// Request fields, each read with its type checked.
const Json& field(const Json& request, const char* name) {
    if (!request.is_object() || !request.contains(name)) throw RequestError(400, std::string("missing field '") + name + "'");
    return request.at(name);
}

std::int64_t whole_field(const Json& request, const char* name, std::int64_t low, std::int64_t high) {
    const Json& v = field(request, name);
    if (!v.is_number_integer()) throw RequestError(400, std::string("field '") + name + "' is not a whole number");
    const bool is_unsigned = v.is_number_unsigned();
    const std::int64_t n = is_unsigned ? static_cast<std::int64_t>(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT64_MAX))
                                       : v.get<std::int64_t>();
    if (n < low || n > high) {
        throw RequestError(400, std::string("field '") + name + "' is out of range (" + std::to_string(low) + " to " +
                                    std::to_string(high) + ")");
    }
    return n;
}

bool bool_field(const Json& request, const char* name) {
    const Json& v = field(request, name);
    if (!v.is_boolean()) throw RequestError(400, std::string("field '") + name + "' is not true or false");
    return v.get<bool>();
}

std::string text_field(const Json& request, const char* name, std::size_t longest) {
    const Json& v = field(request, name);
    if (!v.is_string()) throw RequestError(400, std::string("field '") + name + "' is not a text");
    std::string s = v.get<std::string>();
    if (s.empty() || s.size() > longest) throw RequestError(400, std::string("field '") + name + "' is empty or too long");
    return s;
}

std::string png_bytes(cairo_surface_t* surface) {
    std::string out;
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, write, &out) != CAIRO_STATUS_SUCCESS) {
        throw RequestError(500, "cannot encode the picture");
    }
    return out;
}

}  // namespace

// One gauge placed in a panel, as the page shows it.
struct Cockpit::Placement {
    std::size_t panel;
    render::PanelGauge gauge;
    GaugeView* view;
    BitmapSize own;
    int drawn_width, drawn_height;  // the placement's box
    int tile_width, tile_height;    // the part of it inside its window
    std::uint64_t version = 0;      // bumped whenever what the picture is drawn from changes
    std::size_t signature_hash = 0;
    struct Cached {
        std::uint64_t version = UINT64_MAX;
        std::string png;
    };
    Cached cache[2][2];  // by night, large
};

// A mouse button held down in an area, by one page.
struct Cockpit::Held {
    Placement* placement;
    int area;
    fw::PixelPoint last;
    Clock::time_point next_repeat;
    Clock::time_point touched;
};

struct Cockpit::Job {
    std::function<void()> work;
    std::promise<void> done;
};

Cockpit::Cockpit(const CockpitOptions& options)
    : options_(options),
      period_(std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / options.rate))),
      model_(EventModel::parse(options.event_model_text, options.event_model_name)) {
    std::map<std::string, SessionModule*> modules;
    for (const std::string& file : options.panel_files) {
        panels_.push_back(render::read_panel(file));
        const render::Panel& panel = panels_.back();
        for (const auto& g : panel.gauges) {
            try {
                SessionModule*& m = modules[g.module];
                if (!m) {
                    m = &session_.load(resolve_module(g.module, options.module_dir));
                    module_names_.push_back(g.module);
                }
                GaugeView& view = m->gauge(g.gauge);
                auto p = std::make_unique<Placement>();
                p->panel = panels_.size() - 1;
                p->gauge = g;
                p->view = &view;
                p->own = render::own_size(view);
                if (p->own.width <= 0 || p->own.height <= 0) throw BadInput("gauge \"" + g.gauge + "\" has no root bitmap to draw");
                p->drawn_width = render::drawn_width(g, p->own.width);
                placements_.push_back(std::move(p));
            } catch (const BadInput& e) {
                throw BadInput(g.file + ":" + std::to_string(g.line) + ": " + e.what());
            }
        }
    }
    if (placements_.empty()) throw BadInput("the panels place no gauge");
    session_.frame();  // the first picture before any page asks for it
    ++frame_;
    for (auto& p : placements_) {
        // As tall as the panel paints it: its picture (small or large) scaled to its width.
        const render::Surface first = render::draw_placed(scene(*p->view), p->gauge, false);
        p->drawn_height = render::scaled_size(first.get(), p->drawn_width).height;
        const auto& w = panels_[p->panel].windows[static_cast<std::size_t>(p->gauge.window)];
        p->tile_width = std::max(0, std::min(p->drawn_width, w.width - p->gauge.x));
        p->tile_height = std::max(0, std::min(p->drawn_height, w.height - p->gauge.y));
    }

    // The layout the page is built from; it does not change while the server runs.
    Json panels = Json::array();
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const auto& panel = panels_[i];
        Json windows = Json::array();
        int width = 0, height = 0;
        for (const auto& w : panel.windows) {
            windows.push_back({{"name", w.name}, {"x", w.x}, {"y", w.y}, {"width", w.width}, {"height", w.height},
                               {"colour", colour_text(w.colour)}, {"number", w.number ? Json(*w.number) : Json(nullptr)}});
            width = std::max(width, w.x + w.width);
            height = std::max(height, w.y + w.height);
        }
        panels.push_back({{"file", panel.file}, {"width", width}, {"height", height}, {"windows", windows}});
    }
    Json placed = Json::array();
    for (std::size_t i = 0; i < placements_.size(); ++i) {
        const Placement& p = *placements_[i];
        Json areas = Json::array();
        const MouseMap& map = p.view->mouse;
        for (std::size_t a = 0; a < map.items.size(); ++a) {
            const MouseItem& item = map.items[a];
            if (item.rect->rect_kind != fw::kArea) continue;
            // The part of the area inside every level around it: where the host's hit test finds it.
            std::int64_t x0 = item.box.x, y0 = item.box.y;
            std::int64_t x1 = x0 + item.box.width, y1 = y0 + item.box.height;
            for (int up = item.parent; up >= 0; up = map.items[static_cast<std::size_t>(up)].parent) {
                const MouseItem& level = map.items[static_cast<std::size_t>(up)];
                fw::PixelBox b = level.box;
                if (level.parent < 0 && b.x == 0 && b.y == 0 && b.width == 0 && b.height == 0) {
                    b = {0, 0, map.gauge_width ? map.gauge_width : p.own.width, map.gauge_height ? map.gauge_height : p.own.height};
                }
                x0 = std::max<std::int64_t>(x0, b.x);
                y0 = std::max<std::int64_t>(y0, b.y);
                x1 = std::min<std::int64_t>(x1, std::int64_t{b.x} + b.width);
                y1 = std::min<std::int64_t>(y1, std::int64_t{b.y} + b.height);
            }
            if (x1 <= x0 || y1 <= y0) continue;  // covers nothing
            areas.push_back({{"area", a}, {"x", x0}, {"y", y0}, {"width", x1 - x0}, {"height", y1 - y0},
                             {"cursor", item.rect->cursor}, {"flags", item.rect->mouse_flags}});
        }
        Json named = Json::array();
        for (const std::uint32_t v : variables_named(*p.view)) {
            named.push_back(v);
            if (std::find(variables_.begin(), variables_.end(), v) == variables_.end()) variables_.push_back(v);
        }
        placed.push_back({{"id", i},
                          {"panel", p.panel},
                          {"window", p.gauge.window},
                          {"module", p.gauge.module},
                          {"gauge", p.gauge.gauge},
                          {"x", p.gauge.x},
                          {"y", p.gauge.y},
                          {"width", p.drawn_width},
                          {"height", p.drawn_height},
                          {"tile_width", p.tile_width},
                          {"tile_height", p.tile_height},
                          {"own_width", p.own.width},
                          {"own_height", p.own.height},
                          {"areas", areas},
                          {"variables", named}});
    }
    Json variables = Json::array();
    for (const std::uint32_t v : variables_) {
        const char* type = variable_type(v) == VariableType::Float ? "float" : variable_type(v) == VariableType::Bcd ? "bcd" : "integer";
        variables.push_back({{"number", v}, {"type", type}});
    }
    layout_ = {{"panels", panels}, {"placements", placed}, {"variables", variables}, {"rate", options.rate}};

    std::string load = "load";
    for (const auto& name : module_names_) {
        load += " " + (name.find_first_of(" \t\"#") == std::string::npos ? name : scenario_quote(name));
    }
    journal_.push_back(load);
    pending_frames_ = 1;
    after_change();
}

Cockpit::~Cockpit() { stop(); }

void Cockpit::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
}

void Cockpit::stop() {
    {
        const std::lock_guard lock(jobs_mutex_);
        stopping_ = true;
    }
    jobs_cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    // Work that arrived too late is refused, not left waiting.
    for (auto& job : jobs_) job->done.set_exception(std::make_exception_ptr(RequestError(503, "the server is stopping")));
    jobs_.clear();
}

void Cockpit::loop() {
    auto next = Clock::now() + period_;
    std::unique_lock lock(jobs_mutex_);
    while (!stopping_) {
        jobs_cv_.wait_until(lock, next, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        std::vector<std::shared_ptr<Job>> jobs;
        jobs.swap(jobs_);
        lock.unlock();
        for (auto& job : jobs) {
            try {
                job->work();
                job->done.set_value();
            } catch (...) {
                job->done.set_exception(std::current_exception());
            }
        }
        if (!jobs.empty()) after_change();
        const auto now = Clock::now();
        if (now >= next) {
            deliver_repeats();
            step_frame();
            next += period_;
            if (next < now) next = now + period_;  // fallen behind: no burst of frames to catch up
        }
        lock.lock();
    }
}

std::uint64_t Cockpit::on_host(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    std::uint64_t seq = 0;
    // The state published after a batch of work holds all of it.
    job->work = [this, &seq, w = std::move(work)] {
        w();
        seq = published_ + 1;
    };
    auto done = job->done.get_future();
    {
        const std::lock_guard lock(jobs_mutex_);
        if (stopping_) throw RequestError(503, "the server is stopping");
        if (!thread_.joinable()) {
            // Not started (tests drive the cockpit without its thread): run here, one request at a time.
            job->work();
            after_change();
            return seq;
        }
        jobs_.push_back(job);
    }
    jobs_cv_.notify_all();
    if (done.wait_for(kHostWait) != std::future_status::ready) throw RequestError(503, "the host is busy");
    done.get();
    return seq;
}

void Cockpit::step_frame() {
    session_.frame();
    ++frame_;
    ++pending_frames_;
    const auto now = Clock::now();
    frame_times_.push_back(now);
    while (!frame_times_.empty() && now - frame_times_.front() > std::chrono::seconds(1)) frame_times_.pop_front();
    after_change();
}

void Cockpit::after_change() {
    take_calls();
    apply_key_events();
    for (auto& p : placements_) {
        const std::size_t h = std::hash<std::string>{}(picture_signature(*p->view));
        if (h != p->signature_hash || p->version == 0) {
            p->signature_hash = h;
            ++p->version;
        }
    }
    publish();
}

void Cockpit::journal(std::string line) {
    if (journal_full_) return;
    if (pending_frames_) {
        journal_.push_back(pending_frames_ == 1 ? "frame" : "frame " + std::to_string(pending_frames_));
        pending_frames_ = 0;
    }
    journal_.push_back(std::move(line));
    if (journal_.size() >= kMaxJournalLines) journal_full_ = true;
}

void Cockpit::choose_gauge(const GaugeView& g) {
    if (journal_gauge_ == &g) return;
    journal("gauge " + scenario_quote(g.name));
    journal_gauge_ = &g;
}

void Cockpit::note(std::string kind, std::string text) {
    log_.push_back({{"seq", ++log_seq_}, {"frame", frame_}, {"kind", std::move(kind)}, {"text", std::move(text)}});
    while (log_.size() > kMaxLogEntries) log_.pop_front();
}

void Cockpit::take_calls() {
    ServiceLog& log = session_.log();
    for (const std::string& line : log.calls) {
        if (line.starts_with("TogglePanelWindow")) note("window", line);
        else if (line.starts_with("SendGaugeEvent") || line.starts_with("apply_event") || line.starts_with("gauge event"))
            note("gauge event", line);
    }
    read_variables_.insert(log.reads.begin(), log.reads.end());
    // The session's logs are read here and only here; emptied, they stay small however long it runs.
    log.calls.clear();
    log.reads.clear();
    log.unknown_entries.clear();
}

void Cockpit::apply_key_events() {
    std::vector<KeyEvent> keys;
    keys.swap(session_.log().key_events);
    for (const KeyEvent& k : keys) {
        const std::string name = format_hex(k.key) + ":" + std::to_string(k.parameter);
        const EventRow* row = model_.find(k.key);
        if (!row) {
            note("key event", name + " unhandled");
            continue;
        }
        std::string text = name;
        for (const EventEffect& e : model_.apply(k.key, k.parameter, session_.state().variables)) {
            journal("set " + std::to_string(e.variable) + " " + e.value);
            text += " -> " + std::to_string(e.variable) + " = " + session_.state().variables.describe(e.variable);
        }
        note("key event", text);
    }
}

void Cockpit::deliver_repeats() {
    const auto now = Clock::now();
    for (auto it = held_.begin(); it != held_.end();) {
        if (now - it->second.touched <= kLongestHold) {
            ++it;
            continue;
        }
        const Held held = it->second;
        it = held_.erase(it);
        const std::uint32_t word = release_word(held.placement->view->mouse.items[static_cast<std::size_t>(held.area)].rect->mouse_flags);
        if (!word) continue;
        choose_gauge(*held.placement->view);
        journal("mouse " + std::to_string(held.area) + " " + std::to_string(held.last.x) + " " + std::to_string(held.last.y) +
                " " + format_hex(word, 8));
        session_.deliver(*held.placement->view, held.area, held.last, word);
    }
    for (auto& [client, held] : held_) {
        const auto& rect = *held.placement->view->mouse.items[static_cast<std::size_t>(held.area)].rect;
        if (!(rect.mouse_flags & kMouseWordHeld) || now < held.next_repeat) continue;
        held.next_repeat = now + kRepeatInterval;
        choose_gauge(*held.placement->view);
        journal("mouse " + std::to_string(held.area) + " " + std::to_string(held.last.x) + " " + std::to_string(held.last.y) +
                " " + format_hex(kMouseWordHeld, 8));
        session_.deliver(*held.placement->view, held.area, held.last, kMouseWordHeld);
    }
}

void Cockpit::publish() {
    Json versions = Json::array();
    Json texts = Json::array();  // what each placed gauge's displays read
    for (const auto& p : placements_) {
        versions.push_back(p->version);
        Json t = Json::array();
        for (const ElementState& s : p->view->elements) {
            if (s.element->kind == fw::kString) t.push_back(latin1(s.text));
        }
        texts.push_back(std::move(t));
    }
    Json windows = Json::object();
    for (const auto& panel : panels_) {
        for (const auto& w : panel.windows) {
            if (w.number) windows[std::to_string(*w.number)] = session_.state().window_shown(*w.number);
        }
    }
    Json variables = Json::object();
    for (const std::uint32_t v : variables_) variables[std::to_string(v)] = session_.state().variables.describe(v);
    Json read = Json::array();
    for (const std::uint32_t v : read_variables_) {
        read.push_back(v);
        variables[std::to_string(v)] = session_.state().variables.describe(v);
    }
    Json failures = Json::array();
    for (const std::uint32_t f : session_.state().failures) failures.push_back(f);
    Json log = Json::array();
    for (const auto& entry : log_) log.push_back(entry);
    ++published_;
    Json state = {{"seq", published_},
                  {"frame", frame_},
                  {"fps", frame_times_.size()},
                  {"versions", versions},
                  {"texts", texts},
                  {"windows", windows},
                  {"variables", variables},
                  {"read", read},
                  {"failures", failures},
                  {"night", night_},
                  {"large", large_},
                  {"recordable", !journal_full_},
                  {"log", log}};
    {
        const std::lock_guard lock(state_mutex_);
        state_ = std::move(state);
        state_frame_ = frame_;
    }
    state_cv_.notify_all();
}

Json Cockpit::state(std::uint64_t since, std::chrono::milliseconds wait) {
    std::unique_lock lock(state_mutex_);
    state_cv_.wait_for(lock, wait, [&] { return state_frame_ > since; });
    return state_;
}

std::string Cockpit::tile(std::size_t index, bool night, bool large) {
    if (index >= placements_.size()) throw RequestError(404, "no placed gauge " + std::to_string(index));
    std::string png;
    on_host([&] {
        Placement& p = *placements_[index];
        Placement::Cached& cached = p.cache[night][large];
        if (cached.version != p.version) {
            const render::Panel& panel = panels_[p.panel];
            const render::PanelWindow& w = panel.windows[static_cast<std::size_t>(p.gauge.window)];
            const render::Surface picture = render::draw_placed(scene(*p.view), p.gauge, night, large);
            // The window's ground and the gauge over it, painted as the panel paints them, seen through
            // the placement's box.
            render::Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, p.tile_width), std::max(1, p.tile_height)));
            cairo_t* cr = cairo_create(out.get());
            cairo_translate(cr, -(w.x + p.gauge.x), -(w.y + p.gauge.y));
            cairo_set_source_rgb(cr, ((w.colour >> 16) & 0xFF) / 255.0, ((w.colour >> 8) & 0xFF) / 255.0, (w.colour & 0xFF) / 255.0);
            cairo_rectangle(cr, w.x, w.y, w.width, w.height);
            cairo_fill(cr);
            render::paint_placed(cr, w, p.gauge, p.own.width, picture.get());
            const cairo_status_t status = cairo_status(cr);
            cairo_destroy(cr);
            if (status != CAIRO_STATUS_SUCCESS) throw RequestError(500, "cannot draw the gauge");
            cairo_surface_flush(out.get());
            cached.png = png_bytes(out.get());
            cached.version = p.version;
        }
        png = cached.png;
    });
    return png;
}

render::Scene Cockpit::scene(const GaugeView& g) {
    render::Scene s = render::scene_of(session_, g);
    auto& store = stores_[g.module];
    if (!store) store = render::make_bitmap_store();
    s.store = store;
    return s;
}

Cockpit::Placement& Cockpit::placement(const Json& request) {
    const auto id = whole_field(request, "id", 0, static_cast<std::int64_t>(placements_.size()) - 1);
    return *placements_[static_cast<std::size_t>(id)];
}

Json Cockpit::mouse(const Json& request) {
    Json out;
    // Every field is read before the host is asked to do anything.
    const std::string client = text_field(request, "client", 64);
    const std::string action = text_field(request, "action", 16);
    if (action != "press" && action != "move" && action != "release") {
        throw RequestError(400, "action '" + action + "' is not press, move or release");
    }
    placement(request);
    whole_field(request, "x", -100000, 100000);
    whole_field(request, "y", -100000, 100000);
    const std::uint64_t seq = on_host([&] { out = mouse_on_host(request); });
    out["seq"] = seq;
    return out;
}

Json Cockpit::mouse_on_host(const Json& request) {
    const std::string client = request.at("client").get<std::string>();
    const std::string action = request.at("action").get<std::string>();
    Placement& p = placement(request);
    GaugeView& g = *p.view;
    // From the page's pixels of the drawn gauge to the gauge's own, as the picture was scaled.
    const auto to_gauge = [&](std::int64_t v, int own, int drawn) {
        const std::int64_t scaled = v * own;
        return static_cast<std::int32_t>(scaled >= 0 ? scaled / drawn : -((-scaled + drawn - 1) / drawn));
    };
    const fw::PixelPoint point{to_gauge(request.at("x").get<std::int64_t>(), p.own.width, p.drawn_width),
                               to_gauge(request.at("y").get<std::int64_t>(), p.own.height, p.drawn_height)};
    const auto now = Clock::now();
    const auto it = held_.find(client);

    if (action == "press") {
        if (it != held_.end()) held_.erase(it);  // a press without its release: the old one is let go silently
        const int area = area_at(g.mouse, point);
        if (area < 0) return {{"outcome", "no area"}};
        const std::uint32_t flags = g.mouse.items[static_cast<std::size_t>(area)].rect->mouse_flags;
        const std::uint32_t word = press_word(flags);
        if (held_.size() >= kMaxClients) {
            // The page that has held its button longest lets go.
            const auto oldest = std::min_element(held_.begin(), held_.end(),
                                                 [](const auto& a, const auto& b) { return a.second.touched < b.second.touched; });
            held_.erase(oldest);
        }
        held_[client] = Held{&p, area, point, now + kRepeatDelay, now};
        if (word == 0) return {{"outcome", "area " + std::to_string(area) + ": does not report a press"}, {"area", area}};
        choose_gauge(g);
        journal("press " + std::to_string(point.x) + " " + std::to_string(point.y));
        return {{"outcome", session_.press(g, point).text}, {"area", area}};
    }
    if (it == held_.end() || it->second.placement != &p) return {{"outcome", "no button held"}};
    Held& held = it->second;
    const int area = held.area;
    const std::uint32_t flags = g.mouse.items[static_cast<std::size_t>(area)].rect->mouse_flags;
    std::uint32_t word = 0;
    if (action == "release") {
        word = release_word(flags);
        held_.erase(it);
    } else {
        held.last = point;
        held.touched = now;
        const bool inside = area_at(g.mouse, point) == area;
        word = flags & (inside ? kMouseWordDrag : kMouseWordDragOutside);
    }
    if (word == 0) return {{"outcome", "nothing to report"}};
    choose_gauge(g);
    journal("mouse " + std::to_string(area) + " " + std::to_string(point.x) + " " + std::to_string(point.y) + " " +
            format_hex(word, 8));
    return {{"outcome", session_.deliver(g, area, point, word).text}};
}

Json Cockpit::hover(const Json& request) {
    Placement& p = placement(request);
    const auto x = whole_field(request, "x", 0, p.drawn_width - 1);
    const auto y = whole_field(request, "y", 0, p.drawn_height - 1);
    Json out;
    on_host([&] {
        const fw::PixelPoint point{static_cast<std::int32_t>(x * p.own.width / p.drawn_width),
                                   static_cast<std::int32_t>(y * p.own.height / p.drawn_height)};
        Json help = Json::array();
        for (const auto h : session_.help_at(*p.view, point)) help.push_back(h);
        Json values = Json::array();
        for (const double v : session_.tooltip_values_at(*p.view, point)) values.push_back(format_value(v));
        out = {{"help", help}, {"values", values}};
    });
    return out;
}

Json Cockpit::set_variable(const Json& request) {
    const auto number = static_cast<std::uint32_t>(whole_field(request, "number", 1, 0xFFFFFFFF));
    const Json& v = field(request, "value");
    std::string text;
    if (v.is_string()) text = v.get<std::string>();
    else if (v.is_number()) text = v.is_number_float() ? shortest(v.get<double>()) : v.dump();
    else throw RequestError(400, "field 'value' is not a number or a text");
    if (text.size() > 64) throw RequestError(400, "field 'value' is too long");
    VariableValue value;
    try {
        value = parse_variable_value(number, text);
    } catch (const BadInput& e) {
        throw RequestError(400, e.what());
    }
    Json out;
    const std::uint64_t seq = on_host([&] {
        session_.state().variables.set(value);
        const std::string exact = exact_value_text(session_.state().variables, number);
        journal("set " + std::to_string(number) + " " + exact);
        out = {{"number", number}, {"value", session_.state().variables.describe(number)}};
    });
    out["seq"] = seq;
    return out;
}

Json Cockpit::set_failure(const Json& request) {
    const auto key = static_cast<std::uint32_t>(whole_field(request, "key", 1, 0xFFFFFFFF));
    const bool on = bool_field(request, "on");
    const std::uint64_t seq = on_host([&] {
        auto& failures = session_.state().failures;
        const bool was = failures.contains(key);
        if (on == was) return;
        if (on) failures.insert(key);
        else failures.erase(key);
        journal(std::string(on ? "set" : "clear") + " failure " + std::to_string(key));
        for (auto& p : placements_) ++p->version;  // failures change pictures without a refresh
    });
    return {{"key", key}, {"on", on}, {"seq", seq}};
}

Json Cockpit::set_look(const Json& request) {
    if (!request.is_object()) throw RequestError(400, "expected an object");
    const bool has_night = request.contains("night"), has_large = request.contains("large");
    if (!has_night && !has_large) throw RequestError(400, "expected 'night' or 'large'");
    const bool night = has_night ? bool_field(request, "night") : false;
    const bool large = has_large ? bool_field(request, "large") : false;
    Json out;
    const std::uint64_t seq = on_host([&] {
        if (has_night) night_ = night;
        if (has_large) large_ = large;
        out = {{"night", night_}, {"large", large_}};
    });
    out["seq"] = seq;
    return out;
}

Json Cockpit::set_window(const Json& request) {
    const auto number = static_cast<std::uint32_t>(whole_field(request, "number", 0, 0xFFFFFFFF));
    const bool shown = bool_field(request, "shown");
    bool declared = false;
    for (const auto& panel : panels_) {
        for (const auto& w : panel.windows) declared = declared || w.number == number;
    }
    if (!declared) throw RequestError(404, "no panel declares window " + std::to_string(number));
    const std::uint64_t seq = on_host([&] {
        if (session_.state().window_shown(number) == shown) return;
        session_.state().windows[number] = shown;
        journal("set window " + std::to_string(number) + (shown ? " shown" : " hidden"));
        note("window", "window " + std::to_string(number) + (shown ? " shown" : " hidden") + " from the page");
    });
    return {{"number", number}, {"shown", shown}, {"seq", seq}};
}

std::string Cockpit::record() {
    std::string text;
    on_host([&] {
        if (journal_full_) throw RequestError(409, "the session is too long to record");
        std::vector<std::string> lines = journal_;
        if (pending_frames_) lines.push_back(pending_frames_ == 1 ? "frame" : "frame " + std::to_string(pending_frames_));
        // What the gauges show now, gauge by gauge, each placed gauge once.
        std::set<const GaugeView*> done;
        for (const auto& p : placements_) {
            const GaugeView& g = *p->view;
            if (!done.insert(&g).second) continue;
            lines.push_back("gauge " + scenario_quote(g.name));
            static const char* const kAxis[] = {"x", "y", "angle"};
            for (std::size_t i = 0; i < g.elements.size(); ++i) {
                const ElementState& s = g.elements[i];
                const std::string el = std::to_string(i);
                if (s.element->kind == fw::kString) {
                    if (printable(s.text)) lines.push_back("expect text " + el + " " + scenario_quote(s.text));
                } else if (s.element->kind == fw::kIcon) {
                    lines.push_back("expect image " + el + " " + (s.image < 0 ? std::string("none") : std::to_string(s.image)));
                } else {
                    for (int a = 0; a < s.axes; ++a) {
                        if (!std::isfinite(s.value[a])) continue;
                        lines.push_back("expect value " + el + " " + kAxis[a] + " " + shortest(s.value[a]));
                    }
                }
                if (s.hidden) lines.push_back("expect hidden " + el + " yes");
            }
        }
        for (const auto& panel : panels_) {
            for (const auto& w : panel.windows) {
                if (w.number) {
                    lines.push_back("expect window " + std::to_string(*w.number) + " " +
                                    (session_.state().window_shown(*w.number) ? "shown" : "hidden"));
                }
            }
        }
        text = "# A session of gaugehost serve, replayed by gaugehost run: the clicks, settings and frames\n"
               "# as they happened, what the host did with each key event as sets, and what the gauges\n"
               "# showed at the end.\n";
        for (const auto& line : lines) text += line + "\n";
    });
    return text;
}

}  // namespace host::web

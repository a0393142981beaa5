/*
 * Runs gauge modules inside a session: load() checks a module, binds its gauges to host-owned
 * state and starts it, frame() delivers queued events and refreshes the gauges, and unload()
 * undoes the loading in reverse. Calls into a module are made under a ModuleCall, so that a
 * service called from inside can tell which session and module it serves. Pointers that come back
 * from modules are matched against the loaded records before they are followed. Two things are
 * shared by the whole process: the set of loaded libraries and the current call.
 */
#include "host.h"

#include <algorithm>

#include "error.h"
#include "files.h"
#include "format.h"
#include "framework/element_kinds.h"
#include "services.h"

namespace host {
namespace {

// No gauge's state or event comes near this; a larger size is a module fault, not a buffer to allocate.
constexpr std::uint32_t kMaxStateSize = 1u << 20;

// The libraries loaded by any session of the process: one library's records can serve one session only.
std::set<const fw::LinkageHead*>& loaded_libraries() {
    // A function-local static, built on first use, so it does not depend on the order in which
    // other globals are initialised.
    static std::set<const fw::LinkageHead*> loaded;
    return loaded;
}

// The innermost guard; each guard keeps the one before it, which makes a linked stack. It is a
// plain global, so calls into modules must stay on one thread.
const ModuleCall* g_current_call = nullptr;

// Collects the tree below `e` in refresh order: an element before its children, children in order.
void walk_tree(fw::ElementHeader* e, int depth, std::vector<ElementState>& out, const std::string& gauge) {
    // The module was checked when it was loaded; this only keeps the walk bounded by itself.
    if (depth > kMaxTreeDepth) throw BadInput("gauge \"" + gauge + "\": element tree deeper than " + std::to_string(kMaxTreeDepth) + " levels");
    // Elements are appended before their children, so out.size() is the index this element would
    // have had, the same number its log label would carry.
    if (!fw::element_kind(e->kind)) {
        throw BadInput("gauge \"" + gauge + "\": element " + std::to_string(out.size()) + " has unknown kind " +
                       std::to_string(e->kind));
    }
    ElementState s;
    s.element = e;
    s.depth = depth;
    out.push_back(std::move(s));
    if (!e->children) return;
    // The child list ends at a null pointer.
    for (fw::ElementHeader** c = e->children; *c; ++c) walk_tree(*c, depth + 1, out, gauge);
}

}  // namespace

// ---- The current-module guard ---------------------------------------------------------------------

ModuleCall::ModuleCall(Session& s, SessionModule& m) : session(s), module(m), outer_(g_current_call) { g_current_call = this; }

// Restoring the outer guard relies on guards ending in reverse order of creation, which holds
// while they are local variables.
ModuleCall::~ModuleCall() { g_current_call = outer_; }

const ModuleCall* ModuleCall::current() { return g_current_call; }

// ---- Modules ---------------------------------------------------------------------------------------

bool HostState::window_shown(std::uint32_t window) const {
    // A window that was never entered in the map counts as hidden.
    const auto it = windows.find(window);
    return it != windows.end() && it->second;
}

GaugeView& SessionModule::gauge(const std::string& name) {
    for (auto& g : gauges_) {
        if (g.name == name) return g;
    }
    throw BadInput(library_.path() + ": no gauge named " + quote_text(name));
}

// Compares addresses without following `gauge`, so it can be asked about any pointer a module
// hands over.
bool SessionModule::owns(const fw::GaugeHeader* gauge) const {
    return std::any_of(gauges_.begin(), gauges_.end(), [&](const GaugeView& g) { return g.header == gauge; });
}

std::string SessionModule::element_label(const void* element) const {
    if (!element) return "null";
    const auto it = element_labels_.find(element);
    return it == element_labels_.end() ? std::string("(an element of no gauge)") : it->second;
}

std::string SessionModule::gauge_label(const fw::GaugeHeader* gauge) const {
    for (const auto& g : gauges_) {
        if (g.header == gauge) return quote_text(g.name);
    }
    return gauge ? "(a header of no gauge)" : "null";
}

// ---- Lifecycle -------------------------------------------------------------------------------------

Session::~Session() { unload_all(); }

// Whatever can be refused is refused before the module is registered or any of its code is called
// from here. A throw up to that point destroys `m` and leaves the session as it was.
SessionModule& Session::load(const std::string& path) {
    auto m = std::make_unique<SessionModule>(path);
    const LoadedModule& lib = m->library();
    if (lib.import_table()->id != fw::kPanelServicesImportId) {
        throw BadInput(path + ": its ImportTable does not begin with entry " + format_hex(fw::kPanelServicesImportId, 2));
    }
    // The linkage record's address identifies the library, since loading the same library twice
    // yields the same records. The test precedes bind_gauge(), which would overwrite the header
    // and text pointers the first load is using.
    if (loaded_libraries().count(&lib.linkage())) throw BadInput(path + ": this module is loaded already");
    for (auto* header : lib.gauges()) bind_gauge(*m, header);
    // Must be in place before module_init, which may already call services.
    lib.import_table()->address = const_cast<ServiceTable*>(&panel_services());
    loaded_libraries().insert(&lib.linkage());
    modules_.push_back(std::move(m));
    SessionModule& loaded = *modules_.back();
    const auto& linkage = lib.linkage();
    if (linkage.module_init) {
        // `loaded` is the object held by the list's unique_ptr, so the guard's reference survives
        // later growth of the list.
        const ModuleCall call(*this, loaded);
        linkage.module_init();
    }
    for (auto& g : loaded.gauges_) {
        // Tested here because gauge_callback() throws for a gauge without one.
        if (g.header->gauge_callback) gauge_callback(g, fw::kGaugeCodeInstall);
    }
    return loaded;
}

// Writes host data into the module's own records: the display scale and a text buffer for each
// string element. The view is added to the module only once it is complete.
void Session::bind_gauge(SessionModule& m, fw::GaugeHeader* header) {
    GaugeView g;
    g.header = header;
    g.name = gauge_name(header);
    g.module = &m;
    header->display_scale = display_scale_;
    // The list's first entry is the root; a gauge with no elements is still bound, with an empty
    // tree.
    if (header->elements && header->elements[0]) walk_tree(header->elements[0], 0, g.elements, g.name);
    for (std::size_t i = 0; i < g.elements.size(); ++i) {
        ElementState& s = g.elements[i];
        m.element_labels_[s.element] = g.name + "#" + std::to_string(i);
        if (s.element->kind == fw::kString) {
            auto* e = reinterpret_cast<fw::StringElement*>(s.element);
            // One byte more than max_chars leaves room for the terminator, and widening to size_t
            // first keeps the addition from wrapping. The buffer starts zeroed, as an empty
            // string, and stays put when the view is moved.
            g.text_buffers.push_back(std::make_unique<char[]>(std::size_t{e->max_chars} + 1));
            e->text = s.text_buffer = g.text_buffers.back().get();
        }
    }
    // The mouse map is read against the root bitmap's size, or 0 x 0 where there are no elements.
    const BitmapSize root = g.elements.empty() ? BitmapSize{} : m.library().bitmap_size(g.elements[0].element->bitmap_id);
    try {
        g.mouse = read_mouse_map(header->mouse_areas, root.width, root.height);
    } catch (const BadInput& e) {
        throw BadInput("gauge \"" + g.name + "\": " + e.what());
    }
    m.gauges_.push_back(std::move(g));
}

// Callbacks and deinit come first, while the records are still bound and the module still listed.
// `m` is destroyed on return, so the caller must not use it again.
void Session::unload(SessionModule& m) {
    for (auto& g : m.gauges_) {
        if (g.header->gauge_callback) gauge_callback(g, fw::kGaugeCodeRemove);
    }
    const auto& linkage = m.library().linkage();
    if (linkage.module_deinit) {
        const ModuleCall call(*this, m);
        linkage.module_deinit();
    }
    // After deinit, because that call may queue events too; one left behind would name a sender
    // that no longer exists.
    std::erase_if(queue_, [&](const QueuedEvent& ev) { return ev.sender == &m; });
    // Before the module is destroyed, since `linkage` refers into its library.
    loaded_libraries().erase(&linkage);
    std::erase_if(modules_, [&](const std::unique_ptr<SessionModule>& p) { return p.get() == &m; });
}

void Session::unload_all() {
    while (!modules_.empty()) unload(*modules_.back());
}

// ---- Frames and routines ---------------------------------------------------------------------------

void Session::frame() {
    // Events go first, so that what they change shows in this same frame.
    deliver_events();
    for (auto& m : modules_) {
        for (auto& g : m->gauges_) refresh(g);
    }
}

// An event that cannot be delivered is logged and skipped, so one bad event does not hold up the
// rest.
void Session::deliver_events() {
    std::vector<QueuedEvent> events;
    events.swap(queue_);  // events sent while delivering wait for the next frame
    for (auto& ev : events) {
        // The sender's address is searched for among the loaded modules and not followed until it
        // is found there.
        const auto sender = std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.get() == ev.sender; });
        SessionModule* m = sender == modules_.end() ? nullptr : sender->get();
        const std::string who = m ? m->gauge_label(ev.gauge) : ev.gauge ? "(a header of no gauge)" : "null";
        // This test must come before the reads of `ev.gauge` below: the pointer came from a module
        // and may be null or belong to something else.
        if (!m || !m->owns(ev.gauge)) {
            log_.add(LogKind::GaugeEvent, "gauge event for " + who + " dropped: not a gauge of the module");
            continue;
        }
        // The version is tested first, so the state routines are looked at only in headers that
        // have them.
        const bool has_routine = ev.gauge->version == fw::kGaugeVersionWithState &&
                                 ev.gauge->state_routines.apply_event && ev.gauge->state_routines.event_size;
        if (!has_routine) {
            log_.add(LogKind::GaugeEvent, "gauge event for " + who + " dropped: the gauge has no event routine");
            continue;
        }
        const ModuleCall call(*this, *m);
        std::uint32_t size = 0;
        // `size` keeps its 0 if the routine writes nothing, and the payload then goes as sent.
        ev.gauge->state_routines.event_size(0, &size);
        // The routine may read as much as its gauge says an event holds; the rest reads as zero. A null
        // payload reaches it as null, for the routine to refuse or take as it will.
        std::vector<std::uint8_t> buffer = ev.payload;
        // A 2-byte payload for an 8-byte event gains six zero bytes. A longer payload is not cut,
        // and a size above the limit is ignored rather than allocated.
        if (size <= kMaxStateSize && size > buffer.size()) buffer.resize(size);
        // An empty vector's data() may be null, which the routine would take for a null payload;
        // one byte keeps the two cases apart.
        if (buffer.empty()) buffer.resize(1);
        const bool applied = ev.gauge->state_routines.apply_event(0, ev.null_payload ? nullptr : buffer.data()) != 0;
        log_.add(LogKind::GaugeEvent, "apply_event " + who + " " + (ev.null_payload ? std::string("null") : bytes_text(ev.payload)) + " -> " +
                 (applied ? "applied" : "refused"));
    }
}

// Logged before the call, so the entry stands ahead of those for services the callback uses.
void Session::gauge_callback(GaugeView& g, std::uint32_t code) {
    if (!g.header->gauge_callback) throw BadInput("gauge " + quote_text(g.name) + " has no gauge callback");
    log_.add(LogKind::Callback, "gauge_callback " + quote_text(g.name) + " " + std::to_string(code));
    const ModuleCall call(*this, *g.module);
    g.header->gauge_callback(g.header, code);
}

std::uint64_t Session::standard_routine(GaugeView& g, int routine, std::uint64_t argument) {
    const fw::StandardRoutines& r = g.header->routines;
    // Slots 2 and 5 are null because those routines take an argument and have another type; they
    // are tested and called separately. Routine n sits at index n - 1.
    const fw::StandardRoutine1 plain[] = {r.routine1, nullptr, r.routine3, r.routine4, nullptr, r.routine6, r.routine7};
    if (routine < 1 || routine > 7) throw BadInput("standard routines are numbered 1 to 7");
    const bool missing = routine == 2 ? !r.routine2 : routine == 5 ? !r.routine5 : !plain[routine - 1];
    if (missing) throw BadInput("gauge " + quote_text(g.name) + " has no standard routine " + std::to_string(routine));
    const ModuleCall call(*this, *g.module);
    if (routine == 2) return r.routine2(argument);
    // Routine 5 takes 32 bits, so the upper half of a larger argument is dropped.
    if (routine == 5) return r.routine5(static_cast<std::uint32_t>(argument));
    return plain[routine - 1]();
}

void Session::save_state(GaugeView& g, const std::string& file) {
    const fw::StateRoutines& r = g.header->state_routines;
    if (g.header->version != fw::kGaugeVersionWithState || !r.state_size || !r.save_state) {
        throw BadInput("gauge " + quote_text(g.name) + " has no state routines");
    }
    const ModuleCall call(*this, *g.module);
    std::uint32_t size = 0;
    r.state_size(0, &size);
    // The size comes from the module, so it is checked before it becomes an allocation.
    if (size > kMaxStateSize) throw BadInput("gauge " + quote_text(g.name) + " reports a state of " + std::to_string(size) + " bytes");
    std::vector<std::uint8_t> bytes(size);
    r.save_state(0, bytes.data());
    // A failed write throws here, so the log records only states that reached their file.
    write_output_file(file, bytes, "state");
    log_.add(LogKind::State, "save_state " + quote_text(g.name) + " " + bytes_text(bytes));
}

// The file is read before the module is called, so an unreadable one never reaches its routines. A
// state the routine turns down is logged as false, not thrown.
void Session::load_state(GaugeView& g, const std::string& file) {
    const fw::StateRoutines& r = g.header->state_routines;
    if (g.header->version != fw::kGaugeVersionWithState || !r.state_size || !r.load_state) {
        throw BadInput("gauge " + quote_text(g.name) + " has no state routines");
    }
    const std::string text = read_input_file(file, "saved state", kMaxStateBytes);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const ModuleCall call(*this, *g.module);
    std::uint32_t size = 0;
    r.state_size(0, &size);
    // The size must match exactly, since the routine gets an address and no length: a short file
    // would let it read past the end.
    if (bytes.size() != size) {
        throw BadInput(file + ": holds " + std::to_string(bytes.size()) + " bytes, the state of " + quote_text(g.name) +
                       " is " + std::to_string(size));
    }
    // Gives a gauge with an empty state a valid address; the later resize takes the byte off
    // again, so the log shows the true length.
    if (bytes.empty()) bytes.resize(1);
    const bool ok = r.load_state(0, bytes.data()) != 0;
    bytes.resize(size);
    log_.add(LogKind::State, "load_state " + quote_text(g.name) + " " + bytes_text(bytes) + " -> " + (ok ? "true" : "false"));
}

// Variables and failures are added to what the session already holds, while the selection is
// replaced. All are set before the first frame so that it shows them; a frame count of 0 runs
// none.
void HostSetup::apply_to(Session& session) const {
    HostState& state = session.state();
    for (const VariableValue& v : variables) state.variables.set(v);
    state.failures.insert(failures.begin(), failures.end());
    state.selection = selection;
    for (int f = 0; f < frames; ++f) session.frame();
}

// Headers loaded later get the stored value in bind_gauge().
void Session::set_display_scale(float scale) {
    display_scale_ = scale;
    for (auto& m : modules_) {
        for (auto& g : m->gauges_) g.header->display_scale = scale;
    }
}

}  // namespace host

namespace host {

// With no default case, compilers can warn when a new kind lacks a name; the final return serves
// values outside the enumeration.
const char* log_kind_name(LogKind kind) {
    switch (kind) {
        case LogKind::Service: return "service";
        case LogKind::Window: return "window";
        case LogKind::KeyEvent: return "key event";
        case LogKind::GaugeEvent: return "gauge event";
        case LogKind::Callback: return "callback";
        case LogKind::State: return "state";
        case LogKind::Mouse: return "mouse";
        case LogKind::Unknown: return "unknown";
    }
    return "service";
}

}  // namespace host

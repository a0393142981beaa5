#include "host.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "error.h"
#include "format.h"
#include "framework/element_kinds.h"
#include "services.h"

namespace host {
namespace {

// Trees in this system are ten levels deep at most; deeper is taken to be a loop.
constexpr int kMaxTreeDepth = 64;
// No gauge's state or event comes near this; a larger size is a module fault, not a buffer to allocate.
constexpr std::uint32_t kMaxStateSize = 1u << 20;

std::string payload_text(const std::vector<std::uint8_t>& bytes) {
    std::string out = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += format_hex(bytes[i], 2).substr(2);
    }
    return out + "]";
}

// Collects the tree below `e` in refresh order: an element before its children, children in order.
void walk_tree(fw::ElementHeader* e, int depth, std::vector<ElementState>& out, const std::string& gauge) {
    if (depth >= kMaxTreeDepth) throw BadInput("gauge \"" + gauge + "\": element tree deeper than 64 levels");
    if (!fw::element_kind(e->kind)) {
        throw BadInput("gauge \"" + gauge + "\": element " + std::to_string(out.size()) + " has unknown kind " +
                       std::to_string(e->kind));
    }
    ElementState s;
    s.element = e;
    s.depth = depth;
    out.push_back(std::move(s));
    if (!e->children) return;
    for (fw::ElementHeader** c = e->children; *c; ++c) walk_tree(*c, depth + 1, out, gauge);
}

}  // namespace

Host::Host() = default;

Host::~Host() { unload(); }

void Host::load(const std::string& path) {
    unload();
    auto module = std::make_unique<LoadedModule>(path);
    if (module->import_table()->id != fw::kPanelServicesImportId) {
        throw BadInput(path + ": its ImportTable does not begin with entry " + format_hex(fw::kPanelServicesImportId, 2));
    }
    if (active_host() && active_host() != this) throw BadInput("another host is serving a module already");
    module_ = std::move(module);
    try {
        for (auto* header : module_->gauges()) bind_gauge(header);
    } catch (...) {
        gauges_.clear();
        element_labels_.clear();
        module_.reset();
        throw;
    }
    module_->import_table()->address = const_cast<fw::PanelServices*>(&services());
    set_active_host(this);
    const auto& linkage = module_->linkage();
    if (linkage.module_init) linkage.module_init();
    for (auto& g : gauges_) {
        if (g.header->gauge_callback) gauge_callback(g, fw::kGaugeCodeInstall);
    }
}

void Host::bind_gauge(fw::GaugeHeader* header) {
    GaugeView g;
    g.header = header;
    g.name = gauge_name(header);
    header->display_scale = display_scale_;
    if (header->elements && header->elements[0]) walk_tree(header->elements[0], 0, g.elements, g.name);
    for (std::size_t i = 0; i < g.elements.size(); ++i) {
        ElementState& s = g.elements[i];
        element_labels_[s.element] = g.name + "#" + std::to_string(i);
        if (s.element->kind == fw::kString) {
            auto* e = reinterpret_cast<fw::StringElement*>(s.element);
            g.text_buffers.push_back(std::make_unique<char[]>(std::size_t{e->max_chars} + 1));
            e->text = s.text_buffer = g.text_buffers.back().get();
        }
    }
    const BitmapSize root = g.elements.empty() ? BitmapSize{} : module_->bitmap_size(g.elements[0].element->bitmap_id);
    try {
        g.mouse = read_mouse_map(header->mouse_areas, root.width, root.height);
    } catch (const BadInput& e) {
        throw BadInput("gauge \"" + g.name + "\": " + e.what());
    }
    gauges_.push_back(std::move(g));
}

void Host::unload() {
    if (!module_) return;
    for (auto& g : gauges_) {
        if (g.header->gauge_callback) gauge_callback(g, fw::kGaugeCodeRemove);
    }
    const auto& linkage = module_->linkage();
    if (linkage.module_deinit) linkage.module_deinit();
    set_active_host(nullptr);
    gauges_.clear();
    element_labels_.clear();
    queue_.clear();
    module_.reset();
}

GaugeView& Host::gauge(const std::string& name) {
    for (auto& g : gauges_) {
        if (g.name == name) return g;
    }
    throw BadInput(module_ ? module_->path() + ": no gauge named " + quote_text(name) : "no module loaded");
}

void Host::frame() {
    deliver_events();
    for (auto& g : gauges_) refresh(g);
}

void Host::deliver_events() {
    std::vector<QueuedEvent> events;
    events.swap(queue_);  // events sent while delivering wait for the next frame
    for (auto& ev : events) {
        const std::string who = gauge_label(ev.gauge);
        const bool known = std::any_of(gauges_.begin(), gauges_.end(), [&](const GaugeView& g) { return g.header == ev.gauge; });
        if (!known) {
            log("gauge event for " + who + " dropped: not a gauge of the module");
            continue;
        }
        const bool has_routine = ev.gauge->version == fw::kGaugeVersionWithState &&
                                 ev.gauge->state_routines.apply_event && ev.gauge->state_routines.event_size;
        if (!has_routine) {
            log("gauge event for " + who + " dropped: the gauge has no event routine");
            continue;
        }
        std::uint32_t size = 0;
        ev.gauge->state_routines.event_size(0, &size);
        // The routine may read as much as its gauge says an event holds; the rest reads as zero.
        std::vector<std::uint8_t> buffer = ev.payload;
        if (size <= kMaxStateSize && size > buffer.size()) buffer.resize(size);
        if (buffer.empty()) buffer.resize(1);
        const bool applied = ev.gauge->state_routines.apply_event(0, buffer.data()) != 0;
        log("apply_event " + who + " " + payload_text(ev.payload) + " -> " + (applied ? "applied" : "refused"));
    }
}

void Host::gauge_callback(GaugeView& g, std::uint32_t code) {
    if (!g.header->gauge_callback) throw BadInput("gauge " + quote_text(g.name) + " has no gauge callback");
    log("gauge_callback " + quote_text(g.name) + " " + std::to_string(code));
    g.header->gauge_callback(g.header, code);
}

std::uint64_t Host::standard_routine(GaugeView& g, int routine, std::uint64_t argument) {
    const fw::StandardRoutines& r = g.header->routines;
    const fw::StandardRoutine1 plain[] = {r.routine1, nullptr, r.routine3, r.routine4, nullptr, r.routine6, r.routine7};
    if (routine < 1 || routine > 7) throw BadInput("standard routines are numbered 1 to 7");
    const bool missing = routine == 2 ? !r.routine2 : routine == 5 ? !r.routine5 : !plain[routine - 1];
    if (missing) throw BadInput("gauge " + quote_text(g.name) + " has no standard routine " + std::to_string(routine));
    if (routine == 2) return r.routine2(argument);
    if (routine == 5) return r.routine5(static_cast<std::uint32_t>(argument));
    return plain[routine - 1]();
}

void Host::save_state(GaugeView& g, const std::string& file) {
    const fw::StateRoutines& r = g.header->state_routines;
    if (g.header->version != fw::kGaugeVersionWithState || !r.state_size || !r.save_state) {
        throw BadInput("gauge " + quote_text(g.name) + " has no state routines");
    }
    std::uint32_t size = 0;
    r.state_size(0, &size);
    if (size > kMaxStateSize) throw BadInput("gauge " + quote_text(g.name) + " reports a state of " + std::to_string(size) + " bytes");
    std::vector<std::uint8_t> bytes(size);
    r.save_state(0, bytes.data());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw BadInput(file + ": cannot write the state");
    log("save_state " + quote_text(g.name) + " " + payload_text(bytes));
}

void Host::load_state(GaugeView& g, const std::string& file) {
    const fw::StateRoutines& r = g.header->state_routines;
    if (g.header->version != fw::kGaugeVersionWithState || !r.state_size || !r.load_state) {
        throw BadInput("gauge " + quote_text(g.name) + " has no state routines");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BadInput(file + ": cannot read a state from it");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t size = 0;
    r.state_size(0, &size);
    if (bytes.size() != size) {
        throw BadInput(file + ": holds " + std::to_string(bytes.size()) + " bytes, the state of " + quote_text(g.name) +
                       " is " + std::to_string(size));
    }
    if (bytes.empty()) bytes.resize(1);
    const bool ok = r.load_state(0, bytes.data()) != 0;
    bytes.resize(size);
    log("load_state " + quote_text(g.name) + " " + payload_text(bytes) + " -> " + (ok ? "true" : "false"));
}

void Host::set_display_scale(float scale) {
    display_scale_ = scale;
    for (auto& g : gauges_) g.header->display_scale = scale;
}

bool Host::window_shown(std::uint32_t window) const {
    const auto it = windows_.find(window);
    return it != windows_.end() && it->second;
}

const fw::PanelServices& Host::services() const { return panel_services(); }

// ---- Services ------------------------------------------------------------------------------------

std::uint64_t Host::on_element_list(int service, fw::ElementHeader* root, std::optional<std::uint64_t> argument) {
    std::string line = "ElementListService" + std::to_string(service) + " " + element_label(root);
    if (argument) line += " " + std::to_string(*argument);
    log(line + " -> 0");
    return 0;
}

std::int32_t Host::on_toggle_panel_window(std::uint32_t window) {
    const bool shown = !window_shown(window);
    windows_[window] = shown;
    log("TogglePanelWindow " + std::to_string(window) + " -> " + (shown ? "shown" : "hidden"));
    return 1;
}

void Host::on_send_key_event(std::uint32_t key, std::uint32_t parameter) {
    log("SendKeyEvent " + format_hex(key) + " " + std::to_string(parameter));
    key_events_.push_back({key, parameter});
}

void Host::on_read_variable(fw::ModuleVariable* slot) {
    if (!slot) {
        log("ReadVariable with no slot");
        return;
    }
    variables_.fill(*slot);
    reads_.push_back(slot->number);
    log("ReadVariable " + std::to_string(slot->number) + " -> " + variables_.describe(slot->number));
}

void Host::on_send_gauge_event(fw::GaugeHeader* gauge, const void* payload, std::uint32_t size, std::uint32_t extra) {
    QueuedEvent ev{gauge, {}, extra};
    if (payload && size > kMaxStateSize) {
        log("SendGaugeEvent " + gauge_label(gauge) + " refused: a payload of " + std::to_string(size) + " bytes");
        return;
    }
    if (payload) {
        const auto* bytes = static_cast<const std::uint8_t*>(payload);
        ev.payload.assign(bytes, bytes + size);
    }
    log("SendGaugeEvent " + gauge_label(gauge) + " " + (payload ? payload_text(ev.payload) : std::string("null")) + " " +
        std::to_string(size) + " " + std::to_string(extra));
    queue_.push_back(std::move(ev));
}

std::uint8_t Host::on_confirm_entry(std::uint32_t kind, const std::uint32_t* digits) {
    std::string line = "ConfirmEntry " + std::to_string(kind);
    if (digits) {
        line += " [";
        for (int i = 0; i < 4; ++i) line += (i ? " " : "") + std::to_string(digits[i]);
        line += "]";
    } else {
        line += " null";
    }
    log(line + " -> " + (confirm_answer_ ? "yes" : "no"));
    return confirm_answer_ ? 1 : 0;
}

void Host::on_unknown_entry(std::size_t offset) {
    unknown_entries_.push_back(static_cast<std::uint32_t>(offset));
    log("unknown service entry " + format_hex(offset, 3) + " called");
}

std::string Host::element_label(const void* element) const {
    if (!element) return "null";
    const auto it = element_labels_.find(element);
    return it == element_labels_.end() ? std::string("(an element of no gauge)") : it->second;
}

std::string Host::gauge_label(const fw::GaugeHeader* gauge) const {
    for (const auto& g : gauges_) {
        if (g.header == gauge) return quote_text(g.name);
    }
    return gauge ? "(a header of no gauge)" : "null";
}

}  // namespace host

// The substitute host: loads one module, serves it through the panel service table, refreshes its
// gauges frame by frame, routes the mouse, queues gauge events and keeps everything a module asked of
// it in a log that tests and scenarios read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/records.h"
#include "module.h"
#include "mouse.h"
#include "variables.h"

namespace host {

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
};

// The outcome of a hover, press or release, as one line of text.
struct MouseOutcome {
    int area = -1;  // index into the gauge's mouse map, -1 for none
    std::string text;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads and binds a module: service table into ImportTable, gauges walked, module init called,
    // each gauge installed (gauge callback code 14). Throws BadInput, leaving nothing loaded.
    void load(const std::string& path);
    // Removes each gauge (code 15), calls module deinit, unloads. Nothing if nothing is loaded.
    void unload();
    bool loaded() const { return module_ != nullptr; }
    const LoadedModule& module() const { return *module_; }

    std::vector<GaugeView>& gauges() { return gauges_; }
    const std::vector<GaugeView>& gauges() const { return gauges_; }
    // Throws BadInput naming the module if it has no such gauge.
    GaugeView& gauge(const std::string& name);

    VariableStore& variables() { return variables_; }

    // Delivers the queued gauge events, then refreshes every gauge.
    void frame();
    void refresh(GaugeView& g);

    MouseOutcome hover(GaugeView& g, fw::PixelPoint p);
    // `flags` overrides the flag word the host would pass.
    MouseOutcome press(GaugeView& g, fw::PixelPoint p, std::optional<std::uint32_t> flags = {});
    MouseOutcome release(GaugeView& g, fw::PixelPoint p, std::optional<std::uint32_t> flags = {});
    // The tooltip under a point: help numbers, then the values of its tooltip arguments.
    std::vector<std::uint32_t> help_at(const GaugeView& g, fw::PixelPoint p) const;
    std::vector<double> tooltip_values_at(const GaugeView& g, fw::PixelPoint p);

    void gauge_callback(GaugeView& g, std::uint32_t code);
    // Standard routine 1 to 7 with its argument (routines 2 and 5 take one).
    std::uint64_t standard_routine(GaugeView& g, int routine, std::uint64_t argument);

    // The version-1000 state routines; throw BadInput for a gauge without them or a file that does not
    // hold a state of the gauge's size.
    void save_state(GaugeView& g, const std::string& file);
    void load_state(GaugeView& g, const std::string& file);

    void set_display_scale(float scale);
    float display_scale() const { return display_scale_; }
    void set_confirm_answer(bool yes) { confirm_answer_ = yes; }
    std::set<std::uint32_t>& failures() { return failures_; }
    const std::set<std::uint32_t>& failures() const { return failures_; }
    std::uint32_t selection = 0;  // the selection state that highlight lists compare with

    bool window_shown(std::uint32_t window) const;

    // Everything the module asked of the host, in order, one line per service call.
    const std::vector<std::string>& calls() const { return calls_; }
    std::vector<KeyEvent>& key_events() { return key_events_; }
    std::vector<std::uint32_t>& reads() { return reads_; }
    std::vector<std::uint32_t>& unknown_entries() { return unknown_entries_; }
    const std::vector<QueuedEvent>& queued_events() const { return queue_; }

    // The service table this host hands to modules.
    const fw::PanelServices& services() const;

    // Service entry points, reached from the table through the active host.
    std::uint64_t on_element_list(int service, fw::ElementHeader* root, std::optional<std::uint64_t> argument);
    std::int32_t on_toggle_panel_window(std::uint32_t window);
    void on_send_key_event(std::uint32_t key, std::uint32_t parameter);
    void on_read_variable(fw::ModuleVariable* slot);
    void on_send_gauge_event(fw::GaugeHeader* gauge, const void* payload, std::uint32_t size, std::uint32_t extra);
    std::uint8_t on_confirm_entry(std::uint32_t kind, const std::uint32_t* digits);
    void on_unknown_entry(std::size_t offset);

    // How the log names an element ("Norrel#1") or a gauge.
    std::string element_label(const void* element) const;
    std::string gauge_label(const fw::GaugeHeader* gauge) const;

private:
    void bind_gauge(fw::GaugeHeader* header);
    void deliver_events();
    MouseOutcome click(GaugeView& g, fw::PixelPoint p, bool press, std::optional<std::uint32_t> flags);
    void log(std::string line) { calls_.push_back(std::move(line)); }

    std::unique_ptr<LoadedModule> module_;
    std::vector<GaugeView> gauges_;
    VariableStore variables_;
    std::map<const void*, std::string> element_labels_;
    std::vector<QueuedEvent> queue_;
    float display_scale_ = 1.0f;
    bool confirm_answer_ = true;
    std::set<std::uint32_t> failures_;
    std::map<std::uint32_t, bool> windows_;
    std::vector<std::string> calls_;
    std::vector<KeyEvent> key_events_;
    std::vector<std::uint32_t> reads_;
    std::vector<std::uint32_t> unknown_entries_;
};

// The host whose module is loaded, which the service table serves; null between modules.
Host* active_host();

}  // namespace host

// Panel layouts drawn: several gauges of several modules composed into one picture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/panel.h"
#include "renderer.h"

namespace host::render {

// The layout is the core's (host/core/panel.h); the renderer draws it.
using host::Panel;
using host::PanelGauge;
using host::PanelWindow;
using host::parse_panel;
using host::read_panel;

// What the gauges are drawn with.
struct PanelRun {
    std::string module_dir;  // with a trailing separator
    HostSetup setup;         // shared by every module of the panel
    bool night = false;
};

using host::drawn_width;
using host::own_size;

// A placed gauge's picture: its large renderings where it is drawn wider than its own width (or
// wherever `large` asks for them).
Surface draw_placed(const Scene& scene, const PanelGauge& g, bool night, bool large = false);

// The size a picture is painted at when drawn `width` wide, keeping its proportions.
BitmapSize scaled_size(cairo_surface_t* picture, int width);

// Paints a placed gauge's picture into its window on `cr`, whose user space is the panel's pixels:
// scaled to its drawn width (on a surface of its own), set down at its place, clipped to the window.
void paint_placed(cairo_t* cr, const PanelWindow& w, const PanelGauge& g, int own_width, cairo_surface_t* picture);

// A panel's modules loaded into one session and its gauges found, kept for drawing the panel again and
// again (each module keeps its decoded bitmaps between pictures). Throws BadInput naming the file and
// line of a gauge whose module or name cannot be found.
class PanelSession {
public:
    PanelSession(const Panel& panel, const std::string& module_dir);
    Session& session() { return session_; }
    // The panel as the host state stands (the caller runs the frames).
    Surface draw(bool night);

private:
    const Panel& panel_;
    Session session_;
    std::vector<GaugeView*> placed_;
    std::vector<int> own_widths_;
    std::map<const SessionModule*, std::shared_ptr<BitmapStore>> stores_;
};

// Draws the panel: its modules loaded into one session, the setup applied, and each gauge drawn (in
// its large renderings where it is drawn wider than its own width). Throws BadInput naming the file
// and line of a gauge whose module or name cannot be found.
Surface draw_panel(const Panel& panel, const PanelRun& run);

}  // namespace host::render

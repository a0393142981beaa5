// Panel layouts: several gauges of several modules composed into one picture. The format is described
// in host/render/PANELS.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "renderer.h"

namespace host::render {

struct PanelWindow {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::uint32_t colour = 0x202020;  // 0xRRGGBB
    std::optional<std::uint32_t> number;  // a panel window that TogglePanelWindow shows and hides
};

struct PanelGauge {
    std::string module;  // a module name (or path), resolved against the module folder
    std::string gauge;
    int window = 0;      // index into the windows
    int x = 0, y = 0;    // within the window
    std::optional<int> width;  // drawn this wide, keeping its proportions; the gauge's own width if absent
    std::string file;    // where it was given (the panel file, or one it includes), for messages
    int line = 0;
};

struct Panel {
    std::string file;
    std::vector<PanelWindow> windows;
    std::vector<PanelGauge> gauges;
};

// Reads a panel file; throws BadInput naming the file and the line for anything it cannot read.
Panel read_panel(const std::string& file);
Panel parse_panel(const std::string& text, const std::string& file);

// What the gauges are drawn with.
struct PanelRun {
    std::string module_dir;  // with a trailing separator
    HostSetup setup;         // shared by every module of the panel
    bool night = false;
};

// A gauge's own size: its root bitmap's, which its small picture has.
BitmapSize own_size(const GaugeView& g);

// The width a placed gauge is drawn at: its WIDTH, or its own width.
int drawn_width(const PanelGauge& g, int own_width);

// A placed gauge's picture: its large renderings where it is drawn wider than its own width (or
// wherever `large` asks for them).
Surface draw_placed(const Scene& scene, const PanelGauge& g, bool night, bool large = false);

// The size a picture is painted at when drawn `width` wide, keeping its proportions.
BitmapSize scaled_size(cairo_surface_t* picture, int width);

// Paints a placed gauge's picture into its window on `cr`, whose user space is the panel's pixels:
// scaled to its drawn width (on a surface of its own), set down at its place, clipped to the window.
void paint_placed(cairo_t* cr, const PanelWindow& w, const PanelGauge& g, int own_width, cairo_surface_t* picture);

// Draws the panel: its modules loaded into one session, the setup applied, and each gauge drawn (in
// its large renderings where it is drawn wider than its own width). Throws BadInput naming the file
// and line of a gauge whose module or name cannot be found.
Surface draw_panel(const Panel& panel, const PanelRun& run);

}  // namespace host::render

// Panel layouts: windows, and gauges of several modules placed in them. The format is described in
// host/render/PANELS.md. Reading a panel and measuring where its gauges stand needs no renderer, so
// that every front end of a live session (and the Windows host) has the same layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host.h"
#include "module.h"

namespace host {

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

// A gauge's own size: its root bitmap's, which its small picture has.
BitmapSize own_size(const GaugeView& g);

// The width a placed gauge is drawn at: its WIDTH, or its own width.
int drawn_width(const PanelGauge& g, int own_width);
// Whether a placed gauge is drawn from its large renderings: where it is drawn wider than its own width.
bool draws_large(const PanelGauge& g, int own_width);

// How much larger a large rendering is where the module has no large companion of the root bitmap.
inline constexpr double kDefaultLargeRatio = 1.6;

// The size of the picture the renderer draws of a gauge: its root bitmap's, or for the large
// renderings its large companion's (the default ratio larger without one).
BitmapSize picture_size(const GaugeView& g, bool large);

// The size a picture is painted at when drawn `width` wide, keeping its proportions.
BitmapSize scaled_size(BitmapSize picture, int width);

}  // namespace host

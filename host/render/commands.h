// The host's two pictures: one gauge, and a panel layout of gauges of several modules. The command
// line that asks for them is read by the front end (tools/gaugehost.cpp).
#pragma once

#include <string>

#include "host/core/host.h"

namespace host::render {

struct PictureJob {
    std::string module_dir;  // with a trailing separator
    HostSetup setup;
    bool large = false;      // a gauge only: its larger renderings
    bool night = false;
    std::string output;      // the PNG file
};

// Both throw BadInput for anything they cannot do, leaving no output file.
void render_gauge(const std::string& module, const std::string& gauge, const PictureJob& job);
void render_panel(const std::string& panel_file, const PictureJob& job);

}  // namespace host::render

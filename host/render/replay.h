// A recorded flight played through a panel frame by frame at the host's rate, written as an animated
// WebP or as numbered PNGs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/core/host.h"
#include "panel.h"

namespace host::render {

struct ReplayJob {
    std::string flight;      // the flight model's CSV rows
    std::string map;         // the feed map
    std::string panel;       // the panel file
    std::string module_dir;  // with a trailing separator
    HostSetup setup;         // applied once, before the first frame (its frames are run then)
    std::optional<double> from, to;  // flight seconds; the whole flight by default
    double speed = 1.0;      // flight seconds per second of the clip
    bool night = false;
    // FILE.webp, or a folder (given with a trailing '/') that receives frame-00000.png, ...; it must
    // not exist or be empty, and appears only when every frame is in it.
    std::string output;
    // Called after each frame is refreshed, with the flight time it shows (for checks and progress).
    std::function<void(double, Session&)> on_frame;
    // Called with each frame's picture as it is written, and the panel it is drawn from.
    std::function<void(PanelSession&, cairo_surface_t*)> on_picture;
};

// Throws BadInput for an unreadable or malformed flight, map or panel, a map column the flight lacks,
// a time range outside the flight or empty, an output that cannot be written; no output is left then.
// Returns the number of frames written.
std::size_t replay(const ReplayJob& job);

}  // namespace host::render

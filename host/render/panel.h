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

// A placed gauge's picture scaled to its drawn width `width` (on a surface of its own, so that its
// pixels do not depend on where it is placed), or a new reference to the same picture at its own width.
Surface scaled_to(cairo_surface_t* picture, int width);

// A panel's modules loaded into one session and its gauges found, kept for drawing the panel again and
// again (each module keeps its decoded bitmaps between pictures). Throws BadInput naming the file and
// line of a gauge whose module or name cannot be found.
class PanelSession {
public:
    PanelSession(const Panel& panel, const std::string& module_dir);
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;
    Session& session() { return session_; }
    // The panel as the host state stands (the caller runs the frames). The picture is kept from one call
    // to the next: only the gauges whose refreshed state (what their elements show, the failures, the
    // selection, the lighting) changed are drawn again, over their regions cleared and repainted. The
    // surface stays the session's, valid until the next call.
    cairo_surface_t* draw(bool night);
    // The same picture with every gauge drawn afresh, the kept one left as it is.
    Surface draw_afresh(bool night);

    struct Box {
        int x0, y0, x1, y1;  // panel pixels, end exclusive
    };
    // Where the last draw repainted (boxes may overlap or be empty): nothing outside them changed.
    const std::vector<Box>& repainted() const { return dirty_; }

private:
    struct Placed;
    void draw_gauge_of(Placed& p, std::size_t index, bool night);
    void paint(cairo_t* cr, const std::vector<Placed>& placed, const Box* only);

    const Panel& panel_;
    Session session_;
    std::vector<Placed> placed_;
    std::map<const SessionModule*, std::shared_ptr<BitmapStore>> stores_;
    Surface canvas_;
    bool canvas_night_ = false;
    std::vector<Box> dirty_;
};

// Draws the panel: its modules loaded into one session, the setup applied, and each gauge drawn (in
// its large renderings where it is drawn wider than its own width). Throws BadInput naming the file
// and line of a gauge whose module or name cannot be found.
Surface draw_panel(const Panel& panel, const PanelRun& run);

}  // namespace host::render

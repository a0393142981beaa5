// Where a renderer plugs in. The core draws nothing itself: a scenario's render step calls the hook if
// one is registered and is skipped otherwise, printing the same transcript line either way.
#pragma once

#include <functional>
#include <string>

namespace host {

class Session;
struct GaugeView;

struct RenderRequest {
    const Session& session;  // failure keys set, selection state
    const GaugeView& gauge;  // the gauge with the refreshed state of each element, and its module
    std::string file;        // where the picture goes
    bool large = false;      // the larger renderings (N + 500)
    bool night = false;      // the panel-lighting renderings (N + 40500)
};

// Draws the gauge into the file; throws BadInput if it cannot.
using Renderer = std::function<void(const RenderRequest&)>;

void set_renderer(Renderer r);
// Null where no renderer is registered.
const Renderer& renderer();

}  // namespace host

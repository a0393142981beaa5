// The server's own pictures of the placed gauges, painted by the renderer where it is built (Linux):
// the reference picture that the page's drawing is checked against. Where it is not (Windows), the
// cockpit has no painter, its layout says so, and the page draws every gauge itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/core/live_session.h"

namespace host::web {

class TilePainter {
public:
    virtual ~TilePainter() = default;
    // A placement's picture as PNG bytes, as `gaugehost panel` paints it over its window; kept until
    // `version` (the placement's picture version) changes. Called on the host thread only.
    virtual std::string paint(const LiveSession& live, std::size_t placement, std::uint64_t version, bool night, bool large) = 0;
    // The modules' decoded bitmaps forgotten: a rebuilt module was loaded in place of one.
    virtual void forget_bitmaps() = 0;
};

// The painter for `placements` placed gauges; null in a build without the renderer.
std::unique_ptr<TilePainter> tile_painter(std::size_t placements);

}  // namespace host::web

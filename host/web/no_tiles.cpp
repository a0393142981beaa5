// A build without the renderer paints no tiles: the page draws every gauge.
#include "tiles.h"

namespace host::web {

std::unique_ptr<TilePainter> tile_painter(std::size_t) { return nullptr; }

}  // namespace host::web

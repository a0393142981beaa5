#include "tarrow/instrument_art.h"

namespace tarrow::artwork {
namespace {

std::vector<std::vector<art::Bitmap> (*)()>& registry() {
    static std::vector<std::vector<art::Bitmap> (*)()> gauges;
    return gauges;
}

}  // namespace

GaugeArt::GaugeArt(std::vector<art::Bitmap> (*describe)()) { registry().push_back(describe); }

std::vector<art::Bitmap> panel_bitmaps() {
    std::vector<art::Bitmap> all;
    for (auto describe : registry()) {
        auto bitmaps = describe();
        all.insert(all.end(), std::make_move_iterator(bitmaps.begin()), std::make_move_iterator(bitmaps.end()));
    }
    return all;
}

double strip_in_own_pixels(art::Canvas& c, double large_per_small) {
    cairo_identity_matrix(c.cr);
    art::colour(c.cr, 0x080808);
    cairo_paint(c.cr);
    return c.rendering == art::Rendering::Small ? 1.0 : large_per_small;
}

}  // namespace tarrow::artwork

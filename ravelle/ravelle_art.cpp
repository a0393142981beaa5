// Ravelle's artwork: the bitmaps that each unit describes beside itself.
#include "ravelle.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

art::ModuleArt describe() {
    return {.name = "Ravelle", .gauges = Linkage.gauges, .bitmaps = art::described_bitmaps()};
}

const art::Register ravelle_art(describe);

}  // namespace
}  // namespace ravelle::artwork

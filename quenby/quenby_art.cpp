// Quenby's artwork: the bitmaps that each family describes beside itself.
#include "art/art.h"
#include "quenby/quenby.h"

namespace quenby::artwork {
namespace {

art::ModuleArt describe() { return {.name = "Quenby", .gauges = Linkage.gauges, .bitmaps = art::described_bitmaps()}; }

const art::Register quenby_art(describe);

}  // namespace
}  // namespace quenby::artwork

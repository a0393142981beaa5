// Tarrow's artwork: the bitmaps that each gauge describes beside itself.
#include "tarrow/instrument_art.h"
#include "tarrow/tarrow.h"

namespace tarrow::artwork {
namespace {

art::ModuleArt describe() { return {.name = "Tarrow", .gauges = Linkage.gauges, .bitmaps = art::described_bitmaps()}; }

const art::Register tarrow_art(describe);

}  // namespace
}  // namespace tarrow::artwork

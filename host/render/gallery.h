// The gallery: every gauge of some modules drawn in the states worth looking at, on one static page,
// and the same gallery of another build compared picture by picture, differences first.
//
// States of a gauge: at rest (every variable 0); for each variable a needle reads through its table,
// the table's ends, its middle and the value of every point it names; for each variable an icon reads,
// each of its images (a value of 0 being the rest state's); every variable it names at NaN; each failure key of its failure lists. Each state
// is drawn by day and by night, at the small and the large size. A picture is known by its module's
// file name, the gauge's place in the module's list, the state and the look, so that the same picture
// of two builds can be paired.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/core/host.h"

namespace host::render {

// One state a gauge is drawn in.
struct GalleryState {
    std::string name;   // for people: "at rest", "var 61 = 100 (table end)"
    std::string slug;   // for file names and keys: "rest", "v61-100"
    std::vector<VariableValue> variables;  // set over the rest state
    std::set<std::uint32_t> failures;
};

// The states the gallery draws the gauge in, at rest first.
std::vector<GalleryState> gallery_states(const GaugeView& g);

struct GalleryJob {
    std::vector<std::string> modules;  // names or files; none: every module in module_dir
    std::string module_dir;            // with a trailing separator
    std::string against;               // another build's module folder (or a dist folder holding linux/); empty: none
    std::string output;                // the folder the page and its pictures go to
};

struct GalleryOutcome {
    std::size_t pictures = 0;  // of this build
    std::size_t changed = 0;   // pictures that differ from the other build's, or that only one has
};

// Draws the gallery into job.output (index.html and pictures/; with another build also against/ and
// changes/). Throws BadInput for anything it cannot load, draw or write.
GalleryOutcome make_gallery(const GalleryJob& job);

}  // namespace host::render

// A gauge's mouse-area list read into nested levels with boxes in gauge coordinates, and the hit tests
// the host runs on it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/records.h"

namespace host {

struct MouseItem {
    const fw::MouseRect* rect;
    int parent;      // index of the enclosing level, -1 for the outermost level
    int depth;       // 0 for the outermost level
    fw::PixelBox box;  // in gauge coordinates
};

struct MouseMap {
    std::vector<MouseItem> items;  // levels and areas in list order; tooltips stay with their level
    std::vector<std::vector<const fw::MouseRect*>> tooltips;  // per item, the tooltips of a level
    std::int32_t gauge_width = 0;   // the gauge's extent, which the outermost zero box stands for;
    std::int32_t gauge_height = 0;  // 0 means unbounded (no root bitmap to measure)
};

// The words the host passes a handler (framework/records.h names them all in kMouseWords).
using fw::kMouseWordDrag;
using fw::kMouseWordDragOutside;
using fw::kMouseWordHeld;
using fw::kMouseWordPress;
using fw::kMouseWordRelease;

// The word a press sends to an area with these mouse_flags (0 if it reports no press), and a release.
std::uint32_t press_word(std::uint32_t mouse_flags);
std::uint32_t release_word(std::uint32_t mouse_flags);

// Reads the list; throws BadInput if it does not nest or does not end.
MouseMap read_mouse_map(const fw::MouseRect* list, std::int32_t gauge_width, std::int32_t gauge_height);

// The innermost level under the point (the first in list order among equals), or -1.
int level_at(const MouseMap& map, fw::PixelPoint p);

// The first area in list order under the point, or -1.
int area_at(const MouseMap& map, fw::PixelPoint p);

// The part of an item where the hit test finds it: its box inside every level around it (the outermost
// zero box standing for the whole gauge); nothing if that is empty. What a front end outlines.
struct VisibleBox {
    std::int64_t x, y, width, height;
};
std::optional<VisibleBox> visible_box(const MouseMap& map, int index);

// The help numbers of a level: its own, then those of its tooltips, each if not 0.
std::vector<std::uint32_t> help_numbers(const MouseMap& map, int level);

}  // namespace host

/*
 * Turns the flat mouse list into items that point to their enclosing level by index, and answers
 * which level or area lies under a point. Reading makes one pass with a stack of open levels and
 * stores each box already moved into gauge coordinates. The queries then climb the parent links,
 * because an item counts as hit only inside all the levels around it. A map keeps pointers to the
 * list's records, so the list must outlive it.
 */
#include "mouse.h"

#include <algorithm>
#include <string>

#include "error.h"
#include "module.h"

namespace host {
namespace {


bool box_contains(const fw::PixelBox& b, fw::PixelPoint p) {
    // In 64 bits so that no box, however placed, overflows.
    const std::int64_t x = p.x, y = p.y;
    // The right and bottom edges are outside: a box at x 10 of width 5 holds 10 to 14. A box of
    // zero or negative width or height holds no point.
    return x >= b.x && y >= b.y && x < std::int64_t{b.x} + b.width && y < std::int64_t{b.y} + b.height;
}

// The box of a record in gauge coordinates: relative to the enclosing level's origin.
fw::PixelBox absolute_box(const MouseMap& map, int parent, const fw::PixelBox& own) {
    // The parent's box was made absolute when it was read, so one addition is enough at any depth:
    // a level at 100, a level at 10 inside it and an area at 5 inside that give 100, 110 and 115.
    fw::PixelBox b = own;
    if (parent >= 0) {
        const auto& origin = map.items[static_cast<std::size_t>(parent)].box;
        b.x = static_cast<std::int32_t>(std::int64_t{origin.x} + own.x);
        b.y = static_cast<std::int32_t>(std::int64_t{origin.y} + own.y);
    }
    return b;
}

bool item_contains(const MouseMap& map, const MouseItem& item, fw::PixelPoint p) {
    const fw::PixelBox& b = item.box;
    // Only a level without a parent gets this meaning; an all-zero box further in goes to the
    // plain test and holds no point.
    if (item.parent < 0 && b.x == 0 && b.y == 0 && b.width == 0 && b.height == 0) {
        // The outermost level's zero box stands for the whole gauge.
        if (map.gauge_width == 0 || map.gauge_height == 0) return true;
        return box_contains({0, 0, map.gauge_width, map.gauge_height}, p);
    }
    return box_contains(b, p);
}

// Whether the point lies in the item and in every level around it.
bool under_point(const MouseMap& map, int index, fw::PixelPoint p) {
    for (int i = index; i >= 0; i = map.items[static_cast<std::size_t>(i)].parent) {
        if (!item_contains(map, map.items[static_cast<std::size_t>(i)], p)) return false;
    }
    return true;
}

[[noreturn]] void bad_list(int at, const std::string& why) {
    throw BadInput("mouse list record " + std::to_string(at) + ": " + why);
}

}  // namespace

MouseMap read_mouse_map(const fw::MouseRect* list, std::int32_t gauge_width, std::int32_t gauge_height) {
    MouseMap map;
    map.gauge_width = gauge_width;
    map.gauge_height = gauge_height;
    if (!list) return map;
    // A level end closes whichever level was opened last, so the top of this stack is the parent
    // of the next record.
    std::vector<int> open;  // indices of the open levels, innermost last
    for (int i = 0;; ++i) {
        // The end record counts towards the bound, so it may stand at index kMaxMouseRecords - 1
        // at the latest.
        if (i == kMaxMouseRecords) bad_list(i, "the list has no end within " + std::to_string(kMaxMouseRecords) + " records");
        const fw::MouseRect& r = list[i];
        // Taken before the switch pushes anything, so that a level beginning here gets the level
        // around it as parent, not itself.
        const int parent = open.empty() ? -1 : open.back();
        switch (r.rect_kind) {
            case fw::kListEnd:
                if (!open.empty()) bad_list(i, "the list ends inside a level");
                return map;
            case fw::kLevelBegin:
            case fw::kArea:
                if (r.rect_kind == fw::kArea && parent < 0) bad_list(i, "an area outside every level");
                map.items.push_back({&r, parent, static_cast<int>(open.size()), absolute_box(map, parent, r.box)});
                // Every item gets an entry, areas an empty one, so that the same index serves both
                // vectors.
                map.tooltips.emplace_back();
                if (r.rect_kind == fw::kLevelBegin) open.push_back(static_cast<int>(map.items.size()) - 1);
                break;
            case fw::kLevelEnd:
                if (open.empty()) bad_list(i, "a level end with no level open");
                open.pop_back();
                break;
            case fw::kTooltip:
                if (parent < 0) bad_list(i, "a tooltip outside every level");
                // The tooltip belongs to the level open at this record, so one that follows a
                // nested level's end goes to the outer level.
                map.tooltips[static_cast<std::size_t>(parent)].push_back(&r);
                break;
            default:
                bad_list(i, "unknown record kind " + std::to_string(r.rect_kind));
        }
    }
}

int level_at(const MouseMap& map, fw::PixelPoint p) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(map.items.size()); ++i) {
        const auto& item = map.items[static_cast<std::size_t>(i)];
        if (item.rect->rect_kind != fw::kLevelBegin || !under_point(map, i, p)) continue;
        // Only a strictly deeper level replaces the best so far, which keeps the earlier of two at
        // the same depth.
        if (best < 0 || item.depth > map.items[static_cast<std::size_t>(best)].depth) best = i;
    }
    return best;
}

// List order alone decides between overlapping areas; depth plays no part, unlike in level_at.
int area_at(const MouseMap& map, fw::PixelPoint p) {
    for (int i = 0; i < static_cast<int>(map.items.size()); ++i) {
        if (map.items[static_cast<std::size_t>(i)].rect->rect_kind == fw::kArea && under_point(map, i, p)) return i;
    }
    return -1;
}

std::optional<VisibleBox> visible_box(const MouseMap& map, int index) {
    const MouseItem& item = map.items[static_cast<std::size_t>(index)];
    std::int64_t x0 = item.box.x, y0 = item.box.y;
    std::int64_t x1 = x0 + item.box.width, y1 = y0 + item.box.height;
    for (int up = index; up >= 0; up = map.items[static_cast<std::size_t>(up)].parent) {
        const MouseItem& level = map.items[static_cast<std::size_t>(up)];
        fw::PixelBox b = level.box;
        if (level.parent < 0 && b.x == 0 && b.y == 0 && b.width == 0 && b.height == 0) {
            if (map.gauge_width == 0 || map.gauge_height == 0) continue;  // the whole of an unbounded gauge
            b = {0, 0, map.gauge_width, map.gauge_height};
        }
        // Each level can only shrink the box: an area from x 90 to 110 inside a level from 0 to
        // 100 is left with 90 to 100, a width of 10.
        x0 = std::max<std::int64_t>(x0, b.x);
        y0 = std::max<std::int64_t>(y0, b.y);
        x1 = std::min<std::int64_t>(x1, std::int64_t{b.x} + b.width);
        y1 = std::min<std::int64_t>(y1, std::int64_t{b.y} + b.height);
    }
    // Boxes that merely touch share no pixel, so equal edges count as empty too.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return VisibleBox{x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::uint32_t> help_numbers(const MouseMap& map, int level) {
    std::vector<std::uint32_t> out;
    // Accepts the -1 that level_at returns for a point outside every level.
    if (level < 0) return out;
    if (const auto own = map.items[static_cast<std::size_t>(level)].rect->help_id) out.push_back(own);
    for (const auto* t : map.tooltips[static_cast<std::size_t>(level)]) {
        if (t->help_id) out.push_back(t->help_id);
    }
    return out;
}

}  // namespace host

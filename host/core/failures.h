// What a failure key does to an element while the host has it set: the action of the element's failure
// record for that key. The host keeps a frozen element's values at refresh; the renderer draws the
// other actions.
#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "framework/records.h"

namespace host {

inline constexpr std::uint32_t kFailureFrozen = 0;   // keeps showing what it showed when the key was set
inline constexpr std::uint32_t kFailureAtRest = 1;   // every value it shows taken as 0
inline constexpr std::uint32_t kFailureRemoved = 2;  // not drawn
inline constexpr std::uint32_t kFailureBlank = 3;    // a string shows its box and no text; others not drawn

// No failure list in the system comes near this; it bounds a walk over module data.
inline constexpr int kMaxFailureRecords = 64;

// The action of the first record of the element's failure list whose key is set; none if no key of its
// list is set.
inline std::optional<std::uint32_t> failure_action(const fw::ElementHeader& h, const std::set<std::uint32_t>& failures) {
    const fw::FailureRecord* list = h.failures;
    if (!list || failures.empty()) return std::nullopt;
    for (int i = 0; i < kMaxFailureRecords; ++i) {
        const fw::FailureRecord r = list[i];
        if (r.failure_key == 0 && r.action == 0) break;
        if (failures.contains(r.failure_key)) return r.action;
    }
    return std::nullopt;
}

// The action an element is drawn with: its failure's, or as refreshed (frozen) without one. The root is
// the instrument itself: a failure takes away what it shows, never the instrument, which would leave a
// hole in the panel.
inline std::uint32_t drawn_failure_action(const fw::ElementHeader& h, const std::set<std::uint32_t>& failures, bool root) {
    const std::uint32_t action = failure_action(h, failures).value_or(kFailureFrozen);
    return root && (action == kFailureRemoved || action == kFailureBlank) ? kFailureFrozen : action;
}

// Where a needle without a table rests (degrees, as needles turn): at a hand's zero, straight up, where
// every dial whose hands turn by their own callbacks reads 0 (its picture is drawn pointing right); a
// card, a needle turning about the middle of its picture, keeps its picture's own way up.
inline double untabled_rest_angle(fw::PixelPoint pivot, int picture_width, int picture_height) {
    const bool card = 2 * pivot.x == picture_width && 2 * pivot.y == picture_height;
    return card ? 0.0 : -90.0;
}

}  // namespace host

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

}  // namespace host

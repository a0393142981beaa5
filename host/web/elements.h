// What the host's refresh gives each element of a placed gauge, as the page draws it: whether it is
// drawn at all (hidden, failed, a value that is not a number), its values with the failure's effect
// applied (a needle's already turned into its angle through the calibration table, a moving image's
// into how far along its strip's travel it stands), its icon image, its string's text and which of
// its characters are highlighted. Published with every state; the element stream sends a page only
// what changed.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/host.h"

namespace host::web {

struct ElementPose {
    bool drawn = false;
    double v[3] = {};   // needle: angle in degrees; slider: x, y offsets; sprite: x, y offsets, angle;
                        // moving image: x, y shares of the strip's travel, 0 to 1 (0 on an axis without)
    int image = -1;     // an icon's image
    std::string text;   // a string's text, UTF-8 from code page 1252; empty when a failure blanks it
    std::string lit;    // per character of the text, '1' where it is highlighted; empty where none is
    bool operator==(const ElementPose&) const = default;
};

// Each element of the gauge, in tree order, under the failure keys set and the highlight selection state.
std::vector<ElementPose> poses_of(const GaugeView& gauge, const std::set<std::uint32_t>& failures, std::uint32_t selection);

// Display text is single-byte Western text, taken as Latin-1 (the Windows code page differs only in
// 0x80 to 0x9F); JSON wants UTF-8.
std::string latin1_to_utf8(const std::string& text);

// The poses of every placement as JSON: all of them where `before` is empty, otherwise only the elements
// that differ, keyed by placement and element index. Null if nothing changed.
nlohmann::json pose_changes(const std::vector<std::vector<ElementPose>>& before,
                            const std::vector<std::vector<ElementPose>>& after);

}  // namespace host::web

/*
 * Turns the state of a gauge's elements into poses, the few numbers and texts needed to draw each
 * one, and reports as JSON which poses changed. poses_of takes each element's values, applies the
 * failure action in force, then converts them by element kind: an angle, a scaled offset, a share
 * of travel, an image number or text. Poses stay in element order, because pose_changes compares
 * two sets by index and uses those indexes as its keys. A value that is not finite is passed along
 * by the helpers so that one check at the end can leave the element out.
 */
#include "elements.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/bitmaps.h"
#include "framework/element_kinds.h"
#include "host/core/display_text.h"
#include "host/core/failures.h"

namespace host::web {
namespace {

bool finite3(const double* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// With a calibration table the value is looked up in it; without one the value is itself the
// angle. A value that is not finite skips the table and is returned as it is, for poses_of to
// reject.
double needle_angle(const fw::NeedleElement& e, double value) {
    // Copied out of the packed record before they are handed on.
    const fw::NonlinearityPoint* table = e.table;
    const int size = e.table_size;
    const fw::PixelPoint position = e.header.position;
    return table && size > 0 && std::isfinite(value) ? fw::Calibration(table, size, position).angle(value) : value;
}

// How far along its travel a strip stands at `value`: 0 at min, 1 at max, held at the ends, so that a
// value past either shows the strip's end. An axis without travel stays at 0.
double strip_share(double value, double min, double max) {
    // Between 0 and 200, a value of 50 gives 0.25 and 250 gives 1. The ends may be reversed: from
    // 100 to 0, a value of 25 gives 0.75. NaN is returned unclamped so that the element is left
    // out, while an infinite value stands at an end.
    if (min == max) return 0.0;
    const double share = (value - min) / (max - min);
    return std::isnan(share) ? share : std::clamp(share, 0.0, 1.0);
}

}  // namespace

std::string latin1_to_utf8(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // A plain char may be signed, which would make bytes from 0x80 up negative and pass the
        // test below. Such a byte becomes two: 0xE9 gives 0xC3 (0xC0 with the top two bits, 3) and
        // 0xA9 (0x80 with the low six, 0x29).
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::vector<ElementPose> poses_of(const GaugeView& gauge, const std::set<std::uint32_t>& failures, std::uint32_t selection) {
    std::vector<ElementPose> out(gauge.elements.size());
    for (std::size_t i = 0; i < gauge.elements.size(); ++i) {
        const ElementState& s = gauge.elements[i];
        const fw::ElementHeader& h = *s.element;
        ElementPose& p = out[i];
        // A frozen element shows what the host kept; an action no module lays down draws as refreshed.
        const std::uint32_t action = drawn_failure_action(h, failures, i == 0);
        // Skipping leaves the default pose, which is not drawn. A blanked string goes on instead:
        // it stays drawn, but with no text.
        if (s.hidden || action == kFailureRemoved || (action == kFailureBlank && h.kind != fw::kString)) continue;
        double v[3] = {s.value[0], s.value[1], s.value[2]};
        // Rest means a value of 0, not a pose of 0: a needle with a table goes to the angle its
        // table gives for 0.
        if (action == kFailureAtRest) v[0] = v[1] = v[2] = 0.0;
        p.drawn = true;
        switch (h.kind) {
            case fw::kNeedle: {
                const auto& e = reinterpret_cast<const fw::NeedleElement&>(h);
                const bool tabled = e.table && e.table_size > 0;
                // Without a table there is no angle to look up for rest, so it is worked out from
                // the pivot and the bitmap's size, which is a default BitmapSize if the gauge has
                // no module.
                if (action == kFailureAtRest && !tabled) {
                    const BitmapSize size = gauge.module ? gauge.module->library().bitmap_size(h.bitmap_id) : BitmapSize{};
                    p.v[0] = untabled_rest_angle(h.pivot, size.width, size.height);
                } else {
                    p.v[0] = needle_angle(e, v[0]);
                }
                break;
            }
            case fw::kSlider: {
                const auto& e = reinterpret_cast<const fw::SliderElement&>(h);
                p.v[0] = v[0] * e.scale_x, p.v[1] = v[1] * e.scale_y;
                break;
            }
            case fw::kSprite: {
                const auto& e = reinterpret_cast<const fw::SpriteElement&>(h);
                p.v[0] = v[0] * e.scale_x, p.v[1] = v[1] * e.scale_y, p.v[2] = v[2] * e.scale_angle;
                break;
            }
            case fw::kMovingImage: {
                const auto& e = reinterpret_cast<const fw::MovingImageElement&>(h);
                p.v[0] = strip_share(v[0], e.min_x, e.max_x), p.v[1] = strip_share(v[1], e.min_y, e.max_y);
                break;
            }
            case fw::kIcon: {
                const auto& e = reinterpret_cast<const fw::IconElement&>(h);
                p.image = action == kFailureAtRest ? 0 : s.image;
                // An image number outside the icon's range draws nothing, rather than reaching
                // past its images.
                if (p.image < 0 || p.image >= fw::icon_images(e)) p.drawn = false;
                break;
            }
            case fw::kString: {
                if (action == kFailureBlank) break;
                p.text = utf8_from_cp1252(s.text);
                // Counted over the single-byte text, since the UTF-8 form can be longer. `lit`
                // stays empty when no character is lit, and otherwise holds one digit per flag,
                // such as 0100 for the second of four.
                const std::vector<bool> lit = lit_characters(reinterpret_cast<const fw::StringElement&>(h), selection, s.text.size());
                if (std::find(lit.begin(), lit.end(), true) != lit.end()) {
                    for (const bool on : lit) p.lit += on ? '1' : '0';
                }
                break;
            }
            default: break;
        }
        if (!finite3(p.v)) p = ElementPose{};  // a value that is not a number leaves the element out
    }
    return out;
}

namespace {

nlohmann::json pose_json(const ElementPose& p) {
    // A bare 0 says the element is not drawn, which differs from its key being absent: that means
    // unchanged. The optional keys are left out when they have nothing to say.
    if (!p.drawn) return 0;
    nlohmann::json j = {{"v", {p.v[0], p.v[1], p.v[2]}}};
    if (p.image >= 0) j["i"] = p.image;
    if (!p.text.empty()) j["t"] = p.text;
    if (!p.lit.empty()) j["h"] = p.lit;
    return j;
}

}  // namespace

nlohmann::json pose_changes(const std::vector<std::vector<ElementPose>>& before,
                            const std::vector<std::vector<ElementPose>>& after) {
    nlohmann::json out = nlohmann::json::object();
    for (std::size_t g = 0; g < after.size(); ++g) {
        // A placement that is new, or whose element count differs, is sent whole. This test also
        // keeps before[g][e] within range. An empty `before` therefore yields every pose.
        const bool all = g >= before.size() || before[g].size() != after[g].size();
        nlohmann::json changed = nlohmann::json::object();
        for (std::size_t e = 0; e < after[g].size(); ++e) {
            if (all || !(before[g][e] == after[g][e])) changed[std::to_string(e)] = pose_json(after[g][e]);
        }
        if (!changed.empty()) out[std::to_string(g)] = std::move(changed);
    }
    // If only element 5 of placement 2 changed, the result is an object with key "2" holding key
    // "5". With no change at all it is null, not an empty object.
    return out.empty() ? nlohmann::json() : out;
}

}  // namespace host::web

// Hover, press and release on a gauge: the hit test picks a level or an area, key-event areas are
// performed by the host, handler areas are called with the point in screen pixels.
#include "framework/convert.h"
#include "format.h"
#include "host.h"

namespace host {
namespace {

// Only one-entry argument arrays occur; a larger count is read as far as this.
constexpr std::uint32_t kMaxTooltipArguments = 16;

// (point - origin) x display_scale, in screen pixels.
std::int32_t screen_offset(std::int32_t point, std::int32_t origin, float scale) {
    // The difference is taken in 64 bits so that coordinates far apart do not overflow. Point 30
    // with origin 10 at scale 1.5 gives 20 x 1.5 = 30.
    return fw::trunc_i32(static_cast<double>(std::int64_t{point} - origin) * static_cast<double>(scale));
}

std::string numbers_text(const std::vector<std::uint32_t>& numbers) {
    std::string out;
    for (const auto n : numbers) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

}  // namespace

// An area that reports both gets the press word alone, as it is tested first.
std::uint32_t press_word(std::uint32_t mouse_flags) {
    if (mouse_flags & kMouseWordPress) return kMouseWordPress;
    if (mouse_flags & kMouseWordHeld) return kMouseWordHeld;
    return 0;
}

// Masking leaves either the release word itself or 0, the value click reads as no such action.
std::uint32_t release_word(std::uint32_t mouse_flags) { return mouse_flags & kMouseWordRelease; }

std::vector<std::uint32_t> Session::help_at(const GaugeView& g, fw::PixelPoint p) const {
    return help_numbers(g.mouse, level_at(g.mouse, p));
}

// Uses the same innermost level as help_at, so values and help numbers describe the same place.
// Tooltips of the levels further out are not included.
std::vector<double> Session::tooltip_values_at(const GaugeView& g, fw::PixelPoint p) {
    std::vector<double> values;
    const int level = level_at(g.mouse, p);
    if (level < 0) return values;
    for (const fw::MouseRect* t : g.mouse.tooltips[static_cast<std::size_t>(level)]) {
        if (!t->tooltip_arguments) continue;
        // In a tooltip record key_event holds the number of arguments. A count of 1 is used as it
        // is; 40 would be cut to 16.
        const std::uint32_t count = t->key_event < kMaxTooltipArguments ? t->key_event : kMaxTooltipArguments;
        for (std::uint32_t i = 0; i < count; ++i) {
            fw::TooltipArgument& arg = t->tooltip_arguments[i];
            // The fill must come before the slot is read in the next line. A variable numbered 0
            // is not looked up, and its slot is read as it stands.
            if (arg.variable.number != 0) state_.variables.fill(arg.variable);
            values.push_back(slot_numeric(arg.variable) * arg.scale);
        }
    }
    return values;
}

// The returned index is that of a level, or -1 outside every level, whereas press and release
// return an area's index.
MouseOutcome Session::hover(GaugeView& g, fw::PixelPoint p) {
    const auto help = help_at(g, p);
    const auto values = tooltip_values_at(g, p);
    std::string text = help.empty() ? "no tooltip" : "help " + numbers_text(help);
    for (const double v : values) text += " [" + format_value(v) + "]";
    return {level_at(g.mouse, p), text};
}

MouseOutcome Session::press(GaugeView& g, fw::PixelPoint p, std::optional<std::uint32_t> flags) {
    return click(g, p, true, flags);
}

MouseOutcome Session::release(GaugeView& g, fw::PixelPoint p, std::optional<std::uint32_t> flags) {
    return click(g, p, false, flags);
}

// Common path of press and release: finds the area, settles the word to send, and leaves the
// action itself to deliver.
MouseOutcome Session::click(GaugeView& g, fw::PixelPoint p, bool is_press, std::optional<std::uint32_t> flags) {
    const int index = area_at(g.mouse, p);
    if (index < 0) return {-1, "no area"};
    const fw::MouseRect& r = *g.mouse.items[static_cast<std::size_t>(index)].rect;
    const std::string where = "area " + std::to_string(index);
    const std::uint32_t word = flags ? *flags : is_press ? press_word(r.mouse_flags) : release_word(r.mouse_flags);
    // A flag word given is passed as it is, 0 included; 0 from the area means it reports no such action.
    if (!flags && word == 0) return {index, where + ": does not report a " + (is_press ? "press" : "release")};
    // Tested here because deliver sees only the word: a release given explicit flags with the
    // press bit would otherwise send the key event.
    if (!r.mouse_handler && !is_press) return {index, where + ": key-event areas act on a press only"};
    return deliver(g, index, p, word);
}

// Takes the area by index and does not test whether the point lies in it. The index is checked
// because it need not come from a hit test, and the index of a level is refused.
MouseOutcome Session::deliver(GaugeView& g, int area, fw::PixelPoint p, std::uint32_t word) {
    if (area < 0 || static_cast<std::size_t>(area) >= g.mouse.items.size() ||
        g.mouse.items[static_cast<std::size_t>(area)].rect->rect_kind != fw::kArea) {
        return {-1, "no area " + std::to_string(area)};
    }
    const MouseItem& item = g.mouse.items[static_cast<std::size_t>(area)];
    const fw::MouseRect& r = *item.rect;
    const std::string where = "area " + std::to_string(area);
    if (r.mouse_handler) {
        // The handler gets the point relative to its own area's corner, not the gauge's; a point
        // left of or above the area gives negative offsets.
        fw::HandlerPoint hp{screen_offset(p.x, item.box.x, display_scale_), screen_offset(p.y, item.box.y, display_scale_),
                            g.header};
        // Logged before the call, so the entry stands ahead of anything logged while the handler
        // runs.
        log_.add(LogKind::Mouse, "mouse handler " + quote_text(g.name) + " " + where + " (" + std::to_string(hp.x) + ", " +
            std::to_string(hp.y) + ") " + format_hex(word, 8));
        // Named so that it lives until the end of the block and spans the handler call; an unnamed
        // temporary would be destroyed before the call.
        const ModuleCall call(*this, *g.module);
        const std::int32_t result = r.mouse_handler(&hp, word);
        return {area, where + ": handler (" + std::to_string(hp.x) + ", " + std::to_string(hp.y) + ") " +
                          format_hex(word, 8) + " -> " + std::to_string(result)};
    }
    // A held word counts as a press here. An explicit word of 0 also ends here and sends nothing.
    if (!(word & (kMouseWordPress | kMouseWordHeld))) return {area, where + ": key-event areas act on a press only"};
    log_.key_events.push_back({r.key_event, 0});
    return {area, where + ": key event " + format_hex(r.key_event)};
}

}  // namespace host

// One refresh of a gauge: for each element, its variable slots are written, then its source callbacks
// and then its element callbacks run, axis by axis, and what it shows is recorded (except while a
// failure freezes it). Called for every gauge every frame, so it works on the element's own record in
// place: nothing is allocated per element.
#include <algorithm>
#include <array>
#include <iterator>

#include "failures.h"
#include "framework/element_kinds.h"
#include "host.h"

namespace host {
namespace {

using namespace fw;

// Calls f on each variable slot of the element.
template <class F>
void for_each_slot(ElementHeader& h, F&& f) {
    fw::visit_element(h, [&](auto& e) {
        using E = std::remove_reference_t<decltype(e)>;
        for (std::size_t i = 0; i < fw::element_slots<E>(); ++i) f(fw::element_slot(e, i));
    });
}

// The element's values: read from their slots, then replaced by the source callbacks and then by the
// element callbacks. The callbacks are all taken before any runs, so a routine that rewrites its record
// takes effect at the next refresh.
template <class E>
int refresh_values(E& e, double (&value)[3]) {
    constexpr auto& axes = fw::ElementParts<E>::axes;
    constexpr std::size_t n = axes.size();
    std::array<ModuleVariable*, n> sources{};
    std::array<SourceCallback, n> source_callbacks{};
    std::array<typename fw::AxisOf<E>::Callback, n> callbacks{};
    for (std::size_t a = 0; a < n; ++a) {
        sources[a] = &axes[a].source(e);
        source_callbacks[a] = axes[a].source_callback ? axes[a].source_callback(e) : nullptr;
        callbacks[a] = axes[a].callback(e);
    }
    for (std::size_t a = 0; a < n; ++a) value[a] = slot_numeric(*sources[a]);
    for (std::size_t a = 0; a < n; ++a) {
        if (source_callbacks[a]) value[a] = source_callbacks[a](sources[a]);
    }
    for (std::size_t a = 0; a < n; ++a) {
        if (callbacks[a]) value[a] = callbacks[a](&e);
    }
    return static_cast<int>(n);
}

}  // namespace

void Session::refresh(GaugeView& g) {
    const ModuleCall call(*this, *g.module);
    for (ElementState& s : g.elements) {
        ElementHeader* h = s.element;
        // A frozen element's routines still run (they may keep state of their own); what it shows stays.
        const bool frozen = failure_action(*h, state_.failures) == kFailureFrozen;
        double kept_value[3];
        std::copy(std::begin(s.value), std::end(s.value), std::begin(kept_value));
        const int kept_image = s.image;
        if (h->kind == kString) {
            // The host owns the buffer; a module that moved the pointer gets it back.
            reinterpret_cast<StringElement*>(h)->text = s.text_buffer;
        }
        for_each_slot(*h, [&](ModuleVariable& slot) {
            if (slot.number != 0) state_.variables.fill(slot);
        });
        s.axes = 0;
        fw::visit_element(*h, [&](auto& e) { s.axes = refresh_values(e, s.value); });
        if (h->kind == kIcon) s.image = fw::icon_image(*reinterpret_cast<IconElement*>(h), s.value[0]);
        if (h->kind == kString && !frozen) {
            const auto* e = reinterpret_cast<StringElement*>(h);
            s.text.assign(s.text_buffer, std::find(s.text_buffer, s.text_buffer + e->max_chars, '\0'));
        }
        s.hidden = (h->draw_flags & kHidden) != 0;
        if (frozen) {
            std::copy(std::begin(kept_value), std::end(kept_value), std::begin(s.value));
            s.image = kept_image;
        }
    }
}

}  // namespace host

namespace host {

std::vector<std::uint32_t> variables_named(const GaugeView& g) {
    std::vector<std::uint32_t> out;
    for (const ElementState& s : g.elements) {
        for_each_slot(*s.element, [&](const fw::ModuleVariable& slot) {
            if (slot.number != 0 && std::find(out.begin(), out.end(), slot.number) == out.end()) out.push_back(slot.number);
        });
    }
    return out;
}

}  // namespace host

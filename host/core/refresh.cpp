// One refresh of a gauge: for each element, its variable slots are written, then its source callbacks
// and then its element callbacks run, axis by axis, and what it shows is recorded (except while a
// failure freezes it).
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

#include "failures.h"
#include "framework/element_kinds.h"
#include "host.h"

namespace host {
namespace {

using namespace fw;

// One value an element shows: the slot it is read from, the slot's source callback and the element
// callback that may replace it.
struct Axis {
    ModuleVariable* source;
    SourceCallback source_callback;
    std::function<f64()> callback;
};

struct ElementParts {
    std::vector<ModuleVariable*> slots;
    std::vector<Axis> axes;
};

template <class E>
Axis axis(E* e, ModuleVariable& source, SourceCallback source_callback, f64 (*callback)(E*)) {
    Axis a{&source, source_callback, nullptr};
    if (callback) a.callback = [e, callback] { return callback(e); };
    return a;
}

template <class E>
void bind(E& e, ElementParts& parts) {
    for (std::size_t i = 0; i < fw::element_slots<E>(); ++i) parts.slots.push_back(&fw::element_slot(e, i));
    for (const auto& a : fw::ElementParts<E>::axes) {
        parts.axes.push_back(axis(&e, a.source(e), a.source_callback ? a.source_callback(e) : nullptr, a.callback(e)));
    }
}

ElementParts parts_of(ElementHeader* h) {
    ElementParts parts;
    fw::visit_element(*h, [&](auto& e) { bind(e, parts); });
    return parts;
}

}  // namespace

void Session::refresh(GaugeView& g) {
    const ModuleCall call(*this, *g.module);
    for (ElementState& s : g.elements) {
        ElementHeader* h = s.element;
        const ElementParts parts = parts_of(h);
        // A frozen element's routines still run (they may keep state of their own); what it shows stays.
        std::optional<ElementState> frozen;
        if (failure_action(*h, state_.failures) == kFailureFrozen) frozen = s;
        if (h->kind == kString) {
            // The host owns the buffer; a module that moved the pointer gets it back.
            reinterpret_cast<StringElement*>(h)->text = s.text_buffer;
        }
        for (ModuleVariable* slot : parts.slots) {
            if (slot->number != 0) state_.variables.fill(*slot);
        }
        s.axes = static_cast<int>(parts.axes.size());
        for (std::size_t a = 0; a < parts.axes.size(); ++a) s.value[a] = slot_numeric(*parts.axes[a].source);
        for (std::size_t a = 0; a < parts.axes.size(); ++a) {
            if (parts.axes[a].source_callback) s.value[a] = parts.axes[a].source_callback(parts.axes[a].source);
        }
        for (std::size_t a = 0; a < parts.axes.size(); ++a) {
            if (parts.axes[a].callback) s.value[a] = parts.axes[a].callback();
        }
        if (h->kind == kIcon) s.image = fw::icon_image(*reinterpret_cast<IconElement*>(h), s.value[0]);
        if (h->kind == kString) {
            const auto* e = reinterpret_cast<StringElement*>(h);
            s.text.assign(s.text_buffer, std::find(s.text_buffer, s.text_buffer + e->max_chars, '\0'));
        }
        s.hidden = (h->draw_flags & kHidden) != 0;
        if (frozen) {
            std::copy(std::begin(frozen->value), std::end(frozen->value), std::begin(s.value));
            s.image = frozen->image;
            s.text = std::move(frozen->text);
        }
    }
}

}  // namespace host

namespace host {

std::vector<std::uint32_t> variables_named(const GaugeView& g) {
    std::vector<std::uint32_t> out;
    for (const ElementState& s : g.elements) {
        for (const fw::ModuleVariable* slot : parts_of(s.element).slots) {
            if (slot->number != 0 && std::find(out.begin(), out.end(), slot->number) == out.end()) out.push_back(slot->number);
        }
    }
    return out;
}

}  // namespace host

/*
 * Completes knob records and supplies the ADF card's angle and the DME selector's image.
 */
#include "navigation.h"

namespace instruments {

// Leaves `source` and the other fields as they were.
void complete_knob(fw::NeedleElement& knob, f64 (*callback)(fw::NeedleElement*)) {
    knob.table = nullptr;
    knob.table_size = 0;
    knob.max_degrees_per_tick = 0;
    knob.callback = callback;
}

constinit fw::ModuleVariable adf_card_variable = {.number = 22};

f64 adf_card_angle(fw::SpriteElement*) { return fw::read_variable(adf_card_variable); }

// Integers other than 1, 0 included, give 1.0.
f64 dme_selector_image(fw::IconElement* e) { return fw::int_value(e->source) == 1 ? 0.0 : 1.0; }

}  // namespace instruments

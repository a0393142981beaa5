#include "dme.h"

#include "unit_records.h"

namespace ravelle {
using namespace fw;

namespace {

inline constexpr f64 kNoReading = -1.0;

// Source 1 for receiver 1, source 2 for receiver 2: receiver 1 only while the selector (source 3, a
// signed integer) is exactly 1.
f64 selected_reading(const StringElement* e) {
    return int_value(e->sources[2]) == 1 ? e->sources[0].value : e->sources[1].value;
}

// Limits v to lo..hi, low bound first; a NaN passes.
f64 clamp_reading(f64 v, f64 lo, f64 hi) {
    const f64 c = v < lo ? lo : v;
    return c > hi ? hi : c;
}

}  // namespace

f64 dme_distance_callback(StringElement* e) {
    const std::size_t limit = text_limit(e);
    const f64 v = selected_reading(e);
    f64 shown = v;
    if (v == kNoReading) {
        copy_bounded(e->text, limit, "----");
    } else {
        shown = clamp_reading(v, 0.0, 9999.0);
        const i32 miles = trunc_i32(shown);
        if (miles < 100) {
            format_bounded(e->text, limit, "%02d.%d", miles, trunc_i32((shown - miles) * 10.0));
        } else {
            format_bounded(e->text, limit, "%04d", miles);
        }
    }
    append_bounded(e->text, limit, " NM");
    return shown;
}

f64 dme_speed_callback(StringElement* e) {
    const std::size_t limit = text_limit(e);
    const f64 v = selected_reading(e);
    f64 shown = v;
    if (v == kNoReading) {
        copy_bounded(e->text, limit, "---");
    } else {
        shown = clamp_reading(v, 0.0, 999.0);
        format_bounded(e->text, limit, "%03d", trunc_i32(shown));
    }
    append_bounded(e->text, limit, " KT");
    return shown;
}

f64 dme_source_callback(IconElement* e) { return int_value(e->source) == 2 ? 1.0 : 0.0; }

constinit GaugeHeader dme_gauge = unit_header("Ravelle DME", root<dme_face>, dme_mouse_areas);

constinit StaticImageElement dme_face = faceplate(&dme_gauge, 11023, children<dme_distance, dme_speed, dme_switch>);

// Sources: receiver 1's reading, receiver 2's reading, the selector 355.
constinit StringElement dme_distance =
    text_display({.gauge = &dme_gauge, .position = {6, 8}, .width = 44, .height = 15, .max_chars = 7,
                  .sources = {31, 35, 355}, .callback = dme_distance_callback});
constinit StringElement dme_speed =
    text_display({.gauge = &dme_gauge, .position = {63, 8}, .width = 44, .height = 15, .max_chars = 6,
                  .sources = {32, 36, 355}, .callback = dme_speed_callback});
constinit IconElement dme_switch =
    icon({.gauge = &dme_gauge, .bitmap = 11024, .position = {117, 12}, .draw_flags = 0x3,
          .source = 355, .scale = 1.0, .icon_count = 2, .callback = dme_source_callback});

// The R1/R2 switch is the only click area; the host toggles the receiver itself, powered or not.
constinit MouseRect dme_mouse_areas[] = {
    level_begin({0, 0, 0, 0}, 42756),
        tooltip(12664, 12665, 12664),
        level_begin({116, 13, 9, 17}, 42760),
            tooltip(12668),
            key_area({0, 0, 9, 17}, 5, kMouseButton, 0x102EE),  // 66286
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace ravelle

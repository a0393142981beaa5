// Quenby's navigation displays. The course knob, the ADF card and pointer and the DME selector run the
// routines Quenby shares with Tarrow; the VOR1 flag and the one-line DME text are Quenby's own.
#include "quenby/nav.h"

#include "framework/builders.h"
#include "framework/convert.h"
#include "framework/helpers.h"
#include "tarrow/instruments/navigation.h"

namespace quenby {
using namespace fw;

// ---- "VOR1" ---------------------------------------------------------------------------------------

// TO for a positive to/from value, FROM for a negative one, the OFF flag for 0 and NaN.
f64 vor1_flag_image(IconElement* e) {
    const f64 v = e->source.value;
    if (v > 0) return 0.0;
    if (v < 0) return 1.0;
    return 2.0;
}

constinit GaugeHeader vor1_gauge = gauge_header<Linkage>({
    .name = "VOR1",
    .elements = root<vor1_bezel>,
    .size_mm = 90,
    .mouse_areas = vor1_mouse_areas,
});

constinit FailureRecord vor1_failures[] = {{20, 2}, {0, 0}};

constinit StaticImageElement vor1_bezel = static_image({
    .gauge = &vor1_gauge, .bitmap = 7018, .position = {0, 0}, .draw_flags = 0x8001,
    .children = children<vor1_card>,
});

// Selected course 854 turns the card.
constinit SpriteElement vor1_card = sprite({
    .gauge = &vor1_gauge, .bitmap = 7026, .position = {0, 0}, .pivot = {45, 45}, .draw_flags = 0x4082,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 854, .scale_angle = 1,
    .texture_scale = 1,
    .children = children<vor1_flag>,
});

// To/from 853.
constinit IconElement vor1_flag = icon({
    .gauge = &vor1_gauge, .bitmap = 7023, .position = {0, 0}, .draw_flags = 0x4003,
    .failures = vor1_failures,
    .source = 853,
    .icon_count = 3,
    .callback = vor1_flag_image,
    .children = children<vor1_glideslope_flag>,
});

// Glideslope received 852 picks the image itself: 0 the hatched flag.
constinit IconElement vor1_glideslope_flag = icon({
    .gauge = &vor1_gauge, .bitmap = 7021, .position = {0, 0}, .draw_flags = 0x4003,
    .failures = vor1_failures,
    .source = 852,
    .icon_count = 2,
    .children = children<vor1_course_needle>,
});

// Course deviation 849.
constinit NeedleElement vor1_course_needle = needle({
    .gauge = &vor1_gauge, .bitmap = 7020, .position = {45, 20}, .pivot = {-5, 1}, .draw_flags = 0x4083,
    .failures = vor1_failures,
    .source = 849,
    .table = vor1_course_table,
    .max_degrees_per_tick = 2,
    .children = children<vor1_glideslope_needle>,
});

constinit NonlinearityPoint vor1_course_table[3] = {{{65, 45}, 1, 0}, {{45, 45}, 0, 0}, {{25, 45}, -1, 0}};

// Glideslope deviation 850.
constinit NeedleElement vor1_glideslope_needle = needle({
    .gauge = &vor1_gauge, .bitmap = 7019, .position = {20, 45}, .pivot = {-3, 1}, .draw_flags = 0x4083,
    .failures = vor1_failures,
    .source = 850,
    .table = vor1_glideslope_table,
    .max_degrees_per_tick = 2,
    .children = children<vor1_knob>,
});

constinit NonlinearityPoint vor1_glideslope_table[3] = {{{65, 29}, -1, 0}, {{65, 45}, 0, 0}, {{65, 61}, 1, 0}};

// The course knob (45); the fields after its source are put in place at load.
constinit NeedleElement vor1_knob = needle({
    .gauge = &vor1_gauge, .bitmap = 7028, .position = {11, 78}, .pivot = {11, 11}, .draw_flags = 0x83,
    .source = kCourseKnobVariable,
});

static const LoadTimeCompletion vor1_knob_completion(
    [] { instruments::complete_knob(vor1_knob, instruments::course_knob_angle<kCourseKnobVariable>); });

constinit MouseRect vor1_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43890),
        level_begin({1, 68, 21, 21}, 43891),  // the course knob
            key_area({0, 0, 10, 21}, 2, kMouseKnob, 0x1007F),   // 65663
            key_area({10, 0, 10, 21}, 1, kMouseKnob, 0x1007E),  // 65662
        level_end(),
    level_end(),
    list_end(),
};

// ---- "ADF" ----------------------------------------------------------------------------------------

constinit GaugeHeader adf_gauge = gauge_header<Linkage>({
    .name = "ADF",
    .elements = root<adf_bezel>,
    .size_mm = 90,
    .mouse_areas = adf_mouse_areas,
});

constinit FailureRecord adf_card_failures[] = {{0, 0}};
constinit FailureRecord adf_pointer_failures[] = {{5, 1}, {0, 0}};
constinit FailureRecord adf_overlay_failures[] = {{5, 0}, {0, 0}};

constinit StaticImageElement adf_bezel = static_image({
    .gauge = &adf_gauge, .bitmap = 7011, .position = {0, 0}, .draw_flags = 0x8001,
    .children = children<adf_card>,
});

// The card stands at its setting (22); the heading 84 it names is refreshed but not used.
constinit SpriteElement adf_card = sprite({
    .gauge = &adf_gauge, .bitmap = 7016, .position = {0, 0}, .pivot = {46, 46}, .draw_flags = 0x4082,
    .failures = adf_card_failures,
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = 84, .scale_angle = 1,
    .texture_scale = 1,
    .callback_angle = instruments::adf_card_angle,
    .children = children<adf_pointer>,
});

// Relative bearing to the station 39, in degrees.
constinit NeedleElement adf_pointer = needle({
    .gauge = &adf_gauge, .bitmap = 7015, .position = {46, 46}, .pivot = {28, 4}, .draw_flags = 0x4083,
    .failures = adf_pointer_failures,
    .source = 39,
    .max_degrees_per_tick = 4,
    .callback = instruments::adf_needle_angle,
    .children = children<adf_overlay>,
});

constinit StaticImageElement adf_overlay = static_image({
    .gauge = &adf_gauge, .bitmap = 7014, .position = {0, 0}, .draw_flags = 0x1,
    .failures = adf_overlay_failures,
    .children = children<adf_knob>,
});

// Card setting 22; the fields after the source are put in place at load.
constinit NeedleElement adf_knob = needle({
    .gauge = &adf_gauge, .bitmap = 7012, .position = {11, 80}, .pivot = {11, 11}, .draw_flags = 0x83,
    .source = 22,
});

static const LoadTimeCompletion adf_knob_completion([] { instruments::complete_knob(adf_knob, nullptr); });

constinit MouseRect adf_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 43776),
        level_begin({2, 71, 19, 19}, 43777),  // the card knob
            key_area({0, 0, 9, 19}, 2, kMouseKnob, 0x1015A),  // 65882
            key_area({9, 0, 9, 19}, 1, kMouseKnob, 0x10159),  // 65881
        level_end(),
    level_end(),
    list_end(),
};

// ---- "DME" ----------------------------------------------------------------------------------------

// Distance 372, ground speed 373 and time to the station 374 on one line. A distance whose whole part
// is -1 means no reading. A negative distance shows 0.0: its tenth, which keeps the sign of the
// distance, is never shown below 0. Each value is held to its range before it becomes an integer, so a
// reading too large for one shows the top of the range (9999NM, 999KT, 99M) and not the conversion's
// wrap to 0. Returns the minutes, knots and miles packed into one number.
f64 dme_line_text(StringElement* e) {
    const f64 d = e->sources[0].value, s = e->sources[1].value, t = e->sources[2].value;
    if (trunc_i32(d) == -1) {
        copy_element_text(e, "----NM ---KT --M");
        return -1.0;
    }
    i32 n = 9999, tenth = 9;
    if (!(d >= 10000.0)) {
        n = trunc_i32(d);
        tenth = trunc_i32(d * 10) % 10;
    }
    if (n < 0) {
        n = 0;
        tenth = 0;
    }
    if (tenth < 0) tenth = 0;
    // Limited as a float, then converted; a NaN converts to below 0 and shows 0.
    auto whole = [](f64 v, f64 hi) {
        const i32 i = trunc_i32(v > hi ? hi : v);
        return i < 0 ? 0 : i;
    };
    const i32 k = whole(s, 999);
    const i32 m = whole(t, 99);
    if (n >= 1000) {
        format_element_text(e, "%4dNM %3dKT %2dM", n, k, m);
    } else {
        format_element_text(e, "%2d.%01dNM %3dKT %2dM", n, tenth, k, m);
    }
    return m * 10000000.0 + k * 10000.0 + n;
}

constinit GaugeHeader dme_gauge = gauge_header<Linkage>({
    .name = "DME",
    .elements = root<dme_face>,
    .size_mm = 94,
    .mouse_areas = dme_mouse_areas,
});

constinit FailureRecord dme_line_failures[] = {{20, 3}, {0, 0}};

constinit StaticImageElement dme_face = static_image({
    .gauge = &dme_gauge, .bitmap = 7001, .position = {0, 0}, .draw_flags = 0x1,
    .children = children<dme_line, dme_selector>,
});

constinit StringElement dme_line = string_element({
    .gauge = &dme_gauge, .position = {3, 4}, .draw_flags = 0x7,
    .failures = dme_line_failures,
    .sources = {372, 373, 374},
    .width = 88, .height = 16,
    .max_chars = 20,
    .look = {.fg_color = 0x0000FF, .bg_color = 0x000000, .highlight_color = 0x00FF00, .font_name = "Quartz",
             .text_flags = kTextRightAligned},
    .callback = dme_line_text,
});

// Receiver the DME follows 355, an integer: 1 turns the knob toward N1.
constinit IconElement dme_selector = icon({
    .gauge = &dme_gauge, .bitmap = 7002, .position = {43, 22}, .draw_flags = 0x3,
    .source = 355,
    .icon_count = 2,
    .callback = instruments::dme_selector_image,
});

constinit MouseRect dme_mouse_areas[6] = {
    level_begin({0, 0, 0, 0}, 42756),
        level_begin({43, 22, 11, 11}, 42760),  // the selector
            key_area({0, 0, 11, 11}, 5, kMouseButton, 0x102EE),  // 66286
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace quenby

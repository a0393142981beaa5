// "Ravelle AP": the autopilot control unit. Two lines of lateral mode on the left, the autopilot's
// altitude and vertical speed on the right, and a row of mode buttons whose legends light while the
// host's mode is on. The autopilot itself is the host's.
#include <array>

#include "autopilot.h"
#include "unit_records.h"

namespace ravelle {
using namespace fw;

namespace {

inline constexpr u32 kEngagedVariable = 103;
inline constexpr u32 kNavModeVariable = 105;
inline constexpr u32 kHeadingModeVariable = 106;
inline constexpr u32 kAltitudeHoldVariable = 108;
inline constexpr u32 kAltitudeVariable = 109;
inline constexpr u32 kApproachModeVariable = 112;
inline constexpr u32 kBackCourseModeVariable = 113;
inline constexpr u32 kVerticalSpeedVariable = 120;

// ---- Lines ----------------------------------------------------------------------------------------

// "HDG" while the heading mode is exactly on.
f64 heading_mode_callback(StringElement* e) {
    const f64 v = e->sources[0].value;
    copy_bounded(e->text, text_limit(e), v == 1.0 ? "HDG" : "");
    return v;
}

// The one lateral mode shown: NAV before APR before BC.
f64 lateral_mode_callback(StringElement* e) {
    const f64 nav = e->sources[0].value;
    const char* mode = nav == 1.0                  ? "NAV"
                       : e->sources[1].value == 1.0 ? "APR"
                       : e->sources[2].value == 1.0 ? "BC"
                                                    : "";
    copy_bounded(e->text, text_limit(e), mode);
    return nav;
}

// Half up, then toward zero: negative altitudes are truncated once shifted.
f64 altitude_line_callback(StringElement* e) {
    const f64 v = e->sources[0].value;
    format_bounded(e->text, text_limit(e), "ALT %05d", trunc_i32(v + 0.5));
    return v;
}

// Half away from zero; the host is given the adjusted value.
f64 vertical_speed_line_callback(StringElement* e) {
    const f64 v = e->sources[0].value;
    const f64 w = v < 0 ? v - 0.5 : v + 0.5;
    format_bounded(e->text, text_limit(e), "VS  %05d", trunc_i32(w));
    return w;
}

// ---- Records --------------------------------------------------------------------------------------

// Failure 20, action 3: the autopilot's lines fail apart from the rest of the stack's displays.
constinit FailureRecord autopilot_line_failures[] = {{20, 3}, {0, 0}};

constexpr StringElement autopilot_line(PixelPoint position, i32 width, u16 max_chars, u32 instrument_flags,
                                       std::array<u32, 3> sources, f64 (*callback)(StringElement*)) {
    return text_display({.gauge = &autopilot_gauge, .position = position, .width = width, .height = 11,
                         .max_chars = max_chars, .sources = {sources[0], sources[1], sources[2]},
                         .callback = callback, .failures = autopilot_line_failures,
                         .instrument_flags = instrument_flags});
}

// A lit legend over its button: variable 1 shows it, 0 hides it.
constexpr IconElement mode_lamp(u32 bitmap_id, PixelPoint position, u32 variable) {
    return icon({.gauge = &autopilot_gauge, .bitmap = bitmap_id, .position = position, .draw_flags = 0x7,
                 .source = variable, .scale = 1.0, .icon_count = 1,
                 .callback = source_minus_constant_callback<IconElement, f64_bits(1.0)>});
}

// The altitude line and the UP/DN pair send the same two events.
constexpr u32 kAltitudeUp = 0x10164;        // 65892
constexpr u32 kAltitudeDown = 0x10165;      // 65893
constexpr u32 kVerticalSpeedUp = 0x10166;   // 65894
constexpr u32 kVerticalSpeedDown = 0x10167; // 65895

}  // namespace

constinit GaugeHeader autopilot_gauge = unit_header("Ravelle AP", root<autopilot_face>, autopilot_mouse_areas);

constinit StaticImageElement autopilot_face = faceplate(
    &autopilot_gauge, 11031,
    children<heading_mode_line, lateral_mode_line, altitude_line, vertical_speed_line, ap_lamp, hdg_lamp, nav_lamp,
             apr_lamp, rev_lamp, alt_lamp>);

constinit StringElement heading_mode_line =
    autopilot_line({27, 5}, 30, 3, 0x2, {kHeadingModeVariable, 0, 0}, heading_mode_callback);
constinit StringElement lateral_mode_line =
    autopilot_line({27, 16}, 30, 3, 0,
                   {kNavModeVariable, kApproachModeVariable, kBackCourseModeVariable}, lateral_mode_callback);
constinit StringElement altitude_line =
    autopilot_line({56, 5}, 80, 9, 0, {kAltitudeVariable, 0, 0}, altitude_line_callback);
constinit StringElement vertical_speed_line =
    autopilot_line({56, 16}, 80, 9, 0x1, {kVerticalSpeedVariable, 0, 0}, vertical_speed_line_callback);

constinit IconElement ap_lamp = mode_lamp(11032, {9, 35}, kEngagedVariable);
constinit IconElement hdg_lamp = mode_lamp(11033, {32, 35}, kHeadingModeVariable);
constinit IconElement nav_lamp = mode_lamp(11034, {54, 35}, kNavModeVariable);
constinit IconElement apr_lamp = mode_lamp(11035, {74, 35}, kApproachModeVariable);
constinit IconElement rev_lamp = mode_lamp(11036, {97, 35}, kBackCourseModeVariable);
constinit IconElement alt_lamp = mode_lamp(11037, {119, 35}, kAltitudeHoldVariable);

constinit MouseRect autopilot_mouse_areas[] = {
    level_begin({0, 0, 0, 0}, 42764),
        level_begin({9, 35, 15, 12}, 43790),  // AP
            tooltip(12384),
            handler_area({0, 0, 15, 12}, 5, kMouseButton, powered_event_handler<0x1002C>),  // 65580
        level_end(),
        level_begin({32, 35, 15, 12}, 44423),  // HDG
            tooltip(12392),
            handler_area({0, 0, 15, 12}, 5, kMouseButton, powered_event_handler<0x10106>),  // 65798
        level_end(),
        level_begin({54, 35, 15, 12}, 44421),  // NAV
            tooltip(12391),
            handler_area({0, 0, 15, 12}, 5, kMouseButton, powered_event_handler<0x100C1>),  // 65729
        level_end(),
        level_begin({74, 35, 15, 12}, 44419),  // APR
            tooltip(12389),
            handler_area({0, 0, 15, 12}, 5, kMouseButton, powered_event_handler<0x100BC>),  // 65724
        level_end(),
        level_begin({97, 35, 15, 12}, 44418),  // REV
            tooltip(12388),
            handler_area({0, 0, 15, 12}, 5, kMouseButton, powered_event_handler<0x100C0>),  // 65728
        level_end(),
        level_begin({119, 35, 15, 12}, 44428),  // ALT
            tooltip(12397),
            handler_area({0, 0, 15, 12}, 5, kMouseButton, powered_event_handler<0x10107>),  // 65799
        level_end(),
        level_begin({56, 5, 75, 11}, 44429),  // altitude line, over the digits of "ALT %05d"
            tooltip(12398, 12399, 12398),
            handler_area({35, 0, 19, 11}, 2, kMouseKnob, powered_event_handler<kAltitudeDown>),
            handler_area({54, 0, 19, 11}, 1, kMouseKnob, powered_event_handler<kAltitudeUp>),
        level_end(),
        level_begin({56, 16, 75, 11}, 44427),  // vertical-speed line, over the digits of "VS  %05d"
            tooltip(12395, 12396, 12395),
            handler_area({36, 0, 27, 11}, 2, kMouseKnob, powered_event_handler<kVerticalSpeedDown>),
            handler_area({63, 0, 27, 11}, 1, kMouseKnob, powered_event_handler<kVerticalSpeedUp>),
        level_end(),
        level_begin({140, 13, 13, 20}, 44429),  // UP/DN
            tooltip(12398, 12399, 12398),
            handler_area({0, 12, 13, 8}, 2, kMouseKnob, powered_event_handler<kAltitudeDown>),  // DN
            handler_area({0, 0, 13, 8}, 1, kMouseKnob, powered_event_handler<kAltitudeUp>),     // UP
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace ravelle

// "Altitude Alerter": the selected vertical speed and altitude, stepped by clicks, and an arm-and-capture
// cycle that presses the autopilot's altitude hold when the aircraft nears the selected altitude.
#include "framework/builders.h"
#include "tarrow/altitude_alerter.h"

namespace tarrow {
using namespace fw;

constinit u32 alerter_mode = kAlerterOff;

// ---- Texts ----------------------------------------------------------------------------------------

// Six characters "99,999": thousands, a comma, and the remainder. A negative altitude shows its sign in
// front of the magnitude, like the vertical-speed line; the magnitude is formed in 64 bits so that the
// most negative integer has one.
f64 alerter_alt_text(StringElement* e) {
    const f64 v = e->sources[0].value;
    const i32 n = trunc_i32(v);
    if (n >= 0) {
        format_element_text(e, "%02d,%03d", n / 1000, n % 1000);
    } else {
        const i64 magnitude = -i64{n};
        format_element_text(e, "-%01d,%03d", static_cast<int>(magnitude / 1000), static_cast<int>(magnitude % 1000));
    }
    return v;
}

// A space for zero and climb, a minus sign for descent, then thousands, a comma and the remainder.
f64 alerter_vs_text(StringElement* e) {
    const f64 v = e->sources[0].value;
    const i32 n = trunc_i32(v);
    if (v >= 0) {
        format_element_text(e, " %01d,%03d", n / 1000, n % 1000);
    } else {
        const i32 m = trunc_i32(-v);
        format_element_text(e, "-%01d,%03d", n / -1000, m % 1000);
    }
    return v;
}

// ---- Lights and the capture cycle -----------------------------------------------------------------

f64 alerter_eng_light(IconElement*) { return alerter_mode == kAlerterEngaged ? 1.0 : 0.0; }

// Runs on every refresh of the ARM legend. Armed, it gives way to an altitude hold that is already on,
// and captures within 300 feet of the selected altitude while the autopilot is on by pressing the
// autopilot's ALT button; engaged, it lets go when the autopilot goes off.
f64 alerter_arm_monitor(IconElement*) {
    ModuleVariable altitude{.number = 74};
    ModuleVariable selected{.number = 109};
    ModuleVariable hold{.number = 108};
    ModuleVariable autopilot{.number = 103};
    const f64 alt = read_variable(altitude);
    const f64 sel = read_variable(selected);
    const f64 hold_on = read_variable(hold);
    const f64 ap_on = read_variable(autopilot);

    if (alerter_mode == kAlerterArmed) {
        if (hold_on != 0.0) alerter_mode = kAlerterOff;
        // Looked at whatever the hold test decided: a hold already on inside the window still captures.
        if (alt + 300 >= sel && sel >= alt - 300 && ap_on != 0.0) {
            alerter_mode = kAlerterEngaged;
            send_key_event(0x10107, 0);  // 65799, the autopilot's ALT button
        }
    } else if (alerter_mode == kAlerterEngaged) {
        if (ap_on == 0.0) alerter_mode = kAlerterOff;
    }
    return alerter_mode == kAlerterArmed ? 1.0 : 0.0;
}

// ---- Mouse handlers -------------------------------------------------------------------------------

i32 alerter_eng_click(HandlerPoint*, u32) { return 0; }

// The click only asks the host for an event; the mode changes when the host hands it to apply_event.
i32 alerter_arm_click(HandlerPoint* point, u32) {
    send_gauge_event(point->gauge, nullptr, 0, 0);
    return 0;
}

// ---- State routines -------------------------------------------------------------------------------

namespace alerter {

void state_size(u64, void* buffer) {
    if (buffer == nullptr) return;
    const u32 size = sizeof alerter_mode;
    std::memcpy(buffer, &size, sizeof size);
}

void save_state(u64, void* buffer) { std::memcpy(buffer, &alerter_mode, sizeof alerter_mode); }

// Only the three modes the gauge knows are taken; anything else would leave it dark and deaf to ARM.
u8 load_state(u64, const void* buffer) {
    u32 mode;
    std::memcpy(&mode, buffer, sizeof mode);
    if (mode != kAlerterOff && mode != kAlerterArmed && mode != kAlerterEngaged) return false;
    alerter_mode = mode;
    return true;
}

void event_size(u64, void* buffer) {
    if (buffer == nullptr) return;
    const u32 size = 0;
    std::memcpy(buffer, &size, sizeof size);
}

// An ARM click: off arms, armed or engaged goes off.
u8 apply_event(u64, const void*) {
    if (alerter_mode == kAlerterOff) {
        alerter_mode = kAlerterArmed;
    } else if (alerter_mode == kAlerterArmed || alerter_mode == kAlerterEngaged) {
        alerter_mode = kAlerterOff;
    }
    return true;
}

}  // namespace alerter

// ---- Records --------------------------------------------------------------------------------------

constinit GaugeHeader altitude_alerter_gauge = gauge_header<Linkage>({
    .name = "Altitude Alerter",
    .elements = root<alerter_face>,
    .size_mm = 92,
    .mouse_areas = altitude_alerter_mouse_areas,
    // {E09FDA2A-A883-4500-8751-12495F4CD913}
    .identifier = {0x2A, 0xDA, 0x9F, 0xE0, 0x83, 0xA8, 0x00, 0x45, 0x87, 0x51, 0x12, 0x49, 0x5F, 0x4C, 0xD9, 0x13},
    .state_routines = {alerter::state_size, alerter::save_state, alerter::load_state, alerter::event_size,
                       alerter::apply_event},
});

constinit StaticImageElement alerter_face = static_image({
    .gauge = &altitude_alerter_gauge, .bitmap = 18000, .position = {0, 0}, .draw_flags = 0x11,
    .children = children<alerter_vs_line, alerter_alt_line, alerter_eng_icon, alerter_arm_icon>,
});

constinit FailureRecord alerter_line_failures[] = {{20, 3}, {0, 0}};

// The two lines differ only in where they sit, what they show and how they print it.
constexpr StringElement alerter_line(PixelPoint position, u32 variable, f64 (*callback)(StringElement*)) {
    return string_element({
        .gauge = &altitude_alerter_gauge, .position = position, .draw_flags = 0x7,
        .failures = alerter_line_failures,
        .sources = {variable, 0, 0},
        .width = 34, .height = 11, .max_chars = 6, .look = kTextLook,
        .callback = callback,
    });
}

constinit StringElement alerter_vs_line = alerter_line({29, 10}, 120, alerter_vs_text);   // selected vertical speed
constinit StringElement alerter_alt_line = alerter_line({29, 21}, 109, alerter_alt_text);  // selected altitude

constinit IconElement alerter_eng_icon = icon({
    .gauge = &altitude_alerter_gauge, .bitmap = 18003, .position = {7, 12}, .draw_flags = 0x7,
    .scale = 1.0, .icon_count = 2,
    .callback = alerter_eng_light,
});

constinit IconElement alerter_arm_icon = icon({
    .gauge = &altitude_alerter_gauge, .bitmap = 18001, .position = {7, 23}, .draw_flags = 0x7,
    .scale = 1.0, .icon_count = 2,
    .callback = alerter_arm_monitor,
});

constinit MouseRect altitude_alerter_mouse_areas[17] = {
    level_begin({0, 0, 0, 0}, 43786),
        level_begin({29, 10, 34, 11}, 0),  // vertical-speed digits
            handler_area({0, 0, 17, 11}, 2, kMouseKnob, alerter_vs_down),
            handler_area({17, 0, 17, 11}, 1, kMouseKnob, alerter_vs_up),
        level_end(),
        level_begin({29, 21, 34, 11}, 0),  // altitude digits
            handler_area({0, 0, 17, 11}, 2, kMouseKnob, alerter_alt_down),
            handler_area({17, 0, 17, 11}, 1, kMouseKnob, alerter_alt_up),
        level_end(),
        level_begin({7, 12, 14, 8}, 0),  // ENG legend
            handler_area({0, 0, 14, 8}, 2, kMouseKnob, alerter_eng_click),
        level_end(),
        level_begin({7, 23, 14, 8}, 0),  // ARM legend
            handler_area({0, 0, 14, 8}, 2, kMouseKnob, alerter_arm_click),
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace tarrow

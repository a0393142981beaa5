// A small gauge module for the host's tests: every element kind, nested mouse levels, handlers that
// report what they received through key events, a version-1000 gauge with state and events, and
// callbacks that mark their call order by reading marker variables (900 and up).
#include <cstdint>

#include "framework/builders.h"
#include "framework/helpers.h"
#include "framework/module.h"

using namespace fw;

extern "C" LinkageRecord<3> Linkage;

namespace fixture {

extern GaugeHeader panel_gauge;
extern GaugeHeader stateful_gauge;

f64 mark(u32 number) {
    ModuleVariable v{.number = number};
    return read_variable(v);
}

// ---- "Panel": one element of each kind ----------------------------------------------------------

f64 needle_value(NeedleElement* e) {
    mark(910);
    return e->source.value * 2;
}

// Prints the BCD source 1 in hexadecimal and the integer source 2, then a long tail that the
// buffer bound must cut.
f64 string_text(StringElement* e) {
    mark(920);
    format_element_text(e, "%04X %d tail-that-is-too-long", static_cast<u32>(int_value(e->sources[0])),
                        int_value(e->sources[1]));
    return e->sources[0].value;
}

f64 icon_source(ModuleVariable* v) {
    mark(930);
    return static_cast<f64>(int_value(*v));
}

f64 slider_x_source(ModuleVariable* v) {
    mark(940);
    return -v->value;
}

// Hidden while variable 364 is non-zero.
f64 slider_y_value(SliderElement* e) {
    mark(941);
    if (mark(364) != 0.0) {
        e->header.draw_flags |= kHidden;
    } else {
        e->header.draw_flags &= ~kHidden;
    }
    return 7.0;
}

f64 sprite_x_source(ModuleVariable*) { return mark(950), 1.0; }
f64 sprite_y_source(ModuleVariable*) { return mark(951), 2.0; }
f64 sprite_angle_source(ModuleVariable*) { return mark(952), 3.0; }
f64 sprite_x(SpriteElement*) { return mark(953), 10.0; }
f64 sprite_y(SpriteElement*) { return mark(954), 20.0; }
f64 sprite_angle(SpriteElement*) { return mark(955), 30.0; }

f64 moving_x(MovingImageElement* e) { return mark(960), e->source_x.value + 1; }

constinit NonlinearityPoint needle_table[] = {{{0, 0}, 0.0, 0.0}, {{10, 0}, 100.0, 0.0}, {{20, 0}, 200.0, 0.0}};

extern StringElement text;
ElementHeader* needle_children[] = {&text.header, nullptr};

constinit NeedleElement needle = {
    .header = {.kind = kNeedle, .bitmap_id = 101, .position = {50, 40}, .pivot = {2, 2}, .gauge = &panel_gauge,
               .children = needle_children, .draw_flags = 0x83},
    .source = {.number = 61},
    .table = needle_table,
    .table_size = 3,
    .callback = needle_value,
};

constinit HighlightRange string_highlights[] = {{4, 0, 1}, {0, 0, 0}};

constinit StringElement text = {
    .header = {.kind = kString, .bitmap_id = kNoBitmap, .position = {5, 60}, .gauge = &panel_gauge, .draw_flags = 0x7},
    .sources = {{.number = 23}, {.number = 132}, {.number = 0}},
    .box_size = {60, 15},
    .fg_color = 0x0000FF,
    .font_name = "Quartz",
    .font_weight = kFontWeightNormal,
    .font_charset = kFontCharsetDefault,
    .text_flags = kTextCentred,
    .max_chars = 8,
    .highlights = string_highlights,
    .callback = string_text,
};

constinit IconElement icon = {
    .header = {.kind = kIcon, .bitmap_id = 110, .position = {70, 5}, .gauge = &panel_gauge, .draw_flags = 0x3},
    .source = {.number = 132},
    .source_callback = icon_source,
    .icon_count = 3,
};

constinit SliderElement slider = {
    .header = {.kind = kSlider, .bitmap_id = 120, .position = {0, 0}, .gauge = &panel_gauge, .draw_flags = 0x3},
    .source_x = {.number = 5},
    .source_x_callback = slider_x_source,
    .scale_x = 1.0,
    .source_y = {.number = 0},
    .scale_y = 1.0,
    .callback_y = slider_y_value,
};

constinit SpriteElement sprite = {
    .header = {.kind = kSprite, .bitmap_id = 130, .position = {7, 7}, .pivot = {50, 40}, .gauge = &panel_gauge,
               .draw_flags = 0x83},
    .source_x = {.number = 0},
    .source_x_callback = sprite_x_source,
    .scale_x = 1.0,
    .source_y = {.number = 0},
    .source_y_callback = sprite_y_source,
    .scale_y = 1.0,
    .source_angle = {.number = 0},
    .source_angle_callback = sprite_angle_source,
    .scale_angle = 1.0,
    .texture_scale = {1.0f, 1.0f},
    .callback_x = sprite_x,
    .callback_y = sprite_y,
    .callback_angle = sprite_angle,
};

constinit MovingImageElement moving = {
    .header = {.kind = kMovingImage, .bitmap_id = 140, .position = {0, 0}, .gauge = &panel_gauge, .draw_flags = 0x4003},
    .source_x = {.number = 83},
    .callback_x = moving_x,
};

// Tree: root { needle { text }, icon, slider, sprite, moving }.
ElementHeader* root_children[] = {&needle.header, &icon.header, &slider.header, &sprite.header, &moving.header, nullptr};

constinit FailureRecord root_failures[] = {{0, 0}};

constinit StaticImageElement root = {
    .header = {.kind = kStaticImage, .bitmap_id = 100, .gauge = &panel_gauge, .children = root_children,
               .failures = root_failures, .draw_flags = 0x1},
};

ElementHeader* panel_elements[] = {&root.header};

// Reports what it was given: key 0x10200, +0x10 if the point names this gauge, +1 for a release;
// parameter x * 1000 + y.
i32 report_handler(HandlerPoint* p, u32 flags) {
    const u32 key = 0x10200u + (p->gauge == &panel_gauge ? 0x10u : 0u) + ((flags & kMouseRelease) ? 1u : 0u);
    send_key_event(key, static_cast<u32>(p->x * 1000 + p->y));
    return 0;
}

// Calls an entry of the service table that the host does not provide.
i32 stray_handler(HandlerPoint*, u32) {
    service<u64 (*)()>(0xE0)();
    return 0;
}

// Call entries past the last service: the first after it, and the last the host traps.
i32 past_table_handler(HandlerPoint*, u32) {
    service<u64 (*)()>(0x2A0)();
    return 0;
}
i32 far_entry_handler(HandlerPoint*, u32) {
    service<u64 (*)()>(0x2000 - 8)();
    return 0;
}

i32 window_handler(HandlerPoint* p, u32 flags) { return panel_window_toggle_handler<50>(p, flags); }

TooltipArgument panel_tooltip_arguments[] = {{.variable = {.number = 61}, .scale = 0.5}};

constinit MouseRect panel_mouse_areas[] = {
    level_begin({0, 0, 0, 0}, 1000),
        tooltip_with_arguments(1001, 1, panel_tooltip_arguments),
        level_begin({10, 10, 40, 30}, 2000),
            tooltip(2001),
            level_begin({5, 5, 10, 10}, 3000),
                tooltip(3001),
                handler_area({0, 0, 10, 10}, 5, 0x24A20000, report_handler),
            level_end(),
            key_area({20, 0, 10, 10}, 1, 0x20200000, 0x10064),
            key_area({0, 0, 0, 0}, 2, 0x20000000, 0x10065),
        level_end(),
        handler_area({60, 0, 10, 10}, 5, 0x60000000, window_handler),
        handler_area({60, 20, 10, 10}, 5, 0x20000000, stray_handler),
        handler_area({60, 30, 10, 10}, 5, 0x20000000, past_table_handler),
        handler_area({60, 40, 10, 10}, 5, 0x20000000, far_entry_handler),
    level_end(),
    list_end(),
};

// Keeps the codes it was given in user_word, two decimal digits each.
void panel_callback(GaugeHeader* g, u32 code) {
    g->user_word = g->user_word * 100 + code;
}

constinit GaugeHeader panel_gauge = {
    .version = kGaugeVersion,
    .name = "Panel",
    .elements = panel_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 50,
    .mouse_areas = panel_mouse_areas,
    .gauge_callback = panel_callback,
};

// ---- "Stateful": a counter driven by gauge events ------------------------------------------------

u32 counter = 0;

void state_size(u64, void* buffer) {
    if (buffer) *static_cast<u32*>(buffer) = sizeof counter;
}
void save_state(u64, void* buffer) { std::memcpy(buffer, &counter, sizeof counter); }
u8 load_state(u64, const void* buffer) {
    std::memcpy(&counter, buffer, sizeof counter);
    return 1;
}
void event_size(u64, void* buffer) { *static_cast<u32*>(buffer) = 8; }
// Adds the payload's u32 to the counter; refuses a null payload, and any once the counter has
// reached 100.
u8 apply_event(u64, const void* buffer) {
    if (!buffer || counter >= 100) return 0;
    u32 step;
    std::memcpy(&step, buffer, sizeof step);
    counter += step;
    return 1;
}

// Sends x as a payload from a local that is overwritten at once: the host must have copied it.
i32 event_handler(HandlerPoint* p, u32) {
    u32 payload = static_cast<u32>(p->x);
    send_gauge_event(p->gauge, &payload, sizeof payload, 77);
    payload = 0xDEADBEEF;
    return 0;
}

// Asks for confirmation of the digits 1 2 0 0 and sends 0x100B3 if granted.
i32 confirm_handler(HandlerPoint*, u32) {
    const u32 digits[4] = {1, 2, 0, 0};
    if (confirm_entry(3, digits)) send_key_event(0x100B3, 0x1200);
    return 0;
}

// Events the host must not deliver: for no gauge, and for a gauge without an event routine.
i32 null_gauge_event_handler(HandlerPoint*, u32) { return send_gauge_event(nullptr, nullptr, 0, 0), 0; }
i32 stateless_gauge_event_handler(HandlerPoint*, u32) { return send_gauge_event(&panel_gauge, nullptr, 0, 0), 0; }
// An event with no payload for a gauge whose routine takes one.
i32 null_payload_handler(HandlerPoint* p, u32) { return send_gauge_event(p->gauge, nullptr, 0, 0), 0; }

f64 counter_text(StringElement* e) {
    format_element_text(e, "%u", counter);
    return counter;
}

extern StringElement counter_display;
ElementHeader* stateful_children[] = {&counter_display.header, nullptr};

constinit StaticImageElement stateful_root = {
    .header = {.kind = kStaticImage, .bitmap_id = 100, .gauge = &stateful_gauge, .children = stateful_children,
               .draw_flags = 0x1},
};

constinit StringElement counter_display = {
    .header = {.kind = kString, .bitmap_id = kNoBitmap, .gauge = &stateful_gauge, .draw_flags = 0x7},
    .font_name = "Quartz",
    .max_chars = 5,
    .callback = counter_text,
};

ElementHeader* stateful_elements[] = {&stateful_root.header};

constinit MouseRect stateful_mouse_areas[] = {
    level_begin({0, 0, 0, 0}),
        handler_area({0, 0, 50, 10}, 5, 0x20000000, event_handler),
        handler_area({0, 20, 50, 10}, 5, 0x20000000, confirm_handler),
        handler_area({0, 40, 50, 10}, 5, 0x20000000, null_gauge_event_handler),
        handler_area({0, 50, 50, 10}, 5, 0x20000000, stateless_gauge_event_handler),
        handler_area({0, 60, 50, 10}, 5, 0x20000000, null_payload_handler),
    level_end(),
    list_end(),
};

constinit GaugeHeader stateful_gauge = {
    .version = kGaugeVersionWithState,
    .name = "Stateful",
    .elements = stateful_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 50,
    .mouse_areas = stateful_mouse_areas,
    .state_routines = {state_size, save_state, load_state, event_size, apply_event},
};

}  // namespace fixture

extern "C" {

constinit LinkageRecord<3> Linkage = make_linkage<3>(&fixture::panel_gauge, &fixture::stateful_gauge,
                                                     &fixture::panel_gauge);

// One bitmap, 100 x 80, of which the tests need only the header.
struct FixtureBitmap {
    u32 header_size;
    i32 width;
    i32 height;
    u16 planes;
    u16 bits;
    u32 rest[6];
};
extern const FixtureBitmap fixture_root_bitmap;
const FixtureBitmap fixture_root_bitmap = {40, 100, 80, 1, 8, {}};

struct BitmapEntry {
    u32 id;
    u32 size;
    const void* bytes;
};
extern const BitmapEntry BitmapResources[];
const BitmapEntry BitmapResources[] = {{100, sizeof fixture_root_bitmap, &fixture_root_bitmap}, {0, 0, nullptr}};

}

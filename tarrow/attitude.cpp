// "Attitude": bank ring and pitch card behind a square bezel, with the flight director's command bars.
#include "framework/builders.h"
#include "tarrow/instruments/flight.h"
#include "tarrow/attitude.h"

namespace tarrow {
using namespace fw;

constinit FailureRecord attitude_failures[] = {{8, 0}, {0, 0}};

// The director bars read these beyond their own sources; the host's read service fills them.
constinit ModuleVariable fd_on_variable = {.number = 792};     // flight director on
constinit ModuleVariable fd_pitch_variable = {.number = 78};   // pitch
constinit ModuleVariable fd_bank_variable = {.number = 80};    // bank

// The bars sit off the aeroplane by how far the pitch is from the commanded pitch (793), and vanish
// while the flight director is off; a NaN counts as on.
f64 fd_bars_pitch_offset(SpriteElement* e) {
    const f64 on = read_variable(fd_on_variable);
    const f64 pitch = read_variable(fd_pitch_variable);
    if (on == 0.0) {
        e->header.draw_flags |= kHidden;
    } else {
        e->header.draw_flags &= ~kHidden;
    }
    return pitch - e->source_y.value;
}

// The bars tilt by how far the bank is from the commanded bank (794).
f64 fd_bars_bank_offset(SpriteElement* e) { return read_variable(fd_bank_variable) - e->source_angle.value; }

ElementHeader* attitude_bezel_children[] = {&attitude_bank_ring.header, nullptr};
ElementHeader* attitude_bank_ring_children[] = {&attitude_pitch_card.header, nullptr};
ElementHeader* attitude_pitch_card_children[] = {&attitude_director_bars.header, nullptr};
ElementHeader* attitude_director_bars_children[] = {&attitude_bank_pointer.header, nullptr};

constinit StaticImageElement attitude_bezel = {
    .header = {.kind = kStaticImage, .bitmap_id = 2000, .position = {0, 0}, .gauge = &attitude_gauge,
               .children = attitude_bezel_children, .failures = attitude_failures, .draw_flags = 0x1},
};

// Bank 80 turns the ring against the aircraft.
constinit SpriteElement attitude_bank_ring = {
    .header = {.kind = kSprite, .bitmap_id = 2004, .position = {7, 7}, .pivot = {58, 56}, .gauge = &attitude_gauge,
               .children = attitude_bank_ring_children, .failures = attitude_failures, .draw_flags = 0x83},
    .scale_x = 1,
    .scale_y = 1,
    .source_angle = {.number = 80},
    .scale_angle = -1,
    .texture_scale = {1.55f, 1.55f},
};

// Pitch 78 moves the card up and down, bank 80 turns it with the ring.
constinit SpriteElement attitude_pitch_card = {
    .header = {.kind = kSprite, .bitmap_id = 2002, .position = {20, 18}, .pivot = {58, 56}, .gauge = &attitude_gauge,
               .children = attitude_pitch_card_children, .failures = attitude_failures, .draw_flags = 0x83},
    .scale_x = 1,
    .source_y = {.number = 78},
    .scale_y = 0.9,
    .source_angle = {.number = 80},
    .scale_angle = -1,
    .texture_scale = {1.7f, 1.7f},
    .callback_y = instruments::attitude_pitch_clamp<kPitchBound>,
};

// Commanded pitch 793 and commanded bank 794.
constinit SpriteElement attitude_director_bars = {
    .header = {.kind = kSprite, .bitmap_id = 21039, .position = {7, 7}, .pivot = {58, 56}, .gauge = &attitude_gauge,
               .children = attitude_director_bars_children, .failures = attitude_failures, .draw_flags = 0x4083},
    .scale_x = 1,
    .source_y = {.number = 793},
    .scale_y = 0.9,
    .source_angle = {.number = 794},
    .scale_angle = -1,
    .texture_scale = {1, 1},
    .callback_y = fd_bars_pitch_offset,
    .callback_angle = fd_bars_bank_offset,
};

constinit StaticImageElement attitude_bank_pointer = {
    .header = {.kind = kStaticImage, .bitmap_id = 12007, .position = {54, 11}, .gauge = &attitude_gauge,
               .draw_flags = 0x4003},
};

ElementHeader* attitude_elements[] = {&attitude_bezel.header};

constinit MouseRect attitude_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43789),
    level_end(),
    list_end(),
};

constinit GaugeHeader attitude_gauge = {
    .version = kGaugeVersion,
    .name = "Attitude",
    .elements = attitude_elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 118,
    .mouse_areas = attitude_mouse_areas,
};

}  // namespace tarrow

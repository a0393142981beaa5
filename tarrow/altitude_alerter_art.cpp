// "Altitude Alerter": the unit's face, and the ENG and ARM legends unlit and lit.
#include <algorithm>
#include <optional>
#include <utility>

#include "tarrow/instrument_art.h"
#include "tarrow/altitude_alerter.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kFace{92, 44}, kFaceLarge{132, 63};
constexpr Size kLegend{14, 9}, kLegendLarge{19, 12};

// An ENG or ARM light in its place: a lamp legend, its legend amber when lit and sized to stay on its glass.
void light_legend(cairo_t* cr, double x, double y, const char* text, bool lit) {
    const double glass = kLegend.width - 3.0;
    const double size = std::min(4.2, glass / text_width(cr, text, 1.0));
    lamp_legend(cr, x, y, kLegend.width, kLegend.height, text, size, lit ? std::optional<u32>(kAmber) : std::nullopt);
}

// A legend whose right edge is at `right`, narrowed where it is wider than `room`: the face has only the
// gap between the lamps and the display window for the names of the lines.
void line_name(cairo_t* cr, const char* text, double right, double y, double size, double room) {
    const double width = text_width(cr, text, size, art::Font::Regular);
    const double narrow = std::min(1.0, room / width);
    cairo_save(cr);
    cairo_translate(cr, right, y);
    cairo_scale(cr, narrow, 1.0);
    legend(cr, text, 0, 0, size, kMarkWhite, art::Font::Regular, art::Align::Right);
    cairo_restore(cr);
}

void paint_face(Canvas& c) {
    cairo_t* cr = c.cr;
    square_bezel(cr, 0, 0, kFace.width, kFace.height, 4);
    // The display window around the two lines.
    const fw::PixelPoint vs = alerter_vs_line.header.position, alt = alerter_alt_line.header.position;
    const double w = alerter_vs_line.box_size[0], h = alerter_vs_line.box_size[1];
    // The display window round the two lines, with a thin rim: the names of the lines stand between the
    // window and the lamps.
    const double top = vs.y - 1.8, left = vs.x - 1.8, bottom = alt.y + h + 1.8, right = vs.x + w + 1.8;
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    colour(cr, 0x55565A);
    cairo_fill(cr);
    cairo_rectangle(cr, left + 0.8, top + 0.8, right - left - 1.6, bottom - top - 1.6);
    colour(cr, 0x050505);
    cairo_fill(cr);
    const double lamps_end = alerter_arm_icon.header.position.x + kLegend.width;
    for (auto [name, line] : {std::pair{"VS", vs}, std::pair{"ALT", alt}}) {
        line_name(cr, name, left - 0.6, line.y + h / 2, 3.2, left - 0.6 - (lamps_end + 0.8));
    }
    // The ENG and ARM lights, unlit, where their icons draw over them.
    light_legend(cr, alerter_eng_icon.header.position.x, alerter_eng_icon.header.position.y, "ENG", false);
    light_legend(cr, alerter_arm_icon.header.position.x, alerter_arm_icon.header.position.y, "ARM", false);
    knob(cr, {79, 20, 8.5}, 16, 0.0);
    legend(cr, "SET", 79, 36.5, 3.2);
}

art::Bitmap light(u32 id, const char* text, bool lit, art::Depth depth) {
    return {.id = id,
            .size = kLegend,
            .depth = depth,
            .large = kLegendLarge,
            .lit = kLegendLarge,
            .paint = [text, lit](Canvas& c) { light_legend(c.cr, 0, 0, text, lit); }};
}

std::vector<art::Bitmap> describe() {
    return {
        art::instrument(18000, kFace, kFaceLarge, paint_face),
        light(18001, "ARM", false, art::Depth::Indexed4),
        light(18002, "ARM", true, art::Depth::Indexed4),
        light(18003, "ENG", false, art::Depth::Indexed4),
        light(18004, "ENG", true, art::Depth::Indexed8),
    };
}

const art::Describe altitude_alerter_art(describe);

}  // namespace
}  // namespace tarrow::artwork

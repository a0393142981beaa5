// "Altitude Alerter": the unit's face, and the ENG and ARM legends unlit and lit.
#include <optional>

#include "tarrow/instrument_art.h"
#include "tarrow/altitude_alerter.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kFace{92, 44}, kFaceLarge{132, 63};
constexpr Size kLegend{14, 9}, kLegendLarge{19, 12};

// An ENG or ARM light in its place: a lamp legend, its legend amber when lit.
void light_legend(cairo_t* cr, double x, double y, const char* text, bool lit) {
    lamp_legend(cr, x, y, kLegend.width, kLegend.height, text, 4.6, lit ? std::optional<u32>(kAmber) : std::nullopt);
}

void paint_face(Canvas& c) {
    cairo_t* cr = c.cr;
    square_bezel(cr, 0, 0, kFace.width, kFace.height, 4);
    // The display window around the two lines.
    const fw::PixelPoint vs = alerter_vs_line.header.position, alt = alerter_alt_line.header.position;
    const double w = alerter_vs_line.box_size[0], h = alerter_vs_line.box_size[1];
    display_window(cr, vs.x - 2, vs.y - 2, w + 4, alt.y + h - vs.y + 4);
    legend(cr, "VS", vs.x - 4.5, vs.y + h / 2, 2.6, kMarkWhite, art::Font::Regular);
    legend(cr, "ALT", alt.x - 4.5, alt.y + h / 2, 2.6, kMarkWhite, art::Font::Regular);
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

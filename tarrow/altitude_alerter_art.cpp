// "Altitude Alerter": the unit's face, and the ENG and ARM legends unlit and lit.
#include <numbers>

#include "tarrow/instrument_art.h"
#include "tarrow/tarrow.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kFace{92, 44}, kFaceLarge{132, 63};
constexpr Size kLegend{14, 9}, kLegendLarge{19, 12};

void paint_face(Canvas& c) {
    cairo_t* cr = c.cr;
    art::square_bezel(cr, 0, 0, kFace.width, kFace.height, 4);
    // The display window around the two lines.
    const fw::PixelPoint vs = alerter_vs_line.header.position, alt = alerter_alt_line.header.position;
    const double w = alerter_vs_line.box_size[0], h = alerter_vs_line.box_size[1];
    cairo_rectangle(cr, vs.x - 2, vs.y - 2, w + 4, alt.y + h - vs.y + 4);
    art::colour(cr, 0x050505);
    cairo_fill(cr);
    legend(cr, "VS", vs.x - 4.5, vs.y + h / 2, 2.6, kMarkWhite, art::Font::Regular);
    legend(cr, "ALT", alt.x - 4.5, alt.y + h / 2, 2.6, kMarkWhite, art::Font::Regular);
    // The legend wells behind the ENG and ARM lights.
    for (const fw::IconElement* icon : {&alerter_eng_icon, &alerter_arm_icon}) {
        cairo_rectangle(cr, icon->header.position.x - 1, icon->header.position.y - 1, kLegend.width + 2,
                        kLegend.height + 2);
        art::colour(cr, 0x0C0C0C);
        cairo_fill(cr);
    }
    knob(cr, {79, 20, 8.5}, 16, 0.0);
    legend(cr, "SET", 79, 36.5, 3.2);
}

art::Bitmap light(u32 id, const char* text, bool lit, art::Depth depth) {
    return {.id = id,
            .size = kLegend,
            .depth = depth,
            .large = kLegendLarge,
            .lit = kLegendLarge,
            .paint = [text, lit](Canvas& c) {
                art::colour(c.cr, 0x141414);
                cairo_paint(c.cr);
                legend(c.cr, text, kLegend.width / 2.0, kLegend.height / 2.0, 4.6, lit ? kAmber : kUnlitGrey);
            }};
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

const GaugeArt altitude_alerter_art(describe);

}  // namespace
}  // namespace tarrow::artwork

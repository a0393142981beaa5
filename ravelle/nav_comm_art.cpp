// The nav/com units' bitmaps: two faceplates, the pulled-out small knobs, and the swap-button lamp.
#include <algorithm>
#include <cmath>

#include "nav_comm.h"
#include "unit_art.h"

namespace ravelle::artwork {
namespace {

using namespace art;

constexpr Size kFace{155, 57}, kFaceLarge{258, 95};

// Where the parts of one faceplate sit, in small pixels; the overlays' places come from the records.
struct FaceLayout {
    const char* com_legend;
    const char* nav_legend;
    const fw::IconElement* com_knob;  // pulled-out overlays lie over the pushed-in knobs
    const fw::IconElement* nav_knob;
    Size com_knob_size;
    double com_swap_x, com_swap_y, com_swap_w, com_swap_h;
    double nav_swap_x, nav_swap_y, nav_swap_w, nav_swap_h;
    double com_tuning_x, nav_tuning_x;  // left edges of the 26-pixel tuning knobs, at y 26
};

void swap_button(cairo_t* cr, double x, double y, double w, double h) {
    push_button(cr, x, y, w, h, "", 0);
    double_arrow(cr, x + 1, y + 1, w - 2, h - 2, kArrowColour);
    legend(cr, "STBY", x + w / 2, y - 2.6, 2.2);
}

// A large concentric tuning knob centred at x on the knobs' line.
void tuning_knob(cairo_t* cr, double x) {
    const Circle k{x, 39, 12.5};
    knob_recess(cr, k);
    concentric_knob(cr, k);
}

void face(Canvas& c, const FaceLayout& f) {
    cairo_t* cr = c.cr;
    unit_face(c, kFace);
    display_window(cr, 2, 5, 151, 21);
    colour(cr, 0x2E3034);  // the seam between the two halves
    cairo_rectangle(cr, 77, 28, 0.6, 27);
    cairo_fill(cr);

    // COM half.
    legend(cr, f.com_legend, 12, 31, 2.6);
    const double ckx = f.com_knob->header.position.x + f.com_knob_size.width / 2.0;
    const double cky = f.com_knob->header.position.y + f.com_knob_size.height / 2.0;
    knob_recess(cr, {ckx, cky, 4.5});
    knob(cr, {ckx, cky, 4.5}, 10);
    legend(cr, "PULL TEST", ckx, cky - 7.2, 1.7);
    legend(cr, "OFF", ckx - 9, cky + 3, 1.9);
    swap_button(cr, f.com_swap_x, f.com_swap_y, f.com_swap_w, f.com_swap_h);
    tuning_knob(cr, f.com_tuning_x + 13);
    legend(cr, "PULL 25K", f.com_tuning_x + 13, 54.2, 1.8);
    round_lamp(cr, {6, 44, 1.9}, kLampGreen, false);
    legend(cr, "CHAN", 6, 49, 1.8);

    // NAV half.
    legend(cr, f.nav_legend, 86, 31, 2.6);
    const double nkx = f.nav_knob->header.position.x + 7.0, nky = f.nav_knob->header.position.y + 7.0;
    knob_recess(cr, {nkx, nky, 4.5});
    knob(cr, {nkx, nky, 4.5}, 10);
    legend(cr, "PULL IDENT", nkx, nky + 8.2, 1.7);
    swap_button(cr, f.nav_swap_x, f.nav_swap_y, f.nav_swap_w, f.nav_swap_h);
    legend(cr, "TIMER", f.nav_swap_x + f.nav_swap_w / 2, f.nav_swap_y + f.nav_swap_h + 3, 1.8);
    tuning_knob(cr, f.nav_tuning_x + 13);
    legend(cr, "PULL OBS", f.nav_tuning_x + 13, 54.2, 1.8);
    round_lamp(cr, {84, 44, 1.9}, kLampGreen, false);
    legend(cr, "MODE", 84, 49, 1.8);
}

// A small knob pulled out towards the viewer: larger and lit from above, with its shaft's shadow.
void pulled_knob(Canvas& c, Size size) {
    cairo_t* cr = c.cr;
    const double x = size.width / 2.0, y = size.height / 2.0, r = std::min(size.width, size.height) / 2.0 - 0.3;
    colour(cr, 0x060606);
    cairo_arc(cr, x + 0.6, y + 0.8, r - 0.4, 0, 2 * M_PI);
    cairo_fill(cr);
    knob(cr, {x, y, r - 0.5}, 12);
    colour(cr, 0x8A8C90);
    cairo_set_line_width(cr, 0.5);
    cairo_arc(cr, x, y, r * 0.45, M_PI * 1.1, M_PI * 1.9);
    cairo_stroke(cr);
}

// The swap lamp: the double-arrow legend in amber light (11002), or in a dimmer glow (11003).
void swap_lamp(Canvas& c, u32 rgb) {
    cairo_t* cr = c.cr;
    colour(cr, kButtonColour);
    cairo_rectangle(cr, 0, 0, 13, 9);
    cairo_fill(cr);
    double_arrow(cr, 1, 1, 11, 7, rgb);
}

std::vector<art::Bitmap> describe() {
    static const FaceLayout unit_1 = {
        .com_legend = "COMM 1", .nav_legend = "NAV 1",
        .com_knob = &nav_comm_1_com_knob, .nav_knob = &nav_comm_1_nav_knob, .com_knob_size = {14, 14},
        .com_swap_x = 37, .com_swap_y = 32, .com_swap_w = 15, .com_swap_h = 11,
        .nav_swap_x = 107, .nav_swap_y = 31, .nav_swap_w = 15, .nav_swap_h = 11,
        .com_tuning_x = 51, .nav_tuning_x = 127,
    };
    static const FaceLayout unit_2 = {
        .com_legend = "COMM 2", .nav_legend = "NAV 2",
        .com_knob = &nav_comm_2_com_knob, .nav_knob = &nav_comm_2_nav_knob, .com_knob_size = {14, 16},
        .com_swap_x = 35, .com_swap_y = 33, .com_swap_w = 14, .com_swap_h = 9,
        .nav_swap_x = 105, .nav_swap_y = 33, .nav_swap_w = 14, .nav_swap_h = 9,
        .com_tuning_x = 51, .nav_tuning_x = 126,
    };
    return {
        unit_bitmap(11000, kFace, kFaceLarge, [](Canvas& c) { face(c, unit_1); }),
        unit_bitmap(11004, kFace, kFaceLarge, [](Canvas& c) { face(c, unit_2); }),
        unit_bitmap(11001, {14, 14}, {22, 23}, [](Canvas& c) { pulled_knob(c, {14, 14}); }),
        unit_bitmap(21052, {14, 14}, {21, 25}, [](Canvas& c) { pulled_knob(c, {14, 14}); }),
        unit_bitmap(21053, {14, 16}, {21, 22}, [](Canvas& c) { pulled_knob(c, {14, 16}); }),
        unit_bitmap(11002, {13, 9}, {20, 13}, [](Canvas& c) { swap_lamp(c, kLegendLitColour); }),
        unit_bitmap(11003, {13, 9}, {20, 13}, [](Canvas& c) { swap_lamp(c, 0xA06A20); }),
    };
}

const art::Describe nav_comm_art(describe);

}  // namespace
}  // namespace ravelle::artwork

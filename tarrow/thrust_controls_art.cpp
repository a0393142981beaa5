// "Thrust Controls": the quadrant panel with its three slots and legends, and the three knobs, each a
// head on a shaft that runs down its bitmap; the head sits where the lever is, the shaft into the slot.
#include <vector>

#include "tarrow/switch_art.h"
#include "tarrow/thrust_controls.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr Size kPanel{156, 41};
constexpr double kHeadHeight = 11;

// The middle of a knob's bitmap, in the panel's pixels: where its slot runs.
double slot_x(const fw::SliderElement& knob, double width) { return knob.header.position.x + width / 2; }

void paint_panel(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, kPanel.width, kPanel.height, 1.2, 2.6);
    struct Slot {
        double x;
        const char* name;
    } slots[] = {{slot_x(throttle_knob, 42), "THROTTLE"}, {slot_x(propeller_knob, 42), "PROP"},
                 {slot_x(mixture_knob, 41), "MIXTURE"}};
    for (const Slot& s : slots) {
        legend(cr, s.name, s.x, 3.6, 2.6, kMarkWhite);
        cairo_rectangle(cr, s.x - 2, 7, 4, kPanel.height - 8);
        colour(cr, 0x050505);
        cairo_fill(cr);
    }
    // Forward is up: the travel marked beside the throttle slot.
    const double x = slots[0].x + 6;
    legend(cr, "OPEN", x + 4, 11, 2.0, kMarkWhite, Font::Regular, Align::Left);
    legend(cr, "IDLE", x + 4, 35, 2.0, kMarkWhite, Font::Regular, Align::Left);
}

// A knob of the given colour: its head across the top of the bitmap and its shaft below.
void paint_knob(Canvas& c, Size size, u32 rgb) {
    cairo_t* cr = c.cr;
    const double w = size.width, cx = w / 2;
    cairo_rectangle(cr, cx - 1.5, kHeadHeight - 1, 3, size.height - kHeadHeight + 1);
    colour(cr, 0x8A8B90);
    cairo_fill(cr);
    const double hw = 15;
    cairo_move_to(cr, cx - hw / 2, 1);
    cairo_line_to(cr, cx + hw / 2, 1);
    cairo_curve_to(cr, cx + hw / 2 + 2.5, 1, cx + hw / 2 + 2.5, kHeadHeight, cx + hw / 2, kHeadHeight);
    cairo_line_to(cr, cx - hw / 2, kHeadHeight);
    cairo_curve_to(cr, cx - hw / 2 - 2.5, kHeadHeight, cx - hw / 2 - 2.5, 1, cx - hw / 2, 1);
    cairo_close_path(cr);
    colour(cr, rgb);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    colour(cr, 0x000000);
    cairo_stroke(cr);
    // A highlight along the top of the head.
    cairo_rectangle(cr, cx - hw / 2 + 1, 2.3, hw - 2, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

std::vector<Bitmap> describe() {
    const Size red{41, 44}, black{42, 42}, blue{42, 43};
    return {
        instrument(6007, kPanel, large_of(kPanel), paint_panel),
        instrument(6008, red, large_of(red), [red](Canvas& c) { paint_knob(c, red, 0xC01818); }),
        instrument(6010, black, large_of(black), [black](Canvas& c) { paint_knob(c, black, 0x1A1A1C); }),
        instrument(6009, blue, large_of(blue), [blue](Canvas& c) { paint_knob(c, blue, 0x1E50C0); }),
    };
}

const Describe thrust_controls_art(describe);

}  // namespace
}  // namespace tarrow::artwork

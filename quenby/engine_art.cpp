// The tachometer with its hour counter, and the combined vacuum gauge and ammeter.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "quenby/art_common.h"
#include "quenby/engine.h"

namespace quenby::artwork {
namespace {

using namespace art;

// Builds the pictures for both gauges, taking positions, pivots and calibration tables from the
// gauge records, so that scale marks and needles follow the same data. The painters work in the
// pixels of the small rendering, with each dial's marks placed by angles read from its needle's
// own table. The tachometer face also leaves openings for the hour drums, whose strips must keep
// the pitch those windows imply. The painters share no mutable state; describe ties each one to
// its bitmap number and sizes.
constexpr double kPi = std::numbers::pi;

// ---- "Tachometer" ---------------------------------------------------------------------------------

constexpr Size kTachDial{91, 91}, kTachDialLarge{143, 143};
constexpr Size kDrum{5, 77}, kDrumLarge{8, 121};
// This height fixes the drums' travel: 77 - 8 = 69 pixels for ten digits, or 6.9 per digit. The
// dial's openings and both drum painters use it, so changing it moves them together.
constexpr double kDrumWindowH = 8;

void paint_tach_dial(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, kTachDial, at(tach_needle.header.position));
    // The marks are measured about the needle's position from the needle's own table, so an edit
    // to tach_table moves scale and needle alike.
    const Calibration s(tach_table, tach_needle.header.position);
    band(cr, d, s, 2100, 2400, d.r - 4, d.r - 0.5, kGreen);
    tick(cr, d, s.angle(2500), d.r - 7, d.r - 0.5, 1.5, kRed);
    ticks(cr, d, s, 500, 3000, 100, d.r - 3, d.r - 0.5, 0.6);
    ticks(cr, d, s, 500, 3000, 500, d.r - 6, d.r - 0.5, 1.3);
    // Labels are in hundreds of RPM: 25 goes at the angle for 2500, inside the red mark.
    for (int n : {5, 10, 15, 20, 25, 30}) dial_label(cr, d, s.angle(n * 100.0), d.r - 11.5, std::to_string(n), 4.4);
    legend(cr, "RPM", 45, 30, 3.4);
    legend(cr, "X100", 45, 35, 2.4, kLegendGrey, Font::Regular);
    // The hour counter: one window per drum, in a dark frame, labelled below.
    const double x0 = hour_drums[0].header.position.x, y0 = hour_drums[0].header.position.y;
    // The right edge of the last drum, 58 + 5 = 63; with the margins the frame runs from 26.5 to
    // 64.5.
    const double x1 = hour_drums[5].header.position.x + kDrum.width;
    cairo_rectangle(cr, x0 - 1.5, y0 - 1.5, x1 - x0 + 3, kDrumWindowH + 3);
    colour(cr, 0x303134);
    cairo_fill(cr);
    // The openings must come after the frame's fill, which would otherwise cover them and hide the
    // drums.
    for (const auto& drum : hour_drums) opening(cr, drum.header.position.x, drum.header.position.y, kDrum.width, kDrumWindowH);
    legend(cr, "HOURS", (x0 + x1) / 2, y0 + kDrumWindowH + 4.5, 2.4, kLegendGrey, Font::Regular);
}

// Digits 0 to 9 and 0 again, each centred in the window at its drum value (max_y 10 spans the travel).
void paint_drum(Canvas& c, u32 ink, u32 ground) {
    const double pitch = (kDrum.height - kDrumWindowH) / 10.0;
    cairo_rectangle(c.cr, 0, 0, kDrum.width, kDrum.height);
    colour(c.cr, ground);
    cairo_fill(c.cr);
    // The eleventh row repeats 0 so that a drum rolling past 9 has a digit to roll to. At 9.5 the
    // window's centre is at 4 + 65.55 = 69.55, midway between the 9 at 66.1 and the 0 at 73.
    for (int i = 0; i <= 10; ++i) legend(c.cr, std::to_string(i % 10), 2.5, kDrumWindowH / 2 + pitch * i, 4.6, ink, Font::Mono);
}

// The hundredths drum: a notch mark for every hundredth, turning with the running time.
void paint_notch_drum(Canvas& c) {
    const double pitch = (kDrum.height - kDrumWindowH) / 10.0;
    cairo_rectangle(c.cr, 0, 0, kDrum.width, kDrum.height);
    colour(c.cr, kMarkWhite);
    cairo_fill(c.cr);
    for (int i = 0; i <= 10; ++i) {
        // The notches gather in one path, filled once after the loop. Rows 0 and 10 look alike, so
        // the wrap from just under 10 back to 0 shows no jump.
        cairo_rectangle(c.cr, 0.5, kDrumWindowH / 2 + pitch * i - 0.6, 3, 1.2);
    }
    colour(c.cr, kBlack);
    cairo_fill(c.cr);
}

void paint_tach_needle(Canvas& c) {
    // The pivot {3, 3} gives a hub at (3.5, 3.5), so the disc of radius 3 fits the 7-pixel height;
    // it is drawn last to cover the pointer's root.
    const Point h = hub(tach_needle);
    pointer(c.cr, h, 36, 2, 2.6);
    cairo_arc(c.cr, h.x, h.y, 3, 0, 2 * kPi);
    colour(c.cr, 0x2A2A2C);
    cairo_fill(c.cr);
}

// ---- "Vacuum_Ampermeter" --------------------------------------------------------------------------

constexpr Size kVacAmp{70, 70}, kVacAmpLarge{112, 112};

// Marks on one half's scale, at the angles its needle's table gives.
void half_scale(cairo_t* cr, const fw::NeedleElement& needle, const fw::NonlinearityPoint* table, int size,
                const std::vector<double>& marks, const std::vector<std::pair<double, std::string>>& numbers,
                double radius) {
    // The table arrives as a pointer without its length, so size must equal its number of entries:
    // 4 for vacuum, 5 for the ammeter.
    const Calibration s(table, size, needle.header.position);
    const Circle d{at(needle.header.position).x, at(needle.header.position).y, radius};
    for (double m : marks) tick(cr, d, s.angle(m), radius - 3, radius, 0.9);
    for (const auto& [v, text] : numbers) dial_label(cr, d, s.angle(v), radius + 4.5, text, 3.2);
}

void paint_vacamp_face(Canvas& c) {
    cairo_t* cr = c.cr;
    // Only the drawing is wanted here; the scales use circles about each needle's pivot, not about
    // the dial's centre.
    const Circle d = round_instrument(cr, kVacAmp, {35, 35});
    (void)d;
    const Calibration vac(vacuum_table, vacuum_needle.header.position);
    const Circle vd{at(vacuum_needle.header.position).x, at(vacuum_needle.header.position).y, 14};
    // Vacuum falls clockwise, from 7 at the upper right of the pivot to 3 at the lower right, so
    // the band is given from 5.5 down to 4.5.
    arc_band(cr, vd, vac.angle(5.5), vac.angle(4.5), 11.5, 14, kGreen);
    half_scale(cr, vacuum_needle, vacuum_table, 4, {3, 4, 5, 6, 7}, {{3, "3"}, {5, "5"}, {7, "7"}}, 14);
    // The marks stop at 60 either way because the table puts 90 on the same point as 60.
    half_scale(cr, ammeter_needle, ammeter_table, 5, {-60, -30, 0, 30, 60}, {{-60, "-60"}, {0, "0"}, {60, "+60"}}, 17);
    legend(cr, "VAC", 22, 58, 2.6);
    legend(cr, "IN. Hg", 22, 62, 1.9, kLegendGrey, Font::Regular);
    legend(cr, "AMP", 48, 58, 2.6);
}

// The side plates over the needles' roots, with their legends; the dial shows between them.
void paint_vacamp_cover(Canvas& c) {
    cairo_t* cr = c.cr;
    for (const auto& n : {vacuum_needle, ammeter_needle}) {
        const Point p = at(n.header.position);
        cairo_arc(cr, p.x, p.y + 0.5, 4.5, 0, 2 * kPi);
        colour(cr, 0x3A3B3F);
        cairo_fill(cr);
        // The fill above has emptied the path, so this smaller disc starts afresh and lies on top
        // of the plate.
        cairo_arc(cr, p.x, p.y + 0.5, 1.6, 0, 2 * kPi);
        colour(cr, 0x111112);
        cairo_fill(cr);
    }
}

std::vector<Bitmap> describe() {
    // Bitmap 5031 serves the four whole-hour drums; the tenths drum has its colours reversed, and
    // the hundredths drum carries notches instead of digits.
    return {
        unlit(5016, kTachDial, kTachDialLarge, paint_tach_dial),
        unlit(5023, {40, 7}, {63, 11}, paint_tach_needle),
        unlit(5031, kDrum, kDrumLarge, [](Canvas& c) { paint_drum(c, kMarkWhite, kBlack); }),
        unlit(5033, kDrum, kDrumLarge, [](Canvas& c) { paint_drum(c, kBlack, kMarkWhite); }),
        unlit(5035, kDrum, kDrumLarge, paint_notch_drum),
        instrument(20037, kVacAmp, kVacAmpLarge, paint_vacamp_face),
        instrument(20038, kVacAmp, kVacAmpLarge, paint_vacamp_cover),
        instrument(20039, {18, 5}, {29, 8}, [](Canvas& c) { pointer(c.cr, hub(ammeter_needle), 17, 0, 1.8); }),
    };
}

// The gauge records that describe and the painters read are constinit, so they hold their values
// before this object is constructed, whatever order the program's files are initialised in.
const Describe engine_art(describe);

}  // namespace
}  // namespace quenby::artwork

/*
 * Draws the parts of instrument faces, from bezels and screws to dials, knobs and lamps, as layers
 * in which later shapes cover earlier ones. Scale marks go from a value through Calibration to an
 * angle, then through Circle::at to a point where a tick or legend is drawn. The public drawing
 * functions keep colours and line widths from leaking out by saving and restoring the context.
 * Cairo does not save the current path, however, so shapes are finished with a fill or stroke that
 * empties it, and a path left pending by a caller would join the next shape. Lit lamps also
 * register their glass through self_lit.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <tuple>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
double rad(double degrees) { return degrees * kPi / 180.0; }

void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so a 10 by 4 box asked for radius 3 gets 2. The
    // outer limit keeps it from going negative.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Without a new sub-path, the first arc would be joined by a line to whatever point came
    // before. The straight sides are the lines cairo adds between one arc and the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

double channel(u32 rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

// The colour a quarter of the way to white: a glowing legend on its lit glass.
u32 brighter(u32 rgb) {
    u32 out = 0;
    for (int shift : {16, 8, 0}) {
        const u32 v = (rgb >> shift) & 0xFF;
        // Adds a quarter of what is missing from full: 0x20 is 32, and 32 + 223 / 4 = 87. The sum
        // cannot pass 255, so nothing carries into the next channel.
        out |= (v + (255 - v) / 4) << shift;
    }
    return out;
}

// A lamp's dark frame filling (x, y, w, h); its glass, `inset` inside, is left as the current path.
void lamp_frame(cairo_t* cr, double x, double y, double w, double h, double inset) {
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, 0x080809);
    cairo_fill(cr);
    // The fill above emptied the path, so this rectangle is all that the caller's next fill
    // covers.
    cairo_rectangle(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
}

// Sets the source only; the caller still fills. The end points are in current user coordinates,
// and beyond them the end colours carry on.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, u32 from, u32 to) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, channel(from, 16), channel(from, 8), channel(from, 0));
    cairo_pattern_add_color_stop_rgb(g, 1, channel(to, 16), channel(to, 8), channel(to, 0));
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern, so this one can be dropped at once.
    cairo_pattern_destroy(g);
}

}  // namespace

Point Circle::at(double angle, double radius) const {
    // As y grows downward, adding the sine makes angles grow clockwise: 90 degrees lies straight
    // below the centre.
    return {cx + std::cos(rad(angle)) * radius, cy + std::sin(rad(angle)) * radius};
}

void colour(cairo_t* cr, u32 rgb) { cairo_set_source_rgb(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)); }

void opening(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    // Clearing leaves the pixels transparent, which rendering turns into the key. Paint the face
    // first and cut afterwards, since anything drawn here later fills the opening again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

void opening(cairo_t* cr, const Circle& c) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, c.cx, c.cy, c.r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void square_bezel(cairo_t* cr, double x, double y, double w, double h, double corner) {
    cairo_save(cr);
    // The full rectangle goes down first so that the corners outside the rounded shape stay opaque
    // instead of becoming key colour.
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, 0x0C0C0D);
    cairo_fill(cr);
    rounded_rectangle(cr, x, y, w, h, corner);
    linear(cr, x, y, x + w * 0.3, y + h, 0x4C4C4F, 0x212124);
    cairo_fill(cr);
    cairo_restore(cr);
}

void screw(cairo_t* cr, double x, double y, double radius, double slot_degrees) {
    cairo_save(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    // The gradient starts up and to the left of the centre, which puts the highlight on the same
    // side as the light on the bezels.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - radius * 0.3, y - radius * 0.3, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.78, 0.76);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.35, 0.35);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The slot is drawn through the centre both ways, so angles 180 degrees apart look the same.
    const double a = rad(slot_degrees);
    cairo_move_to(cr, x - std::cos(a) * radius * 0.8, y - std::sin(a) * radius * 0.8);
    cairo_line_to(cr, x + std::cos(a) * radius * 0.8, y + std::sin(a) * radius * 0.8);
    cairo_set_line_width(cr, radius * 0.3);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Circle round_instrument(cairo_t* cr, Size size, Point centre) {
    const double w = size.width, h = size.height;
    square_bezel(cr, 0, 0, w, h, std::min(w, h) * 0.1);
    // The distance to the nearest edge bounds the ring. In a 100 by 100 case centred at (50, 55)
    // it is 45, giving a ring of radius 44.1 and a dial of 39.6.
    const double reach = std::min({centre.x, centre.y, w - centre.x, h - centre.y});
    const double s = std::min(w, h);
    // The low bit of i chooses left or right and the high bit top or bottom. The slots stand at
    // 35, 85, 135 and 185 degrees so that the screws do not look stamped.
    for (int i = 0; i < 4; ++i) screw(cr, i % 2 ? w - s * 0.08 : s * 0.08, i / 2 ? h - s * 0.08 : s * 0.08, s * 0.035, 35.0 + 50 * i);
    cairo_save(cr);
    // The bezel ring, lit from the upper left, then the dial inside it.
    cairo_arc(cr, centre.x, centre.y, reach * 0.98, 0, 2 * kPi);
    linear(cr, centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, 0x5A5A5E, 0x141416);
    cairo_fill(cr);
    const Circle dial{centre.x, centre.y, reach * 0.88};
    cairo_arc(cr, dial.cx, dial.cy, dial.r, 0, 2 * kPi);
    colour(cr, kBlack);
    cairo_fill(cr);
    cairo_restore(cr);
    return dial;
}

void faceplate(cairo_t* cr, double x, double y, double w, double h) {
    // Screws scale with the shorter side within limits: 40 gives radius 2 and inset 4.4, while
    // sides under 20 or over 60 stay at radius 1 or 3.
    const double r = std::clamp(std::min(w, h) * 0.05, 1.0, 3.0);
    faceplate(cr, x, y, w, h, r, 2.2 * r);
}

void faceplate(cairo_t* cr, double x, double y, double w, double h, double r, double inset) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    linear(cr, x, y, x, y + h, 0x38393D, 0x202124);
    cairo_fill(cr);
    const double edge = std::max(0.5, std::min(w, h) * 0.02);
    // A stroke straddles its path, so the path sits half a line width inside to keep the whole
    // edge within the plate.
    cairo_rectangle(cr, x + edge / 2, y + edge / 2, w - edge, h - edge);
    cairo_set_line_width(cr, edge);
    colour(cr, 0x4A4B50);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) screw(cr, i % 2 ? x + w - inset : x + inset, i / 2 ? y + h - inset : y + inset, r, 20.0 + 70 * i);
    cairo_restore(cr);
}

void display_window(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    // The bevel lies outside the given rectangle, so leave at least b free round it. Its gradient
    // runs from dark above to light below, which makes the window look sunk.
    const double b = std::max(0.5, std::min(w, h) * 0.08);
    cairo_rectangle(cr, x - b, y - b, w + 2 * b, h + 2 * b);
    linear(cr, x, y - b, x, y + h + b, 0x0A0A0A, 0x55565A);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, 0x050505);
    cairo_fill(cr);
    cairo_restore(cr);
}

void knob_housing(cairo_t* cr, const Circle& c) {
    cairo_save(cr);
    cairo_arc(cr, c.cx, c.cy, c.r, 0, 2 * kPi);
    colour(cr, 0x1C1C1E);
    cairo_fill(cr);
    // A shadow along the upper rim: the recess is sunk into the face.
    cairo_arc(cr, c.cx, c.cy, c.r * 0.96, rad(160), rad(380));
    cairo_set_line_width(cr, std::max(0.4, c.r * 0.08));
    colour(cr, 0x0C0C0D);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- Dials ----

static const fw::NonlinearityPoint* dial_table(const fw::NonlinearityPoint* table, int size) {
    // This runs while the base class's arguments are being evaluated, so a null or one-point table
    // throws before fw::Calibration sees it.
    if (!table || size < 2) throw std::invalid_argument("a calibration needs at least two points");
    return table;
}

Calibration::Calibration(const fw::NonlinearityPoint* table, int size, fw::PixelPoint position)
    : fw::Calibration(dial_table(table, size), size, position) {}

void tick(cairo_t* cr, const Circle& dial, double angle, double inner, double outer, double width, u32 rgb) {
    cairo_save(cr);
    const Point a = dial.at(angle, inner), b = dial.at(angle, outer);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, width);
    // Butt caps end the mark exactly at the two radii; other caps would lengthen it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    colour(cr, rgb);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ticks(cairo_t* cr, const Circle& dial, const Calibration& cal, double first, double last, double step,
           double inner, double outer, double width, u32 rgb) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) throw std::invalid_argument("tick step must be positive");
    // The small addition saves the last tick from rounding: 0.3 / 0.1 comes out just under 3 and
    // would otherwise floor to 2. When last lies below first, the count is negative and nothing is
    // drawn.
    const long count = std::lround(std::floor((last - first) / step + 1e-9));
    // Values are computed from the index instead of by repeated addition, so rounding errors do
    // not build up along the scale.
    for (long i = 0; i <= count; ++i) tick(cr, dial, cal.angle(first + static_cast<double>(i) * step), inner, outer, width, rgb);
}

void arc_band(cairo_t* cr, const Circle& dial, double a0, double a1, double inner, double outer, u32 rgb) {
    // On a scale whose angle falls as the value rises, the ends arrive reversed. cairo_arc would
    // add a full turn to the smaller end, so 200 to 150 would sweep 310 degrees instead of 50.
    if (a1 < a0) std::swap(a0, a1);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, dial.cx, dial.cy, outer, rad(a0), rad(a1));
    // Returns along the inner radius in the opposite direction, so the closed outline is a slice
    // of a ring. Cairo adds the line that joins the two arcs.
    cairo_arc_negative(cr, dial.cx, dial.cy, inner, rad(a1), rad(a0));
    cairo_close_path(cr);
    colour(cr, rgb);
    cairo_fill(cr);
    cairo_restore(cr);
}

void band(cairo_t* cr, const Circle& dial, const Calibration& cal, double v0, double v1, double inner, double outer,
          u32 rgb) {
    arc_band(cr, dial, cal.angle(v0), cal.angle(v1), inner, outer, rgb);
}

void dial_label(cairo_t* cr, const Circle& dial, double angle, double radius, const std::string& s, double size,
                u32 rgb, Font font) {
    const Point p = dial.at(angle, radius);
    legend(cr, s, p.x, p.y, size, rgb, font);
}

void dial_numbers(cairo_t* cr, const Circle& dial, const Calibration& cal, const std::vector<double>& values,
                  double radius, double size, u32 rgb) {
    for (double v : values) {
        char text[32];
        // %g drops needless zeros, so 10.0 prints as 10 and 0.5 as 0.5; values of a million and
        // more would switch to exponent form.
        std::snprintf(text, sizeof text, "%g", v);
        dial_label(cr, dial, cal.angle(v), radius, text, size, rgb);
    }
}

void compass_rose(cairo_t* cr, const Circle& dial, double north_angle, double outer, double size, u32 rgb,
                  double tick_scale) {
    static const char* const legends[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    // Tick sizes follow from the outer radius: at 50 with a scale of 1 the unit is 5, and the
    // ticks are 8, 6 and 3.5 long.
    const double unit = outer / 10.0 * tick_scale;
    for (int d = 0; d < 360; d += 5) {
        const double a = north_angle + d;
        const double length = d % 30 == 0 ? 1.6 * unit : d % 10 == 0 ? 1.2 * unit : 0.7 * unit;
        tick(cr, dial, a, outer - length, outer, d % 10 == 0 ? unit * 0.22 : unit * 0.14, rgb);
        if (d % 30 != 0) continue;
        // Headings turn with the card, their feet toward the centre.
        const Point p = dial.at(a, outer - 1.6 * unit - size * 0.9);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // Adding 90 turns the text's top outward: at 270 degrees, the top of the dial, the turn is
        // 360 and the legend stands upright.
        cairo_rotate(cr, rad(a + 90));
        legend(cr, legends[d / 30], 0, 0, d % 90 == 0 ? size * 1.2 : size, rgb);
        cairo_restore(cr);
    }
}

void index_mark(cairo_t* cr, Point tip, double angle, double length, double width, u32 rgb) {
    cairo_save(cr);
    // (ax, ay) is the unit vector toward the tip, and (-ay, ax) lies across it. With the tip at
    // (50, 10), angle 270 and length 8, the base is centred on (50, 18).
    const double ax = std::cos(rad(angle)), ay = std::sin(rad(angle));
    const double bx = tip.x - ax * length, by = tip.y - ay * length;  // the middle of the base
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, bx - ay * width / 2, by + ax * width / 2);
    cairo_line_to(cr, bx + ay * width / 2, by - ax * width / 2);
    cairo_close_path(cr);
    colour(cr, rgb);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- Moving parts ----

void pointer(cairo_t* cr, Point pivot, double length, double tail, double width, u32 rgb) {
    cairo_save(cr);
    // The blade narrows from the tail forward: at width 10 its half-width is 3.5 at the tail, 2.5
    // at four fifths of the length and 0 at the tip.
    cairo_move_to(cr, pivot.x - tail, pivot.y - width * 0.35);
    cairo_line_to(cr, pivot.x + length * 0.8, pivot.y - width * 0.25);
    cairo_line_to(cr, pivot.x + length, pivot.y);
    cairo_line_to(cr, pivot.x + length * 0.8, pivot.y + width * 0.25);
    cairo_line_to(cr, pivot.x - tail, pivot.y + width * 0.35);
    cairo_close_path(cr);
    colour(cr, rgb);
    cairo_fill(cr);
    // The hub is drawn last to cover the blade at the pivot. Its fill keeps the path so that the
    // same circle can be outlined.
    cairo_arc(cr, pivot.x, pivot.y, width * 0.6, 0, 2 * kPi);
    colour(cr, 0x303032);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width * 0.15);
    colour(cr, rgb);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// Where the ring's sky meets its ground, below the centre: as low as the card's ground reaches when the
// card is moved furthest up, less a pixel. The card's sky band reaches from its horizon up to that line
// when it is moved furthest down, plus a pixel.
double ring_horizon(const AttitudeCard& c) { return c.below - c.travel - 1; }
// With below 60 and travel 40 the ring's line is at 19 and the band is 40 - 19 + 1 = 22 high. When
// the card's horizon cannot sink past that line, the result would be negative and is held at 0.
double card_sky_band(const AttitudeCard& c) { return std::max(0.0, c.travel - ring_horizon(c) + 1); }

}  // namespace

void attitude_ring_sky(cairo_t* cr, const AttitudeCard& card, Point centre, double scale) {
    cairo_save(cr);
    colour(cr, card.sky);
    // Sky covers the whole surface first; the ground and then the side strips go over it, so this
    // order must be kept.
    cairo_paint(cr);
    cairo_rectangle(cr, -1e4, centre.y + ring_horizon(card) * scale, 2e4, 2e4);
    colour(cr, card.ground);
    cairo_fill(cr);
    // Beside the card's sides, where the card never reaches, sky above the level line and ground below
    // it: one horizon across the window at level pitch, a step at the card's sides as pitch grows.
    const double left = centre.x - card.left * scale + 0.5 * scale, right = centre.x + card.right * scale - 0.5 * scale;
    // The strips extend one gauge pixel past the card's travel on either side of the level line.
    const double top = centre.y - (card.travel + 1) * scale, bottom = centre.y + (card.travel + 1) * scale;
    for (auto [y0, y1, rgb] : {std::tuple{top, centre.y, card.sky}, std::tuple{centre.y, bottom, card.ground}}) {
        // The rectangle starts far off to the left, and its width is chosen so that its right edge
        // falls on `left`; the surface clips the rest.
        cairo_rectangle(cr, -1e4, y0, 1e4 + left, y1 - y0);
        cairo_rectangle(cr, right, y0, 1e4, y1 - y0);
        colour(cr, rgb);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void attitude_card_ground(cairo_t* cr, const AttitudeCard& card, Point centre, double scale) {
    cairo_save(cr);
    // Only this band of sky is painted, and nothing above it, so the ring shows through there. A
    // band of 0 gives an empty rectangle.
    cairo_rectangle(cr, -1e4, centre.y - card_sky_band(card) * scale, 2e4, card_sky_band(card) * scale);
    colour(cr, card.sky);
    cairo_fill(cr);
    cairo_rectangle(cr, -1e4, centre.y, 2e4, 2e4);
    colour(cr, card.ground);
    cairo_fill(cr);
    cairo_restore(cr);
}

void bearing_pointer(cairo_t* cr, Point pivot, double length, double head_width, u32 rgb) {
    cairo_save(cr);
    colour(cr, rgb);
    // Length 60 and head width 10 give a head of min(18, 16) = 16. `shaft` is half the shaft's
    // thickness, here 1.4, and its lower limit keeps thin pointers visible.
    const double head = std::min(length * 0.3, head_width * 1.6), shaft = std::max(0.6, head_width * 0.14);
    const double tail = length / 3;
    cairo_move_to(cr, pivot.x + length, pivot.y);
    cairo_line_to(cr, pivot.x + length - head, pivot.y - head_width / 2);
    // The shaft meets the head ahead of the barbs, which sweeps them back: with those sizes the
    // barbs are at 44 and the joint at 48 from the pivot.
    cairo_line_to(cr, pivot.x + length - head * 0.75, pivot.y - shaft);
    cairo_line_to(cr, pivot.x - tail, pivot.y - shaft * 0.7);
    cairo_line_to(cr, pivot.x - tail, pivot.y + shaft * 0.7);
    cairo_line_to(cr, pivot.x + length - head * 0.75, pivot.y + shaft);
    cairo_line_to(cr, pivot.x + length - head, pivot.y + head_width / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The tail's cross-bar, narrower than the head.
    cairo_rectangle(cr, pivot.x - tail, pivot.y - head_width * 0.25, std::max(1.0, shaft * 1.4), head_width * 0.5);
    cairo_fill(cr);
    cairo_arc(cr, pivot.x, pivot.y, std::max(1.6, head_width * 0.3), 0, 2 * kPi);
    colour(cr, 0x303032);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    colour(cr, rgb);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void knob(cairo_t* cr, const Circle& c, int ridges, std::optional<double> index_angle) {
    cairo_save(cr);
    if (ridges > 0) {
        // A toothed rim: the outline steps between two radii.
        for (int i = 0; i < 2 * ridges; ++i) {
            // One ridge takes two equal steps, low then high: 24 ridges make 48 arcs of 7.5
            // degrees. Cairo's joining lines between the arcs form the sides of the teeth.
            const double a0 = 360.0 * i / (2 * ridges), a1 = 360.0 * (i + 1) / (2 * ridges);
            const double r = i % 2 ? c.r : c.r * 0.92;
            cairo_arc(cr, c.cx, c.cy, r, rad(a0), rad(a1));
        }
        cairo_close_path(cr);
    } else {
        cairo_arc(cr, c.cx, c.cy, c.r, 0, 2 * kPi);
    }
    linear(cr, c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r, 0x5E5F63, 0x18181A);
    cairo_fill(cr);
    // The cap covers the middle of the toothed shape, leaving the ridges as a rim outside 0.72 of
    // the radius.
    cairo_arc(cr, c.cx, c.cy, c.r * 0.72, 0, 2 * kPi);
    linear(cr, c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r, 0x3A3B3F, 0x26272A);
    cairo_fill(cr);
    if (index_angle) {
        // The line ends at 0.85 of the radius, past the cap's edge at 0.72, so it also marks the
        // rim.
        const Point a = c.at(*index_angle, c.r * 0.25), b = c.at(*index_angle, c.r * 0.85);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_set_line_width(cr, std::max(0.6, c.r * 0.14));
        colour(cr, kMarkWhite);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void concentric_knob(cairo_t* cr, const Circle& c, double inner, int ridges) {
    knob(cr, c, ridges);
    const Circle front{c.cx, c.cy, c.r * inner};
    // The inner knob's shadow on the outer one, so the two read as separate parts.
    cairo_save(cr);
    // Slightly larger than the front knob and shifted right and down, away from the light at the
    // upper left. It must be drawn between the two knobs.
    cairo_arc(cr, front.cx + front.r * 0.06, front.cy + front.r * 0.1, front.r * 1.1, 0, 2 * kPi);
    colour(cr, 0x0C0C0D);
    cairo_fill(cr);
    cairo_restore(cr);
    // Halving rounds down, so 24 ridges become 12, and a single ridge becomes 0, which gives a
    // smooth knob.
    knob(cr, front, std::max(0, ridges / 2));
}

void rocker(cairo_t* cr, double x, double y, double w, double h, Rocker state) {
    cairo_save(cr);
    const double b = std::min(w, h) * 0.08;
    rounded_rectangle(cr, x, y, w, h, b * 2);
    colour(cr, 0x0A0A0B);
    cairo_fill(cr);
    // Each half: lighter when it stands out, darker when pressed in.
    for (int half = 0; half < 2; ++half) {
        // Half 0 is the upper one. In the Centre state neither half is pressed, and both take the
        // raised colours.
        const bool pressed = (half == 0 && state == Rocker::Up) || (half == 1 && state == Rocker::Down);
        // A 20 by 40 switch has b = 1.6, so its halves are 18.4 high and start 1.6 and 20 below
        // the top.
        const double hy = y + b + half * (h - 2 * b) / 2;
        const double hh = (h - 2 * b) / 2;
        // Both halves give up a quarter of b where they meet, leaving a groove of b / 2 in which
        // the dark frame shows.
        rounded_rectangle(cr, x + b, hy + (half ? b * 0.25 : 0), w - 2 * b, hh - b * 0.25, b);
        if (pressed) {
            linear(cr, x, hy, x, hy + hh, 0x1A1A1C, 0x2A2A2D);
        } else {
            linear(cr, x, hy, x, hy + hh, half ? 0x3C3D41 : 0x505156, half ? 0x26272A : 0x34353A);
        }
        cairo_fill(cr);
        // A ridge across the outer end of each half for the finger.
        const double ry = half ? hy + hh - b * 2 : hy + b * 1.5;
        cairo_move_to(cr, x + w * 0.3, ry);
        cairo_line_to(cr, x + w * 0.7, ry);
        cairo_set_line_width(cr, b * 0.7);
        colour(cr, pressed ? 0x303033 : 0x6A6B70);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void toggle(cairo_t* cr, double x, double y, double size, bool up) {
    cairo_save(cr);
    const Circle boss{x, y, size * 0.3};
    cairo_arc(cr, boss.cx, boss.cy, boss.r * 1.3, 0, 2 * kPi);
    colour(cr, 0x101011);
    cairo_fill(cr);
    knob(cr, boss, 6);
    // The lever, seen from in front: narrow at the boss and wider at its tip.
    const double dir = up ? -1 : 1;
    const double tip = y + dir * size * 0.5;
    cairo_move_to(cr, x - size * 0.07, y);
    cairo_line_to(cr, x - size * 0.12, tip);
    cairo_line_to(cr, x + size * 0.12, tip);
    cairo_line_to(cr, x + size * 0.07, y);
    cairo_close_path(cr);
    linear(cr, x - size * 0.12, y, x + size * 0.12, y, 0xE0E0E0, 0x707074);
    cairo_fill(cr);
    // The ball at the tip has the lever's half-width there as its radius, so the switch reaches
    // 0.62 of `size` from its centre.
    cairo_arc(cr, x, tip, size * 0.12, 0, 2 * kPi);
    linear(cr, x - size * 0.12, tip - size * 0.12, x + size * 0.12, tip + size * 0.12, 0xF4F4F4, 0x808084);
    cairo_fill(cr);
    cairo_restore(cr);
}

void push_button(cairo_t* cr, double x, double y, double w, double h, const std::string& text, double size,
                 std::optional<u32> lit) {
    cairo_save(cr);
    const double b = std::min(w, h) * 0.1;
    rounded_rectangle(cr, x, y, w, h, b * 1.5);
    colour(cr, 0x0A0A0B);
    cairo_fill(cr);
    // The cap is smaller than the dark shape beneath by 0.6 of b on each side, and that margin is
    // what shows as the button's frame.
    rounded_rectangle(cr, x + b * 0.6, y + b * 0.6, w - b * 1.2, h - b * 1.2, b);
    linear(cr, x, y, x, y + h, 0x4A4B50, 0x2A2B2F);
    cairo_fill(cr);
    if (!text.empty()) legend(cr, text, x + w / 2, y + h / 2, size, lit ? *lit : kButtonLegend);
    cairo_restore(cr);
}

void lamp_legend(cairo_t* cr, double x, double y, double w, double h, const std::string& text, double size,
                 std::optional<u32> lit) {
    cairo_save(cr);
    lamp_frame(cr, x, y, w, h, std::max(0.5, std::min(w, h) * 0.08));
    if (lit) {
        // Glowing glass: the colour bright at the centre, the legend brighter still.
        self_lit(cr);
        // The radius goes past the glass, so the dimmest colour is not reached inside it: a window
        // of 40 by 20 has radius 28, and its outer corners are at about 22.
        cairo_pattern_t* g = cairo_pattern_create_radial(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, std::max(w, h) * 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0, channel(*lit, 16) * 0.55, channel(*lit, 8) * 0.55, channel(*lit, 0) * 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, channel(*lit, 16) * 0.3, channel(*lit, 8) * 0.3, channel(*lit, 0) * 0.3);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        colour(cr, 0x1C1D20);
        cairo_fill(cr);
    }
    if (!text.empty()) legend(cr, text, x + w / 2, y + h / 2, size, lit ? brighter(*lit) : kUnlitGrey);
    cairo_restore(cr);
}

namespace {

// Fills the current path with an indicator lamp's glass about (cx, cy): glowing out to `reach` when lit,
// else dark with a hint of its colour.
void lamp_glass(cairo_t* cr, u32 rgb, bool lit, double cx, double cy, double reach) {
    if (lit) {
        self_lit(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, reach);
        const u32 hot = brighter(rgb);
        cairo_pattern_add_color_stop_rgb(g, 0, channel(hot, 16), channel(hot, 8), channel(hot, 0));
        cairo_pattern_add_color_stop_rgb(g, 1, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        const double k = 0.12;
        // The channels stay between 0.11 and 0.245 whatever the colour, so an unlit lamp remains
        // dark: a full red channel adds only 0.12.
        cairo_set_source_rgb(cr, 0.11 + k * channel(rgb, 16), 0.11 + k * channel(rgb, 8), 0.125 + k * channel(rgb, 0));
        cairo_fill(cr);
    }
}

}  // namespace

void round_lamp(cairo_t* cr, const Circle& c, u32 rgb, bool lit) {
    cairo_save(cr);
    cairo_arc(cr, c.cx, c.cy, c.r, 0, 2 * kPi);
    colour(cr, 0x0A0A0B);
    cairo_fill(cr);
    // The rim is the part of the dark disc left uncovered, about a quarter of the radius.
    const double glass = c.r * 0.74;
    cairo_arc(cr, c.cx, c.cy, glass, 0, 2 * kPi);
    lamp_glass(cr, rgb, lit, c.cx, c.cy, glass);
    cairo_restore(cr);
}

void bar_lamp(cairo_t* cr, double x, double y, double w, double h, u32 rgb, bool lit) {
    cairo_save(cr);
    lamp_frame(cr, x, y, w, h, std::max(0.5, std::min(w, h) * 0.17));
    // The glow reaches the ends of the longer side. Any glass beyond that, such as the corners,
    // keeps the plain lamp colour.
    lamp_glass(cr, rgb, lit, x + w / 2, y + h / 2, std::max(w, h) / 2);
    cairo_restore(cr);
}

void digit_drum(cairo_t* cr, double x, double y, double w, double pitch, double size, u32 rgb, u32 ground) {
    cairo_save(cr);
    // Eleven cells, not ten: the second 0 lets a window roll on from 9 without running off the
    // strip.
    cairo_rectangle(cr, x, y, w, pitch * 11);
    colour(cr, ground);
    cairo_fill(cr);
    // Digits are centred in their cells, so with a pitch of 10 the 3 is centred 35 below the top.
    for (int i = 0; i <= 10; ++i) legend(cr, std::to_string(i % 10), x + w / 2, y + pitch * (i + 0.5), size, rgb);
    cairo_restore(cr);
}

void scale_strip(cairo_t* cr, double x, double y, double w, double h, const std::vector<StripMark>& marks,
                 double size, u32 rgb) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, kBlack);
    cairo_fill(cr);
    const double line = std::max(0.5, h * 0.08);
    for (const StripMark& m : marks) {
        // Ticks stand on the bottom edge and labels are centred in the space above: at a height of
        // 20, a labelled tick is 8 long and its text is centred 6 from the top.
        const double length = m.label.empty() ? h * 0.25 : h * 0.4;
        // The mark's x is in the context's coordinates, not measured from the strip's left edge.
        cairo_rectangle(cr, m.x - line / 2, y + h - length, line, length);
        colour(cr, rgb);
        cairo_fill(cr);
        if (!m.label.empty()) legend(cr, m.label, m.x, y + (h - length) / 2, size, rgb);
    }
    cairo_restore(cr);
}

// The whole current path is dropped at the end, so finish any pending shape before calling this.
// Restoring the context would not do that, as the path is not part of the saved state.
void legend(cairo_t* cr, const std::string& s, double x, double y, double size, u32 rgb, Font font, Align align) {
    cairo_save(cr);
    colour(cr, rgb);
    text(cr, s, x, y, size, font, align);
    // Showing text leaves the current point after it; the next shape must not start from there.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void inclinometer_ball(cairo_t* cr, const Circle& c) {
    cairo_save(cr);
    cairo_arc(cr, c.cx, c.cy, c.r, 0, 2 * kPi);
    // The highlight's offset is fixed in drawing units and does not scale with the ball; it lies
    // about 1.8 from the centre, so it suits balls larger than that.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.cx - 1.2, c.cy - 1.3, 0, c.cx, c.cy, c.r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.35, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.02, 0.02);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void inclinometer_glass(cairo_t* cr, Point rest, double half_length, double half_height, double wire) {
    cairo_save(cr);
    colour(cr, 0x101010);
    cairo_set_line_width(cr, 0.9);
    // Both wires go into one path and are stroked together after the loop.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, rest.x + side * wire, rest.y - half_height + 0.5);
        cairo_line_to(cr, rest.x + side * wire, rest.y + half_height - 0.5);
    }
    cairo_stroke(cr);
    // The gleam stops 3 units short of either end of the tube and lies 1.8 below its top, so it
    // has length only when half_length is over 3.
    cairo_move_to(cr, rest.x - half_length + 3, rest.y - half_height + 1.8);
    cairo_line_to(cr, rest.x + half_length - 3, rest.y - half_height + 1.8);
    cairo_set_line_width(cr, 0.7);
    colour(cr, 0xF8F8F8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art

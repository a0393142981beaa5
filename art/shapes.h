// Drawing primitives for instrument parts, in the context's current units (the small bitmap's pixels
// inside a paint function). Colours are 0xRRGGBB. Angles are in degrees, screen sense: 0 points right and
// angles grow clockwise, as a pointer drawn pointing right is turned by the host.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "art.h"
#include "text.h"

namespace art {

// The common colours of the panels.
inline constexpr u32 kBlack = 0x0E0E0F;
inline constexpr u32 kCaseGrey = 0x2A2B2E;
inline constexpr u32 kMarkWhite = 0xF0F0EC;
inline constexpr u32 kUnlitGrey = 0x6A6A6A;
inline constexpr u32 kAmber = 0xFFA820;
inline constexpr u32 kGreen = 0x1E9E46;
inline constexpr u32 kYellow = 0xF0C020;
inline constexpr u32 kRed = 0xD42020;
inline constexpr u32 kOrange = 0xF07818;
inline constexpr u32 kButtonLegend = 0xC8C8C8;  // an unlit push button's legend

struct Point {
    double x;
    double y;
};

struct Circle {
    double cx;
    double cy;
    double r;
    Point at(double angle, double radius) const;
};

// Sets the source to an opaque 0xRRGGBB colour.
void colour(cairo_t* cr, u32 rgb);

// Makes the rectangle or circle an opening: its pixels become the key colour.
void opening(cairo_t* cr, double x, double y, double w, double h);
void opening(cairo_t* cr, const Circle& c);

// ---- Cases and bezels ----

// A painted-metal square bezel with rounded corners filling (x, y, w, h), opaque to its corners.
void square_bezel(cairo_t* cr, double x, double y, double w, double h, double corner);

// A slotted screw head at (x, y), the slot turned `slot_degrees` from horizontal.
void screw(cairo_t* cr, double x, double y, double radius, double slot_degrees);

// The usual round instrument: a square case filling `size`, a bezel ring, and a black dial centred on
// `centre` as large as the case allows; returns the dial.
Circle round_instrument(cairo_t* cr, Size size, Point centre);

// A faceplate filling (x, y, w, h): dark painted metal with a lighter edge and a screw in each corner.
void faceplate(cairo_t* cr, double x, double y, double w, double h);
// The same with screws of `screw_radius` centred `screw_inset` in from each edge, for a crowded face
// whose windows and controls come close to its corners.
void faceplate(cairo_t* cr, double x, double y, double w, double h, double screw_radius, double screw_inset);

// A dark display window with a thin bevel, where a text or a drum shows.
void display_window(cairo_t* cr, double x, double y, double w, double h);

// The dark round recess in a face that a knob sits in.
void knob_housing(cairo_t* cr, const Circle& c);

// ---- Dials ----

// Where a needle points for a value: the angle the host gives it from the calibration table's points and
// the needle's position. A dial is laid out from at least two points.
class Calibration : public fw::Calibration {
public:
    Calibration(const fw::NonlinearityPoint* table, int size, fw::PixelPoint position);
    template <std::size_t N>
    Calibration(const fw::NonlinearityPoint (&table)[N], fw::PixelPoint position)
        : Calibration(table, static_cast<int>(N), position) {}
};

// A radial mark on a dial from radius `inner` to `outer`.
void tick(cairo_t* cr, const Circle& dial, double angle, double inner, double outer, double width, u32 rgb = kMarkWhite);

// Ticks at every `step` from `first` to `last` (inclusive), placed by the calibration.
void ticks(cairo_t* cr, const Circle& dial, const Calibration& cal, double first, double last, double step,
           double inner, double outer, double width, u32 rgb = kMarkWhite);

// A coloured band between two radii from the angle of value v0 to that of v1.
void band(cairo_t* cr, const Circle& dial, const Calibration& cal, double v0, double v1, double inner, double outer,
          u32 rgb);

// A band between two angles, clockwise from a0 to a1.
void arc_band(cairo_t* cr, const Circle& dial, double a0, double a1, double inner, double outer, u32 rgb);

// Upright text centred at `radius` from the dial's centre at `angle`; `size` is the height of a capital.
void dial_label(cairo_t* cr, const Circle& dial, double angle, double radius, const std::string& text, double size,
                u32 rgb = kMarkWhite, Font font = Font::Bold);

// The numbers of a scale at the angles the calibration gives their values.
void dial_numbers(cairo_t* cr, const Circle& dial, const Calibration& cal, const std::vector<double>& values,
                  double radius, double size, u32 rgb = kMarkWhite);

// A compass rose: ticks every 5 degrees, longer every 10, and N 3 6 E 12 ... 33 every 30, the headings
// turning with the card (north at `north_angle`, screen sense); radii are the outer edge of the ticks.
// `size` is the numbers' height, the letters' is 1.2 times it; `tick_scale` shortens the ticks on a
// narrow ring, to leave the letters their height.
void compass_rose(cairo_t* cr, const Circle& dial, double north_angle, double outer, double size, u32 rgb = kMarkWhite,
                  double tick_scale = 1.0);

// A solid triangular index whose tip is at `tip`, pointing along `angle`: `length` from its base to the
// tip, `width` across its base. Marks a window's reading, a fixed bank index or a pointer's tip.
void index_mark(cairo_t* cr, Point tip, double angle, double length, double width, u32 rgb = kMarkWhite);

// ---- Moving parts ----

// A tapered pointer drawn pointing right from its hub at `pivot`: `length` to the tip, `tail` behind the
// hub, `width` at the hub.
void pointer(cairo_t* cr, Point pivot, double length, double tail, double width, u32 rgb = kMarkWhite);

// An attitude indicator's sky and ground, shared between its bank ring and the pitch card in front of
// it, so that the one horizon, the card's, moves with pitch and nothing else shows one: the card carries
// the ground below its horizon and a band of sky above it (on transparent beyond); the ring behind it is
// sky down to a line the card's ground always covers, ground below that, and beside the card, where the
// card's sides do not reach, sky above the level line and ground below it: the one horizon runs across
// the window at level pitch and steps at the card's sides by the pitch's travel. Distances in gauge
// pixels from the turn centre, in the frame the ring and card turn in.
struct AttitudeCard {
    double left, right, below;  // how far the card reaches from the turn centre at rest
    double travel;              // the most the host moves it up or down
    u32 sky, ground;
};
// Paints the ring's part about `centre` (bitmap pixels), `scale` bitmap pixels per gauge pixel.
void attitude_ring_sky(cairo_t* cr, const AttitudeCard& card, Point centre, double scale);
// Paints the card's part about `centre`, its horizon there.
void attitude_card_ground(cairo_t* cr, const AttitudeCard& card, Point centre, double scale);

// A bearing pointer drawn pointing right from its hub at `pivot`: a broad arrowhead `head_width` across at
// the end of a slim shaft `length` long, and behind the hub a thin tail a third of that with a small
// cross-bar, so that the bearing and its reciprocal cannot be taken for each other.
void bearing_pointer(cairo_t* cr, Point pivot, double length, double head_width, u32 rgb);

// A round knob filling a circle, with `ridges` notches on its rim (0 for a smooth knob) and an index line
// at `index_angle` (none when empty).
void knob(cairo_t* cr, const Circle& c, int ridges = 24, std::optional<double> index_angle = std::nullopt);

// A concentric pair of knobs on one shaft (a radio's tuning knobs): a ridged outer knob filling the circle
// and a smaller inner knob, `inner` times its radius, standing in front of it.
void concentric_knob(cairo_t* cr, const Circle& c, double inner = 0.55, int ridges = 24);

enum class Rocker { Centre, Up, Down };
// A rocker switch in (x, y, w, h), rocked as given: the pressed half darker and sunk.
void rocker(cairo_t* cr, double x, double y, double w, double h, Rocker state);

// A bat-handle toggle switch on a round boss at (x, y), the lever up or down.
void toggle(cairo_t* cr, double x, double y, double size, bool up);

// A square push button in (x, y, w, h) with its legend; `lit` lights the legend in that colour.
void push_button(cairo_t* cr, double x, double y, double w, double h, const std::string& legend, double size,
                 std::optional<u32> lit = std::nullopt);

// A lamp legend (an annunciator window) in (x, y, w, h): dark glass with the legend dim, or glowing in
// the `lit` colour.
void lamp_legend(cairo_t* cr, double x, double y, double w, double h, const std::string& legend, double size,
                 std::optional<u32> lit = std::nullopt);

// A small round indicator lamp filling the circle: a dark rim round glass of the lamp's colour, dim when
// unlit and glowing when `lit`.
void round_lamp(cairo_t* cr, const Circle& c, u32 rgb, bool lit);
// The same as a bar filling (x, y, w, h): an indicator bar on a button or a panel.
void bar_lamp(cairo_t* cr, double x, double y, double w, double h, u32 rgb, bool lit);

// A vertical strip of digits for a rolling drum: 0 to 9 then 0 again, one digit every `pitch` from the top
// at (x, y), `w` wide.
void digit_drum(cairo_t* cr, double x, double y, double w, double pitch, double size, u32 rgb = kMarkWhite,
                u32 ground = kBlack);

// A horizontal scale strip: a tick at each x with its label above, on a black ground filling (x, y, w, h).
struct StripMark {
    double x;
    std::string label;  // empty: a short tick only
};
void scale_strip(cairo_t* cr, double x, double y, double w, double h, const std::vector<StripMark>& marks,
                 double size, u32 rgb = kMarkWhite);

// An inclinometer's ball filling the circle: black, with a highlight toward its upper left.
void inclinometer_ball(cairo_t* cr, const Circle& c);

// The glass over an inclinometer's tube: two wire marks `wire` either side of the ball's rest point and a
// gleam along the top of a tube of half length and half height as given.
void inclinometer_glass(cairo_t* cr, Point rest, double half_length, double half_height, double wire);

// A legend in the current look: `size` is the height of a capital.
void legend(cairo_t* cr, const std::string& text, double x, double y, double size, u32 rgb = kMarkWhite,
            Font font = Font::Bold, Align align = Align::Centre);

}  // namespace art

// The trim, flap and cowl-flap controls: three rockers neutral and with either half held, the flap
// toggle in its three positions, and the four scales with a tick at every step their marker can stand
// at, placed by the indicators' own stepping routines.
#include <string>
#include <vector>

#include "tarrow/switch_art.h"
#include "tarrow/trim_controls.h"

namespace tarrow::artwork {
namespace {

using namespace art;

constexpr double kPi = 3.14159265358979323846;

void rocker_set(std::vector<Bitmap>& out, const RockerGauge& g, Size size, std::vector<std::string> name,
                std::string top, bool sideways = false) {
    const u32 first = g.at_rest.header.bitmap_id;
    const Rocker states[] = {Rocker::Centre, Rocker::Up, Rocker::Down};  // neutral, first half, second half
    for (int i = 0; i < 3; ++i) {
        const Rocker state = states[i];
        out.push_back(instrument(first + i, size, large_of(size), [=](Canvas& c) {
            labelled_rocker(c.cr, size, name, state, top, sideways);
        }));
    }
}

// ---- The flap toggle: lever up, in the middle, or down ----

void flap_toggle(Canvas& c, int image) {
    cairo_t* cr = c.cr;
    switch_panel(cr, 26, 37);
    legend(cr, "FLAPS", 13, 2.8, 2.4, kMarkWhite);
    legend(cr, "UP", 21.5, 9, 2.2, kMarkWhite);
    legend(cr, "DN", 21.5, 29, 2.2, kMarkWhite);
    if (image == 0) {
        // Seen end-on: the boss and the lever's round tip in front of it.
        const Circle boss{11, 19, 3.6};
        cairo_arc(cr, boss.cx, boss.cy, boss.r * 1.3, 0, 2 * kPi);
        colour(cr, 0x101011);
        cairo_fill(cr);
        knob(cr, boss, 6);
        cairo_arc(cr, boss.cx, boss.cy, 2.2, 0, 2 * kPi);
        colour(cr, 0xE8E8E8);
        cairo_fill(cr);
    } else {
        toggle(cr, 11, 19, 22, image == 1);
    }
}

// ---- The indicator scales ----

// Where each step puts the marker, in pixels along the axis from its position: the indicator's own
// routine run on each step's value.
std::vector<double> marker_offsets(const StepIndicatorGauge& g, const std::vector<double>& values, bool x_axis) {
    std::vector<double> out;
    fw::SliderElement probe = g.marker;
    for (double v : values) {
        if (x_axis) {
            probe.source_x.value = v;
            out.push_back(probe.callback_x(&probe) * probe.scale_x);
        } else {
            probe.source_y.value = v;
            out.push_back(probe.callback_y(&probe) * probe.scale_y);
        }
    }
    return out;
}

// The values of steps 0 to `last`, formed as the stepping routines form them, so that each lands on its
// own step.
template <class Step>
std::vector<double> steps(int last, Step t) {
    std::vector<double> out;
    for (int i = 0; i <= last; ++i) out.push_back(t(i));
    return out;
}

// A vertical scale: a dark track beside the marker's travel, a tick at each step, the end legends.
struct VerticalScale {
    const StepIndicatorGauge& g;
    std::vector<double> steps;  // the values whose marker places get a tick
    std::string top, bottom;
    std::vector<std::string> name;
    std::optional<double> takeoff;  // the value of the T/O mark
};

void paint_vertical(Canvas& c, const VerticalScale& s, Size size) {
    cairo_t* cr = c.cr;
    switch_panel(cr, size.width, size.height);
    const fw::SliderElement& m = s.g.marker;
    const double x = m.header.position.x, y = m.header.position.y + 1.5;  // the marker's middle row
    const std::vector<double> at = marker_offsets(s.g, s.steps, false);
    double lo = at.front(), hi = at.front();
    for (double a : at) lo = std::min(lo, a), hi = std::max(hi, a);
    cairo_rectangle(cr, x - 0.5, y + lo - 2.5, 8, hi - lo + 5);
    colour(cr, 0x050505);
    cairo_fill(cr);
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool major = i == 0 || i + 1 == at.size();
        cairo_move_to(cr, x + 8, y + at[i]);
        cairo_line_to(cr, x + (major ? 13 : 11), y + at[i]);
    }
    cairo_set_line_width(cr, 0.6);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    const double lx = x + 17.5;
    legend(cr, s.top, lx, y + lo, 2.8, kMarkWhite);
    legend(cr, s.bottom, lx, y + hi, 2.8, kMarkWhite);
    if (s.takeoff) {
        const double t = marker_offsets(s.g, {*s.takeoff}, false).front();
        cairo_move_to(cr, x + 8, y + t);
        cairo_line_to(cr, x + 14, y + t);
        cairo_set_line_width(cr, 1.0);
        colour(cr, kGreen);
        cairo_stroke(cr);
        legend(cr, "T/O", lx, y + t, 2.2, kGreen);
    }
    const double name_x = size.width - 4.5, name_y = y + (lo + hi) / 2 - (s.name.size() - 1) * 2.5;
    for (std::size_t i = 0; i < s.name.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, name_x - (s.name.size() - 1 - i) * 4.0, name_y + (s.name.size() - 1) * 2.5);
        cairo_rotate(cr, -kPi / 2);
        legend(cr, s.name[i], 0, 0, 2.4, kMarkWhite);
        cairo_restore(cr);
    }
}

void paint_rudder_scale(Canvas& c) {
    cairo_t* cr = c.cr;
    const Size size{63, 36};
    switch_panel(cr, size.width, size.height);
    const fw::SliderElement& m = rudder_trim_display.marker;
    const double x = m.header.position.x + 1.5, y = m.header.position.y;  // the marker's middle column
    const std::vector<double> at = marker_offsets(rudder_trim_display, steps(11, [](int i) { return 2.0 * i / 11.0 - 1.0; }), true);
    cairo_rectangle(cr, x + at.front() - 2.5, y - 0.5, at.back() - at.front() + 5, 8);
    colour(cr, 0x050505);
    cairo_fill(cr);
    for (double a : at) {
        cairo_move_to(cr, x + a, y + 8);
        cairo_line_to(cr, x + a, y + 11);
    }
    cairo_set_line_width(cr, 0.6);
    colour(cr, kMarkWhite);
    cairo_stroke(cr);
    // The centre, where no step stands: a longer mark.
    cairo_move_to(cr, x + 24, y + 8);
    cairo_line_to(cr, x + 24, y + 14);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    legend(cr, "L", x + at.front(), y + 16, 3.0, kMarkWhite);
    legend(cr, "R", x + at.back(), y + 16, 3.0, kMarkWhite);
    legend(cr, "RUDDER TRIM", size.width / 2.0, 29, 2.8, kMarkWhite);
}

void marker(Canvas& c, Size size) {
    cairo_rectangle(c.cr, 0, 0, size.width, size.height);
    colour(c.cr, kGreen);
    cairo_fill(c.cr);
}

std::vector<Bitmap> describe() {
    std::vector<Bitmap> out;
    rocker_set(out, elevator_trim_switch, {29, 45}, {"ELEV", "TRIM"}, "PUSH ON");
    rocker_set(out, cowl_flap_switch, {29, 45}, {"COWL", "FLAP"}, "OPEN");
    rocker_set(out, rudder_trim_switch, {45, 29}, {"RUDDER TRIM"}, "LR", true);
    for (int i = 0; i < 3; ++i) {
        out.push_back(instrument(17039 + i, {26, 37}, large_of({26, 37}), [i](Canvas& c) { flap_toggle(c, i); }));
    }
    const Size tall{36, 63}, taller{36, 75};
    out.push_back(instrument(18005, tall, large_of(tall), [tall](Canvas& c) {
        paint_vertical(c, {cowl_flap_display, steps(10, [](int i) { return i / 10.0; }), "C", "O", {"COWL", "FLAP"}, std::nullopt}, tall);
    }));
    out.push_back(instrument(18006, {63, 36}, large_of({63, 36}), paint_rudder_scale));
    out.push_back(instrument(18007, taller, large_of(taller), [taller](Canvas& c) {
        paint_vertical(c, {elevator_trim_display, steps(13, [](int i) { return i * 0.68 / 13.0 - 0.34; }), "UP", "DN", {"ELEV", "TRIM"}, 0.0}, taller);
    }));
    out.push_back(instrument(18008, taller, large_of(taller), [taller](Canvas& c) {
        paint_vertical(c, {wing_flap_display, steps(13, [](int i) { return i * 16383.0 / 13.0; }), "UP", "DN", {"WING", "FLAP"}, 16383.0 / 3}, taller);
    }));
    out.push_back(instrument(17029, {7, 3}, {11, 5}, [](Canvas& c) { marker(c, {7, 3}); }));
    out.push_back(instrument(17030, {3, 7}, {5, 11}, [](Canvas& c) { marker(c, {3, 7}); }));
    return out;
}

const Describe trim_controls_art(describe);

}  // namespace
}  // namespace tarrow::artwork

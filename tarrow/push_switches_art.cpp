// The push switches: rockers with PUSH ON and their name, pressed at the bottom when off and at the top
// when on; the SPEED BRAKE and FD buttons, grey and lit amber; the nav/GPS toggle in its two positions.
#include <string>
#include <vector>

#include "tarrow/push_switches.h"
#include "tarrow/switch_art.h"

namespace tarrow::artwork {
namespace {

using namespace art;

// The two pictures of a labelled rocker: off (lower half pressed), then on.
void rocker_pair(std::vector<Bitmap>& out, const PushSwitchGauge& g, Size size, std::vector<std::string> name) {
    const u32 off = g.at_rest.header.bitmap_id;
    for (const Rocker state : {Rocker::Down, Rocker::Up}) {
        out.push_back(instrument(state == Rocker::Down ? off : off + 1, size, large_of(size),
                                 [size, name, state](Canvas& c) { labelled_rocker(c.cr, size, name, state); }));
    }
}

// A square button whose legend lines are grey, or amber when lit.
void lit_button(cairo_t* cr, Size size, const std::vector<std::string>& lines, double text, bool lit) {
    switch_panel(cr, size.width, size.height);
    push_button(cr, 0.5, 0.5, size.width - 1, size.height - 1, "", text);
    const double pitch = text * 1.5, first = size.height / 2.0 - pitch * (lines.size() - 1) / 2.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        legend(cr, lines[i], size.width / 2.0, first + pitch * i, text, lit ? kAmber : kButtonLegend);
    }
}

void button_pair(std::vector<Bitmap>& out, const PushSwitchGauge& g, Size size, std::vector<std::string> lines,
                 double text) {
    const u32 off = g.at_rest.header.bitmap_id;
    for (const bool lit : {false, true}) {
        out.push_back(instrument(lit ? off + 1 : off, size, large_of(size),
                                 [size, lines, text, lit](Canvas& c) { lit_button(c.cr, size, lines, text, lit); }));
    }
}

// The source toggle: NAV with the lever up, GPS with it down.
void nav_gps(Canvas& c, bool gps) {
    cairo_t* cr = c.cr;
    switch_panel(cr, 21, 24);
    legend(cr, "NAV", 10.5, 2.6, 2.4, gps ? kUnlitGrey : kMarkWhite);
    legend(cr, "GPS", 10.5, 21.4, 2.4, gps ? kMarkWhite : kUnlitGrey);
    toggle(cr, 10.5, 12, 11, !gps);
}

std::vector<Bitmap> describe() {
    std::vector<Bitmap> out;
    const Size tall{29, 45}, light{25, 39};
    rocker_pair(out, standby_vac, tall, {"STBY", "VAC"});
    rocker_pair(out, prop_deice, tall, {"PROP", "DE-ICE"});
    rocker_pair(out, pitot_heat, tall, {"PITOT", "HEAT"});
    rocker_pair(out, boost_pump, tall, {"BOOST", "PUMP"});
    rocker_pair(out, rotating_beacon, light, {"ROT", "BCN"});
    rocker_pair(out, taxi_lights, light, {"TAXI", "LITE"});
    rocker_pair(out, strobe_lights, light, {"STRB", "LITE"});
    rocker_pair(out, recognition_lights, light, {"REC", "LITE"});
    rocker_pair(out, landing_lights, light, {"LNDG", "LITE"});
    rocker_pair(out, navigation_lights, light, {"NAV", "LITE"});
    button_pair(out, speed_brake, {24, 18}, {"SPEED", "BRAKE"}, 2.6);
    button_pair(out, flight_director_switch, {14, 14}, {"FD"}, 3.4);
    for (const bool gps : {false, true}) {
        out.push_back(instrument(gps ? 15005 : 15004, {21, 24}, large_of({21, 24}),
                                 [gps](Canvas& c) { nav_gps(c, gps); }));
    }
    return out;
}

const Describe push_switches_art(describe);

}  // namespace
}  // namespace tarrow::artwork

// Quenby's gauge list, in the order the host learns them. "IOAT" is listed twice: one header, two
// entries. The first gauge's root element is the one every standard routine forwards.
#include "quenby/annunciators.h"
#include "quenby/engine.h"
#include "quenby/flight.h"
#include "quenby/ioat.h"
#include "quenby/nav.h"
#include "quenby/switches.h"

extern "C" {
// Exported (ordinal 2).
constinit fw::LinkageRecord<quenby::kGaugeEntries> Linkage = fw::make_linkage<quenby::kGaugeEntries>(
    &quenby::adf_gauge,
    &quenby::airspeed_gauge,
    &quenby::altimeter_gauge,
    &quenby::annunciator_gauge,
    &quenby::attitude_gauge,
    &quenby::avionics_switch_gauge,
    &quenby::cowl_flaps_gauge,
    &quenby::dme_gauge,
    &quenby::flaps_gauge,
    &quenby::fuel_selector_gauge,
    &quenby::heading_indicator_gauge,
    &quenby::ioat_gauge,
    &quenby::master_alt_bat_gauge,
    &quenby::starter_gauge,
    &quenby::tachometer_gauge,
    &quenby::thrust_controls_gauge,
    &quenby::turn_indicator_gauge,
    &quenby::vertical_speed_gauge,
    &quenby::vor1_gauge,
    &quenby::nav_gps_switch_gauge,
    &quenby::nav_gps_annunciator_gauge,
    &quenby::pitch_trim_gauge,
    &quenby::rudder_trim_gauge,
    &quenby::ioat_gauge,
    &quenby::omi_lights_gauge,
    &quenby::avionics_display_toggle_gauge,
    &quenby::gps_display_toggle_gauge,
    &quenby::compass_display_toggle_gauge,
    &quenby::vacuum_ampermeter_gauge);
}

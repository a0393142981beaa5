// Tarrow's gauge list, in the order the host learns them. The first gauge's root element is the one
// every standard routine forwards.
#include "tarrow/adf.h"
#include "tarrow/airspeed.h"
#include "tarrow/altimeter.h"
#include "tarrow/altitude_alerter.h"
#include "tarrow/annunciator.h"
#include "tarrow/attitude.h"
#include "tarrow/clock.h"
#include "tarrow/dme.h"
#include "tarrow/engine_gauges.h"
#include "tarrow/hsi.h"
#include "tarrow/push_switches.h"
#include "tarrow/switches.h"
#include "tarrow/tarrow.h"
#include "tarrow/thrust_controls.h"
#include "tarrow/trim_controls.h"
#include "tarrow/turn_coordinator.h"
#include "tarrow/vertical_speed.h"
#include "tarrow/vor2.h"
#include "tarrow/whiskey_compass.h"

extern "C" {
// Exported (ordinal 2).
constinit fw::LinkageRecord<tarrow::kGaugeCount> Linkage = fw::make_linkage<tarrow::kGaugeCount>(
    &tarrow::speed_brake.gauge,
    &tarrow::clock_gauge,
    &tarrow::nav_gps_switch.gauge,
    &tarrow::magneto.gauge,
    &tarrow::airspeed_gauge,
    &tarrow::turn_coordinator_gauge,
    &tarrow::master_alt_bat.gauge,
    &tarrow::avionics_switch.gauge,
    &tarrow::fuel_selector.gauge,
    &tarrow::attitude_gauge,
    &tarrow::hsi_gauge,
    &tarrow::standby_vac.gauge,
    &tarrow::prop_deice.gauge,
    &tarrow::pitot_heat.gauge,
    &tarrow::boost_pump.gauge,
    &tarrow::elevator_trim_switch.gauge,
    &tarrow::altimeter_gauge,
    &tarrow::vertical_speed_gauge,
    &tarrow::fuel_flow_gauge,
    &tarrow::altitude_alerter_gauge,
    &tarrow::dme_gauge,
    &tarrow::vor2_gauge,
    &tarrow::cowl_flap_display.gauge,
    &tarrow::cowl_flap_switch.gauge,
    &tarrow::flaps_switch.gauge,
    &tarrow::left_fuel_gauge,
    &tarrow::right_fuel_gauge,
    &tarrow::amps_gauge,
    &tarrow::fuel_pressure_gauge,
    &tarrow::oil_pressure_gauge,
    &tarrow::oat_gauge,
    &tarrow::turbine_temperature_gauge,
    &tarrow::oil_temperature_gauge,
    &tarrow::cht_gauge,
    &tarrow::manifold_pressure_gauge,
    &tarrow::tachometer_gauge,
    &tarrow::rudder_trim_display.gauge,
    &tarrow::rudder_trim_switch.gauge,
    &tarrow::thrust_controls_gauge,
    &tarrow::gear_lever.gauge,
    &tarrow::gear_light.gauge,
    &tarrow::elevator_trim_display.gauge,
    &tarrow::wing_flap_display.gauge,
    &tarrow::rotating_beacon.gauge,
    &tarrow::taxi_lights.gauge,
    &tarrow::strobe_lights.gauge,
    &tarrow::recognition_lights.gauge,
    &tarrow::landing_lights.gauge,
    &tarrow::navigation_lights.gauge,
    &tarrow::annunciator_gauge,
    &tarrow::master_caution_gauge,
    &tarrow::adf_gauge,
    &tarrow::omi_lights_gauge,
    &tarrow::autopilot_switch.gauge,
    &tarrow::flight_director_switch.gauge,
    &tarrow::whiskey_compass_gauge,
    &tarrow::avionics_display_toggle.gauge,
    &tarrow::gps_display_toggle.gauge,
    &tarrow::compass_display_toggle.gauge);
}

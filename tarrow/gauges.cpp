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
#include "tarrow/turn_coordinator.h"
#include "tarrow/vertical_speed.h"
#include "tarrow/vor2.h"
#include "tarrow/whiskey_compass.h"

extern "C" {
// Exported (ordinal 2).
constinit fw::LinkageRecord<tarrow::kGaugeCount> Linkage = fw::make_linkage<tarrow::kGaugeCount>(
    &tarrow::clock_gauge,
    &tarrow::airspeed_gauge,
    &tarrow::turn_coordinator_gauge,
    &tarrow::attitude_gauge,
    &tarrow::hsi_gauge,
    &tarrow::altimeter_gauge,
    &tarrow::vertical_speed_gauge,
    &tarrow::fuel_flow_gauge,
    &tarrow::altitude_alerter_gauge,
    &tarrow::dme_gauge,
    &tarrow::vor2_gauge,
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
    &tarrow::annunciator_gauge,
    &tarrow::master_caution_gauge,
    &tarrow::adf_gauge,
    &tarrow::omi_lights_gauge,
    &tarrow::whiskey_compass_gauge);
}

// The warning and status lights: the annunciator panel's fourteen lamps, the master caution lamp lit
// while any of ten of them is, and the marker-beacon lights.
#pragma once

#include "framework/families.h"
#include "framework/helpers.h"
#include "tarrow/tarrow.h"

namespace tarrow {

using fw::f64;

// ---- Lamp conditions ------------------------------------------------------------------------------

// A lamp reads its own host variable afresh on every call, into a slot of its own, so that the master
// caution can ask it without an element: the argument is never looked at. 1 lit, 0 unlit.
template <fw::u32 Variable, bool (*Lit)(f64)>
f64 annunciator_lamp(fw::IconElement*) {
    fw::ModuleVariable slot{.number = Variable};
    return Lit(fw::read_variable(slot)) ? 1.0 : 0.0;
}

// The comparisons are ordered: a NaN fails each of them except "not 0".
constexpr bool gear_down(f64 v) { return v == 16383; }
constexpr bool gear_in_transit(f64 v) { return 0 < v && v < 16383; }
constexpr bool switched_on(f64 v) { return v != 0; }
template <fw::F64Bits Limit>
constexpr bool below(f64 v) {
    return v < fw::from_bits(Limit);
}

inline constexpr auto gear_down_lamp = annunciator_lamp<332, gear_down>;
inline constexpr auto gear_unsafe_lamp = annunciator_lamp<332, gear_in_transit>;
inline constexpr auto left_fuel_lamp = annunciator_lamp<304, below<fw::f64_bits(5.0)>>;
inline constexpr auto right_fuel_lamp = annunciator_lamp<303, below<fw::f64_bits(5.0)>>;
inline constexpr auto speed_brake_lamp = annunciator_lamp<326, switched_on>;
inline constexpr auto prop_deice_lamp = annunciator_lamp<904, switched_on>;
inline constexpr auto pitot_heat_lamp = annunciator_lamp<13, switched_on>;
inline constexpr auto vacuum_lamp = annunciator_lamp<353, below<fw::f64_bits(3.5)>>;
inline constexpr auto left_alt_volts_lamp = annunciator_lamp<761, below<fw::f64_bits(10.0)>>;
inline constexpr auto right_alt_volts_lamp = annunciator_lamp<763, below<fw::f64_bits(10.0)>>;
inline constexpr auto start_power_lamp = annunciator_lamp<563, switched_on>;
inline constexpr auto standby_vac_lamp = annunciator_lamp<778, switched_on>;
inline constexpr auto boost_pump_lamp = annunciator_lamp<367, switched_on>;
inline constexpr auto alt_air_lamp = annunciator_lamp<397, switched_on>;

using LampRoutine = f64 (*)(fw::IconElement*);

// The ten warnings behind the master caution, in the order it asks them; the green and blue status
// lamps are not among them.
inline constexpr LampRoutine caution_lamps[10] = {
    gear_unsafe_lamp,    left_fuel_lamp,       right_fuel_lamp,  speed_brake_lamp, vacuum_lamp,
    left_alt_volts_lamp, right_alt_volts_lamp, start_power_lamp, standby_vac_lamp, alt_air_lamp,
};

// WARN (1) at the first lit warning, asking none after it; 0 when none is lit.
f64 master_caution_image(fw::IconElement* e);

// ---- Records --------------------------------------------------------------------------------------

extern fw::GaugeHeader annunciator_gauge;
extern fw::StaticImageElement annunciator_panel;
// GEAR DOWN, GEAR UNSAFE, LEFT FUEL, RIGHT FUEL, SPEED BRAKE, PROP DEICE, PITOT HEAT, HI/LO VAC, L.ALT VOLTS,
// R.ALT VOLTS, START POWER, STBY VAC, BOOST PUMP, ALT AIR.
extern fw::IconElement annunciator_lamps[14];
extern fw::MouseRect annunciator_mouse_areas[3];

// Two lights of the framework's icon-switch family; each record is also named on its own.
extern fw::IconSwitchGauge<6> master_caution;
inline constexpr fw::GaugeHeader& master_caution_gauge = master_caution.gauge;
inline constexpr fw::StaticImageElement& master_caution_lamp = master_caution.at_rest;
inline constexpr fw::IconElement& master_caution_warn = master_caution.state;
inline constexpr fw::MouseRect (&master_caution_mouse_areas)[6] = master_caution.mouse_areas;

extern fw::IconSwitchGauge<9> omi_lights;
inline constexpr fw::GaugeHeader& omi_lights_gauge = omi_lights.gauge;
inline constexpr fw::StaticImageElement& omi_lamps = omi_lights.at_rest;
inline constexpr fw::IconElement& omi_lit_lamp = omi_lights.state;
inline constexpr fw::MouseRect (&omi_lights_mouse_areas)[9] = omi_lights.mouse_areas;

}  // namespace tarrow

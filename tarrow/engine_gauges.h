// The engine, fuel and electrical gauges: nine small needle dials, the manifold pressure and tachometer
// dials, and the fuel-flow readout. None of them takes a click; each turns one host variable into what
// it draws.
#pragma once

#include "framework/helpers.h"
#include "tarrow/tarrow.h"

namespace tarrow {

using fw::f64;

// ---- Needle values --------------------------------------------------------------------------------

// A dial's needle: the host's value converted to the dial's unit, then held to the dial's scale, the
// upper bound first and then the lower; both comparisons are ordered, so a NaN reaches the table as it
// came.
template <f64 (*Convert)(f64), fw::F64Bits LoBits, fw::F64Bits HiBits>
f64 engine_needle_value(fw::NeedleElement* e) {
    constexpr f64 lo = fw::from_bits(LoBits), hi = fw::from_bits(HiBits);
    f64 v = Convert(e->source.value);
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

constexpr f64 as_read(f64 v) { return v; }
// Pounds per square foot to PSI.
constexpr f64 psf_to_psi(f64 v) { return v / 144; }
// The host's oil-pressure unit to PSI.
constexpr f64 oil_pressure_psi(f64 v) { return v * (1.0 / 16384) * 55; }
// Degrees Rankine to degrees Fahrenheit.
constexpr f64 rankine_to_fahrenheit(f64 v) { return v - 459.7; }
// The host's manifold-pressure unit to inches of mercury.
constexpr f64 manifold_inches(f64 v) { return v * (1.0 / 65536) * 64; }

// Both fuel needles rest at 6 however empty the tank; their tables start at 0.
inline constexpr auto fuel_quantity_needle_value = engine_needle_value<as_read, fw::f64_bits(6.0), fw::f64_bits(44.0)>;
inline constexpr auto amps_needle_value = engine_needle_value<as_read, fw::f64_bits(-70.0), fw::f64_bits(70.0)>;
inline constexpr auto fuel_pressure_needle_value = engine_needle_value<psf_to_psi, fw::f64_bits(0.0), fw::f64_bits(60.0)>;
inline constexpr auto oil_pressure_needle_value = engine_needle_value<oil_pressure_psi, fw::f64_bits(0.0), fw::f64_bits(120.0)>;
inline constexpr auto oat_needle_value = engine_needle_value<as_read, fw::f64_bits(-40.0), fw::f64_bits(40.0)>;
inline constexpr auto turbine_temperature_needle_value = engine_needle_value<rankine_to_fahrenheit, fw::f64_bits(1300.0), fw::f64_bits(1800.0)>;
inline constexpr auto oil_temperature_needle_value = engine_needle_value<rankine_to_fahrenheit, fw::f64_bits(0.0), fw::f64_bits(250.0)>;
inline constexpr auto cht_needle_value = engine_needle_value<as_read, fw::f64_bits(200.0), fw::f64_bits(500.0)>;
inline constexpr auto manifold_pressure_needle_value = engine_needle_value<manifold_inches, fw::f64_bits(10.0), fw::f64_bits(44.0)>;
inline constexpr auto tachometer_needle_value = engine_needle_value<as_read, fw::f64_bits(500.0), fw::f64_bits(3000.0)>;

// The fuel-flow readout: fuel flow over its divisor in gallons per hour, "012.34"; a zero divisor
// reads 000.00. Returns the quotient.
f64 fuel_flow_text(fw::StringElement* e);

// ---- Records --------------------------------------------------------------------------------------

// The small dials: each a face, the needle, and the cover over the needle's root.
extern fw::GaugeHeader left_fuel_gauge;  // "Left Fuel"
extern fw::StaticImageElement left_fuel_face;
extern fw::NeedleElement left_fuel_needle;
extern fw::StaticImageElement left_fuel_cover;
extern fw::NonlinearityPoint left_fuel_table[7];
extern fw::MouseRect left_fuel_mouse_areas[3];

extern fw::GaugeHeader right_fuel_gauge;  // "Right Fuel"
extern fw::StaticImageElement right_fuel_face;
extern fw::NeedleElement right_fuel_needle;
extern fw::StaticImageElement right_fuel_cover;
extern fw::NonlinearityPoint right_fuel_table[7];
extern fw::MouseRect right_fuel_mouse_areas[3];

extern fw::GaugeHeader amps_gauge;  // "Amps"
extern fw::StaticImageElement amps_face;
extern fw::NeedleElement amps_needle;
extern fw::StaticImageElement amps_cover;
extern fw::NonlinearityPoint amps_table[3];
extern fw::MouseRect amps_mouse_areas[3];

extern fw::GaugeHeader fuel_pressure_gauge;  // "Fuel Pressure"
extern fw::StaticImageElement fuel_pressure_face;
extern fw::NeedleElement fuel_pressure_needle;
extern fw::StaticImageElement fuel_pressure_cover;
extern fw::NonlinearityPoint fuel_pressure_table[4];
extern fw::MouseRect fuel_pressure_mouse_areas[3];

extern fw::GaugeHeader oil_pressure_gauge;  // "Oil Pressure"
extern fw::StaticImageElement oil_pressure_face;
extern fw::NeedleElement oil_pressure_needle;
extern fw::StaticImageElement oil_pressure_cover;
extern fw::NonlinearityPoint oil_pressure_table[4];
extern fw::MouseRect oil_pressure_mouse_areas[3];

extern fw::GaugeHeader oat_gauge;  // "OAT"
extern fw::StaticImageElement oat_face;
extern fw::NeedleElement oat_needle;
extern fw::StaticImageElement oat_cover;
extern fw::NonlinearityPoint oat_table[3];
extern fw::MouseRect oat_mouse_areas[3];

extern fw::GaugeHeader turbine_temperature_gauge;  // "Turbine Temperature"
extern fw::StaticImageElement turbine_temperature_face;
extern fw::NeedleElement turbine_temperature_needle;
extern fw::StaticImageElement turbine_temperature_cover;
extern fw::NonlinearityPoint turbine_temperature_table[4];
extern fw::MouseRect turbine_temperature_mouse_areas[3];

extern fw::GaugeHeader oil_temperature_gauge;  // "Oil Temperature"
extern fw::StaticImageElement oil_temperature_face;
extern fw::NeedleElement oil_temperature_needle;
extern fw::StaticImageElement oil_temperature_cover;
extern fw::NonlinearityPoint oil_temperature_table[4];
extern fw::MouseRect oil_temperature_mouse_areas[3];

extern fw::GaugeHeader cht_gauge;  // "CHT"
extern fw::StaticImageElement cht_face;
extern fw::NeedleElement cht_needle;
extern fw::StaticImageElement cht_cover;
extern fw::NonlinearityPoint cht_table[4];
extern fw::MouseRect cht_mouse_areas[3];

// "Manifold Pressure" and "Tachometer": a dial and its needle.
extern fw::GaugeHeader manifold_pressure_gauge;
extern fw::StaticImageElement manifold_pressure_dial;
extern fw::NeedleElement manifold_pressure_needle;
extern fw::NonlinearityPoint manifold_pressure_table[6];
extern fw::MouseRect manifold_pressure_mouse_areas[3];

extern fw::GaugeHeader tachometer_gauge;
extern fw::StaticImageElement tachometer_dial;
extern fw::NeedleElement tachometer_needle;
extern fw::NonlinearityPoint tachometer_table[4];
extern fw::MouseRect tachometer_mouse_areas[3];

// "Fuel Flow": the fuel computer's face and its readout.
extern fw::GaugeHeader fuel_flow_gauge;
extern fw::StaticImageElement fuel_flow_face;
extern fw::StringElement fuel_flow_readout;
extern fw::MouseRect fuel_flow_mouse_areas[3];

}  // namespace tarrow

// The engine, fuel and electrical gauges: "Manifold Pressure", "Tachometer", "Fuel Flow" and the nine
// small dials "Turbine Temperature", "Oil Temperature", "Oil Pressure", "CHT", "Fuel Pressure", "Amps",
// "Left Fuel", "Right Fuel" and "OAT".
#include "tarrow/engine_gauges.h"

#include "framework/families.h"

namespace tarrow {
using namespace fw;

// ---- The fuel-flow readout ------------------------------------------------------------------------

// "%03d.%02d" of the whole part and the hundredths, each truncated toward zero. A negative quotient
// shows one minus sign in front of its magnitude ("-01.50", not "-01.-50"), its whole part and
// hundredths both taken from the one count of hundredths so that they agree.
f64 fuel_flow_text(StringElement* e) {
    const f64 a = e->sources[0].value;
    const f64 b = e->sources[1].value;
    // A zero divisor reads as zero flow: the display shows 000.00 and the result is 0, so no
    // infinity or NaN from the division reaches the truncation below.
    const f64 q = b != 0 ? a / b : 0.0;
    // Kept as a double so that its range can be tested before it is turned into a 32-bit integer.
    const f64 hundredths = q * 100;
    // Truncation drops the fraction, so everything above -2147483649 still fits 32 bits:
    // -2147483648.5 becomes -2147483648. Quotients below that, and a NaN, which fails the first
    // test, take the other branch.
    if (q < 0 && hundredths > -2147483649.0) {
        // Widened to 64 bits before the sign is turned, because the magnitude of -2147483648 does
        // not fit in 32. For q = -1.5 the count is -150 and the magnitude 150, which splits into 1
        // and 50.
        const i64 magnitude = -i64{trunc_i32(hundredths)};
        // The sign is part of the format because a whole part of 0 could not carry it: -0.5 shows
        // as -00.50. It takes the place of one leading digit, so the text stays within the
        // readout's six characters down to -99.99.
        format_element_text(e, "-%02d.%02d", static_cast<int>(magnitude / 100), static_cast<int>(magnitude % 100));
    } else {
        // For 12.345 the whole part is 12 and the hundredths are 1234 % 100 = 34, shown as 012.34.
        // Six characters are enough up to 999.99.
        format_element_text(e, "%03d.%02d", trunc_i32(q), trunc_i32(hundredths) % 100);
    }
    // The result is the full quotient, not the digits shown, so it can change while the text stays
    // the same.
    return q;
}

// ---- Records shared by the twelve -----------------------------------------------------------------

namespace {

// No count is stored beside a list, so the {0, 0} pair has to stay last. This one serves the faces
// and needles of both fuel gauges; an edit here changes the two together.
constinit FailureRecord fuel_quantity_failures[] = {{10, 2}, {0, 0}};
// Shared by the tachometer and by the small dials other than the two fuel gauges and OAT, so an
// added entry reaches seven gauges.
constinit FailureRecord engine_failures[] = {{20, 2}, {0, 0}};
// Used by the fuel-flow digits alone; the face behind them names no list. The entry is the same
// pair that the DME's text fields use.
constinit FailureRecord readout_failures[] = {{20, 3}, {0, 0}};

// The small dials' thin white needle, turning about its left end low in the face.
constexpr NeedleLook kSmallDialNeedle = {.bitmap = 2046, .pivot = {1, 1}, .max_degrees_per_tick = 6};

// Being constexpr, it lets the constinit needles below be built at compile time, so the pointers
// passed in must be to objects of static storage. Bitmap, pivot, turning limit and position are
// the same for all nine dials, which leaves the table alone to fit a needle to its face. With the
// centre at {22, 32}, the ammeter's zero at {21, 11} lies 21 pixels above it and one to the left,
// so the needle stands almost upright.
constexpr NeedleElement small_dial_needle(GaugeHeader* gauge, FailureRecord* failures, u32 source, Table table,
                                          f64 (*callback)(NeedleElement*), ElementHeader** children) {
    return dial_needle(kSmallDialNeedle, {.gauge = gauge, .position = {22, 32}, .failures = failures,
                                          .source = source, .table = table, .callback = callback,
                                          .children = children});
}

}  // namespace

// ---- "Manifold Pressure" --------------------------------------------------------------------------

constinit GaugeHeader manifold_pressure_gauge = gauge_header<Linkage>({
    .name = "Manifold Pressure",
    .elements = root<manifold_pressure_dial>,
    .size_mm = 68,
    .mouse_areas = manifold_pressure_mouse_areas,
});
// Null here means that no failure list is attached; the needle names none either, unlike the
// tachometer and its needle.
constinit StaticImageElement manifold_pressure_dial =
    dial_face(&manifold_pressure_gauge, 8031, nullptr, children<manifold_pressure_needle>);
// Manifold pressure 152, in the host's raw unit.
constinit NeedleElement manifold_pressure_needle = needle({
    .gauge = &manifold_pressure_gauge, .bitmap = 8034, .position = {34, 34}, .pivot = {12, 12}, .draw_flags = 0x4083,
    .source = 152,
    .table = manifold_pressure_table,
    .max_degrees_per_tick = 6,
    .callback = manifold_pressure_needle_value,
});
// Each entry ties a point on the face to the value read there, in rising order. Seen from the
// centre at {34, 34} the points run clockwise from the lower left, 10 at {27, 57}, over the top to
// 44 at {49, 13}. The values are in the unit the callback returns, not the raw unit of the source,
// so a change to one needs a change to the other.
constinit NonlinearityPoint manifold_pressure_table[6] = {
    {{27, 57}, 10, 0}, {{15, 51}, 15, 0}, {{10, 25}, 25, 0}, {{30, 8}, 35, 0}, {{44, 10}, 40, 0}, {{49, 13}, 44, 0},
};
// One outer level with no key area inside, so the gauge offers nothing to operate. The begin and
// end must stay paired and the list end last. The other eleven gauges here use the same three
// entries and differ only in the number.
constinit MouseRect manifold_pressure_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43846), level_end(), list_end()};

// ---- "Tachometer" ---------------------------------------------------------------------------------

constinit GaugeHeader tachometer_gauge = gauge_header<Linkage>({
    .name = "Tachometer",
    .elements = root<tachometer_dial>,
    .size_mm = 68,
    .mouse_areas = tachometer_mouse_areas,
});
// Face and needle are given the same list, so an entry in it applies to both rather than leaving
// one of them out.
constinit StaticImageElement tachometer_dial =
    dial_face(&tachometer_gauge, 5016, engine_failures, children<tachometer_needle>);
// Engine speed 390, RPM.
constinit NeedleElement tachometer_needle = needle({
    .gauge = &tachometer_gauge, .bitmap = 5021, .position = {34, 34}, .pivot = {5, 5}, .draw_flags = 0x4083,
    .failures = engine_failures,
    .source = 390,
    .table = tachometer_table,
    .max_degrees_per_tick = 6,
    .callback = tachometer_needle_value,
});
// The scale is close to even, about 90 degrees of turn per 1000 RPM: from the centre at {34, 34},
// 500 lies just left of straight down, 1500 near due left, 2500 just right of straight up, and the
// last 500 RPM take about 44 degrees more. The lowest point is 500, so a stopped engine has no
// point of its own.
constinit NonlinearityPoint tachometer_table[4] = {
    {{30, 60}, 500, 0}, {{7, 29}, 1500, 0}, {{38, 7}, 2500, 0}, {{56, 17}, 3000, 0},
};
constinit MouseRect tachometer_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43880), level_end(), list_end()};

// ---- "Fuel Flow" ----------------------------------------------------------------------------------

constinit GaugeHeader fuel_flow_gauge = gauge_header<Linkage>({
    .name = "Fuel Flow",
    .elements = root<fuel_flow_face>,
    .size_mm = 94,
    .mouse_areas = fuel_flow_mouse_areas,
});
// The face has the readout as its one child and no needle, so this gauge needs no table; the
// number is formatted as text by fuel_flow_text.
constinit StaticImageElement fuel_flow_face = static_image({
    .gauge = &fuel_flow_gauge, .bitmap = 8042, .position = {0, 0}, .draw_flags = 0x11,
    .children = children<fuel_flow_readout>,
});
// Fuel flow 421 over its divisor 306.
constinit StringElement fuel_flow_readout = string_element({
    .gauge = &fuel_flow_gauge, .position = {8, 14}, .draw_flags = 0x7,
    .failures = readout_failures,
    .sources = {421, 306, 0},
    .width = 51, .height = 13, .max_chars = 6, .look = kTextLook,
    .callback = fuel_flow_text,
});
constinit MouseRect fuel_flow_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43816), level_end(), list_end()};

// ---- The small dials ------------------------------------------------------------------------------
// Each: the face, the needle (source variable, table, callback), the cover; face and needle share one
// failure list.

// "Left Fuel": left tank 304, gallons.
constinit GaugeHeader left_fuel_gauge = gauge_header<Linkage>(
    {.name = "Left Fuel", .elements = root<left_fuel_face>, .size_mm = 47, .mouse_areas = left_fuel_mouse_areas});
// Face, needle and cover form a chain in which each is the only child of the one before. An
// element added to a dial has to be named in one of these child lists, or it is not linked to the
// gauge.
constinit StaticImageElement left_fuel_face =
    dial_face(&left_fuel_gauge, 2045, fuel_quantity_failures, children<left_fuel_needle>);
// The callback is shared with the right tank, so a change to how it works out the quantity moves
// both needles.
constinit NeedleElement left_fuel_needle = small_dial_needle(&left_fuel_gauge, fuel_quantity_failures, 304,
                                                             left_fuel_table, fuel_quantity_needle_value,
                                                             children<left_fuel_cover>);
// The scale is far from even. The first 6 gallons move the point one pixel, from {7, 16} to {8,
// 16}, while the next 5 move it 13 pixels across and 5 up. Extra points have to be measured from
// the face, not spaced by value.
constinit NonlinearityPoint left_fuel_table[7] = {
    {{7, 16}, 0, 0},  {{8, 16}, 6, 0},  {{21, 11}, 11, 0}, {{27, 12}, 22, 0},
    {{34, 13}, 33, 0}, {{39, 17}, 44, 0}, {{40, 17}, 47.5, 0},
};
// The cover hangs from the needle and not from the face, which places it after the needle in the
// chain. It is given no failure list, so the entries for the face and needle do not extend to it.
constinit StaticImageElement left_fuel_cover = dial_cover(&left_fuel_gauge, 17042, 0x1);
constinit MouseRect left_fuel_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43817), level_end(), list_end()};

// "Right Fuel": right tank 303, gallons; its face's scale sits one pixel left of the left tank's.
constinit GaugeHeader right_fuel_gauge = gauge_header<Linkage>(
    {.name = "Right Fuel", .elements = root<right_fuel_face>, .size_mm = 47, .mouse_areas = right_fuel_mouse_areas});
constinit StaticImageElement right_fuel_face =
    dial_face(&right_fuel_gauge, 2060, fuel_quantity_failures, children<right_fuel_needle>);
// The right tank is 303 and the left 304, the reverse of the order in which the two gauges stand
// here; take care not to swap them when copying one block to the other.
constinit NeedleElement right_fuel_needle = small_dial_needle(&right_fuel_gauge, fuel_quantity_failures, 303,
                                                              right_fuel_table, fuel_quantity_needle_value,
                                                              children<right_fuel_cover>);
// The values and heights equal the left tank's, and the points lie one pixel further left, except
// at 33 gallons, where the gap is two: 32 against 34. The two tables are therefore kept apart and
// not derived from each other.
constinit NonlinearityPoint right_fuel_table[7] = {
    {{6, 16}, 0, 0},  {{7, 16}, 6, 0},  {{20, 11}, 11, 0}, {{26, 12}, 22, 0},
    {{32, 13}, 33, 0}, {{38, 17}, 44, 0}, {{39, 17}, 47.5, 0},
};
constinit StaticImageElement right_fuel_cover = dial_cover(&right_fuel_gauge, 17043, 0x1);
constinit MouseRect right_fuel_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43818), level_end(), list_end()};

// "Amps": ammeter 751.
constinit GaugeHeader amps_gauge = gauge_header<Linkage>(
    {.name = "Amps", .elements = root<amps_face>, .size_mm = 47, .mouse_areas = amps_mouse_areas});
constinit StaticImageElement amps_face = dial_face(&amps_gauge, 18009, engine_failures, children<amps_needle>);
constinit NeedleElement amps_needle =
    small_dial_needle(&amps_gauge, engine_failures, 751, amps_table, amps_needle_value, children<amps_cover>);
// Zero sits in the middle of the scale, so negative current swings the needle left and positive
// current right. The ends are nearly symmetrical about the centre at x = 22: -70 lies 16 pixels to
// the left and 70 lies 15 to the right.
constinit NonlinearityPoint amps_table[3] = {{{6, 16}, -70, 0}, {{21, 11}, 0, 0}, {{37, 16}, 70, 0}};
constinit StaticImageElement amps_cover = dial_cover(&amps_gauge, 18011, 0x1);
constinit MouseRect amps_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43787), level_end(), list_end()};

// "Fuel Pressure": fuel pressure 425, per square foot.
constinit GaugeHeader fuel_pressure_gauge = gauge_header<Linkage>({.name = "Fuel Pressure",
                                                                   .elements = root<fuel_pressure_face>,
                                                                   .size_mm = 47,
                                                                   .mouse_areas = fuel_pressure_mouse_areas});
constinit StaticImageElement fuel_pressure_face =
    dial_face(&fuel_pressure_gauge, 3004, engine_failures, children<fuel_pressure_needle>);
// The source is per square foot, but the needle is placed by what the callback returns, and that
// has to be in the unit of the table's 0 to 60.
constinit NeedleElement fuel_pressure_needle =
    small_dial_needle(&fuel_pressure_gauge, engine_failures, 425, fuel_pressure_table, fuel_pressure_needle_value,
                      children<fuel_pressure_cover>);
constinit NonlinearityPoint fuel_pressure_table[4] = {
    {{8, 16}, 0, 0}, {{17, 11}, 20, 0}, {{29, 11}, 40, 0}, {{39, 16}, 60, 0},
};
constinit StaticImageElement fuel_pressure_cover = dial_cover(&fuel_pressure_gauge, 17044, 0x1);
constinit MouseRect fuel_pressure_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43820), level_end(), list_end()};

// "Oil Pressure": oil pressure 148, in the host's unit.
constinit GaugeHeader oil_pressure_gauge = gauge_header<Linkage>({.name = "Oil Pressure",
                                                                  .elements = root<oil_pressure_face>,
                                                                  .size_mm = 47,
                                                                  .mouse_areas = oil_pressure_mouse_areas});
constinit StaticImageElement oil_pressure_face =
    dial_face(&oil_pressure_gauge, 5010, engine_failures, children<oil_pressure_needle>);
constinit NeedleElement oil_pressure_needle =
    small_dial_needle(&oil_pressure_gauge, engine_failures, 148, oil_pressure_table, oil_pressure_needle_value,
                      children<oil_pressure_cover>);
// Equal steps of 40, with 40 lying 5 pixels left of the centre at x = 22 and 80 lying 7 to the
// right, so the needle stands nearly upright around 60, the middle of the range.
constinit NonlinearityPoint oil_pressure_table[4] = {
    {{7, 16}, 0, 0}, {{17, 12}, 40, 0}, {{29, 12}, 80, 0}, {{38, 17}, 120, 0},
};
constinit StaticImageElement oil_pressure_cover = dial_cover(&oil_pressure_gauge, 5011, 0x1);
constinit MouseRect oil_pressure_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43854), level_end(), list_end()};

// "OAT": outside air temperature 341, degrees C; no failure list.
constinit GaugeHeader oat_gauge = gauge_header<Linkage>(
    {.name = "OAT", .elements = root<oat_face>, .size_mm = 47, .mouse_areas = oat_mouse_areas});
constinit StaticImageElement oat_face = dial_face(&oat_gauge, 18012, nullptr, children<oat_needle>);
constinit NeedleElement oat_needle =
    small_dial_needle(&oat_gauge, nullptr, 341, oat_table, oat_needle_value, children<oat_cover>);
// Centre-zero like the ammeter, with the same two end points, {6, 16} and {37, 16}. Only the
// height of the zero point differs, 10 against 11, so both needles swing through the same arc.
constinit NonlinearityPoint oat_table[3] = {{{6, 16}, -40, 0}, {{21, 10}, 0, 0}, {{37, 16}, 40, 0}};
constinit StaticImageElement oat_cover = dial_cover(&oat_gauge, 18014, 0x1);
constinit MouseRect oat_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43833), level_end(), list_end()};

// "Turbine Temperature": turbine inlet temperature 414, degrees Rankine.
constinit GaugeHeader turbine_temperature_gauge = gauge_header<Linkage>({.name = "Turbine Temperature",
                                                                         .elements = root<turbine_temperature_face>,
                                                                         .size_mm = 47,
                                                                         .mouse_areas = turbine_temperature_mouse_areas});
constinit StaticImageElement turbine_temperature_face =
    dial_face(&turbine_temperature_gauge, 14038, engine_failures, children<turbine_temperature_needle>);
constinit NeedleElement turbine_temperature_needle =
    small_dial_needle(&turbine_temperature_gauge, engine_failures, 414, turbine_temperature_table,
                      turbine_temperature_needle_value, children<turbine_temperature_cover>);
// The scale begins at 1300, so cooler readings have no point of their own. The first two steps
// cover 200 degrees each and the last only 100, which is why its points lie closer together.
constinit NonlinearityPoint turbine_temperature_table[4] = {
    {{8, 14}, 1300, 0}, {{20, 9}, 1500, 0}, {{34, 11}, 1700, 0}, {{39, 15}, 1800, 0},
};
constinit StaticImageElement turbine_temperature_cover = dial_cover(&turbine_temperature_gauge, 17045, 0x1);
constinit MouseRect turbine_temperature_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43887), level_end(),
                                                          list_end()};

// "Oil Temperature": oil temperature 416, degrees Rankine.
constinit GaugeHeader oil_temperature_gauge = gauge_header<Linkage>({.name = "Oil Temperature",
                                                                     .elements = root<oil_temperature_face>,
                                                                     .size_mm = 47,
                                                                     .mouse_areas = oil_temperature_mouse_areas});
constinit StaticImageElement oil_temperature_face =
    dial_face(&oil_temperature_gauge, 5013, engine_failures, children<oil_temperature_needle>);
constinit NeedleElement oil_temperature_needle =
    small_dial_needle(&oil_temperature_gauge, engine_failures, 416, oil_temperature_table,
                      oil_temperature_needle_value, children<oil_temperature_cover>);
// Raw degrees Rankine would not fit this scale: 100 degrees F is about 560 Rankine, well past the
// last point at 250. The table therefore depends on the unit the callback returns, and the two
// have to be changed together.
constinit NonlinearityPoint oil_temperature_table[4] = {
    {{6, 15}, 0, 0}, {{18, 10}, 100, 0}, {{31, 12}, 200, 0}, {{38, 15}, 250, 0},
};
constinit StaticImageElement oil_temperature_cover = dial_cover(&oil_temperature_gauge, 5014, 0x1);
constinit MouseRect oil_temperature_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43855), level_end(), list_end()};

// "CHT": cylinder head temperature 146, degrees F.
constinit GaugeHeader cht_gauge = gauge_header<Linkage>(
    {.name = "CHT", .elements = root<cht_face>, .size_mm = 47, .mouse_areas = cht_mouse_areas});
constinit StaticImageElement cht_face = dial_face(&cht_gauge, 17020, engine_failures, children<cht_needle>);
constinit NeedleElement cht_needle =
    small_dial_needle(&cht_gauge, engine_failures, 146, cht_table, cht_needle_value, children<cht_cover>);
// The scale begins at 200, so a cold cylinder head has no point of its own. The mark for 400 at
// {23, 9} is one pixel right of the centre, which puts the needle almost upright there, with two
// steps of 100 to its left and one to its right.
constinit NonlinearityPoint cht_table[4] = {
    {{6, 15}, 200, 0}, {{13, 11}, 300, 0}, {{23, 9}, 400, 0}, {{33, 12}, 500, 0},
};
constinit StaticImageElement cht_cover = dial_cover(&cht_gauge, 17022, 0x1);
constinit MouseRect cht_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43797), level_end(), list_end()};

}  // namespace tarrow

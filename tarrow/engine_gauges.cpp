// The engine, fuel and electrical gauges: "Manifold Pressure", "Tachometer", "Fuel Flow" and the nine
// small dials "Turbine Temperature", "Oil Temperature", "Oil Pressure", "CHT", "Fuel Pressure", "Amps",
// "Left Fuel", "Right Fuel" and "OAT".
#include "tarrow/engine_gauges.h"

#include "framework/builders.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

// ---- The fuel-flow readout ------------------------------------------------------------------------

// "%03d.%02d" of the whole part and the hundredths, each truncated toward zero. A negative quotient
// shows one minus sign in front of its magnitude ("-01.50", not "-01.-50"), its whole part and
// hundredths both taken from the one count of hundredths so that they agree.
f64 fuel_flow_text(StringElement* e) {
    const f64 a = e->sources[0].value;
    const f64 b = e->sources[1].value;
    const f64 q = b != 0 ? a / b : 0.0;
    const f64 hundredths = q * 100;
    if (q < 0 && hundredths > -2147483649.0) {
        const i64 magnitude = -i64{trunc_i32(hundredths)};
        format_element_text(e, "-%02d.%02d", static_cast<int>(magnitude / 100), static_cast<int>(magnitude % 100));
    } else {
        format_element_text(e, "%03d.%02d", trunc_i32(q), trunc_i32(hundredths) % 100);
    }
    return q;
}

// ---- Records shared by the twelve -----------------------------------------------------------------

namespace {

constinit FailureRecord fuel_quantity_failures[] = {{10, 2}, {0, 0}};
constinit FailureRecord engine_failures[] = {{20, 2}, {0, 0}};
constinit FailureRecord readout_failures[] = {{20, 3}, {0, 0}};

constexpr StaticImageElement dial_root(GaugeHeader* gauge, u32 bitmap_id, ElementHeader** children,
                                       FailureRecord* failures) {
    return {.header = {.kind = kStaticImage, .bitmap_id = bitmap_id, .position = {0, 0}, .gauge = gauge,
                       .children = children, .failures = failures, .draw_flags = 0x8001}};
}

template <std::size_t N>
constexpr NeedleElement dial_needle(GaugeHeader* gauge, u32 bitmap_id, PixelPoint position, PixelPoint pivot,
                                    u32 variable, NonlinearityPoint (&table)[N], f64 (*callback)(NeedleElement*),
                                    ElementHeader** children, FailureRecord* failures) {
    return {.header = {.kind = kNeedle, .bitmap_id = bitmap_id, .position = position, .pivot = pivot,
                       .gauge = gauge, .children = children, .failures = failures, .draw_flags = 0x4083},
            .source = {.number = variable},
            .table = table,
            .table_size = static_cast<i32>(N),
            .max_degrees_per_tick = 6,
            .callback = callback};
}

// The small dials' thin white needle, turning about its left end low in the face.
template <std::size_t N>
constexpr NeedleElement small_dial_needle(GaugeHeader* gauge, u32 variable, NonlinearityPoint (&table)[N],
                                          f64 (*callback)(NeedleElement*), ElementHeader** children,
                                          FailureRecord* failures) {
    return dial_needle(gauge, 2046, {22, 32}, {1, 1}, variable, table, callback, children, failures);
}

// The lower face plate laid over the small dial's needle root.
constexpr StaticImageElement dial_cover(GaugeHeader* gauge, u32 bitmap_id) {
    return {.header = {.kind = kStaticImage, .bitmap_id = bitmap_id, .position = {0, 0}, .gauge = gauge,
                       .draw_flags = 0x1}};
}

}  // namespace

// ---- "Manifold Pressure" --------------------------------------------------------------------------

constinit NonlinearityPoint manifold_pressure_table[6] = {
    {{27, 57}, 10, 0}, {{15, 51}, 15, 0}, {{10, 25}, 25, 0}, {{30, 8}, 35, 0}, {{44, 10}, 40, 0}, {{49, 13}, 44, 0},
};
ElementHeader* manifold_pressure_dial_children[] = {&manifold_pressure_needle.header, nullptr};
constinit StaticImageElement manifold_pressure_dial =
    dial_root(&manifold_pressure_gauge, 8031, manifold_pressure_dial_children, nullptr);
// Manifold pressure 152, in the host's raw unit.
constinit NeedleElement manifold_pressure_needle =
    dial_needle(&manifold_pressure_gauge, 8034, {34, 34}, {12, 12}, 152, manifold_pressure_table,
                manifold_pressure_needle_value, nullptr, nullptr);
ElementHeader* manifold_pressure_elements[] = {&manifold_pressure_dial.header};
constinit MouseRect manifold_pressure_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43846), level_end(), list_end()};
constinit GaugeHeader manifold_pressure_gauge =
    gauge_header("Manifold Pressure", 68, manifold_pressure_elements, manifold_pressure_mouse_areas);

// ---- "Tachometer" ---------------------------------------------------------------------------------

constinit NonlinearityPoint tachometer_table[4] = {
    {{30, 60}, 500, 0}, {{7, 29}, 1500, 0}, {{38, 7}, 2500, 0}, {{56, 17}, 3000, 0},
};
ElementHeader* tachometer_dial_children[] = {&tachometer_needle.header, nullptr};
constinit StaticImageElement tachometer_dial =
    dial_root(&tachometer_gauge, 5016, tachometer_dial_children, engine_failures);
// Engine speed 390, RPM.
constinit NeedleElement tachometer_needle = dial_needle(&tachometer_gauge, 5021, {34, 34}, {5, 5}, 390,
                                                        tachometer_table, tachometer_needle_value, nullptr,
                                                        engine_failures);
ElementHeader* tachometer_elements[] = {&tachometer_dial.header};
constinit MouseRect tachometer_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43880), level_end(), list_end()};
constinit GaugeHeader tachometer_gauge = gauge_header("Tachometer", 68, tachometer_elements, tachometer_mouse_areas);

// ---- "Fuel Flow" ----------------------------------------------------------------------------------

ElementHeader* fuel_flow_face_children[] = {&fuel_flow_readout.header, nullptr};
constinit StaticImageElement fuel_flow_face = {
    .header = {.kind = kStaticImage, .bitmap_id = 8042, .position = {0, 0}, .gauge = &fuel_flow_gauge,
               .children = fuel_flow_face_children, .draw_flags = 0x11},
};
// Fuel flow 421 over its divisor 306.
constinit StringElement fuel_flow_readout = {
    .header = {.kind = kString, .bitmap_id = kNoBitmap, .position = {8, 14}, .gauge = &fuel_flow_gauge,
               .failures = readout_failures, .draw_flags = 0x7},
    .sources = {{.number = 421}, {.number = 306}, {.number = 0}},
    .box_size = {51, 13},
    .fg_color = 0x0000FF,
    .bg_color = 0x000000,
    .highlight_color = 0x00FF00,
    .font_name = "Quartz",
    .font_weight = kFontWeightNormal,
    .font_charset = kFontCharsetDefault,
    .text_flags = kTextCentred,
    .max_chars = 6,
    .callback = fuel_flow_text,
};
ElementHeader* fuel_flow_elements[] = {&fuel_flow_face.header};
constinit MouseRect fuel_flow_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43816), level_end(), list_end()};
constinit GaugeHeader fuel_flow_gauge = gauge_header("Fuel Flow", 94, fuel_flow_elements, fuel_flow_mouse_areas);

// ---- The small dials ------------------------------------------------------------------------------
// Each: face, needle (source variable, table, callback), cover; the face and needle share a failure list.

// "Left Fuel": left tank 304, gallons.
constinit NonlinearityPoint left_fuel_table[7] = {
    {{7, 16}, 0, 0},  {{8, 16}, 6, 0},  {{21, 11}, 11, 0}, {{27, 12}, 22, 0},
    {{34, 13}, 33, 0}, {{39, 17}, 44, 0}, {{40, 17}, 47.5, 0},
};
ElementHeader* left_fuel_face_children[] = {&left_fuel_needle.header, nullptr};
ElementHeader* left_fuel_needle_children[] = {&left_fuel_cover.header, nullptr};
constinit StaticImageElement left_fuel_face =
    dial_root(&left_fuel_gauge, 2045, left_fuel_face_children, fuel_quantity_failures);
constinit NeedleElement left_fuel_needle = small_dial_needle(
    &left_fuel_gauge, 304, left_fuel_table, fuel_quantity_needle_value, left_fuel_needle_children, fuel_quantity_failures);
constinit StaticImageElement left_fuel_cover = dial_cover(&left_fuel_gauge, 17042);
ElementHeader* left_fuel_elements[] = {&left_fuel_face.header};
constinit MouseRect left_fuel_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43817), level_end(), list_end()};
constinit GaugeHeader left_fuel_gauge = gauge_header("Left Fuel", 47, left_fuel_elements, left_fuel_mouse_areas);

// "Right Fuel": right tank 303, gallons; its face's scale sits one pixel left of the left tank's.
constinit NonlinearityPoint right_fuel_table[7] = {
    {{6, 16}, 0, 0},  {{7, 16}, 6, 0},  {{20, 11}, 11, 0}, {{26, 12}, 22, 0},
    {{32, 13}, 33, 0}, {{38, 17}, 44, 0}, {{39, 17}, 47.5, 0},
};
ElementHeader* right_fuel_face_children[] = {&right_fuel_needle.header, nullptr};
ElementHeader* right_fuel_needle_children[] = {&right_fuel_cover.header, nullptr};
constinit StaticImageElement right_fuel_face =
    dial_root(&right_fuel_gauge, 2060, right_fuel_face_children, fuel_quantity_failures);
constinit NeedleElement right_fuel_needle =
    small_dial_needle(&right_fuel_gauge, 303, right_fuel_table, fuel_quantity_needle_value, right_fuel_needle_children,
                      fuel_quantity_failures);
constinit StaticImageElement right_fuel_cover = dial_cover(&right_fuel_gauge, 17043);
ElementHeader* right_fuel_elements[] = {&right_fuel_face.header};
constinit MouseRect right_fuel_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43818), level_end(), list_end()};
constinit GaugeHeader right_fuel_gauge = gauge_header("Right Fuel", 47, right_fuel_elements, right_fuel_mouse_areas);

// "Amps": ammeter 751.
constinit NonlinearityPoint amps_table[3] = {{{6, 16}, -70, 0}, {{21, 11}, 0, 0}, {{37, 16}, 70, 0}};
ElementHeader* amps_face_children[] = {&amps_needle.header, nullptr};
ElementHeader* amps_needle_children[] = {&amps_cover.header, nullptr};
constinit StaticImageElement amps_face = dial_root(&amps_gauge, 18009, amps_face_children, engine_failures);
constinit NeedleElement amps_needle =
    small_dial_needle(&amps_gauge, 751, amps_table, amps_needle_value, amps_needle_children, engine_failures);
constinit StaticImageElement amps_cover = dial_cover(&amps_gauge, 18011);
ElementHeader* amps_elements[] = {&amps_face.header};
constinit MouseRect amps_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43787), level_end(), list_end()};
constinit GaugeHeader amps_gauge = gauge_header("Amps", 47, amps_elements, amps_mouse_areas);

// "Fuel Pressure": fuel pressure 425, per square foot.
constinit NonlinearityPoint fuel_pressure_table[4] = {
    {{8, 16}, 0, 0}, {{17, 11}, 20, 0}, {{29, 11}, 40, 0}, {{39, 16}, 60, 0},
};
ElementHeader* fuel_pressure_face_children[] = {&fuel_pressure_needle.header, nullptr};
ElementHeader* fuel_pressure_needle_children[] = {&fuel_pressure_cover.header, nullptr};
constinit StaticImageElement fuel_pressure_face =
    dial_root(&fuel_pressure_gauge, 3004, fuel_pressure_face_children, engine_failures);
constinit NeedleElement fuel_pressure_needle =
    small_dial_needle(&fuel_pressure_gauge, 425, fuel_pressure_table, fuel_pressure_needle_value,
                      fuel_pressure_needle_children, engine_failures);
constinit StaticImageElement fuel_pressure_cover = dial_cover(&fuel_pressure_gauge, 17044);
ElementHeader* fuel_pressure_elements[] = {&fuel_pressure_face.header};
constinit MouseRect fuel_pressure_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43820), level_end(), list_end()};
constinit GaugeHeader fuel_pressure_gauge =
    gauge_header("Fuel Pressure", 47, fuel_pressure_elements, fuel_pressure_mouse_areas);

// "Oil Pressure": oil pressure 148, in the host's unit.
constinit NonlinearityPoint oil_pressure_table[4] = {
    {{7, 16}, 0, 0}, {{17, 12}, 40, 0}, {{29, 12}, 80, 0}, {{38, 17}, 120, 0},
};
ElementHeader* oil_pressure_face_children[] = {&oil_pressure_needle.header, nullptr};
ElementHeader* oil_pressure_needle_children[] = {&oil_pressure_cover.header, nullptr};
constinit StaticImageElement oil_pressure_face =
    dial_root(&oil_pressure_gauge, 5010, oil_pressure_face_children, engine_failures);
constinit NeedleElement oil_pressure_needle =
    small_dial_needle(&oil_pressure_gauge, 148, oil_pressure_table, oil_pressure_needle_value,
                      oil_pressure_needle_children, engine_failures);
constinit StaticImageElement oil_pressure_cover = dial_cover(&oil_pressure_gauge, 5011);
ElementHeader* oil_pressure_elements[] = {&oil_pressure_face.header};
constinit MouseRect oil_pressure_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43854), level_end(), list_end()};
constinit GaugeHeader oil_pressure_gauge =
    gauge_header("Oil Pressure", 47, oil_pressure_elements, oil_pressure_mouse_areas);

// "OAT": outside air temperature 341, degrees C; no failure list.
constinit NonlinearityPoint oat_table[3] = {{{6, 16}, -40, 0}, {{21, 10}, 0, 0}, {{37, 16}, 40, 0}};
ElementHeader* oat_face_children[] = {&oat_needle.header, nullptr};
ElementHeader* oat_needle_children[] = {&oat_cover.header, nullptr};
constinit StaticImageElement oat_face = dial_root(&oat_gauge, 18012, oat_face_children, nullptr);
constinit NeedleElement oat_needle =
    small_dial_needle(&oat_gauge, 341, oat_table, oat_needle_value, oat_needle_children, nullptr);
constinit StaticImageElement oat_cover = dial_cover(&oat_gauge, 18014);
ElementHeader* oat_elements[] = {&oat_face.header};
constinit MouseRect oat_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43833), level_end(), list_end()};
constinit GaugeHeader oat_gauge = gauge_header("OAT", 47, oat_elements, oat_mouse_areas);

// "Turbine Temperature": turbine inlet temperature 414, degrees Rankine.
constinit NonlinearityPoint turbine_temperature_table[4] = {
    {{8, 14}, 1300, 0}, {{20, 9}, 1500, 0}, {{34, 11}, 1700, 0}, {{39, 15}, 1800, 0},
};
ElementHeader* turbine_temperature_face_children[] = {&turbine_temperature_needle.header, nullptr};
ElementHeader* turbine_temperature_needle_children[] = {&turbine_temperature_cover.header, nullptr};
constinit StaticImageElement turbine_temperature_face =
    dial_root(&turbine_temperature_gauge, 14038, turbine_temperature_face_children, engine_failures);
constinit NeedleElement turbine_temperature_needle =
    small_dial_needle(&turbine_temperature_gauge, 414, turbine_temperature_table, turbine_temperature_needle_value,
                      turbine_temperature_needle_children, engine_failures);
constinit StaticImageElement turbine_temperature_cover = dial_cover(&turbine_temperature_gauge, 17045);
ElementHeader* turbine_temperature_elements[] = {&turbine_temperature_face.header};
constinit MouseRect turbine_temperature_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43887), level_end(),
                                                          list_end()};
constinit GaugeHeader turbine_temperature_gauge =
    gauge_header("Turbine Temperature", 47, turbine_temperature_elements, turbine_temperature_mouse_areas);

// "Oil Temperature": oil temperature 416, degrees Rankine.
constinit NonlinearityPoint oil_temperature_table[4] = {
    {{6, 15}, 0, 0}, {{18, 10}, 100, 0}, {{31, 12}, 200, 0}, {{38, 15}, 250, 0},
};
ElementHeader* oil_temperature_face_children[] = {&oil_temperature_needle.header, nullptr};
ElementHeader* oil_temperature_needle_children[] = {&oil_temperature_cover.header, nullptr};
constinit StaticImageElement oil_temperature_face =
    dial_root(&oil_temperature_gauge, 5013, oil_temperature_face_children, engine_failures);
constinit NeedleElement oil_temperature_needle =
    small_dial_needle(&oil_temperature_gauge, 416, oil_temperature_table, oil_temperature_needle_value,
                      oil_temperature_needle_children, engine_failures);
constinit StaticImageElement oil_temperature_cover = dial_cover(&oil_temperature_gauge, 5014);
ElementHeader* oil_temperature_elements[] = {&oil_temperature_face.header};
constinit MouseRect oil_temperature_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43855), level_end(), list_end()};
constinit GaugeHeader oil_temperature_gauge =
    gauge_header("Oil Temperature", 47, oil_temperature_elements, oil_temperature_mouse_areas);

// "CHT": cylinder head temperature 146, degrees F.
constinit NonlinearityPoint cht_table[4] = {
    {{6, 15}, 200, 0}, {{13, 11}, 300, 0}, {{23, 9}, 400, 0}, {{33, 12}, 500, 0},
};
ElementHeader* cht_face_children[] = {&cht_needle.header, nullptr};
ElementHeader* cht_needle_children[] = {&cht_cover.header, nullptr};
constinit StaticImageElement cht_face = dial_root(&cht_gauge, 17020, cht_face_children, engine_failures);
constinit NeedleElement cht_needle =
    small_dial_needle(&cht_gauge, 146, cht_table, cht_needle_value, cht_needle_children, engine_failures);
constinit StaticImageElement cht_cover = dial_cover(&cht_gauge, 17022);
ElementHeader* cht_elements[] = {&cht_face.header};
constinit MouseRect cht_mouse_areas[3] = {level_begin({0, 0, 0, 0}, 43797), level_end(), list_end()};
constinit GaugeHeader cht_gauge = gauge_header("CHT", 47, cht_elements, cht_mouse_areas);

}  // namespace tarrow

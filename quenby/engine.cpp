// Quenby's tachometer with its engine-hour meter, and the combined vacuum gauge and ammeter.
#include "quenby/engine.h"

#include "framework/builders.h"
#include "framework/convert.h"
#include "framework/families.h"
#include "tarrow/instruments/flight.h"

namespace quenby {
using namespace fw;

// ---- "Tachometer" ---------------------------------------------------------------------------------

constinit const f64 hour_meter_weights[6] = {1000, 100, 10, 1, 0.1, 0.01};

// The meter counts hundredths of an hour. A drum rolls on toward its next digit only while every drum
// to its right stands at 9 and rolls with it, as on a mechanical counter; the last drum always rolls.
f64 hour_meter_digit(f64 seconds, int k) {
    const f64 hours = seconds / 3600;
    const f64 u = (hours > 0.0 ? hours : 0.0) / 0.01;
    const u32 d = trunc_u32(hour_meter_weights[k - 1] / 0.01 + 0.5);
    const u32 n = trunc_u32(u);
    const u32 digit = n / d % 10;
    if (n % d == d - 1) return digit + (u - n);
    return digit;
}

template <int K>
f64 hour_drum_value(MovingImageElement* e) {
    return hour_meter_digit(e->source_y.value, K);
}

// Engine speed 390 within the table, 0 to 3500 RPM.
f64 quenby_tach_value(NeedleElement* e) { return instruments::clamp_low_then_high(e->source.value, 0.0, 3500.0); }

constinit GaugeHeader tachometer_gauge = gauge_header<Linkage>({
    .name = "Tachometer",
    .elements = root<tach_dial>,
    .size_mm = 91,
    .mouse_areas = tachometer_mouse_areas,
});

constinit FailureRecord hour_drum_failures[] = {{0, 0}};

constinit StaticImageElement tach_dial = dial_face(&tachometer_gauge, 5016, nullptr, child_at<hour_drums, 0>);

// The six drums, thousands of hours to hundredths, each turned by the engine running time 607.
constexpr MovingImageElement hour_drum(u32 bitmap, i32 x, f64 (*callback)(MovingImageElement*),
                                       ElementHeader** next) {
    return moving_image({
        .gauge = &tachometer_gauge, .bitmap = bitmap, .position = {x, 62}, .draw_flags = 0x4003,
        .failures = hour_drum_failures,
        .source_y = 607, .min_y = 0, .max_y = 10,
        .callback_y = callback,
        .children = next,
    });
}

constinit MovingImageElement hour_drums[6] = {
    hour_drum(5031, 28, hour_drum_value<1>, child_at<hour_drums, 1>),
    hour_drum(5031, 34, hour_drum_value<2>, child_at<hour_drums, 2>),
    hour_drum(5031, 40, hour_drum_value<3>, child_at<hour_drums, 3>),
    hour_drum(5031, 46, hour_drum_value<4>, child_at<hour_drums, 4>),
    hour_drum(5033, 52, hour_drum_value<5>, child_at<hour_drums, 5>),
    hour_drum(5035, 58, hour_drum_value<6>, children<tach_needle>),
};

// Engine speed 390, RPM.
constinit NeedleElement tach_needle = needle({
    .gauge = &tachometer_gauge, .bitmap = 5023, .position = {45, 45}, .pivot = {3, 3}, .draw_flags = 0x4083,
    .source = 390,
    .table = tach_table,
    .max_degrees_per_tick = 10,
    .callback = quenby_tach_value,
});

constinit NonlinearityPoint tach_table[8] = {
    {{15, 66}, 0, 0},    {{9, 50}, 500, 0},   {{14, 27}, 1000, 0}, {{32, 11}, 1500, 0},
    {{56, 11}, 2000, 0}, {{76, 25}, 2500, 0}, {{81, 47}, 3000, 0}, {{73, 68}, 3500, 0},
};

constinit MouseRect tachometer_mouse_areas[3] = {
    level_begin({0, 0, 0, 0}, 43880),
    level_end(),
    list_end(),
};

// ---- "Vacuum_Ampermeter" --------------------------------------------------------------------------

constinit GaugeHeader vacuum_ampermeter_gauge = gauge_header<Linkage>({
    .name = "Vacuum_Ampermeter",
    .elements = root<vacamp_face>,
    .size_mm = 70,
    .mouse_areas = vacuum_ampermeter_mouse_areas,
});

constinit StaticImageElement vacamp_face =
    dial_face(&vacuum_ampermeter_gauge, 20037, nullptr, children<ammeter_needle>);

// Both needles: the small white pointer, turning about its left end.
constexpr NeedleLook kVacampNeedle = {.bitmap = 20039, .pivot = {0, 2}};

// Ammeter current 751; beyond 60 amperes either way the needle rests on the end marks.
constinit NeedleElement ammeter_needle = dial_needle(kVacampNeedle, {
    .gauge = &vacuum_ampermeter_gauge, .position = {51, 37},
    .source = 751,
    .table = ammeter_table,
    .children = children<vacuum_needle>,
});

constinit NonlinearityPoint ammeter_table[5] = {
    {{41, 49}, -90, 0}, {{41, 49}, -60, 0}, {{34, 37}, 0, 0}, {{41, 20}, 60, 0}, {{41, 20}, 90, 0},
};

// Vacuum 353, inches of mercury; above 7 and below 3 the needle rests on the end marks.
constinit NeedleElement vacuum_needle = dial_needle(kVacampNeedle, {
    .gauge = &vacuum_ampermeter_gauge, .position = {14, 35},
    .source = 353,
    .table = vacuum_table,
    .children = children<vacamp_cover>,
});

constinit NonlinearityPoint vacuum_table[4] = {
    {{25, 20}, 8, 0}, {{25, 20}, 7, 0}, {{24, 48}, 3, 0}, {{24, 48}, 2, 0},
};

// The side plates over both needles' roots.
constinit StaticImageElement vacamp_cover = dial_cover(&vacuum_ampermeter_gauge, 20038, 0x4001);

constinit MouseRect vacuum_ampermeter_mouse_areas[7] = {
    level_begin({0, 0, 0, 0}, 0),
        level_begin({0, 0, 35, 70}, 43878),  // the vacuum half
        level_end(),
        level_begin({35, 0, 35, 70}, 43787),  // the ammeter half
        level_end(),
    level_end(),
    list_end(),
};

}  // namespace quenby

// The push-switch family, one record set per switch: the off picture, the on picture while the host's
// variable is non-zero, and one area whose handler sends the switch's event.
#include "tarrow/push_switches.h"

#include "framework/helpers.h"
#include "tarrow/tarrow.h"

namespace tarrow {
using namespace fw;

// Every push switch points at this one array, so a record placed before the {0, 0} end would apply
// to all thirteen.
constinit FailureRecord push_switch_failures[1] = {{0, 0}};

// The click handler below reads these two records. The picture follows 619 through the icon's own
// source, so changing a number here does not change what is drawn.
constinit ModuleVariable nav_lights_variable = {.number = 619};
constinit ModuleVariable nav_lights_other_variable = {.number = 10};

i32 navigation_lights_click(HandlerPoint*, u32) {
    // Both values are fetched before either event goes out, so the comparison sees the state
    // before the click. The test is exact: 0 and 0 send 65750 then 66379, while 1 and 0 send 66379
    // alone.
    const f64 lights = read_variable(nav_lights_variable);
    const f64 other = read_variable(nav_lights_other_variable);
    if (lights == other) send_key_event(0x100D6, 0);  // 65750
    send_key_event(0x1034B, 0);                       // 66379
    return 0;
}

namespace {

// The rows below fill this by position, so swapping two u32 fields would still compile and
// silently change every row. icon_flags comes last so that a row may leave it out; the speed brake
// alone sets it.
struct PushSwitch {
    const char* name;
    u32 size_mm;
    u32 off_bitmap;  // the on picture is the next number
    u32 source;
    MouseHandler handler;
    PixelBox click;
    u32 mouse_flags;
    u32 help_id;
    u32 icon_flags = 0x3;
};

// self must be the very object being initialised, because icon_switch stores the addresses of its
// members in the returned records. The six mouse entries (two levels opened and closed, one
// handler area, the list end) must match the 6 in PushSwitchGauge. For taxi_lights the root shows
// 9014 and the icon 9015.
constexpr PushSwitchGauge push_switch(PushSwitchGauge& self, const PushSwitch& s) {
    return icon_switch<Linkage>(self, {.name = s.name, .size_mm = s.size_mm, .bitmap = s.off_bitmap},
        {.bitmap = s.off_bitmap + 1, .draw_flags = s.icon_flags, .failures = push_switch_failures,
         .source = s.source, .icon_count = 1, .callback = zero_hides_callback<IconElement>},
        {
            level_begin({0, 0, 0, 0}, s.help_id),
                level_begin(s.click, 0),
                    handler_area(s.click, 5, s.mouse_flags, s.handler),
                level_end(),
            level_end(),
            list_end(),
        });
}

}  // namespace

// The rockers: PUSH ON above the name, the lower half pressed when off, the upper when on.
constinit PushSwitchGauge standby_vac = push_switch(standby_vac, {"Standby Vac", 29, 17023, 778,
    fixed_event_handler<0x102F2>, {0, 0, 29, 45}, kMouseFixedEvent, 44160});  // 66290
constinit PushSwitchGauge prop_deice = push_switch(prop_deice, {"Prop DeIce", 29, 9004, 904,
    fixed_event_handler<0x10322>, {0, 0, 29, 45}, kMouseFixedEvent, 44161});  // 66338
constinit PushSwitchGauge pitot_heat = push_switch(pitot_heat, {"Pitot Heat", 29, 9006, 13,
    fixed_event_handler<0x10142>, {0, 0, 29, 45}, kMouseFixedEvent, 43863});  // 65858
constinit PushSwitchGauge boost_pump = push_switch(boost_pump, {"Boost Pump", 29, 17025, 367,
    fixed_event_handler<0x10323>, {0, 0, 29, 45}, kMouseFixedEvent, 43796});  // 66339
// From here the rockers are 25 by 39, and the click area matches the size their artwork is drawn
// at.
constinit PushSwitchGauge rotating_beacon = push_switch(rotating_beacon, {"Rotating Beacon", 25, 9018, 368,
    fixed_event_handler<0x102BF>, {0, 0, 25, 39}, kMouseFixedEvent, 43837});  // 66239
constinit PushSwitchGauge taxi_lights = push_switch(taxi_lights, {"Taxi Lights", 25, 9014, 369,
    fixed_event_handler<0x102C0>, {0, 0, 25, 39}, kMouseFixedEvent, 43843});  // 66240
constinit PushSwitchGauge strobe_lights = push_switch(strobe_lights, {"Strobe Lights", 25, 9020, 11,
    fixed_event_handler<0x10018>, {0, 0, 25, 39}, kMouseFixedEvent, 43842});  // 65560
constinit PushSwitchGauge recognition_lights = push_switch(recognition_lights, {"Recognition Lights", 25, 17046,
    622, fixed_event_handler<0x10349>, {0, 0, 25, 39}, kMouseFixedEvent, 43841});  // 66377
constinit PushSwitchGauge landing_lights = push_switch(landing_lights, {"Landing Lights", 25, 9012, 14,
    fixed_event_handler<0x100D7>, {0, 0, 25, 39}, kMouseFixedEvent, 43838});  // 65751
// This switch has its own handler because a click may send two events, and it takes kMouseButton
// where the other rows take kMouseFixedEvent.
constinit PushSwitchGauge navigation_lights = push_switch(navigation_lights, {"Navigation Lights", 25, 9016, 619,
    navigation_lights_click, {0, 0, 25, 39}, kMouseButton, 43839});

// The buttons: a grey legend that lights amber, and the nav/GPS source toggle, whose area reaches 14 px
// below its picture.
constinit PushSwitchGauge speed_brake = push_switch(speed_brake, {"Speed Brake", 24, 21001, 325,
    fixed_event_handler<0x10035>, {0, 0, 24, 18}, kMouseFixedEvent, 44162, 0x7});  // 65589
constinit PushSwitchGauge nav_gps_switch = push_switch(nav_gps_switch, {"Nav GPS Switch", 21, 15004, 848,
    fixed_event_handler<0x10347>, {0, 0, 21, 38}, kMouseFixedEvent, 43853});  // 66375
constinit PushSwitchGauge flight_director_switch = push_switch(flight_director_switch, {"Flight Director Switch",
    14, 10043, 792, fixed_event_handler<0x102F0>, {0, 0, 14, 14}, kMouseFixedEvent, 44432});  // 66288

}  // namespace tarrow

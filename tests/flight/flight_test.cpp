// The flight model in the loop: JSBSim started by the host on the project's trainer, its rows moving the
// instruments' variables, the cockpit's controls going to it, and what happens when it is missing,
// cannot load, lacks a property, ends, or runs before and after the host.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "host/core/error.h"
#include "host/core/flight_model.h"
#include "host/core/live.h"

namespace flight_test {
namespace {

using namespace host::flight;
using host::BadInput;
using host::VariableStore;
using namespace std::chrono_literals;

const std::string kRoot = GAUGES_SOURCE_DIR "flight";
const host::feed::FeedMap& trainer_map() {
    static const host::feed::FeedMap m = host::feed::read_map(GAUGES_SOURCE_DIR "maps/jsbsim.map");
    return m;
}

FlightModelOptions held(std::string script = {}) {
    return {.program = GAUGES_JSBSIM, .root = kRoot, .aircraft = "trainer", .script = std::move(script), .realtime = false,
            .suspended = true};
}

std::string error_of(auto&& f) {
    try {
        f();
    } catch (const BadInput& e) {
        return e.what();
    }
    return "(no error)";
}

// Frames until the rows stop coming (the model held after its steps).
void settle(FlightLink& link, VariableStore& v) {
    std::uint64_t seen = ~std::uint64_t{0};
    for (int i = 0; i < 400 && link.feed().rows_taken() != seen; ++i) {
        seen = link.feed().rows_taken();
        std::this_thread::sleep_for(10ms);
        link.update(v);
    }
}

// Runs a held model for some seconds, a second at a time: as fast as the model runs, a longer burst of
// rows would overflow the socket's buffer (the system's drops, counted).
void fly_for(FlightLink& link, VariableStore& v, int seconds) {
    for (int i = 0; i < seconds; ++i) {
        ASSERT_TRUE(link.model().iterate(120));
        settle(link, v);
    }
}

void expect_near_relative(double host, std::optional<double> model, double tolerance, const char* what) {
    ASSERT_TRUE(model) << what;
    EXPECT_NEAR(host, *model, std::max(std::abs(*model) * tolerance, 1e-3)) << what;
}

TEST(FlightLink, TheDirectivesRowsMoveAirspeedAltimeterAndTachometerAsTheModelSays) {
    FlightLink link(held(GAUGES_SOURCE_DIR "flight/scripts/takeoff.xml"), trainer_map());
    VariableStore v;
    double airspeed_before = 0;
    int now = 0;
    for (const int seconds : {12, 40}) {  // on the take-off run, then climbing
        fly_for(link, v, seconds - now);
        now = seconds;
        SCOPED_TRACE(seconds);
        expect_near_relative(v.numeric(61), link.model().get("velocities/vc-kts"), 1e-3, "airspeed");
        expect_near_relative(v.numeric(74), link.model().get("atmosphere/pressure-altitude"), 1e-3, "altimeter");
        expect_near_relative(v.numeric(390), link.model().get("propulsion/engine/engine-rpm"), 1e-3, "tachometer");
        EXPECT_EQ(v.numeric(76), 29.92);
        EXPECT_GT(v.numeric(61), airspeed_before);
        airspeed_before = v.numeric(61);
    }
    EXPECT_GT(v.numeric(74), 200);  // climbing
    EXPECT_EQ(link.feed().drops(), 0u);
}

TEST(FlightLink, TheCockpitsThrottleAndFlapsGoToTheModelAndTheInstrumentsFollow) {
    FlightLink link(held(), trainer_map());
    VariableStore v;
    fly_for(link, v, 5);
    const double idle = v.numeric(390);
    EXPECT_GT(idle, 300);  // the engine runs
    // A throttle click in the cockpit sets the lever's variable; the link sends it on the next frame.
    v.set_float(128, 16384);
    v.set_float(328, 16383);  // flap handle fully down
    link.update(v);
    expect_near_relative(1.0, link.model().get("fcs/throttle-cmd-norm"), 1e-6, "throttle");
    expect_near_relative(1.0, link.model().get("fcs/flap-cmd-norm"), 1e-6, "flap handle");
    EXPECT_EQ(link.moved(), (std::set<std::uint32_t>{128, 328}));
    v.set_float(363, 0);  // the alternator off: the bus falls to the battery's 24 V
    link.update(v);
    fly_for(link, v, 6);
    EXPECT_GT(v.numeric(390), idle + 500) << "the engine speeds up";
    EXPECT_NEAR(v.numeric(329), 30 * 546.1, 1) << "the flap indicator shows 30 degrees";
    EXPECT_EQ(v.numeric(753), 24);
    EXPECT_EQ(v.numeric(128), 16384) << "the feed leaves the lever the pilot moved";
    // The altimeter's setting is the map's default until the pilot sets it.
    EXPECT_EQ(v.numeric(76), 29.92);
    v.set_float(76, 30.12);
    fly_for(link, v, 1);
    EXPECT_EQ(v.numeric(76), 30.12);
    // The hands read what an altimeter at that setting shows: about 185 ft above the pressure altitude.
    const auto pressure_altitude = link.model().get("atmosphere/pressure-altitude");
    ASSERT_TRUE(pressure_altitude);
    EXPECT_NEAR(v.numeric(74), host::feed::altimeter_reading(*pressure_altitude, 30.12), 0.01);
    EXPECT_NEAR(v.numeric(74) - *pressure_altitude, 185, 5);
}

TEST(FlightLink, OnlyAFiniteValueInTheMapsRangeIsSentAndOnlyForAMappedControl) {
    FlightLink link(held(), trainer_map());
    VariableStore v;
    settle(link, v);
    v.set_float(128, 8192);
    link.update(v);
    expect_near_relative(0.5, link.model().get("fcs/throttle-cmd-norm"), 1e-6, "throttle");
    // A NaN would stop the program for good: it is not sent.
    v.set_float(128, std::numeric_limits<double>::quiet_NaN());
    link.update(v);
    v.set_float(130, std::numeric_limits<double>::infinity());
    link.update(v);
    ASSERT_TRUE(link.model().running());
    expect_near_relative(0.5, link.model().get("fcs/throttle-cmd-norm"), 1e-6, "throttle unchanged");
    expect_near_relative(1.0, link.model().get("controls/mixture"), 1e-6, "mixture unchanged");
    v.set_float(128, 1e9);  // beyond the lever's travel: held at the range's end
    link.update(v);
    expect_near_relative(1.0, link.model().get("fcs/throttle-cmd-norm"), 1e-6, "throttle");
    EXPECT_FALSE(link.hand("elevator", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(link.hand("wings", 0.5));
    EXPECT_TRUE(link.hand("elevator", -0.25));
    EXPECT_TRUE(link.hand("aileron", 7));
    expect_near_relative(-0.25, link.model().get("fcs/elevator-cmd-norm"), 1e-6, "elevator");
    expect_near_relative(1.0, link.model().get("fcs/aileron-cmd-norm"), 1e-6, "aileron held in range");
}

TEST(FlightLink, AModelThatEndsLeavesTheInstrumentsHoldingAndTheCockpitGoingOn) {
    FlightModelOptions o = held(GAUGES_SOURCE_DIR "flight/scripts/takeoff.xml");
    o.end = 2;
    FlightLink link(o, trainer_map());
    VariableStore v;
    link.model().iterate(3 * 120);  // past its end: the program ends
    for (int i = 0; i < 500 && link.model_running(); ++i) {
        std::this_thread::sleep_for(10ms);
        link.update(v);
    }
    ASSERT_FALSE(link.model_running());
    EXPECT_NE(link.status().find("(the flight model has ended: exit status 0)"), std::string::npos) << link.status();
    const double rpm = v.numeric(390);
    EXPECT_GT(rpm, 0);
    v.set_float(128, 4096);  // the pilot still works the lever
    link.update(v);
    EXPECT_EQ(v.numeric(128), 4096);
    EXPECT_EQ(v.numeric(390), rpm);
    EXPECT_FALSE(link.hand("elevator", 0.1));
}

TEST(FlightModel, WhatCannotStartIsRefusedNamingWhatAndWhere) {
    EXPECT_NE(error_of([] { find_program("/no/such/JSBSim"); }).find("/no/such/JSBSim: no JSBSim program there"), std::string::npos);
    // An aircraft the program cannot load: its own words come back.
    const auto broken = std::filesystem::temp_directory_path() / ("gaugehost-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(broken / "aircraft" / "wreck");
    std::ofstream(broken / "aircraft" / "wreck" / "wreck.xml") << "<?xml version=\"1.0\"?>\n<fdm_config name=\"wreck\">\n<metrics>\n</fdm_config>\n";
    FlightModelOptions o = held();
    o.root = broken.string();
    o.aircraft = "wreck";
    const std::string e = error_of([&] { FlightModel m(o, trainer_map()); });
    EXPECT_NE(e.find("ended before its input socket opened"), std::string::npos) << e;
    std::filesystem::remove_all(broken);
    o = held();
    o.aircraft = "glider";
    EXPECT_NE(error_of([&] { FlightModel m(o, trainer_map()); }).find("aircraft/glider/glider.xml: no such aircraft file"), std::string::npos);
    o = held("/no/such/script.xml");
    EXPECT_NE(error_of([&] { FlightModel m(o, trainer_map()); }).find("/no/such/script.xml: no such script file"), std::string::npos);
    // A map naming a property the model lacks, feed row or control.
    for (const char* text : {"61 /fdm/jsbsim/velocities/vc-kts\n74 /fdm/jsbsim/no/such-thing\n", "61 velocities/vc-kts\n128 -> fcs/warp-drive range 0 1\n"}) {
        const auto map = host::feed::parse_map(text, "m.map");
        const std::string missing = error_of([&] { FlightLink l(held(), map); });
        EXPECT_NE(missing.find("m.map:2: "), std::string::npos) << missing;
        EXPECT_NE(missing.find(" is not a property of the flight model (aircraft trainer)"), std::string::npos) << missing;
    }
}

TEST(FlightModel, StartedBeforeTheHostOrAfterItsRowsAreTakenStoppedItIsStaleRestartedItResumes) {
    const auto& map = trainer_map();
    std::uint16_t port = 0;
    {
        const host::feed::UdpListener probe("127.0.0.1", 0);
        port = probe.port();
    }
    FlightModelOptions o{.program = GAUGES_JSBSIM, .root = kRoot, .aircraft = "trainer", .realtime = true};
    o.directive = host::feed::output_directive(map.columns(), port, 30);
    auto model = std::make_unique<FlightModel>(o, map);  // before the host: its first rows go nowhere
    std::this_thread::sleep_for(300ms);
    host::feed::UdpSource udp("127.0.0.1", port, map, map.columns(), 30);
    VariableStore v;
    const auto wait_for = [&](auto done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            std::this_thread::sleep_for(10ms);
            udp.update(v);
        }
        return done();
    };
    EXPECT_TRUE(wait_for([&] { return udp.feed().rows_taken() >= 5; }));
    model.reset();
    EXPECT_TRUE(wait_for([&] { return udp.feed().status().stale; }));
    EXPECT_EQ(udp.status().find("udp port " + std::to_string(port) + ": stale"), 0u) << udp.status();
    const auto before = udp.feed().rows_taken();
    model = std::make_unique<FlightModel>(o, map);  // after the host
    EXPECT_TRUE(wait_for([&] { return udp.feed().rows_taken() >= before + 5 && !udp.feed().status().stale; })) << udp.status();
    EXPECT_EQ(udp.feed().drops(), 0u);
}

}  // namespace
}  // namespace flight_test

// The live session with the cockpit's real modules: fed by a recorded flight it follows the flight frame
// by frame, and however long it runs its logs stay a bounded size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "host/core/feed.h"
#include "host/core/live_session.h"
#include "host/core/scenario.h"

namespace {

const std::string kPanel = std::string(PANELS_DIR) + "cockpit.panel";
const std::string kFlight = std::string(FEED_DIR) + "takeoff-climb.csv";
const std::string kMap = std::string(MAPS_DIR) + "recorded.map";

const host::GaugeView& placed(const host::LiveSession& live, const std::string& gauge) {
    for (const auto& p : live.placements()) {
        if (p.gauge.gauge == gauge) return *p.view;
    }
    throw std::runtime_error("no placed gauge " + gauge);
}

// The flight's airspeed at a time, read from the table as the feed's map says.
double flight_airspeed(double t) {
    const auto table = host::feed::read_flight(kFlight);
    const auto map = host::feed::read_map(kMap);
    host::VariableStore variables;
    host::feed::Binding(map, table.columns, table.file).apply_at(table, t, variables);
    return variables.numeric(61);
}

TEST(LiveSession, FedByARecordedFlightItFollowsTheFlightFrameByFrame) {
    host::LiveSession live({.module_dir = MODULE_DIR, .rate = 18});
    live.add_panels({kPanel});
    live.open_feed(kFlight, kMap);  // the map is read into a value the session owns, then dropped here
    const host::GaugeView& airspeed = placed(live, "Airspeed");
    live.frame();
    const double resting = airspeed.elements[3].value[0];
    // A minute of the flight, a frame at a time: each frame 1/18 s further on.
    for (int i = 1; i < 60 * 18; ++i) live.frame();
    EXPECT_EQ(live.frames(), 60u * 18u);
    const double t = (60 * 18 - 1) / 18.0;
    EXPECT_DOUBLE_EQ(live.session().state().variables.numeric(61), flight_airspeed(t));
    EXPECT_GT(live.session().state().variables.numeric(61), 45) << "well into the take-off run";
    EXPECT_NE(airspeed.elements[3].value[0], resting) << "the needle moved with the flight";
    EXPECT_THAT(live.feed()->status(), testing::StartsWith(kFlight + ": 60.000000 s of"));
}

TEST(LiveSession, ItsLogsStayBoundedHoweverManyFramesRun) {
    host::LiveSession live({.module_dir = MODULE_DIR});
    live.add_panels({kPanel});
    const auto& log = live.session().log();
    for (int i = 0; i < 2000; ++i) live.frame();
    // Every frame asks for dozens of variables; only the latest entries are kept.
    EXPECT_GT(log.calls.total(), 4 * host::LogRing<host::LogEntry>::kCapacity);
    EXPECT_LE(log.calls.size(), host::LogRing<host::LogEntry>::kCapacity);
    EXPECT_LE(log.reads.size(), host::LogRing<std::uint32_t>::kCapacity);
    EXPECT_LE(live.notes().size(), host::LiveSession::kMaxNotes);
    // What came since a reader's place is still there, in order, and the numbering goes on.
    const std::uint64_t mark = log.reads.total();
    live.frame();
    const auto since = log.reads.since(mark);
    ASSERT_FALSE(since.empty());
    EXPECT_EQ(log.reads.total(), mark + since.size());
    EXPECT_EQ(since.back(), log.reads.back());
}

std::size_t placement_of(const host::LiveSession& live, const std::string& gauge) {
    for (std::size_t i = 0; i < live.placements().size(); ++i) {
        if (live.placements()[i].gauge.gauge == gauge) return i;
    }
    throw std::runtime_error("no placed gauge " + gauge);
}

// A session with a recorded flight feeding it and its event model on, a knob held and one clicked;
// and one left idle for ten minutes: each, recorded, replays with `gaugehost run` and passes.
TEST(LiveSession, ARecordingWithAFeedOrTenIdleMinutesReplaysAndPasses) {
    struct Case {
        const char* what;
        bool fed;
        int frames;
    };
    for (const Case c : {Case{"fed by a flight", true, 30 * 18}, Case{"idle ten minutes", false, 10 * 60 * 18}}) {
        std::string text;
        {
            host::LiveSession live({.module_dir = MODULE_DIR});
            live.set_events(true);
            live.add_panels({kPanel});
            if (c.fed) live.open_feed(kFlight, kMap);
            live.frame();
            if (c.fed) {
                const std::size_t nav = placement_of(live, "Ravelle Nav-Comm 1");
                const auto& p = live.placements()[nav];
                const auto drawn = [&](int x, int own, int d) { return (2 * x + 1) * d / (2 * own); };
                const auto at = [&](int x, int y) {
                    return std::pair{drawn(x, p.own.width, p.drawn.width), drawn(y, p.own.height, p.drawn.height)};
                };
                live.set_variable(host::parse_variable_value(740, "1"));
                const auto [kx, ky] = at(130, 15);  // the NAV whole megahertz, held for a second
                live.mouse("tab", host::MouseAction::Press, nav, kx, ky);
                for (int i = 0; i < 18; ++i) live.frame();
                live.mouse("tab", host::MouseAction::Release, nav, kx, ky);
                const auto [sx, sy] = at(37 + 7, 32 + 5);  // the COM swap, clicked
                live.mouse("tab", host::MouseAction::Press, nav, sx, sy);
                live.mouse("tab", host::MouseAction::Release, nav, sx, sy);
            }
            for (int i = 0; i < c.frames; ++i) live.frame();
            text = live.record();
        }
        EXPECT_THAT(text, testing::HasSubstr("\nevents on\n")) << c.what;
        if (c.fed) {
            EXPECT_THAT(text, testing::HasSubstr("\nfeed " + kFlight + " " + kMap + "\n"));
            EXPECT_THAT(text, testing::HasSubstr("\nhold 130 15 18\n"));
        } else {
            EXPECT_THAT(text, testing::HasSubstr("\nframe 10000\nframe 801\n")) << "idle time in steps run accepts";
        }
        std::ostringstream out, err;
        EXPECT_EQ(host::run_scenario_text(text, "recorded.scn", {MODULE_DIR}, out, err), host::kScenarioPassed)
            << c.what << "\n" << err.str();
    }
}

TEST(LiveSession, AButtonHeldForOneFrameReplaysAsTheCockpitSawIt) {
    // The cockpit settles each request as it comes, so what the event model makes of a press is in place
    // before the next frame; a replayed `hold` must see the same frame.
    std::string text;
    {
        host::LiveSession live({.module_dir = MODULE_DIR});
        live.set_events(true);
        live.add_panels({kPanel});
        live.frame();
        live.set_variable(host::parse_variable_value(740, "1"));
        const std::size_t nav = placement_of(live, "Ravelle Nav-Comm 1");
        const auto& p = live.placements()[nav];
        const int kx = (2 * 130 + 1) * p.drawn.width / (2 * p.own.width), ky = (2 * 15 + 1) * p.drawn.height / (2 * p.own.height);
        live.mouse("tab", host::MouseAction::Press, nav, kx, ky);
        live.settle();
        live.frame();
        live.mouse("tab", host::MouseAction::Release, nav, kx, ky);
        live.settle();
        text = live.record();
    }
    EXPECT_THAT(text, testing::HasSubstr("\nhold 130 15 1\n"));
    std::ostringstream out, err;
    EXPECT_EQ(host::run_scenario_text(text, "recorded.scn", {MODULE_DIR}, out, err), host::kScenarioPassed) << err.str();
}

}  // namespace

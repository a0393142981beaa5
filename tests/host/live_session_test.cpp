// The live session with the cockpit's real modules: fed by a recorded flight it follows the flight frame
// by frame, and however long it runs its logs stay a bounded size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/feed.h"
#include "host/core/live_session.h"

namespace {

const std::string kPanel = std::string(PANELS_DIR) + "cockpit.panel";
const std::string kFlight = std::string(FEED_DIR) + "takeoff-climb.csv";
const std::string kMap = std::string(MAPS_DIR) + "jsbsim.map";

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

}  // namespace

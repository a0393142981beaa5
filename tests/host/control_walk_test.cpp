// Every control of every module does something: each key event that any mouse area can send, by its
// record or through its handler, has a row in the shipped event model; and every panel window a
// handler toggles is declared in the cockpit panels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "host/core/event_model.h"
#include "host/core/format.h"
#include "host/core/host.h"
#include "host/core/live.h"
#include "host/core/live_session.h"
#include "host/core/mouse.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a module's controls can send, and where each first came from.
struct Sent {
    std::map<std::uint32_t, std::string> keys;
    std::map<std::uint32_t, std::string> windows;
};

// Presses, holds, drags and lets go at points across every area of every gauge, as a hand would: once
// with every variable the handlers read at 0, once with them all at 1 (a stack powered, a mode on),
// so that a handler that sends only while something is on is seen sending.
Sent walk(const std::string& module) {
    Sent sent;
    std::set<std::uint32_t> reads;
    for (int pass = 0; pass < 2; ++pass) {
        host::Session session;
        host::SessionModule& m = session.load(std::string(MODULE_DIR) + module + ".so");
        for (const std::uint32_t v : reads) session.state().variables.set_from_text(v, "1");
        std::uint64_t keys_seen = 0, calls_seen = 0, reads_seen = 0;
        for (auto& g : m.gauges()) {
            session.refresh(g);
            for (std::size_t a = 0; a < g.mouse.items.size(); ++a) {
                const host::MouseItem& item = g.mouse.items[a];
                if (item.rect->rect_kind != fw::kArea) continue;
                const fw::PixelBox b = item.box;
                const std::string where = module + " \"" + g.name + "\" area " + std::to_string(a);
                for (int ix = 0; ix < 5; ++ix) {
                    for (int iy = 0; iy < 3; ++iy) {
                        const fw::PixelPoint p{b.x + b.width * (2 * ix + 1) / 10, b.y + b.height * (2 * iy + 1) / 6};
                        const fw::PixelPoint far{b.x + b.width - 1 - (p.x - b.x), p.y};
                        for (int repeat = 0; repeat < 3; ++repeat) {
                            session.deliver(g, static_cast<int>(a), p, host::kMouseWordPress);
                            session.deliver(g, static_cast<int>(a), p, host::kMouseWordHeld);
                            session.deliver(g, static_cast<int>(a), far, host::kMouseWordDrag);
                            session.deliver(g, static_cast<int>(a), far, host::kMouseWordRelease);
                            session.frame();
                        }
                    }
                }
                auto& log = session.log();
                for (const auto& k : log.key_events.since(keys_seen)) sent.keys.emplace(k.key, where);
                for (const auto& call : log.calls.since(calls_seen)) {
                    const std::string toggle = "TogglePanelWindow ";
                    const auto at = call.text.find(toggle);
                    if (at != std::string::npos) {
                        sent.windows.emplace(static_cast<std::uint32_t>(std::stoul(call.text.substr(at + toggle.size()))), where);
                    }
                }
                for (const std::uint32_t v : log.reads.since(reads_seen)) reads.insert(v);
                keys_seen = log.key_events.total();
                calls_seen = log.calls.total();
                reads_seen = log.reads.total();
            }
        }
    }
    return sent;
}

struct Module {
    const char* name;
    const char* cockpit;  // the cockpit panel that places its gauges
};

class EveryControl : public testing::TestWithParam<Module> {};

TEST_P(EveryControl, SendsOnlyKeyEventsTheModelHasARowFor) {
    const host::EventModel model = host::EventModel::parse(read_file(EVENT_MODEL_TXT), EVENT_MODEL_TXT);
    const Sent sent = walk(GetParam().name);
    for (const auto& [key, where] : sent.keys) {
        EXPECT_NE(model.find(key), nullptr) << host::format_hex(key) << " sent by " << where << " has no row";
    }
}

TEST_P(EveryControl, TogglesOnlyWindowsTheCockpitPanelsDeclare) {
    const std::string panels = read_file(std::string(PANELS_DIR) + GetParam().cockpit);
    const Sent sent = walk(GetParam().name);
    for (const auto& [window, where] : sent.windows) {
        EXPECT_THAT(panels, testing::HasSubstr(" number " + std::to_string(window) + "\n"))
            << "window " << window << " toggled by " << where << " is not declared in " << GetParam().cockpit;
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, EveryControl,
                         testing::Values(Module{"Tarrow", "cockpit.panel"}, Module{"Ravelle", "cockpit.panel"},
                                         Module{"Quenby", "quenby-cockpit.panel"}, Module{"Norrel", "cockpit.panel"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A live session with the event model on runs its time rules once a frame, for a frame's length, and
// its recording replays what they did as sets.
TEST(LiveControls, TheFlapMotorRunsFrameByFrameAndTheRecordingReplaysIt) {
    host::LiveSession live({.module_dir = MODULE_DIR,
                            .rate = 18,
                            .event_model_text = std::string(host::builtin_event_model()),
                            .event_model_name = "event model"});
    live.add_panels({std::string(PANELS_DIR) + "quenby-cockpit.panel"});
    live.set_events(true);
    live.set_variable(host::parse_variable_value(328, "16383"));
    for (int i = 0; i < 18; ++i) live.frame();
    EXPECT_DOUBLE_EQ(live.session().state().variables.numeric(329), 1365.25) << "a second of the motor";
    for (int i = 0; i < 11 * 18; ++i) live.frame();
    EXPECT_DOUBLE_EQ(live.session().state().variables.numeric(329), 16383) << "full in 12 seconds";
    // The replay runs the motor itself: the recording holds the handle and the frames, not the motor's sets.
    const std::string recording = live.record();
    EXPECT_THAT(recording, testing::HasSubstr("events on\nset 328 16383\nframe 216\n"));
    EXPECT_THAT(recording, testing::Not(testing::HasSubstr("set 329")));
    EXPECT_THAT(recording, testing::HasSubstr("gauge \"Flaps\"\nexpect value 1 x 0\nexpect value 1 y 16383\n"));
    live.set_events(false);
    live.set_variable(host::parse_variable_value(328, "0"));
    live.frame();
    EXPECT_DOUBLE_EQ(live.session().state().variables.numeric(329), 16383) << "without the model nothing moves";
}

// Flight data that provides the flap position, as a flight model's link does, and has no row yet until
// `flaps` is given.
class FlapsFeed : public host::feed::Source {
public:
    std::optional<double> flaps;
    void update(host::VariableStore& variables, const std::set<std::uint32_t>&) override {
        if (flaps) variables.set_float(329, *flaps);
    }
    std::string status() const override { return "flaps"; }
    std::set<std::uint32_t> provides() const override { return {329}; }
};

// While flight data provides the flap position, the host's flap motor leaves it to the data: nothing
// moves it before the first row, and each frame shows the data's value alone. Without such data the
// motor runs again from where the flaps are.
TEST(LiveControls, TheFlapMotorLeavesAFlapPositionTheFlightDataProvides) {
    host::LiveSession live({.module_dir = MODULE_DIR, .rate = 18});
    live.add_panels({std::string(PANELS_DIR) + "quenby-cockpit.panel"});
    live.set_events(true);
    auto feed = std::make_unique<FlapsFeed>();
    FlapsFeed& flaps = *feed;
    live.use_feed(std::move(feed));
    live.set_variable(host::parse_variable_value(328, "16383"));
    const auto position = [&] { return live.session().state().variables.numeric(329); };
    for (int i = 0; i < 18; ++i) live.frame();
    EXPECT_EQ(position(), 0) << "no row yet: the motor does not run the model's flaps";
    flaps.flaps = 100;
    for (int i = 0; i < 18; ++i) {
        live.frame();
        ASSERT_EQ(position(), 100) << "frame " << i;
    }
    live.use_feed(nullptr);
    live.frame();
    EXPECT_DOUBLE_EQ(position(), 100 + 1365.25 / 18) << "no flight data: the motor's own frame";
}

}  // namespace

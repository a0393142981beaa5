// A module rebuilt while the host runs: its file watched from a private copy, the new build put in the
// old one's place with the host state kept, and a build the host refuses leaving the old one running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "host/core/error.h"
#include "host/core/live_session.h"
#include "host/core/reload.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;

// Writes `from` over `to` in place, as some builds do, with a later time than it had.
void rebuild(const std::string& from, const fs::path& to) {
    const auto before = fs::exists(to) ? fs::last_write_time(to) : fs::file_time_type::clock::now();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::last_write_time(to, before + 2s);
}

class Rebuilt : public testing::Test {
protected:
    void SetUp() override {
        rebuild(FIXTURE_MODULE, original);
        module = &session.load(files.copy_of(original.string()));
    }

    test_support::TempFolder dir;
    fs::path original = dir.path / "Fixture.so";
    host::ModuleFiles files{300ms};
    host::Session session;
    host::SessionModule* module = nullptr;
};

TEST_F(Rebuilt, ChangesAreReportedOnceTheFileHasSettled) {
    const auto t0 = host::ModuleFiles::Clock::now();
    EXPECT_TRUE(files.changed(t0).empty()) << "nothing has changed";
    EXPECT_NE(module->library().path(), original.string()) << "loaded from a copy";
    EXPECT_EQ(files.original_of(module->library().path()), original.string());

    rebuild(FIXTURE_TWIN, original);
    EXPECT_TRUE(files.changed(t0 + 1s).empty()) << "just seen changing";
    EXPECT_TRUE(files.changed(t0 + 1200ms).empty()) << "not yet settled";
    EXPECT_EQ(files.changed(t0 + 1400ms), std::vector<std::string>{original.string()});
    EXPECT_TRUE(files.changed(t0 + 2s).empty()) << "reported once";

    // Removed for a while during a rebuild, then written: waited for, then reported.
    fs::remove(original);
    EXPECT_TRUE(files.changed(t0 + 3s).empty());
    EXPECT_TRUE(files.changed(t0 + 4s).empty());
    rebuild(FIXTURE_MODULE, original);
    EXPECT_TRUE(files.changed(t0 + 5s).empty());
    EXPECT_EQ(files.changed(t0 + 6s).size(), 1u);
}

TEST_F(Rebuilt, TheNewBuildTakesTheOldOnesPlaceKeepingTheHostState) {
    host::HostState& state = session.state();
    state.variables.set_float(61, 5);
    state.failures = {3};
    state.windows[50] = true;
    state.selection = 4;
    const std::string old_copy = module->library().path();

    rebuild(FIXTURE_TWIN, original);
    const host::Reload r = host::reload_module(session, *module, files.copy_of(original.string()), {"Panel", "Stateful"});
    ASSERT_TRUE(r.loaded) << r.why;
    EXPECT_TRUE(r.replaced);
    host::SessionModule& fresh = *r.module;

    ASSERT_EQ(session.modules().size(), 1u);
    EXPECT_EQ(session.modules()[0].get(), &fresh);
    EXPECT_NE(fresh.library().path(), old_copy) << "a fresh copy of the rebuilt file";
    EXPECT_EQ(state.variables.numeric(61), 5);
    EXPECT_EQ(state.failures, std::set<std::uint32_t>{3});
    EXPECT_TRUE(state.window_shown(50));
    EXPECT_EQ(state.selection, 4u);
    // The old gauges removed (code 15), the new ones installed (14): the new header has seen 14 alone.
    EXPECT_THAT(session.log().calls, Contains("gauge_callback \"Panel\" 15"));
    EXPECT_EQ(fw::u64{fresh.gauge("Panel").header->user_word}, 14u);  // a packed field: read by value
    session.frame();
    EXPECT_EQ(fresh.gauge("Panel").elements[1].value[0], 10) << "the new build reads the kept variable";
}

TEST_F(Rebuilt, ABuildTheHostRefusesLeavesTheOldOneRunning) {
    session.state().variables.set_float(61, 5);
    const struct {
        const char* file;
        std::vector<std::string> gauges;
        const char* why;
    } cases[] = {
        {NOT_A_MODULE, {}, "exports no Linkage"},
        {FIXTURE_TWIN, {"Panel", "Gone"}, "it has no gauge named \"Gone\" that the panels place"},
    };
    for (const auto& c : cases) {
        rebuild(c.file, original);
        const host::Reload r = host::reload_module(session, *module, files.copy_of(original.string()), c.gauges);
        EXPECT_FALSE(r.loaded) << c.why;
        EXPECT_THAT(r.why, HasSubstr(c.why));
        EXPECT_FALSE(r.replaced);
        EXPECT_EQ(r.module, module);
        ASSERT_EQ(session.modules().size(), 1u);
        EXPECT_EQ(session.modules()[0].get(), module);
    }
    EXPECT_THAT(session.log().calls, testing::Not(Contains("gauge_callback \"Panel\" 15")));
    session.frame();
    EXPECT_EQ(module->gauge("Panel").elements[1].value[0], 10);
}

// A live session watching its module: a panel of the fixture's "Panel" gauge and a numbered window.
class LiveRebuilt : public testing::Test {
protected:
    void SetUp() override {
        rebuild(FIXTURE_MODULE, original);
        const std::string panel = dir.file("fixture.panel", "window main 0 0 200 200\nwindow extra 0 0 10 10 number 50\ngauge " +
                                                                 original.string() + " \"Panel\" 0 0\n");
        live.add_panels({panel});
        live.set_variable(host::parse_variable_value(61, "5"));
        live.set_window(50, true);
        live.frame();
    }
    // Rebuilt with `file`, then watched until the change has settled.
    std::vector<host::ModuleReload> rebuilt_with(const std::string& file) {
        rebuild(file, original);
        const auto t0 = host::ModuleFiles::Clock::now();
        EXPECT_TRUE(live.reload_rebuilt(t0).empty());
        return live.reload_rebuilt(t0 + 1s);
    }

    test_support::TempFolder dir;
    fs::path original = dir.path / "Fixture.so";
    host::LiveSession live{{.module_dir = dir.path.string() + "/", .watch_modules = true}};
};

TEST_F(LiveRebuilt, ARebuiltModuleRunsInTheOldOnesPlaceBetweenTwoFrames) {
    const std::string old_copy = live.session().modules()[0]->library().path();
    // A button held on the old build's gauge: let go with it, never repeated into the new one.
    ASSERT_GE(live.mouse("page", host::MouseAction::Press, 0, 17, 17).area, 0);
    const auto r = rebuilt_with(FIXTURE_TWIN);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].loaded) << r[0].text;
    ASSERT_EQ(live.session().modules().size(), 1u);
    const host::SessionModule* fresh = live.session().modules()[0].get();
    EXPECT_NE(fresh->library().path(), old_copy) << "a fresh copy of the rebuilt file";
    EXPECT_EQ(live.placements()[0].view->module, fresh) << "the placement shows the new build";
    EXPECT_EQ(live.session().state().variables.numeric(61), 5);
    EXPECT_TRUE(live.session().state().window_shown(50));
    EXPECT_THAT(live.notes().back().text, HasSubstr("reloaded from its rebuilt file"));
    const std::size_t keys = live.session().log().key_events.total();
    for (int i = 0; i < 20; ++i) live.frame();  // past the held button's repeat delay
    EXPECT_EQ(live.session().log().key_events.total(), keys) << "no repeat of the old build's held area";
    EXPECT_EQ(live.placements()[0].view->elements[1].value[0], 10);
    const std::string scenario = live.record();
    EXPECT_THAT(scenario, HasSubstr("\n# " + original.string() + " reloaded from its rebuilt file " + original.string() + "\n"));
    EXPECT_THAT(scenario, HasSubstr("expect window 50 shown"));
}

TEST_F(LiveRebuilt, ARefusedRebuildLeavesTheOldBuildRunningAndSaysWhy) {
    const host::SessionModule* old = live.session().modules()[0].get();
    const auto r = rebuilt_with(NOT_A_MODULE);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].loaded);
    EXPECT_THAT(r[0].text, HasSubstr("the rebuilt file was refused, the old build runs on"));
    EXPECT_THAT(r[0].text, HasSubstr("exports no Linkage"));
    EXPECT_EQ(live.notes().back().text, r[0].text);
    EXPECT_EQ(live.session().modules()[0].get(), old);
    live.frame();
    EXPECT_EQ(live.placements()[0].view->elements[1].value[0], 10);
    EXPECT_THAT(live.record(), testing::Not(HasSubstr("reloaded")));
}

}  // namespace

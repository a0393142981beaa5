// A module rebuilt while the host runs: its file watched from a private copy, the new build put in the
// old one's place with the host state kept, and a build the host refuses leaving the old one running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "host/core/error.h"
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
    host::SessionModule& fresh = host::reload_module(session, *module, files.copy_of(original.string()));

    ASSERT_EQ(session.modules().size(), 1u);
    EXPECT_EQ(session.modules()[0].get(), &fresh);
    EXPECT_NE(fresh.library().path(), old_copy) << "a fresh copy of the rebuilt file";
    EXPECT_EQ(state.variables.numeric(61), 5);
    EXPECT_EQ(state.failures, std::set<std::uint32_t>{3});
    EXPECT_TRUE(state.window_shown(50));
    EXPECT_EQ(state.selection, 4u);
    // The old gauges removed (code 15), the new ones installed (14): the new header has seen 14 alone.
    EXPECT_THAT(session.log().calls, Contains("gauge_callback \"Panel\" 15"));
    EXPECT_EQ(fresh.gauge("Panel").header->user_word, 14u);
    session.frame();
    EXPECT_EQ(fresh.gauge("Panel").elements[1].value[0], 10) << "the new build reads the kept variable";
}

TEST_F(Rebuilt, ABuildTheHostRefusesLeavesTheOldOneRunning) {
    session.state().variables.set_float(61, 5);
    rebuild(NOT_A_MODULE, original);
    try {
        host::reload_module(session, *module, files.copy_of(original.string()));
        FAIL() << "a file without Linkage was loaded";
    } catch (const host::BadInput& e) {
        EXPECT_THAT(e.what(), HasSubstr("exports no Linkage"));
    }
    ASSERT_EQ(session.modules().size(), 1u);
    EXPECT_EQ(session.modules()[0].get(), module);
    EXPECT_THAT(session.log().calls, testing::Not(Contains("gauge_callback \"Panel\" 15")));
    session.frame();
    EXPECT_EQ(module->gauge("Panel").elements[1].value[0], 10);
}

}  // namespace

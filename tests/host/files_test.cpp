// The host's output writer and its temporaries: what a killed run left is cleaned by the next write,
// and a run ended by a signal takes its temporaries with it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/core/error.h"
#include "host/core/files.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string pattern = testing::TempDir() + "files_test_XXXXXX";
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::string file(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path path;
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A process id that is certainly gone: a child that has exited and been reaped.
int gone_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<int>(child);
}

const std::vector<std::uint8_t> kBytes{'n', 'e', 'w'};

TEST(OutputFiles, TheNextWriteRemovesWhatKilledRunsLeftAndNothingElse) {
    const Folder f;
    const std::string gone = std::to_string(gone_process()), alive = std::to_string(::getppid());
    const std::string out = f.file("state.bin", "old");
    f.file("state.bin.tmp-" + gone + "-0", "partial");             // a killed save
    fs::create_directory(f.path / ("frames.tmp-" + gone + "-3"));  // a killed replay's folder
    f.file("frames.tmp-" + gone + "-3/frame-00000.png", "png");
    f.file("state.bin.tmp-" + alive + "-0", "another run's, still writing");
    f.file("state.bin.tmp-notes", "not a temporary");
    f.file("other.bin.tmp-" + gone + "-0", "another output's: cleaned when that is written");

    host::write_output_file(out, kBytes, "state");
    EXPECT_EQ(read(out), "new");
    {
        host::OutputFolder folder((f.path / "frames").string(), "replay");
        f.file(fs::path(folder.temporary()).filename().string() + "/frame-00000.png", "png");
        folder.commit();
    }
    EXPECT_EQ(f.names(), (std::vector<std::string>{"frames", "other.bin.tmp-" + gone + "-0", "state.bin",
                                                   "state.bin.tmp-" + alive + "-0", "state.bin.tmp-notes"}));
    EXPECT_EQ(read(f.path / "frames" / "frame-00000.png"), "png");
}

TEST(OutputFiles, AFolderNeverCommittedIsRemovedAndOneInTheWayIsRefused) {
    const Folder f;
    { host::OutputFolder folder((f.path / "frames").string(), "replay"); }
    EXPECT_TRUE(f.names().empty());
    f.file("full", "");
    fs::remove(f.path / "full");
    fs::create_directory(f.path / "full");
    f.file("full/keep", "x");
    try {
        host::OutputFolder folder((f.path / "full").string(), "replay");
        ADD_FAILURE() << "a folder holding files was taken";
    } catch (const host::BadInput& e) {
        EXPECT_EQ(std::string(e.what()), (f.path / "full").string() + "/: cannot write the replay: it exists and is not an empty folder");
    }
    EXPECT_EQ(f.names(), std::vector<std::string>{"full"});
}

// A child that makes a temporary folder with a frame in it, says so on a pipe and waits for a signal.
// Returns how the child ended.
int interrupted_child(const Folder& f, int signal, bool own_handler) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        if (own_handler) std::signal(signal, [](int) { ::_exit(42); });  // what a server does to stop
        host::OutputFolder folder((f.path / "frames").string(), "replay");
        f.file(fs::path(folder.temporary()).filename().string() + "/frame-00000.png", "png");
        if (::write(ready[1], "r", 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    const bool started = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (started) ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(OutputFiles, ASignalThatEndsTheRunRemovesItsTemporariesFirst) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const Folder f;
        const int status = interrupted_child(f, signal, false);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "ended as the signal ends a run";
        EXPECT_TRUE(f.names().empty());
    }
    // A handler the program had is still called, after the temporaries are gone.
    const Folder f;
    const int status = interrupted_child(f, SIGTERM, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42);
    EXPECT_TRUE(f.names().empty());
}

}  // namespace

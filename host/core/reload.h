// Module files as a long-running host runs them: each loaded from a private copy, and its original
// watched, so that a module rebuilt while the host runs can be loaded again in its place.
//
// Why copies: a rebuild may write the module file in place, under pages the host has mapped; and a
// library cannot be opened a second time at a path the process has open (the loader hands back the
// one already loaded), so the new build must be loaded while the old one still runs if a build that
// fails its checks is to leave the old one running.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host.h"

namespace host {

class ModuleFiles {
public:
    using Clock = std::chrono::steady_clock;

    // A new file must keep its size and time for this long before it is taken as whole: a linker
    // writes its output in bursts.
    explicit ModuleFiles(Clock::duration settle = std::chrono::milliseconds(250));
    ~ModuleFiles();  // removes every copy
    ModuleFiles(const ModuleFiles&) = delete;
    ModuleFiles& operator=(const ModuleFiles&) = delete;

    // Copies the module file into a folder of its own (keeping its name) and watches the original from
    // the state it was copied in. Throws BadInput if it is not a regular file or cannot be copied.
    std::string copy_of(const std::string& original);

    // The watched originals that have changed since they were last copied and have stayed unchanged
    // for the settle time; each is reported once per change. A file that is missing for a while (a
    // rebuild removing it first) is waited for.
    std::vector<std::string> changed(Clock::time_point now = Clock::now());

    // The original a copy was made of, or the path itself if it is no copy.
    std::string original_of(const std::string& path) const;

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::int64_t time = 0;
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Watched {
        Stamp copied;   // as it was when last copied (or when last reported)
        Stamp seen;     // as it was at the last poll
        Clock::time_point seen_since;
    };
    static Stamp stamp_of(const std::string& path);

    Clock::duration settle_;
    std::filesystem::path folder_;
    int copies_ = 0;
    std::map<std::string, Watched> watched_;
    std::map<std::string, std::string> originals_;  // copy -> original
};

// What became of a module put in another's place.
struct Reload {
    SessionModule* module = nullptr;  // the module in place now: the new one, or the old one
    bool replaced = false;            // the old module was unloaded: `module` is another (maybe at its address)
    bool loaded = false;              // the new file is loaded
    std::string why;                  // why the new file was refused
};

// Puts the module at `path` in place of `old`, keeping the session's host state (variables, failures,
// selection, windows). The new file's records must pass the host's checks and hold every gauge named in
// `gauges` before the old module is touched, so that a file the host refuses leaves the old module
// loaded and running. Then the old module's gauges get code 15 and its deinit, and the new one its init
// and each gauge code 14. A file refused only once bound puts the old file back in (its init and code
// 14 again). Throws BadInput only if the old file cannot be loaded again either.
Reload reload_module(Session& session, SessionModule& old, const std::string& path, const std::vector<std::string>& gauges = {});

}  // namespace host

// Scenarios: short line-based stories run against a module (load, set, frame, click, expect), each
// step printing one transcript line. The language is described in host/SCENARIOS.md.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace host {

struct ScenarioOptions {
    std::string module_dir;  // where `load NAME` looks, with a trailing separator
    // Where not empty, the run is confined: `load` takes module names only, and the files of `save`,
    // `restore` and `render` are plain names inside this folder (with a trailing separator). For runs
    // of scenarios from nobody in particular, such as a fuzzer's.
    std::string confined_dir;
};

// Status the front end exits with.
enum ScenarioStatus { kScenarioPassed = 0, kScenarioFailed = 1, kScenarioBadInput = 2 };

// Every step and expectation a scenario may use, by its usage ("load MODULE", "expect text ELEMENT
// \"TEXT\"", ...), in the order of the step table.
std::vector<std::string> scenario_usages();

// Parses and runs one scenario given as text, `name` standing for its file in messages.
ScenarioStatus run_scenario_text(const std::string& text, const std::string& name, const ScenarioOptions& options,
                                 std::ostream& out, std::ostream& err);

// Parses every file first (a malformed line stops everything before anything runs), then runs each in
// a fresh host. The transcript goes to `out`, errors and failed expectations also to `err`.
ScenarioStatus run_scenarios(const std::vector<std::string>& files, const ScenarioOptions& options,
                             std::ostream& out, std::ostream& err);

}  // namespace host

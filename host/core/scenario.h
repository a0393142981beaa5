// Scenarios: short line-based stories run against a module (load, set, frame, click, expect), each
// step printing one transcript line. The language is described in host/SCENARIOS.md.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/records.h"
#include "words.h"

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

// Reads one line as the step table does: its words, checked against the step's usage; throws BadInput
// for a line no step takes. Empty for a blank line or a comment.
std::vector<Word> read_scenario_line(const std::string& line);

// Scenario text written as the step table reads it back: one function per step that anything writes
// (a recording of a live session), each returning the line without its line break.
namespace step_text {

// A word as the reader reads it back: bare if it needs no quotes, else quoted; `quoted` always quotes.
// Throws BadInput for a text no line can hold (a control character).
std::string word(std::string_view text);
std::string quoted(std::string_view text);
// Whether a line can hold the text at all.
bool writable(std::string_view text);

std::string load(const std::vector<std::string>& modules);
std::string gauge(std::string_view name);
std::string set(std::uint32_t variable, std::string_view value);
std::string failure(std::uint32_t key, bool on);
std::string window(std::uint32_t number, bool shown);
std::string events(bool on);
std::string rate(double frames_per_second);
std::string feed(std::string_view flight, std::string_view map);
// `count` frames as lines of at most kMaxFrames each ("frame" for one); none for 0.
std::vector<std::string> frames(std::uint64_t count);
std::string press(fw::PixelPoint p);
std::string mouse(int area, fw::PixelPoint p, std::uint32_t word);
std::string down(fw::PixelPoint p);
std::string move(fw::PixelPoint p);
std::string up(fw::PixelPoint p);
// `frames` from 1 to kMaxFrames.
std::string hold(fw::PixelPoint p, std::uint64_t frames);
// At least two points.
std::string drag(const std::vector<fw::PixelPoint>& points);
std::string expect_value(std::size_t element, int axis, double value);
std::string expect_text(std::size_t element, std::string_view text);
std::string expect_image(std::size_t element, int image);
std::string expect_hidden(std::size_t element, bool hidden);
std::string expect_window(std::uint32_t number, bool shown);

}  // namespace step_text

}  // namespace host

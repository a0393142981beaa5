// The scenario runner against the fixture module: exit statuses, errors naming file and line, and
// nothing run when any line is malformed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/case_names.h"
#include "host/core/error.h"
#include "host/core/scenario.h"

namespace {

using testing::HasSubstr;

// What one run leaves behind: its status and both output streams as text, so a test can check the
// transcript apart from the error messages.
struct Outcome {
    host::ScenarioStatus status;
    std::string out;
    std::string err;
};

// In a folder of the test's own (ctest runs these tests side by side), under the name given, which the
// transcript shows.
std::string write_scenario(const std::string& name, const std::string& text) {
    // This is the test's name without its suite, so two tests in different suites need different
    // names to keep their folders apart.
    std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a value-parameterised test holds a slash before the case's name. Left in, it
    // would split the folder name into two levels.
    std::replace(test.begin(), test.end(), '/', '_');
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("scenario_test_" + test);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    // Binary mode keeps the bytes as given: the "\r\n" line ending under test and the exact size
    // of the oversized file. The temporary stream closes at the end of this statement, so the text
    // is on disk before the path reaches the runner.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// All the files go to the runner in one call, in the order given, which lets a test see what a bad
// later file does to a good earlier one.
Outcome run(const std::vector<std::string>& files) {
    std::ostringstream out, err;
    const auto status = host::run_scenarios(files, {FIXTURE_DIR}, out, err);
    return {status, out.str(), err.str()};
}

TEST(Scenario, AStoryThatHoldsPassesAndPrintsOneLinePerStep) {
    // Besides the steps, the text varies the spelling: a comment line, a line ending in "\r\n", a
    // gauge name with and without quotes, a number in hex, and an element written both as 1 and as
    // #2. Later lines rest on earlier ones: the value set for variable 23 is the 2345 expected in
    // text #2, and the scale set before the presses changes the points their handlers get.
    const auto f = write_scenario("story.scn",
                                  "# a comment\n"
                                  "load HostFixture\r\n"
                                  "gauge \"Panel\"\n"
                                  "set 61 21\n"
                                  "set 23 0x2345\n"
                                  "frame\n"
                                  "expect value 1 42\n"
                                  "expect text #2 \"2345 0 t\"\n"
                                  "expect image 3 0\n"
                                  "expect reads 910 920 930 940 941 364 950 951 952 953 954 955 960\n"
                                  "set scale 2\n"
                                  "press 20 18\n"
                                  "expect keys 0x10210:10006\n"
                                  "expect tooltip 16 16 3000 3001\n"
                                  "gauge Stateful\n"
                                  "press 4 5\n"  // at scale 2 the handler gets x = 8 and sends it as its event
                                  "frame\n"
                                  "expect text 1 \"8\"\n"
                                  "expect unknown none\n");
    const Outcome o = run({f});
    // Both streams are printed on failure, because the transcript holds the failed step and the
    // error stream its line.
    EXPECT_EQ(o.status, host::kScenarioPassed) << o.out << o.err;
    EXPECT_THAT(o.out, HasSubstr("== story.scn\nload HostFixture: 3 gauges\ngauge \"Panel\": 7 elements\n"));
    // The area's corner is at (15, 15), so the press at (20, 18) lies 5 and 3 pixels inside it,
    // and scale 2 turns that into (10, 6). The key value expected in the story, 10006, is 10 *
    // 1000 + 6.
    EXPECT_THAT(o.out, HasSubstr("press 20 18: area 3: handler (10, 6) 0x20000000 -> 0\n"));
    EXPECT_EQ(o.err, "");
}

TEST(Scenario, AFailedExpectationExitsOneNamingFileAndLineAndTheRunGoesOn) {
    const auto f = write_scenario("failing.scn", "load HostFixture\nframe\nexpect value 1 5\nexpect keys none\n");
    const Outcome o = run({f});
    EXPECT_EQ(o.status, host::kScenarioFailed);
    // The two results are matched as one string, which also proves that nothing is printed between
    // them. The shown value goes to the transcript, the file and line to the error stream.
    EXPECT_THAT(o.out, HasSubstr("expect value 1 5: FAILED: shows 0\nexpect keys none: ok\n"));
    EXPECT_THAT(o.err, HasSubstr("failing.scn:3: expectation failed"));
}

// A line that must be refused when it is read. The line also gives the test case its name.
struct BadLine {
    const char* line;
    // A part of the error text, not the whole of it: it is looked for as a substring.
    const char* message;
};

class MalformedScenario : public testing::TestWithParam<BadLine> {};

// The good file comes first on purpose. If files were read and run one after the other, its load
// and frame would already be in the transcript when the bad line was found.
TEST_P(MalformedScenario, StopsBeforeAnythingRunsAndNamesFileAndLine) {
    const auto good = write_scenario("first.scn", "load HostFixture\nframe\n");
    const auto bad = write_scenario("bad.scn", std::string("load HostFixture\nframe\n") + GetParam().line + "\n");
    const Outcome o = run({good, bad});
    EXPECT_EQ(o.status, host::kScenarioBadInput);
    // An empty transcript is the proof that no step ran, neither from the first file nor from the
    // two good lines above the bad one.
    EXPECT_EQ(o.out, "");
    EXPECT_THAT(o.err, HasSubstr("bad.scn:3: "));
    EXPECT_THAT(o.err, HasSubstr(GetParam().message));
}

// These lines can be refused from their text alone, with no module loaded. Some are near misses:
// 1e300 is a valid double but far above the largest 32-bit float, 0x1FFFFFFFF needs 33 bits where
// a flag word has 32, and a doubled minus sign is no number even where one minus would be in
// range. A quoted first word names no step, although load without quotes does.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScenario,
    testing::Values(BadLine{"frobnicate", "unknown step"}, BadLine{"set 83 abc", "not a number"},
                    BadLine{"set 132 1.5", "holds a 32-bit integer"}, BadLine{"set x 1", "variable number"},
                    BadLine{"set 0 1", "names no variable"}, BadLine{"press 1", "usage: press"},
                    BadLine{"press 1 two", "is not a number"}, BadLine{"expect value 1 q 3", "axis"},
                    BadLine{"expect hidden 1 maybe", "'yes' or 'no'"}, BadLine{"expect text 1 \"open", "closing quote"},
                    BadLine{"frame 0", "frame count '0' is out of range (1 to 10000)"}, BadLine{"routine 8", "1 to 7"},
                    BadLine{"render out.png --huge", "--large and --night"}, BadLine{"expect colour 1", "unknown expectation"},
                    BadLine{"routine 1 --9223372036854775808", "argument '--9223372036854775808' is not a number"},
                    BadLine{"frame --3", "frame count '--3' is not a number"},
                    BadLine{"press -0x-2 0", "x '-0x-2' is not a number"},
                    BadLine{"callback 0x-5", "service code '0x-5' is not a number"},
                    BadLine{"routine 2 9223372036854775808", "out of range (-9223372036854775808 to 9223372036854775807)"},
                    BadLine{"\"load\" HostFixture", "unknown step 'load'"},
                    BadLine{"set scale 1e300", "out of the range of a 32-bit float"}, BadLine{"mouse 3 1 2", "usage: mouse"},
                    BadLine{"mouse 3 1 2 0x1FFFFFFFF", "flag word '0x1FFFFFFFF' is out of range"}),
                         test_support::named_by<&BadLine::line>{});

TEST(Scenario, ALineOfOtherBlanksAndACommentIsAComment) {
    // Vertical tab and form feed count as blanks, so the # after them still starts a comment and
    // the line holds no words.
    const auto f = write_scenario("blanks.scn", "load HostFixture\n\v\f # vertical tab and form feed\nframe\n");
    const Outcome o = run({f});
    EXPECT_EQ(o.status, host::kScenarioPassed) << o.err;
    // The frame line directly follows the load line, so the blank line left nothing in the
    // transcript.
    EXPECT_THAT(o.out, HasSubstr("load HostFixture: 3 gauges\nframe\n"));
}

TEST(Scenario, AFileLargerThanTheBoundIsRefusedUnread) {
    // One byte over the bound: 1 << 20 is 1048576, plus 1. The text is a single run of #
    // characters, and the expected message speaks of the size and names no line.
    const auto f = write_scenario("large.scn", std::string((1u << 20) + 1, '#'));
    const Outcome o = run({f});
    EXPECT_EQ(o.status, host::kScenarioBadInput);
    EXPECT_THAT(o.err, HasSubstr("large.scn: a scenario file is at most 1048576 bytes (1 MiB); this one holds 1048577"));
}

TEST(Scenario, SeveralModulesShareOneSessionAndAHeldAreaGetsTheMouseWhereverItMoves) {
    // The mouse step names its area by number, so the point need not lie inside that area, whereas
    // press gives just a point and the area is found from it.
    const auto f = write_scenario("held.scn",
                                  "load HostFixture HostFixtureTwin\n"
                                  "gauge Panel\n"
                                  "press 60 0\n"  // the window toggle
                                  "expect window 50 shown\n"
                                  // The report handler's area starts at (15, 15): a point far outside it
                                  // still reaches it, relative to its corner.
                                  "mouse 3 40 5 0x00800000\n"
                                  "mouse 3 15 15 0x00020000\n"
                                  "mouse 4 0 0 0x00200000\n"  // a key-event area held down repeats its event
                                  "mouse 4 0 0 0x00020000\n"  // and is not performed on a release
                                  "mouse 2 0 0 0x20000000\n"  // a level is no area
                                  "expect keys 0x10210:24990 0x10211:0 0x10064\n");
    const Outcome o = run({f});
    EXPECT_EQ(o.status, host::kScenarioPassed) << o.out << o.err;
    // Three gauges from each of the two modules, counted together.
    EXPECT_THAT(o.out, HasSubstr("load HostFixture HostFixtureTwin: 6 gauges\n"));
    // The handler's point is the given point less the area's corner: 40 - 15 = 25 and 5 - 15 =
    // -10, so a negative coordinate is passed on and not cut to 0. It gives the expected key value
    // 24990, which is 25 * 1000 - 10. The next step hits the corner itself, giving (0, 0) and the
    // value 0.
    EXPECT_THAT(o.out, HasSubstr("mouse 3 40 5 0x00800000: area 3: handler (25, -10) 0x00800000 -> 0\n"));
    // A mouse step that has no effect is no error: the transcript says why and the run still
    // passes. The same holds for the step on the level below.
    EXPECT_THAT(o.out, HasSubstr("mouse 4 0 0 0x00020000: area 4: key-event areas act on a press only\n"));
    EXPECT_THAT(o.out, HasSubstr("mouse 2 0 0 0x20000000: no area 2\n"));
}

TEST(Scenario, TheLowestSixtyFourBitNumberIsARoutineArgument) {
    const auto f = write_scenario("lowest.scn", "load HostFixture\nroutine 2 -9223372036854775808\ncalls\n");
    const Outcome o = run({f});
    EXPECT_EQ(o.status, host::kScenarioPassed) << o.err;
    // The argument is shown as an unsigned 64-bit number: the bits of -9223372036854775808 read
    // that way are 9223372036854775808.
    EXPECT_THAT(o.out, HasSubstr("ElementListService2 Panel#0 9223372036854775808 -> 0"));
}

// Lines that are well formed but cannot be carried out once the run has reached them.
struct RunError {
    const char* lines;  // after "load HostFixture"
    int failing_line;
    const char* message;
};

class ScenarioRunError : public testing::TestWithParam<RunError> {};

TEST_P(ScenarioRunError, ExitsTwoNamingFileAndLine) {
    const auto f = write_scenario("runerror.scn", std::string("load HostFixture\n") + GetParam().lines + "\n");
    const Outcome o = run({f});
    EXPECT_EQ(o.status, host::kScenarioBadInput);
    EXPECT_THAT(o.err, HasSubstr("runerror.scn:" + std::to_string(GetParam().failing_line) + ": "));
    EXPECT_THAT(o.err, HasSubstr(GetParam().message));
}

// Asking for a value the element does not show, or for an element that does not exist, ends as bad
// input. That differs from an expectation that can be checked and turns out false, which gives the
// failed status.
INSTANTIATE_TEST_SUITE_P(Lines, ScenarioRunError,
                         testing::Values(RunError{"load NoSuchModule", 2, "no such module file"},
                                         RunError{"gauge \"Nope\"", 2, "no gauge named \"Nope\""},
                                         RunError{"expect value 9 1", 2, "no element #9"},
                                         RunError{"expect value 0 1", 2, "shows no such value"},
                                         RunError{"save state.bin", 2, "has no state routines"},
                                         RunError{"gauge Stateful\nrestore /no/such/file", 3, "cannot read it (no such saved state)"}),
                         test_support::named_by<&RunError::lines>{});

// A step's name: its first word, and for an expectation its second.
std::string step_name(const std::string& usage) {
    // Splitting at blanks drops the arguments: "expect value 1 42" becomes "expect value" and
    // "frame 2" becomes "frame". For a single word the second string stays empty and is not used.
    std::istringstream in(usage);
    std::string first, second;
    in >> first >> second;
    return first == "expect" ? first + " " + second : first;
}

TEST(Scenario, TheStepTableAndTheLanguageDescriptionNameTheSameSteps) {
    // Sets, because several usages may share one step name and the order of the table and of the
    // description does not matter.
    std::set<std::string> in_code;
    for (const auto& usage : host::scenario_usages()) in_code.insert(step_name(usage));
    std::ifstream doc(SCENARIOS_MD);
    // Without the description there is nothing to compare, so the test stops here and shows the
    // path.
    ASSERT_TRUE(doc) << SCENARIOS_MD;
    std::set<std::string> described;
    for (std::string line; std::getline(doc, line);) {
        // A table row counts when its first cell opens with a backtick, which passes over the
        // heading row, the rule beneath it and running text.
        if (!line.starts_with("| `")) continue;
        // The cell starts at the backtick, at index 2, and ends before the next " |". From "|
        // `frame` | runs |" it takes "`frame`". A step's cell must therefore hold no " |" of its
        // own.
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);  // the Step column
        // Backticks are taken in pairs, and the search for the next opening one starts after the
        // closing one. A cell with "`down x y`, `up x y`" gives down and up.
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', cell.find('`', open + 1) + 1)) {
            described.insert(step_name(cell.substr(open + 1, cell.find('`', open + 1) - open - 1)));
        }
    }
    // Equality works both ways: a step added to the code without a description fails, and so does
    // a described step that the code lacks.
    EXPECT_EQ(in_code, described);
}

}  // namespace

namespace {

// Leaves out whether a word was quoted, so a case compares what was said and not how the writer
// chose to spell it.
std::vector<std::string> texts(const std::vector<host::Word>& words) {
    std::vector<std::string> out;
    for (const auto& w : words) out.push_back(w.text);
    return out;
}

// Every step the recorder writes, written and read back through the step table, is the same step with
// the same words, whatever its texts hold.
TEST(ScenarioWriter, EveryStepWrittenReadsBackAsTheSameStep) {
    namespace st = host::step_text;
    // Holds what could break a quoted word: quotes, a backslash, a # that must not start a
    // comment, and a byte above ASCII that is not valid UTF-8 by itself.
    const std::string awkward = "a \"quoted\" \\ name # not a comment \xE9";
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // Each case pairs the line a writer function returns with the words it must read back as. Some
    // arguments become words: axes 0, 1 and 2 are x, y and angle, image -1 is none, and a failure
    // turned off is a clear step, not a set step. The long decimal has the 17 digits a double may
    // need to come back exactly, and -0.0 keeps its sign.
    const Case cases[] = {
        {st::load({"Tarrow", "My Module", "#odd"}), {"load", "Tarrow", "My Module", "#odd"}},
        {st::gauge(awkward), {"gauge", awkward}},
        {st::gauge("Ravelle Nav-Comm 1"), {"gauge", "Ravelle Nav-Comm 1"}},
        {st::set(617, "0x1800"), {"set", "617", "0x1800"}},
        {st::set(61, "-nan"), {"set", "61", "-nan"}},
        {st::failure(21, true), {"set", "failure", "21"}},
        {st::failure(21, false), {"clear", "failure", "21"}},
        {st::window(50, true), {"set", "window", "50", "shown"}},
        {st::window(4294967295u, false), {"set", "window", "4294967295", "hidden"}},
        {st::events(true), {"events", "on"}},
        {st::events(false), {"events", "off"}},
        {st::rate(18.5), {"rate", "18.5"}},
        {st::feed("flights/a b.csv", "maps/jsbsim.map"), {"feed", "flights/a b.csv", "maps/jsbsim.map"}},
        {st::press({-3, 40}), {"press", "-3", "40"}},
        {st::mouse(11, {68, 39}, 0x00200000), {"mouse", "11", "68", "39", "0x00200000"}},
        {st::down({68, 39}), {"down", "68", "39"}},
        {st::move({-100000, 100000}), {"move", "-100000", "100000"}},
        {st::up({200, 200}), {"up", "200", "200"}},
        {st::hold({130, 15}, 10000), {"hold", "130", "15", "10000"}},
        {st::drag({{30, 40}, {30, 17}, {30, 5}}), {"drag", "30", "40", "30", "17", "30", "5"}},
        {st::expect_value(3, 0, 95.5), {"expect", "value", "3", "x", "95.5"}},
        {st::expect_value(7, 1, 1.1901536443316578), {"expect", "value", "7", "y", "1.1901536443316578"}},
        {st::expect_value(5, 2, -0.0), {"expect", "value", "5", "angle", "-0"}},
        {st::expect_text(1, "119.00 \"x\" \\"), {"expect", "text", "1", "119.00 \"x\" \\"}},
        {st::expect_text(2, ""), {"expect", "text", "2", ""}},
        {st::expect_image(3, -1), {"expect", "image", "3", "none"}},
        {st::expect_image(3, 63), {"expect", "image", "3", "63"}},
        {st::expect_hidden(4, true), {"expect", "hidden", "4", "yes"}},
        {st::expect_window(75, false), {"expect", "window", "75", "hidden"}},
    };
    for (const auto& c : cases) {
        // Declared outside the macro so that it is still there for the comparison. If reading
        // throws, it stays empty and the comparison fails as well.
        std::vector<host::Word> read;
        EXPECT_NO_THROW(read = host::read_scenario_line(c.line)) << c.line;
        EXPECT_EQ(texts(read), c.words) << c.line;
    }
    // A text no line can hold is refused, not written wrong.
    EXPECT_THROW(st::gauge("two\nlines"), host::BadInput);
    // The same limit can be asked about without an exception. A tab is refused like a line break,
    // though a line could hold one.
    EXPECT_FALSE(st::writable("tab\there"));
}

TEST(ScenarioWriter, IdleTimeIsWrittenAsFrameStepsRunAccepts) {
    namespace st = host::step_text;
    struct Case {
        std::uint64_t frames;
        std::vector<std::string> lines;
    };
    // A frame step takes 1 to 10000, so longer times are split: 20487 is 10000 + 10000 + 487. No
    // time gives no line at all, as "frame 0" would be refused, and a single frame is written
    // without a count.
    const Case cases[] = {
        {0, {}},
        {1, {"frame"}},
        {2, {"frame 2"}},
        {10000, {"frame 10000"}},
        {10001, {"frame 10000", "frame"}},
        {20487, {"frame 10000", "frame 10000", "frame 487"}},  // nine minutes at 38 frames a second
    };
    for (const auto& c : cases) {
        const auto lines = st::frames(c.frames);
        EXPECT_EQ(lines, c.lines) << c.frames;
        // Reading each line back ties the writer's largest count to the reader's: if the reader's
        // bound were lowered, this would fail.
        for (const auto& line : lines) EXPECT_NO_THROW(host::read_scenario_line(line)) << line;
    }
    EXPECT_THROW(host::read_scenario_line("frame 20487"), host::BadInput) << "what the writer must never write";
}

}  // namespace

/*
 * Runs scenario text, one step per line, against loaded gauge modules and writes a transcript. A
 * line is split into words, looked up in a table of verbs and turned into an Action, and a whole
 * text is parsed before its first step runs. run_file then calls the actions in order on one Run,
 * settles the event model after each and prints the step with its result. A failed expectation
 * marks the run and lets it go on, while BadInput ends it. The step_text functions go the other
 * way and build lines for these parsers.
 */
#include "scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <limits>
#include <functional>
#include <memory>
#include <ostream>

#include "catalogue.h"
#include "describe.h"
#include "event_model.h"
#include "feed.h"
#include "error.h"
#include "files.h"
#include "format.h"
#include "framework/element_kinds.h"
#include "host.h"
#include "live_session.h"
#include "platform.h"
#include "render_hook.h"
#include "words.h"

namespace host {
namespace {

using Words = std::vector<Word>;

// The client a scenario's gestures come from.
constexpr const char* kClient = "scenario";

// What a running scenario file has: its live session and the session in it, the chosen gauge, where
// each log was last read.
struct Run {
    // Must stay declared before `session`: members are initialised in declaration order, and the
    // reference is taken from this object.
    LiveSession live{{.journal = false}};
    Session& session = live.session();
    // The first module of the last load step. A gauge step may pick a gauge from another module
    // without changing this, so `gauge` need not belong to `module`.
    SessionModule* module = nullptr;
    GaugeView* gauge = nullptr;
    const ScenarioOptions* options = nullptr;
    // Where each log was last read: the number of the first entry not yet read.
    std::uint64_t keys_seen = 0;
    // Moved only by expect_reads, so reads pile up from the start of the run until the first such
    // expectation.
    std::uint64_t reads_seen = 0;
    // Shared by the calls step and expect_calls: whichever runs first consumes the entries, and
    // the other sees only later ones.
    std::uint64_t calls_seen = 0;
    std::uint64_t unknown_seen = 0;
    // Cleared by run_file before each step and set by verdict; `failure` has a meaning only while
    // this is true.
    bool failed = false;
    std::string failure;  // why the current expectation failed
    std::string printed;  // what the last step other than an expectation printed

    // Steps that need a gauge go through here, so one used before a load, or after loading a first
    // module without gauges, ends in BadInput instead of a null dereference.
    GaugeView& current() {
        if (!gauge) throw BadInput("no gauge chosen (load a module first)");
        return *gauge;
    }
};

// A step parsed and ready: it returns the rest of its transcript line (empty for none).
using Action = std::function<std::string(Run&)>;

struct Step {
    // File and line are kept because errors can also arise when the action runs, long after
    // parsing, and must still name their place.
    std::string file;
    int line;
    std::string text;  // the line as written, trimmed
    Action action;
    bool expectation = false;
};

// ---- Words -----------------------------------------------------------------------------------------

void need(const Words& w, std::size_t least, std::size_t most, const char* usage) {
    // The counts include the verb itself, so a step with one argument has least and most of 2.
    if (w.size() < least || w.size() > most) throw BadInput(std::string("usage: ") + usage);
}

bool parse_yes_no(const Word& word, const char* yes, const char* no) {
    if (word == yes) return true;
    if (word == no) return false;
    throw BadInput("expected '" + std::string(yes) + "' or '" + no + "', not '" + word.text + "'");
}

fw::PixelPoint parse_point(const Words& w, std::size_t at) {
    return {parse_whole<std::int32_t>(w[at].text, "x"), parse_whole<std::int32_t>(w[at + 1].text, "y")};
}

std::size_t parse_element(const Word& word) {
    const std::string& t = word.text;
    // "#3" and "3" both give 3, the first being the form element_line prints. A lone "#" is handed
    // on whole to the number parser.
    return parse_whole<std::uint32_t>(t.size() > 1 && t[0] == '#' ? std::string_view(t).substr(1) : std::string_view(t), "element");
}

ElementState& element(Run& run, std::size_t index) {
    auto& els = run.current().elements;
    // The index can be checked only while running, because the gauge it refers to is not known
    // when the line is parsed.
    if (index >= els.size()) {
        throw BadInput("gauge " + quote_text(run.current().name) + " has no element #" + std::to_string(index));
    }
    return els[index];
}

std::string join_numbers(const std::vector<std::uint32_t>& v) {
    std::string out;
    for (const auto n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out.empty() ? "none" : out;
}

std::string keys_text(const std::vector<KeyEvent>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : " ") + format_hex(k.key) + ":" + std::to_string(k.parameter);
    return out.empty() ? "none" : out;
}

// An expectation's result: "ok", or the failure noted for the transcript and the error stream.
std::string verdict(Run& run, bool ok, const std::string& actual) {
    if (ok) return "ok";
    // Noted rather than thrown, so the steps after a failed expectation still run; run_file reads
    // the flag and reports it on the error stream.
    run.failed = true;
    run.failure = actual;
    return "FAILED: " + actual;
}

std::string element_line(const ElementState& s, std::size_t index) {
    // Two spaces of indent per level of depth show the element tree: an element at depth 2 starts
    // after four spaces.
    std::string line = std::string(static_cast<std::size_t>(s.depth) * 2, ' ') + "#" + std::to_string(index) + " " +
                       element_kind_name(s.element->kind);
    if (const fw::ElementKindInfo* k = fw::element_kind(s.element->kind)) {
        // Bounded by both the values the last refresh recorded and the axis names the kind has, so
        // neither array is read past its end. A kind without an entry in the table shows no
        // values.
        for (int a = 0; a < s.axes && a < k->axes; ++a) line += std::string(" ") + k->axis_names[a] + " " + format_value(s.value[a]);
    }
    if (s.element->kind == fw::kIcon) line += s.image < 0 ? " image none" : " image " + std::to_string(s.image);
    if (s.element->kind == fw::kString) line += " text " + quote_text(s.text);
    if (s.hidden) line += " hidden";
    return line;
}

// A list of numbers, or the word "none" for an empty one.
std::vector<std::uint32_t> number_list(const Words& w, std::size_t from, const char* what) {
    std::vector<std::uint32_t> out;
    // "none" counts only as the sole word of the list; in "none 3" it goes to the number parser
    // like any other word. No words at all also give an empty list.
    if (w.size() == from + 1 && w[from] == "none") return out;
    for (std::size_t i = from; i < w.size(); ++i) out.push_back(parse_whole<std::uint32_t>(w[i].text, what));
    return out;
}

// ---- Steps -----------------------------------------------------------------------------------------

Action parse_load(const Words& w) {
    std::vector<std::string> names;
    for (std::size_t i = 1; i < w.size(); ++i) names.push_back(w[i].text);
    return [names](Run& run) {
        // Unloading makes the module and gauge pointers stale, so both are cleared before anything
        // in the loop can throw.
        run.live.unload_all();
        run.module = nullptr;
        run.gauge = nullptr;
        std::size_t n = 0;
        for (const std::string& name : names) {
            // A confined run accepts a name only if it resolves, with no folder given, to exactly
            // its platform file name: on Linux "Norrel" has to come out as "Norrel.so".
            if (!run.options->confined_dir.empty() && resolve_module(name, "") != platform::module_file_name(name)) {
                throw BadInput("this run loads modules by name only, not '" + name + "'");
            }
            SessionModule& m = run.session.load(resolve_module(name, run.options->module_dir));
            // Only the first module sets the default module and gauge. If it has no gauges, none
            // is chosen, even when a later module has some.
            if (!run.module) {
                run.module = &m;
                run.gauge = m.gauges().empty() ? nullptr : &m.gauges().front();
            }
            // The printed count covers the modules of this step together, not just the chosen one.
            n += m.library().listed_gauges().size();
        }
        return std::to_string(n) + (n == 1 ? " gauge" : " gauges");
    };
}

Action parse_gauge(const Words& w) {
    const std::string name = w[1].text;
    return [name](Run& run) {
        if (!run.module) throw BadInput("no module loaded");
        // The first module loaded that has the gauge; the message of the first names it if none has.
        for (const auto& m : run.session.modules()) {
            for (auto& g : m->gauges()) {
                if (g.name == name) {
                    run.gauge = &g;
                    return std::to_string(g.elements.size()) + " elements";
                }
            }
        }
        run.gauge = &run.module->gauge(name);
        return std::string();
    };
}

Action parse_set(const Words& w) {
    // Handled first because it is the only form with four words; the check after this block then
    // holds the others to three, which the table's range of 3 to 4 cannot do.
    if (w[1] == "window") {
        need(w, 4, 4, "set window N shown|hidden");
        const auto window = parse_whole<std::uint32_t>(w[2].text, "window number");
        const bool shown = parse_yes_no(w[3], "shown", "hidden");
        return [window, shown](Run& run) {
            run.session.state().windows[window] = shown;
            return std::string();
        };
    }
    need(w, 3, 3, "set VARIABLE VALUE | set scale F | set failure KEY | set selection N");
    if (w[1] == "scale") {
        const double scale = parse_real(w[2].text, "display_scale");
        // A finite value beyond the 32-bit float range has no float to become.
        if (std::isfinite(scale) && std::fabs(scale) > std::numeric_limits<float>::max()) {
            throw BadInput("display_scale '" + w[2].text + "' is out of the range of a 32-bit float");
        }
        return [scale](Run& run) {
            run.session.set_display_scale(static_cast<float>(scale));
            return std::string();
        };
    }
    // From here on the keywords are ruled out one by one, so a first word that matches none of
    // them is read as a variable number at the end.
    if (w[1] == "failure") {
        const auto key = parse_whole<std::uint32_t>(w[2].text, "failure key");
        return [key](Run& run) {
            run.session.state().failures.insert(key);
            return std::string();
        };
    }
    if (w[1] == "selection") {
        const auto state = parse_whole<std::uint32_t>(w[2].text, "selection state");
        return [state](Run& run) {
            run.session.state().selection = state;
            return std::string();
        };
    }
    // Read here, so that a value that does not fit its variable stops the run before anything runs.
    const VariableValue value = parse_variable_value(parse_whole<std::uint32_t>(w[1].text, "variable number"), w[2].text);
    return [value](Run& run) {
        run.session.state().variables.set(value);
        return std::string();
    };
}

Action parse_clear(const Words& w) {
    if (w[1] != "failure") throw BadInput("usage: clear failure KEY");
    const auto key = parse_whole<std::uint32_t>(w[2].text, "failure key");
    return [key](Run& run) {
        run.session.state().failures.erase(key);
        return std::string();
    };
}

Action parse_confirm(const Words& w) {
    const bool yes = parse_yes_no(w[1], "yes", "no");
    return [yes](Run& run) {
        run.session.state().confirm_answer = yes;
        return std::string();
    };
}

Action parse_frame(const Words& w) {
    // Without a count one frame runs. The limit is applied at parse time, so an excessive count is
    // refused before any step of the file has run.
    const int count = w.size() > 1 ? static_cast<int>(parse_whole(w[1].text, "frame count", 1, kMaxFrames)) : 1;
    return [count](Run& run) {
        for (int i = 0; i < count; ++i) run.live.frame();
        return std::string();
    };
}

Action parse_start(const Words& w) {
    const Readiness r = readiness_named(w[1].text);
    return [r](Run& run) {
        // Only the variables listed for this readiness are written; others keep what earlier steps
        // gave them.
        for (const VariableValue& v : initial_state(r)) run.session.state().variables.set(v);
        return std::string();
    };
}

Action parse_events(const Words& w) {
    const bool on = parse_yes_no(w[1], "on", "off");
    return [on](Run& run) {
        run.live.set_events(on);
        return std::string();
    };
}

Action parse_rate(const Words& w) {
    const double rate = parse_real(w[1].text, "frame rate");
    // Written as a negated range so that NaN is refused too: any comparison with NaN is false,
    // which makes the inner test false and the whole condition true.
    if (!(rate >= 1 && rate <= 1000)) throw BadInput("frame rate '" + w[1].text + "' is out of range (1 to 1000)");
    return [rate](Run& run) {
        run.live.set_rate(rate);
        return std::string();
    };
}

// ---- Gestures, as a page makes them: a button pressed in the area under the point and held until let go
// (repeating, while the area asks for it, as frames run), moved, let go.

// Settled at once, as the cockpit settles each request: what the event model makes of a press is in
// place before the frames of a `hold` or the next point of a `drag`.
std::string gesture(Run& run, MouseAction action, fw::PixelPoint p) {
    // Goes through the live session under this file's client name, unlike the press, release and
    // click steps, which call the session directly.
    std::string text = run.live.mouse(kClient, action, run.current(), p).text;
    run.live.settle();
    return text;
}

Action parse_gesture(const Words& w, MouseAction action) {
    const auto p = parse_point(w, 1);
    return [p, action](Run& run) { return gesture(run, action, p); };
}

Action parse_hold(const Words& w) {
    const auto p = parse_point(w, 1);
    const int count = static_cast<int>(parse_whole(w[3].text, "frame count", 1, kMaxFrames));
    return [p, count](Run& run) {
        // The press is settled before the first frame, then the frames run with the button down,
        // and the release comes at the same point. "hold 10 20 3" is thus one press, three frames
        // and one release on a single transcript line.
        const std::string down = gesture(run, MouseAction::Press, p);
        for (int i = 0; i < count; ++i) run.live.frame();
        return "press " + down + "; release " + gesture(run, MouseAction::Release, p);
    };
}

Action parse_drag(const Words& w) {
    // The verb plus pairs of coordinates always makes an odd number of words. "drag 1 1 5 5 9 9"
    // has seven: a press at 1 1, moves to 5 5 and 9 9, and a release at 9 9.
    if (w.size() % 2 == 0) throw BadInput("usage: drag X Y X Y [X Y]...");
    std::vector<fw::PixelPoint> points;
    for (std::size_t i = 1; i < w.size(); i += 2) points.push_back(parse_point(w, i));
    return [points](Run& run) {
        // front and back need no check for an empty list, since the table asks for at least five
        // words and so two points.
        std::string out = "press " + gesture(run, MouseAction::Press, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) out += "; move " + gesture(run, MouseAction::Move, points[i]);
        return out + "; release " + gesture(run, MouseAction::Release, points.back());
    };
}

Action parse_refresh(const Words& w) {
    return [](Run& run) {
        // Refreshes the chosen gauge alone and does not run a frame of the live session.
        run.session.refresh(run.current());
        return std::string();
    };
}

Action parse_hover(const Words& w) {
    const auto p = parse_point(w, 1);
    return [p](Run& run) { return run.session.hover(run.current(), p).text; };
}

Action parse_press_release(const Words& w, bool press) {
    const auto p = parse_point(w, 1);
    // Left empty when the line gives no flag word, which tells the session apart from an explicit
    // 0.
    std::optional<std::uint32_t> flags;
    if (w.size() > 3) flags = parse_whole<std::uint32_t>(w[3].text, "flag word");
    return [p, flags, press](Run& run) {
        return (press ? run.session.press(run.current(), p, flags) : run.session.release(run.current(), p, flags)).text;
    };
}

Action parse_mouse(const Words& w) {
    const int area = parse_whole<std::int32_t>(w[1].text, "area");
    const auto p = parse_point(w, 2);
    const auto word = parse_whole<std::uint32_t>(w[4].text, "flag word");
    return [area, p, word](Run& run) { return run.session.deliver(run.current(), area, p, word).text; };
}

Action parse_click(const Words& w) {
    const auto p = parse_point(w, 1);
    return [p](Run& run) {
        // The two calls are separate statements because the operands of + may be evaluated in
        // either order, and the release must not come before the press.
        const std::string down = run.session.press(run.current(), p).text;
        const std::string up = run.session.release(run.current(), p).text;
        return "press " + down + "; release " + up;
    };
}

Action parse_callback(const Words& w) {
    const auto code = parse_whole<std::uint32_t>(w[1].text, "service code");
    return [code](Run& run) {
        run.session.gauge_callback(run.current(), code);
        return std::string();
    };
}

Action parse_routine(const Words& w) {
    const auto n = parse_whole<std::int32_t>(w[1].text, "routine");
    // Checked while parsing, so a wrong number stops the run before any module code is called.
    if (n < 1 || n > 7) throw BadInput("standard routines are numbered 1 to 7");
    // Read as signed and then converted, so a negative argument is allowed: -1 is passed as 64 one
    // bits. A missing argument is 0.
    const auto arg = static_cast<std::uint64_t>(w.size() > 2 ? parse_whole<std::int64_t>(w[2].text, "argument") : 0);
    return [n, arg](Run& run) { return "-> " + std::to_string(run.session.standard_routine(run.current(), n, arg)); };
}

// A file a step writes or reads: as given, or in a confined run a plain name inside its folder.
std::string step_file(const Run& run, const std::string& file) {
    const std::string& dir = run.options->confined_dir;
    if (dir.empty()) return file;
    // Separators, a colon and the two dot names are refused, so the result names an entry directly
    // in the folder.
    if (file.empty() || file == "." || file == ".." || file.find_first_of("/\\:") != std::string::npos) {
        throw BadInput("this run takes plain file names only, not " + quote_text(file));
    }
    // Nothing is inserted between the two parts, so confined_dir has to end in a separator: "run/"
    // and "a.txt" give "run/a.txt".
    return dir + file;
}

Action parse_state(const Words& w, bool save) {
    const std::string given = w[1].text;
    return [given, save](Run& run) {
        const std::string file = step_file(run, given);
        if (save) {
            run.session.save_state(run.current(), file);
        } else {
            run.session.load_state(run.current(), file);
        }
        // Depends on the save or restore just made leaving its entry last in the calls log. The
        // read position is not moved, so a later calls step lists the same entry again.
        return run.session.log().calls.back().text;
    };
}

Action parse_feed(const Words& w) {
    const std::string flight = w[1].text, map = w[2].text;
    // Only recorded flights are accepted, as live input would make the same scenario give
    // different transcripts. It is refused at parse time.
    if (flight.starts_with("udp:")) throw BadInput("a scenario's feed is a recorded flight, not " + quote_text(flight));
    return [flight, map](Run& run) {
        run.live.open_feed(step_file(run, flight), step_file(run, map));
        return std::string();
    };
}

Action parse_show(const Words& w) {
    return [](Run& run) {
        std::string out;
        const auto& els = run.current().elements;
        // The leading line break makes run_file end the step's own line with a bare colon. The
        // values are those of the last refresh; nothing is refreshed here.
        for (std::size_t i = 0; i < els.size(); ++i) out += "\n  " + element_line(els[i], i);
        return out;
    };
}

Action parse_calls(const Words& w) {
    return [](Run& run) {
        std::string out;
        const auto& calls = run.session.log().calls;
        for (const LogEntry& e : calls.since(run.calls_seen)) out += "\n  " + e.text;
        // Moved to the log's total, so the next calls step or calls expectation starts with
        // entries added after this point.
        run.calls_seen = calls.total();
        return out.empty() ? std::string("none") : out;
    };
}

Action parse_render(const Words& w) {
    const std::string file = w[1].text;
    bool large = false, night = false;
    // The options may come in any order, and repeating one changes nothing.
    for (std::size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "--large") {
            large = true;
        } else if (w[i] == "--night") {
            night = true;
        } else {
            throw BadInput("render takes --large and --night, not '" + w[i].text + "'");
        }
    }
    return [given = file, large, night](Run& run) {
        // Worked out before asking for a renderer, so a file name that a confined run refuses is
        // refused with or without one.
        const std::string file = step_file(run, given);
        if (const Renderer& r = renderer()) r(RenderRequest{run.session, run.current(), file, large, night});
        return std::string();  // the same line whether drawn or not, so transcripts agree
    };
}

// ---- Expectations ----------------------------------------------------------------------------------

Action expect_value(const Words& w) {
    const std::size_t el = parse_element(w[2]);
    int axis = 0;
    if (w.size() == 5) {
        // The word is turned into a position among the element's values, and "angle" is position
        // 2, so it needs an element that shows three. With no axis word the first value is meant.
        axis = w[3] == "x" ? 0 : w[3] == "y" ? 1 : w[3] == "angle" ? 2 : -1;
        if (axis < 0) throw BadInput("an axis is x, y or angle, not '" + w[3].text + "'");
    }
    // Both sides go through format_value and are compared as text, so two numbers that print alike
    // are equal and digits the format drops cannot cause a failure.
    const std::string want = format_value(parse_real(w.back().text, "value"));
    return [el, axis, want](Run& run) {
        const ElementState& s = element(run, el);
        // Asking for a value the element does not have is an error in the scenario and ends the
        // run, unlike a value that merely differs.
        if (axis >= s.axes) throw BadInput("element #" + std::to_string(el) + " shows no such value");
        const std::string got = format_value(s.value[axis]);
        return verdict(run, got == want, "shows " + got);
    };
}

Action expect_text(const Words& w) {
    const std::size_t el = parse_element(w[2]);
    const std::string want = w[3].text;
    return [el, want](Run& run) {
        const ElementState& s = element(run, el);
        return verdict(run, s.text == want, "shows " + quote_text(s.text));
    };
}

Action expect_image(const Words& w) {
    const std::size_t el = parse_element(w[2]);
    // "none" is held as -1 and compared directly with the image index the last refresh recorded.
    const int want = w[3] == "none" ? -1 : parse_whole<std::int32_t>(w[3].text, "image index");
    return [el, want](Run& run) {
        const ElementState& s = element(run, el);
        return verdict(run, s.image == want, "shows " + (s.image < 0 ? std::string("none") : std::to_string(s.image)));
    };
}

Action expect_hidden(const Words& w) {
    const std::size_t el = parse_element(w[2]);
    const bool want = parse_yes_no(w[3], "yes", "no");
    return [el, want](Run& run) {
        const ElementState& s = element(run, el);
        return verdict(run, s.hidden == want, s.hidden ? "hidden" : "shown");
    };
}

Action expect_keys(const Words& w) {
    std::vector<KeyEvent> want;
    if (!(w.size() == 3 && w[2] == "none")) {
        for (std::size_t i = 2; i < w.size(); ++i) {
            const std::string_view word = w[i].text;
            const auto colon = word.find(':');
            // Without a colon, find gives npos and substr takes the whole word: "70001:3" is key
            // 70001 with parameter 3, and "70001" is the same key with parameter 0.
            const auto key = parse_whole<std::uint32_t>(word.substr(0, colon), "key event");
            const auto param = colon == std::string_view::npos ? 0u : parse_whole<std::uint32_t>(word.substr(colon + 1), "parameter");
            want.push_back({key, param});
        }
    }
    return [want](Run& run) {
        const auto& all = run.session.log().key_events;
        const std::vector<KeyEvent> got = all.since(run.keys_seen);
        // Advanced before the comparison, so entries that failed one expectation are not counted
        // again by the next. The match itself is exact in order, number and parameters.
        run.keys_seen = all.total();
        return verdict(run, got == want, "sent " + keys_text(got));
    };
}

Action expect_reads(const Words& w) {
    const auto want = number_list(w, 2, "variable number");
    return [want](Run& run) {
        const auto& all = run.session.log().reads;
        const std::vector<std::uint32_t> got = all.since(run.reads_seen);
        run.reads_seen = all.total();
        return verdict(run, got == want, "read " + join_numbers(got));
    };
}

Action expect_tooltip(const Words& w) {
    const auto p = parse_point(w, 2);
    const auto want = number_list(w, 4, "help number");
    return [p, want](Run& run) {
        // Asked of the gauge afresh at the given point; no earlier hover step is needed. The help
        // numbers must match in order as well as in value.
        const auto got = run.session.help_at(run.current(), p);
        return verdict(run, got == want, "help " + join_numbers(got));
    };
}

Action expect_window(const Words& w) {
    const auto window = parse_whole<std::uint32_t>(w[2].text, "window");
    const bool want = parse_yes_no(w[3], "shown", "hidden");
    return [window, want](Run& run) {
        const bool got = run.session.state().window_shown(window);
        return verdict(run, got == want, got ? "shown" : "hidden");
    };
}

Action expect_gauges(const Words& w) {
    std::vector<std::string> want;
    for (std::size_t i = 2; i < w.size(); ++i) want.push_back(w[i].text);
    return [want](Run& run) {
        if (!run.module) throw BadInput("no module loaded");
        std::vector<std::string> got;
        std::string names;
        // Looks at the first module loaded, even if a gauge step has since chosen one from another
        // module. All its listed names must be given, in the same order.
        for (const auto* g : run.module->library().listed_gauges()) {
            got.push_back(gauge_name(g));
            names += (names.empty() ? "" : " ") + quote_text(got.back());
        }
        return verdict(run, got == want, "lists " + names);
    };
}

Action expect_calls(const Words& w) {
    std::vector<std::string> want;
    if (!(w.size() == 3 && w[2] == "none")) {
        for (std::size_t i = 2; i < w.size(); ++i) want.push_back(w[i].text);
    }
    return [want](Run& run) {
        const auto& all = run.session.log().calls;
        std::vector<std::string> got;
        // The texts are moved out of the list that `since` handed back; the log itself is const
        // here and keeps its entries.
        for (LogEntry& e : all.since(run.calls_seen)) got.push_back(std::move(e.text));
        run.calls_seen = all.total();
        std::string text;
        for (const auto& line : got) text += (text.empty() ? "" : " ") + quote_text(line);
        return verdict(run, got == want, "logged " + (text.empty() ? std::string("none") : text));
    };
}

Action expect_printed(const Words& w) {
    const std::string want = w[2].text;
    // Expectations do not change `printed`, so several in a row can test the same step. A step
    // that printed nothing leaves an empty text.
    return [want](Run& run) { return verdict(run, run.printed == want, "printed " + quote_text(run.printed)); };
}

Action expect_unknown(const Words& w) {
    const auto want = number_list(w, 2, "entry offset");
    return [want](Run& run) {
        const auto& all = run.session.log().unknown_entries;
        // Takes the log's entries from its start, with no read position, so a second expectation
        // must list the earlier offsets again. The position in `unknown_seen` serves only
        // run_file's own messages.
        const std::vector<std::uint32_t> got(all.begin(), all.end());
        return verdict(run, got == want, "called " + join_numbers(got));
    };
}

// ---- The step table --------------------------------------------------------------------------------

// A step or an expectation: its name, its usage, how many words it takes (its name included), and
// its parser, which is given only lines of a size the step takes.
struct Verb {
    const char* name;
    const char* usage;
    std::size_t least, most;
    // A plain function pointer, which lets the tables be constexpr; the lambdas in kSteps convert
    // to it because they capture nothing.
    Action (*parse)(const Words&);
};

// The upper limit is 64 words, verb included: a load step takes at most 63 modules, and an expect
// keys line at most 62 events.
constexpr std::size_t kAnyNumber = 64;

// Counts here include both "expect" and the expectation's name, so the 4 for `value` is those two,
// an element and a number. A new entry needs only its row and a parser.
constexpr Verb kExpectations[] = {
    {"value", "expect value ELEMENT [x|y|angle] VALUE", 4, 5, expect_value},
    {"text", "expect text ELEMENT \"TEXT\"", 4, 4, expect_text},
    {"image", "expect image ELEMENT INDEX|none", 4, 4, expect_image},
    {"hidden", "expect hidden ELEMENT yes|no", 4, 4, expect_hidden},
    {"keys", "expect keys none|KEY[:PARAM]...", 2, kAnyNumber, expect_keys},
    {"reads", "expect reads none|N...", 2, kAnyNumber, expect_reads},
    {"tooltip", "expect tooltip X Y none|HELP...", 5, kAnyNumber, expect_tooltip},
    {"window", "expect window N shown|hidden", 4, 4, expect_window},
    {"gauges", "expect gauges \"NAME\"...", 3, kAnyNumber, expect_gauges},
    {"unknown", "expect unknown none|OFFSET...", 3, kAnyNumber, expect_unknown},
    {"calls", "expect calls none|\"LINE\"...", 3, kAnyNumber, expect_calls},
    {"printed", "expect printed \"TEXT\"", 3, 3, expect_printed},
};

// Declared ahead because kSteps points to it, while its body needs parse_by, which is defined
// after the tables.
Action parse_expect(const Words& w);

constexpr Verb kSteps[] = {
    {"load", "load MODULE...", 2, kAnyNumber, parse_load},
    {"gauge", "gauge NAME", 2, 2, parse_gauge},
    {"set", "set VARIABLE VALUE | set scale F | set failure KEY | set selection N | set window N shown|hidden", 3, 4, parse_set},
    {"clear", "clear failure KEY", 3, 3, parse_clear},
    {"confirm", "confirm yes|no", 2, 2, parse_confirm},
    {"frame", "frame [N]", 1, 2, parse_frame},
    {"start", "start cold-and-dark|ready-for-take-off", 2, 2, parse_start},
    {"refresh", "refresh", 1, 1, parse_refresh},
    {"hover", "hover X Y", 3, 3, parse_hover},
    {"press", "press X Y [FLAGS]", 3, 4, [](const Words& w) { return parse_press_release(w, true); }},
    {"release", "release X Y [FLAGS]", 3, 4, [](const Words& w) { return parse_press_release(w, false); }},
    {"mouse", "mouse AREA X Y FLAGS", 5, 5, parse_mouse},
    {"click", "click X Y", 3, 3, parse_click},
    {"down", "down X Y", 3, 3, [](const Words& w) { return parse_gesture(w, MouseAction::Press); }},
    {"move", "move X Y", 3, 3, [](const Words& w) { return parse_gesture(w, MouseAction::Move); }},
    {"up", "up X Y", 3, 3, [](const Words& w) { return parse_gesture(w, MouseAction::Release); }},
    {"hold", "hold X Y FRAMES", 4, 4, parse_hold},
    {"drag", "drag X Y X Y [X Y]...", 5, kAnyNumber, parse_drag},
    {"events", "events on|off", 2, 2, parse_events},
    {"rate", "rate FRAMES_PER_SECOND", 2, 2, parse_rate},
    {"feed", "feed FLIGHT MAP", 3, 3, parse_feed},
    {"callback", "callback CODE", 2, 2, parse_callback},
    {"routine", "routine N [ARG]", 2, 3, parse_routine},
    {"save", "save FILE", 2, 2, [](const Words& w) { return parse_state(w, true); }},
    {"restore", "restore FILE", 2, 2, [](const Words& w) { return parse_state(w, false); }},
    {"show", "show", 1, 1, parse_show},
    {"calls", "calls", 1, 1, parse_calls},
    {"render", "render FILE [--large] [--night]", 2, 4, parse_render},
    {"expect", "expect WHAT ...", 2, kAnyNumber, parse_expect},
};

template <std::size_t N>
Action parse_by(const Verb (&table)[N], const Words& w, std::size_t at, const char* unknown) {
    for (const Verb& v : table) {
        if (w[at] == v.name) {
            // The count is checked before the parser is called, which is why parsers index their
            // fixed words directly. A parser's row must therefore never allow fewer words than it
            // reads.
            need(w, v.least, v.most, v.usage);
            return v.parse(w);
        }
    }
    throw BadInput(std::string(unknown) + " '" + w[at].text + "'");
}

// Index 1 always exists here, since the expect row in kSteps demands at least two words.
Action parse_expect(const Words& w) { return parse_by(kExpectations, w, 1, "unknown expectation"); }

Action parse_step(const Words& w) { return parse_by(kSteps, w, 0, "unknown step"); }

std::string base_name(const std::string& path) {
    // Either separator is accepted on any system, and only the last part is kept, so the
    // transcript header does not depend on the folder: "tests/a.txt" becomes "a.txt".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<Step> parse_text(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::vector<Step> steps;
    std::string line;
    // The number grows in the loop header, so blank and comment lines skipped with continue still
    // count and messages match the file's own numbering.
    for (int number = 1; std::getline(in, line); ++number) {
        // getline removes only the LF, so a file with CRLF line ends would otherwise leave a CR on
        // the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t");
        try {
            const Words words = split_words(line);
            if (words.empty()) continue;  // blanks of other kinds and a comment
            // For "  frame 2  " first is 2 and last is 8, so seven characters, "frame 2", are kept
            // for the transcript.
            steps.push_back({file, number, line.substr(first, last - first + 1), parse_step(words), words[0] == "expect"});
        } catch (const BadInput& e) {
            throw BadInput(file + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return steps;
}

std::vector<Step> parse_file(const std::string& file) {
    return parse_text(read_input_file(file, "scenario file", kMaxScenarioBytes), file);
}

// Runs one file's steps; false if an expectation failed. Throws BadInput naming the file and line.
bool run_file(const std::string& file, const std::vector<Step>& steps, const ScenarioOptions& options,
              std::ostream& out, std::ostream& err) {
    // A new Run for each file: modules, variables, log positions and the chosen gauge do not carry
    // over from one file to the next.
    Run run;
    run.options = &options;
    out << "== " << base_name(file) << '\n';
    bool passed = true;
    for (const Step& step : steps) {
        std::string result;
        try {
            run.failed = false;
            result = step.action(run);
            run.live.settle();  // the event model acts on what the step made the gauges send
            if (!step.expectation) run.printed = result;
        } catch (const BadInput& e) {
            // The step's own text has not been written yet at this point, so a step that throws
            // appears in the error message and not in the transcript.
            throw BadInput(step.file + ":" + std::to_string(step.line) + ": " + e.what());
        }
        out << step.text;
        // Results that start with a line break are lists, and get a colon without the trailing
        // space.
        if (!result.empty()) out << (result[0] == '\n' ? ":" : ": ") << result;
        out << '\n';
        const auto& unknown = run.session.log().unknown_entries;
        // Printed under the step that caused them, whatever kind of step it was, and they do not
        // make the run fail by themselves.
        for (const std::uint32_t offset : unknown.since(run.unknown_seen)) {
            out << "  the module called unknown service entry " << format_hex(offset, 3) << '\n';
        }
        run.unknown_seen = unknown.total();
        if (run.failed) {
            // The loop goes on, so one run reports all its failed expectations, each on the error
            // stream as well as in the transcript.
            passed = false;
            err << printable(step.file + ":" + std::to_string(step.line) + ": expectation failed: " + step.text + " (" +
                             run.failure + ")")
                << '\n';
        }
    }
    return passed;
}

}  // namespace

std::vector<std::string> scenario_usages() {
    std::vector<std::string> out;
    for (const Verb& v : kSteps) {
        // The general "expect WHAT ..." line is left out, as the expectations' own usages follow
        // in its place.
        if (v.parse != parse_expect) out.push_back(v.usage);
    }
    for (const Verb& v : kExpectations) out.push_back(v.usage);
    return out;
}

std::vector<Word> read_scenario_line(const std::string& line) {
    const Words words = split_words(line);
    // The action is built only for its checks and then dropped: a wrong line throws BadInput, and
    // nothing is run. A line without words is returned as an empty list.
    if (!words.empty()) parse_step(words);
    return words;
}

namespace step_text {
namespace {

std::string shortest(double v) {
    char buf[64];
    // to_chars without a precision gives the fewest digits that read back as the same double, so
    // 0.1 is written "0.1". It adds no terminating zero, hence the length taken from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string point(fw::PixelPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

}  // namespace

bool writable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Made unsigned first, because where char is signed the bytes of UTF-8 letters are
        // negative and would fail the test against 0x20. Tabs and line breaks are refused.
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b != 0x7F;
    });
}

std::string quoted(std::string_view text) {
    if (!writable(text)) throw BadInput("a scenario line cannot hold " + quote_text(text));
    std::string out = "\"";
    for (const char c : text) {
        // A quote or backslash gets a backslash in front, so the text a"b is written as "a\"b"
        // with its outer quotes.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string word(std::string_view text) {
    // Bare where the reader takes it back as the same one word: no blank, quote or comment start.
    const bool bare = !text.empty() && text.find_first_of(" \t\"") == std::string_view::npos && text[0] != '#' && writable(text);
    // Text with control characters is never bare, so it reaches quoted and throws there. An empty
    // text is written as two quotes, since bare it would vanish from the line.
    return bare ? std::string(text) : quoted(text);
}

std::string load(const std::vector<std::string>& modules) {
    // Each module is one word of the line, so the list must hold 1 to 63 names to fit the limits
    // of the load step.
    std::string out = "load";
    for (const auto& m : modules) out += " " + word(m);
    return out;
}

std::string gauge(std::string_view name) { return "gauge " + quoted(name); }
std::string set(std::uint32_t variable, std::string_view value) { return "set " + std::to_string(variable) + " " + word(value); }
std::string failure(std::uint32_t key, bool on) { return std::string(on ? "set" : "clear") + " failure " + std::to_string(key); }
std::string window(std::uint32_t number, bool shown) {
    return "set window " + std::to_string(number) + (shown ? " shown" : " hidden");
}
std::string events(bool on) { return on ? "events on" : "events off"; }
std::string rate(double frames_per_second) { return "rate " + shortest(frames_per_second); }
std::string feed(std::string_view flight, std::string_view map) { return "feed " + word(flight) + " " + word(map); }

std::vector<std::string> frames(std::uint64_t count) {
    std::vector<std::string> out;
    // parse_frame refuses counts above kMaxFrames, so a long run is split: kMaxFrames + 1 frames
    // give one full line and then a plain "frame". A count of 0 gives no lines.
    for (; count > 0; count -= std::min<std::uint64_t>(count, kMaxFrames)) {
        const std::uint64_t n = std::min<std::uint64_t>(count, kMaxFrames);
        out.push_back(n == 1 ? "frame" : "frame " + std::to_string(n));
    }
    return out;
}

std::string press(fw::PixelPoint p) { return "press " + point(p); }
std::string mouse(int area, fw::PixelPoint p, std::uint32_t word) {
    return "mouse " + std::to_string(area) + " " + point(p) + " " + format_hex(word, 8);
}
std::string down(fw::PixelPoint p) { return "down " + point(p); }
std::string move(fw::PixelPoint p) { return "move " + point(p); }
std::string up(fw::PixelPoint p) { return "up " + point(p); }
// Unlike frames, this is not split, as two holds would add a release and a second press. The count
// must lie between 1 and kMaxFrames for parse_hold to take the line.
std::string hold(fw::PixelPoint p, std::uint64_t frames) { return "hold " + point(p) + " " + std::to_string(frames); }
std::string drag(const std::vector<fw::PixelPoint>& points) {
    std::string out = "drag";
    // Two words per point plus the verb: the step takes from 2 points up to 31, which make 63
    // words, while 32 would make 65.
    for (const auto& p : points) out += " " + point(p);
    return out;
}

std::string expect_value(std::size_t element, int axis, double value) {
    static const char* const kAxis[] = {"x", "y", "angle"};
    // The axis is always named, and a number outside 0 to 2 is clamped to the nearest name. The
    // value is written in full; the reader rounds both sides alike when it compares.
    return "expect value " + std::to_string(element) + " " + kAxis[std::clamp(axis, 0, 2)] + " " + shortest(value);
}
std::string expect_text(std::size_t element, std::string_view text) { return "expect text " + std::to_string(element) + " " + quoted(text); }
std::string expect_image(std::size_t element, int image) {
    // Any negative index is written as "none", which expect_image reads back as -1.
    return "expect image " + std::to_string(element) + " " + (image < 0 ? std::string("none") : std::to_string(image));
}
std::string expect_hidden(std::size_t element, bool hidden) { return "expect hidden " + std::to_string(element) + (hidden ? " yes" : " no"); }
std::string expect_window(std::uint32_t number, bool shown) {
    return "expect window " + std::to_string(number) + (shown ? " shown" : " hidden");
}

}  // namespace step_text

ScenarioStatus run_scenario_text(const std::string& text, const std::string& name, const ScenarioOptions& options,
                                 std::ostream& out, std::ostream& err) {
    try {
        // The whole text is parsed first, so a mistake on its last line is reported before any
        // module is loaded.
        const std::vector<Step> steps = parse_text(text, name);
        const bool passed = run_file(name, steps, options, out, err);
        out.flush();
        return passed ? kScenarioPassed : kScenarioFailed;
    } catch (const BadInput& e) {
        // Flushed before the message is written, so the transcript up to the failing step comes
        // first when both streams go to one place.
        out.flush();
        err << "gaugehost: " << printable(e.what()) << '\n';
        return kScenarioBadInput;
    }
}

ScenarioStatus run_scenarios(const std::vector<std::string>& files, const ScenarioOptions& options,
                             std::ostream& out, std::ostream& err) {
    std::vector<std::vector<Step>> parsed;
    try {
        // All files are parsed before the first one runs, so a mistake in the last file prevents
        // the earlier ones from running too.
        for (const auto& f : files) parsed.push_back(parse_file(f));
    } catch (const BadInput& e) {
        err << "gaugehost: " << printable(e.what()) << '\n';
        return kScenarioBadInput;
    }
    bool passed = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            // run_file stands on the left of &&, so a file still runs after an earlier one has
            // failed; with the operands swapped it would be skipped.
            passed = run_file(files[i], parsed[i], options, out, err) && passed;
        } catch (const BadInput& e) {
            out.flush();
            err << "gaugehost: " << printable(e.what()) << '\n';
            // Bad input outranks failed expectations: the files after this one are not run, and
            // the status is the same whether or not earlier files passed.
            return kScenarioBadInput;
        }
    }
    out.flush();
    return passed ? kScenarioPassed : kScenarioFailed;
}

}  // namespace host

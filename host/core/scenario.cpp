#include "scenario.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

#include "describe.h"
#include "error.h"
#include "format.h"
#include "framework/element_kinds.h"
#include "host.h"
#include "render_hook.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

// What a running scenario file has: its host, the chosen gauge, where each log was last read.
struct Run {
    Host host;
    GaugeView* gauge = nullptr;
    const ScenarioOptions* options = nullptr;
    std::size_t keys_seen = 0;
    std::size_t reads_seen = 0;
    std::size_t calls_seen = 0;
    std::size_t unknown_seen = 0;
    bool failed = false;
    std::string failure;  // why the current expectation failed

    GaugeView& current() {
        if (!gauge) throw BadInput("no gauge chosen (load a module first)");
        return *gauge;
    }
};

// A step parsed and ready: it returns the rest of its transcript line (empty for none).
using Action = std::function<std::string(Run&)>;

struct Step {
    std::string file;
    int line;
    std::string text;  // the line as written, trimmed
    Action action;
};

// ---- Words -----------------------------------------------------------------------------------------

Words split_words(const std::string& line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
            break;  // a comment; "#2" is a word (an element number)
        } else if (line[i] == '"') {
            std::string w;
            for (++i;; ++i) {
                if (i >= line.size()) throw BadInput("a quoted text has no closing quote");
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                w += line[i];
            }
            ++i;
            words.push_back('"' + w);  // a leading quote marks a quoted word
        } else {
            std::string w;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
            words.push_back(w);
        }
    }
    return words;
}

// A word as plain text, whether it was quoted or not.
std::string text_of(const std::string& w) { return !w.empty() && w[0] == '"' ? w.substr(1) : w; }

void need(const Words& w, std::size_t least, std::size_t most, const char* usage) {
    if (w.size() < least || w.size() > most) throw BadInput(std::string("usage: ") + usage);
}

template <class T>
T parse_number(const std::string& word, const char* what) {
    const std::string text = text_of(word);
    std::string_view s = text;
    int base = 10;
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size()) {
        throw BadInput(std::string(what) + " '" + word + "' is not a number");
    }
    if (negative) v = -v;
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
        throw BadInput(std::string(what) + " '" + word + "' is out of range");
    }
    return static_cast<T>(v);
}

double parse_real(const std::string& word, const char* what) {
    VariableStore probe;  // the variable store's float reading, spellings of NaN and infinities included
    try {
        probe.set_from_text(1, text_of(word));
    } catch (const BadInput&) {
        throw BadInput(std::string(what) + " '" + word + "' is not a number");
    }
    return probe.raw(1);
}

bool parse_yes_no(const std::string& word, const char* yes, const char* no) {
    if (word == yes) return true;
    if (word == no) return false;
    throw BadInput("expected '" + std::string(yes) + "' or '" + no + "', not '" + word + "'");
}

fw::PixelPoint parse_point(const Words& w, std::size_t at) {
    return {parse_number<std::int32_t>(w[at], "x"), parse_number<std::int32_t>(w[at + 1], "y")};
}

std::size_t parse_element(const std::string& word) {
    const std::string s = word.size() > 1 && word[0] == '#' ? word.substr(1) : word;
    return parse_number<std::uint32_t>(s, "element");
}

ElementState& element(Run& run, std::size_t index) {
    auto& els = run.current().elements;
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
    run.failed = true;
    run.failure = actual;
    return "FAILED: " + actual;
}

std::string element_line(const ElementState& s, std::size_t index) {
    std::string line = std::string(static_cast<std::size_t>(s.depth) * 2, ' ') + "#" + std::to_string(index) + " " +
                       element_kind_name(s.element->kind);
    if (const fw::ElementKindInfo* k = fw::element_kind(s.element->kind)) {
        for (int a = 0; a < s.axes && a < k->axes; ++a) line += std::string(" ") + k->axis_names[a] + " " + format_value(s.value[a]);
    }
    if (s.element->kind == fw::kIcon) line += s.image < 0 ? " image none" : " image " + std::to_string(s.image);
    if (s.element->kind == fw::kString) line += " text " + quote_text(s.text);
    if (s.hidden) line += " hidden";
    return line;
}

// ---- Steps -----------------------------------------------------------------------------------------

Action parse_load(const Words& w) {
    need(w, 2, 2, "load MODULE");
    const std::string name = text_of(w[1]);
    return [name](Run& run) {
        run.host.load(resolve_module(name, run.options->module_dir));
        run.gauge = run.host.gauges().empty() ? nullptr : &run.host.gauges().front();
        const auto n = run.host.module().listed_gauges().size();
        return std::to_string(n) + (n == 1 ? " gauge" : " gauges");
    };
}

Action parse_gauge(const Words& w) {
    need(w, 2, 2, "gauge NAME");
    const std::string name = text_of(w[1]);
    return [name](Run& run) {
        run.gauge = &run.host.gauge(name);
        return std::to_string(run.gauge->elements.size()) + " elements";
    };
}

Action parse_set(const Words& w) {
    need(w, 3, 3, "set VARIABLE VALUE | set scale F | set failure KEY | set selection N");
    if (w[1] == "scale") {
        const double scale = parse_real(w[2], "display_scale");
        return [scale](Run& run) {
            run.host.set_display_scale(static_cast<float>(scale));
            return std::string();
        };
    }
    if (w[1] == "failure") {
        const auto key = parse_number<std::uint32_t>(w[2], "failure key");
        return [key](Run& run) {
            run.host.failures().insert(key);
            return std::string();
        };
    }
    if (w[1] == "selection") {
        const auto state = parse_number<std::uint32_t>(w[2], "selection state");
        return [state](Run& run) {
            run.host.selection = state;
            return std::string();
        };
    }
    const auto number = parse_number<std::uint32_t>(w[1], "variable number");
    VariableStore probe;
    probe.set_from_text(number, text_of(w[2]));  // refuses a value that does not parse, before anything runs
    const std::string value = text_of(w[2]);
    return [number, value](Run& run) {
        run.host.variables().set_from_text(number, value);
        return std::string();
    };
}

Action parse_clear(const Words& w) {
    need(w, 3, 3, "clear failure KEY");
    if (w[1] != "failure") throw BadInput("usage: clear failure KEY");
    const auto key = parse_number<std::uint32_t>(w[2], "failure key");
    return [key](Run& run) {
        run.host.failures().erase(key);
        return std::string();
    };
}

Action parse_confirm(const Words& w) {
    need(w, 2, 2, "confirm yes|no");
    const bool yes = parse_yes_no(w[1], "yes", "no");
    return [yes](Run& run) {
        run.host.set_confirm_answer(yes);
        return std::string();
    };
}

Action parse_frame(const Words& w) {
    need(w, 1, 2, "frame [COUNT]");
    const int count = w.size() > 1 ? parse_number<std::int32_t>(w[1], "frame count") : 1;
    if (count < 1) throw BadInput("a frame count is at least 1");
    return [count](Run& run) {
        for (int i = 0; i < count; ++i) run.host.frame();
        return std::string();
    };
}

Action parse_refresh(const Words& w) {
    need(w, 1, 1, "refresh");
    return [](Run& run) {
        run.host.refresh(run.current());
        return std::string();
    };
}

Action parse_hover(const Words& w) {
    need(w, 3, 3, "hover X Y");
    const auto p = parse_point(w, 1);
    return [p](Run& run) { return run.host.hover(run.current(), p).text; };
}

Action parse_press_release(const Words& w, bool press) {
    need(w, 3, 4, press ? "press X Y [FLAGS]" : "release X Y [FLAGS]");
    const auto p = parse_point(w, 1);
    std::optional<std::uint32_t> flags;
    if (w.size() > 3) flags = parse_number<std::uint32_t>(w[3], "flag word");
    return [p, flags, press](Run& run) {
        return (press ? run.host.press(run.current(), p, flags) : run.host.release(run.current(), p, flags)).text;
    };
}

Action parse_click(const Words& w) {
    need(w, 3, 3, "click X Y");
    const auto p = parse_point(w, 1);
    return [p](Run& run) {
        const std::string down = run.host.press(run.current(), p).text;
        const std::string up = run.host.release(run.current(), p).text;
        return "press " + down + "; release " + up;
    };
}

Action parse_callback(const Words& w) {
    need(w, 2, 2, "callback CODE");
    const auto code = parse_number<std::uint32_t>(w[1], "service code");
    return [code](Run& run) {
        run.host.gauge_callback(run.current(), code);
        return std::string();
    };
}

Action parse_routine(const Words& w) {
    need(w, 2, 3, "routine N [ARGUMENT]");
    const auto n = parse_number<std::int32_t>(w[1], "routine");
    if (n < 1 || n > 7) throw BadInput("standard routines are numbered 1 to 7");
    const auto arg = static_cast<std::uint64_t>(w.size() > 2 ? parse_number<std::int64_t>(w[2], "argument") : 0);
    return [n, arg](Run& run) { return "-> " + std::to_string(run.host.standard_routine(run.current(), n, arg)); };
}

Action parse_state(const Words& w, bool save) {
    need(w, 2, 2, save ? "save FILE" : "restore FILE");
    const std::string file = text_of(w[1]);
    return [file, save](Run& run) {
        if (save) {
            run.host.save_state(run.current(), file);
        } else {
            run.host.load_state(run.current(), file);
        }
        return run.host.calls().back();
    };
}

Action parse_show(const Words& w) {
    need(w, 1, 1, "show");
    return [](Run& run) {
        std::string out;
        const auto& els = run.current().elements;
        for (std::size_t i = 0; i < els.size(); ++i) out += "\n  " + element_line(els[i], i);
        return out;
    };
}

Action parse_calls(const Words& w) {
    need(w, 1, 1, "calls");
    return [](Run& run) {
        std::string out;
        const auto& calls = run.host.calls();
        for (; run.calls_seen < calls.size(); ++run.calls_seen) out += "\n  " + calls[run.calls_seen];
        return out.empty() ? std::string("none") : out;
    };
}

Action parse_render(const Words& w) {
    need(w, 2, 4, "render FILE [--large] [--night]");
    const std::string file = text_of(w[1]);
    bool large = false, night = false;
    for (std::size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "--large") {
            large = true;
        } else if (w[i] == "--night") {
            night = true;
        } else {
            throw BadInput("render takes --large and --night, not '" + w[i] + "'");
        }
    }
    return [file, large, night](Run& run) {
        if (const Renderer& r = renderer()) r(RenderRequest{run.host, run.current(), file, large, night});
        return std::string();  // the same line whether drawn or not, so transcripts agree
    };
}

Action parse_expect(const Words& w) {
    need(w, 2, 64, "expect WHAT ...");
    const std::string& what = w[1];
    if (what == "value") {
        need(w, 4, 5, "expect value ELEMENT [x|y|angle] VALUE");
        const std::size_t el = parse_element(w[2]);
        int axis = 0;
        if (w.size() == 5) {
            axis = w[3] == "x" ? 0 : w[3] == "y" ? 1 : w[3] == "angle" ? 2 : -1;
            if (axis < 0) throw BadInput("an axis is x, y or angle, not '" + w[3] + "'");
        }
        const std::string want = format_value(parse_real(w.back(), "value"));
        return [el, axis, want](Run& run) {
            const ElementState& s = element(run, el);
            if (axis >= s.axes) throw BadInput("element #" + std::to_string(el) + " shows no such value");
            const std::string got = format_value(s.value[axis]);
            return verdict(run, got == want, "shows " + got);
        };
    }
    if (what == "text") {
        need(w, 4, 4, "expect text ELEMENT \"TEXT\"");
        const std::size_t el = parse_element(w[2]);
        const std::string want = text_of(w[3]);
        return [el, want](Run& run) {
            const ElementState& s = element(run, el);
            return verdict(run, s.text == want, "shows " + quote_text(s.text));
        };
    }
    if (what == "image") {
        need(w, 4, 4, "expect image ELEMENT INDEX|none");
        const std::size_t el = parse_element(w[2]);
        const int want = w[3] == "none" ? -1 : parse_number<std::int32_t>(w[3], "image index");
        return [el, want](Run& run) {
            const ElementState& s = element(run, el);
            return verdict(run, s.image == want, "shows " + (s.image < 0 ? std::string("none") : std::to_string(s.image)));
        };
    }
    if (what == "hidden") {
        need(w, 4, 4, "expect hidden ELEMENT yes|no");
        const std::size_t el = parse_element(w[2]);
        const bool want = parse_yes_no(w[3], "yes", "no");
        return [el, want](Run& run) {
            const ElementState& s = element(run, el);
            return verdict(run, s.hidden == want, s.hidden ? "hidden" : "shown");
        };
    }
    if (what == "keys") {
        std::vector<KeyEvent> want;
        if (!(w.size() == 3 && w[2] == "none")) {
            for (std::size_t i = 2; i < w.size(); ++i) {
                const auto colon = w[i].find(':');
                const auto key = parse_number<std::uint32_t>(w[i].substr(0, colon), "key event");
                const auto param = colon == std::string::npos ? 0u : parse_number<std::uint32_t>(w[i].substr(colon + 1), "parameter");
                want.push_back({key, param});
            }
        }
        return [want](Run& run) {
            auto& all = run.host.key_events();
            const std::vector<KeyEvent> got(all.begin() + static_cast<std::ptrdiff_t>(run.keys_seen), all.end());
            run.keys_seen = all.size();
            return verdict(run, got == want, "sent " + keys_text(got));
        };
    }
    if (what == "reads") {
        std::vector<std::uint32_t> want;
        if (!(w.size() == 3 && w[2] == "none")) {
            for (std::size_t i = 2; i < w.size(); ++i) want.push_back(parse_number<std::uint32_t>(w[i], "variable number"));
        }
        return [want](Run& run) {
            auto& all = run.host.reads();
            const std::vector<std::uint32_t> got(all.begin() + static_cast<std::ptrdiff_t>(run.reads_seen), all.end());
            run.reads_seen = all.size();
            return verdict(run, got == want, "read " + join_numbers(got));
        };
    }
    if (what == "tooltip") {
        need(w, 5, 64, "expect tooltip X Y HELP... | expect tooltip X Y none");
        const auto p = parse_point(w, 2);
        std::vector<std::uint32_t> want;
        if (!(w.size() == 5 && w[4] == "none")) {
            for (std::size_t i = 4; i < w.size(); ++i) want.push_back(parse_number<std::uint32_t>(w[i], "help number"));
        }
        return [p, want](Run& run) {
            const auto got = run.host.help_at(run.current(), p);
            return verdict(run, got == want, "help " + join_numbers(got));
        };
    }
    if (what == "window") {
        need(w, 4, 4, "expect window N shown|hidden");
        const auto window = parse_number<std::uint32_t>(w[2], "window");
        const bool want = parse_yes_no(w[3], "shown", "hidden");
        return [window, want](Run& run) {
            const bool got = run.host.window_shown(window);
            return verdict(run, got == want, got ? "shown" : "hidden");
        };
    }
    if (what == "gauges") {
        need(w, 3, 64, "expect gauges \"NAME\"...");
        Words want;
        for (std::size_t i = 2; i < w.size(); ++i) want.push_back(text_of(w[i]));
        return [want](Run& run) {
            if (!run.host.loaded()) throw BadInput("no module loaded");
            Words got;
            std::string names;
            for (const auto* g : run.host.module().listed_gauges()) {
                got.push_back(gauge_name(g));
                names += (names.empty() ? "" : " ") + quote_text(got.back());
            }
            return verdict(run, got == want, "lists " + names);
        };
    }
    if (what == "unknown") {
        need(w, 3, 64, "expect unknown none | expect unknown OFFSET...");
        std::vector<std::uint32_t> want;
        if (!(w.size() == 3 && w[2] == "none")) {
            for (std::size_t i = 2; i < w.size(); ++i) want.push_back(parse_number<std::uint32_t>(w[i], "entry offset"));
        }
        return [want](Run& run) {
            const auto& got = run.host.unknown_entries();
            return verdict(run, got == want, "called " + join_numbers(got));
        };
    }
    throw BadInput("unknown expectation '" + what + "'");
}

Action parse_step(const Words& w) {
    const std::string& verb = w[0];
    if (verb == "load") return parse_load(w);
    if (verb == "gauge") return parse_gauge(w);
    if (verb == "set") return parse_set(w);
    if (verb == "clear") return parse_clear(w);
    if (verb == "confirm") return parse_confirm(w);
    if (verb == "frame") return parse_frame(w);
    if (verb == "refresh") return parse_refresh(w);
    if (verb == "hover") return parse_hover(w);
    if (verb == "press") return parse_press_release(w, true);
    if (verb == "release") return parse_press_release(w, false);
    if (verb == "click") return parse_click(w);
    if (verb == "callback") return parse_callback(w);
    if (verb == "routine") return parse_routine(w);
    if (verb == "save") return parse_state(w, true);
    if (verb == "restore") return parse_state(w, false);
    if (verb == "show") return parse_show(w);
    if (verb == "calls") return parse_calls(w);
    if (verb == "render") return parse_render(w);
    if (verb == "expect") return parse_expect(w);
    throw BadInput("unknown step '" + verb + "'");
}

std::string base_name(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<Step> parse_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BadInput(file + ": cannot read it");
    std::vector<Step> steps;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t");
        try {
            const Words words = split_words(line);
            steps.push_back({file, number, line.substr(first, last - first + 1), parse_step(words)});
        } catch (const BadInput& e) {
            throw BadInput(file + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return steps;
}

// Runs one file's steps; false if an expectation failed. Throws BadInput naming the file and line.
bool run_file(const std::string& file, const std::vector<Step>& steps, const ScenarioOptions& options,
              std::ostream& out, std::ostream& err) {
    Run run;
    run.options = &options;
    out << "== " << base_name(file) << '\n';
    bool passed = true;
    for (const Step& step : steps) {
        std::string result;
        try {
            run.failed = false;
            result = step.action(run);
        } catch (const BadInput& e) {
            throw BadInput(step.file + ":" + std::to_string(step.line) + ": " + e.what());
        }
        out << step.text;
        if (!result.empty()) out << (result[0] == '\n' ? ":" : ": ") << result;
        out << '\n';
        for (const auto& unknown = run.host.unknown_entries(); run.unknown_seen < unknown.size(); ++run.unknown_seen) {
            out << "  the module called unknown service entry " << format_hex(unknown[run.unknown_seen], 3) << '\n';
        }
        if (run.failed) {
            passed = false;
            err << step.file << ":" << step.line << ": expectation failed: " << step.text << " (" << run.failure << ")\n";
        }
    }
    return passed;
}

}  // namespace

ScenarioStatus run_scenarios(const std::vector<std::string>& files, const ScenarioOptions& options,
                             std::ostream& out, std::ostream& err) {
    std::vector<std::vector<Step>> parsed;
    try {
        for (const auto& f : files) parsed.push_back(parse_file(f));
    } catch (const BadInput& e) {
        err << "gaugehost: " << e.what() << '\n';
        return kScenarioBadInput;
    }
    bool passed = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            passed = run_file(files[i], parsed[i], options, out, err) && passed;
        } catch (const BadInput& e) {
            out.flush();
            err << "gaugehost: " << e.what() << '\n';
            return kScenarioBadInput;
        }
    }
    out.flush();
    return passed ? kScenarioPassed : kScenarioFailed;
}

}  // namespace host

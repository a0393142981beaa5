#include "commands.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "host/core/error.h"
#include "panel.h"
#include "renderer.h"

namespace host::render {
namespace {

struct Options {
    std::vector<std::string> operands;
    PanelRun run;
    bool large = false;
    std::string output;
};

template <class T>
T parse_whole(const std::string& text, const std::string& what, T low) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || v < low) {
        throw BadInput(what + " '" + text + "' is not a whole number" + (low > 0 ? " from " + std::to_string(low) : std::string()));
    }
    return v;
}

Options parse(const std::vector<std::string>& args, const std::string& module_dir, bool allow_large) {
    Options o;
    o.run.module_dir = module_dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 == args.size()) throw BadInput(a + " needs " + what);
            return args[++i];
        };
        if (a == "--set") {
            const std::string& s = value("VAR=VALUE");
            const auto eq = s.find('=');
            if (eq == std::string::npos) throw BadInput("--set takes VAR=VALUE, not '" + s + "'");
            const auto number = parse_whole<std::uint32_t>(s.substr(0, eq), "variable number", 1);
            VariableStore probe;
            probe.set_from_text(number, s.substr(eq + 1));  // refuses a value that does not parse
            o.run.variables.emplace_back(number, s.substr(eq + 1));
        } else if (a == "--fail") {
            o.run.failures.push_back(parse_whole<std::uint32_t>(value("a failure key"), "failure key", 1));
        } else if (a == "--select") {
            o.run.selection = parse_whole<std::uint32_t>(value("a selection state"), "selection state", 0);
        } else if (a == "--frames") {
            o.run.frames = parse_whole<int>(value("a number of frames"), "number of frames", 1);
        } else if (a == "--night") {
            o.run.night = true;
        } else if (a == "--large" && allow_large) {
            o.large = true;
        } else if (a == "--modules") {
            o.run.module_dir = value("a folder");
            if (!o.run.module_dir.ends_with('/')) o.run.module_dir += '/';
        } else if (a == "-o") {
            o.output = value("a file");
        } else if (a.starts_with("-") && a.size() > 1) {
            throw BadInput("unknown option " + a);
        } else {
            o.operands.push_back(a);
        }
    }
    if (o.output.empty()) throw BadInput("no output file given (-o FILE.png)");
    return o;
}

}  // namespace

int render_command(const std::vector<std::string>& args, const std::string& module_dir) {
    const Options o = parse(args, module_dir, true);
    if (o.operands.size() != 2) throw BadInput("render takes a module and a gauge");
    Host host;
    host.load(resolve_module(o.operands[0], o.run.module_dir));
    GaugeView& gauge = host.gauge(o.operands[1]);
    for (const auto& [number, value] : o.run.variables) host.variables().set_from_text(number, value);
    for (std::uint32_t key : o.run.failures) host.failures().insert(key);
    host.selection = o.run.selection;
    for (int f = 0; f < o.run.frames; ++f) host.frame();
    const Surface picture = draw_gauge(scene_of(host, gauge), {.large = o.large, .night = o.run.night});
    write_png(picture.get(), o.output);
    return 0;
}

int panel_command(const std::vector<std::string>& args, const std::string& module_dir) {
    const Options o = parse(args, module_dir, false);
    if (o.operands.size() != 1) throw BadInput("panel takes one panel file");
    const Panel panel = read_panel(o.operands[0]);
    const Surface picture = draw_panel(panel, o.run);
    write_png(picture.get(), o.output);
    return 0;
}

}  // namespace host::render

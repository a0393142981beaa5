// gaugehost: lists a module's gauges, prints a gauge's records, or runs scenarios against modules.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/core/describe.h"
#include "host/core/error.h"
#include "host/core/module.h"
#include "host/core/platform.h"
#include "host/core/scenario.h"
#ifdef GAUGES_HAVE_RENDERER
#include "host/render/commands.h"
#include "host/render/renderer.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: gaugehost list MODULE [--json]\n"
    "       gaugehost dump MODULE [GAUGE] [--json]\n"
    "       gaugehost run [--modules DIR] SCENARIO...\n"
    "MODULE is a module file, or a module name looked up in the module folder (--modules DIR, by\n"
    "default the folder holding gaugehost).\n";

struct Arguments {
    std::string command;
    std::vector<std::string> operands;
    std::string module_dir = host::platform::executable_dir();
    bool json = false;
};

Arguments parse_arguments(int argc, char** argv) {
    Arguments a;
    if (argc < 2) throw host::BadInput("no command given");
    a.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            a.json = true;
        } else if (arg == "--modules") {
            if (++i == argc) throw host::BadInput("--modules needs a folder");
            a.module_dir = argv[i];
            if (!a.module_dir.ends_with('/') && !a.module_dir.ends_with('\\')) a.module_dir += '/';
        } else if (arg.starts_with("--")) {
            throw host::BadInput("unknown option " + arg);
        } else {
            a.operands.push_back(arg);
        }
    }
    return a;
}

void print(const host::Record& r, bool json) {
    if (json) {
        host::print_json(std::cout, r);
    } else {
        host::print_text(std::cout, r);
    }
}

int list_module(const Arguments& a) {
    if (a.operands.size() != 1) throw host::BadInput("list takes one module");
    const host::LoadedModule m(host::resolve_module(a.operands[0], a.module_dir));
    print(host::describe_module(m), a.json);
    return 0;
}

int dump_module(const Arguments& a) {
    if (a.operands.empty() || a.operands.size() > 2) throw host::BadInput("dump takes a module and at most one gauge");
    const host::LoadedModule m(host::resolve_module(a.operands[0], a.module_dir));
    std::vector<const fw::GaugeHeader*> chosen;
    if (a.operands.size() == 2) {
        const fw::GaugeHeader* g = m.find_gauge(a.operands[1]);
        if (!g) throw host::BadInput(m.path() + ": no gauge named \"" + a.operands[1] + "\"");
        chosen.push_back(g);
    } else {
        chosen.assign(m.gauges().begin(), m.gauges().end());
    }
    if (a.json && a.operands.size() == 1) {
        // Every gauge: one JSON array of them.
        host::Record all{.title = "gauges", .kind = "gauges"};
        for (const auto* g : chosen) all.children.push_back(host::describe_gauge(m, *g));
        host::print_json(std::cout, all);
        return 0;
    }
    for (const auto* g : chosen) {
        print(host::describe_gauge(m, *g), a.json);
        if (!a.json && g != chosen.back()) std::cout << '\n';
    }
    return 0;
}

int run(const Arguments& a) {
    if (a.operands.empty()) throw host::BadInput("run takes at least one scenario file");
    return host::run_scenarios(a.operands, {a.module_dir}, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    host::platform::use_binary_stdout();
#ifdef GAUGES_HAVE_RENDERER
    host::render::register_renderer();
#endif
    try {
#ifdef GAUGES_HAVE_RENDERER
        // The picture commands parse their own options.
        if (argc >= 2 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "panel") == 0)) {
            const std::vector<std::string> args(argv + 2, argv + argc);
            const std::string dir = host::platform::executable_dir();
            return std::strcmp(argv[1], "render") == 0 ? host::render::render_command(args, dir)
                                                       : host::render::panel_command(args, dir);
        }
#endif
        const Arguments a = parse_arguments(argc, argv);
        if (a.command == "list") return list_module(a);
        if (a.command == "dump") return dump_module(a);
        if (a.command == "run") return run(a);
        if (a.command == "--help" || a.command == "help") {
            std::cout << kUsage;
#ifdef GAUGES_HAVE_RENDERER
            std::cout << host::render::kCommandUsage;
#endif
            return 0;
        }
        throw host::BadInput("unknown command '" + a.command + "'");
    } catch (const host::BadInput& e) {
        std::cout.flush();
        std::cerr << "gaugehost: " << e.what() << '\n';
        if (std::strncmp(e.what(), "no command", 10) == 0 || std::string(e.what()).starts_with("unknown command")) {
            std::cerr << kUsage;
        }
        return 2;
    }
}

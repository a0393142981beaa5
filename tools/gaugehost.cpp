// gaugehost: lists a module's gauges, prints a gauge's records, runs scenarios against modules, and
// (where the renderer is built) draws a gauge or a panel. Every command is one row of the command
// table: its name, its usage, the options it takes, and what it does.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/describe.h"
#include "host/core/error.h"
#include "host/core/feed.h"
#include "host/core/flight_model.h"
#include "host/core/format.h"
#include "host/core/live.h"
#include "host/core/host.h"
#include "host/core/module.h"
#include "host/core/platform.h"
#include "host/core/scenario.h"
#include "host/core/words.h"
#ifdef GAUGES_HAVE_RENDERER
#include "host/render/commands.h"
#include "host/render/gallery.h"
#include "host/render/renderer.h"
#include "host/render/replay.h"
#endif
#ifdef GAUGES_HAVE_SERVER
#include "host/web/server.h"
#endif

namespace {

using host::BadInput;

// A command line read against its command's row.
struct Arguments {
    // Arguments that are not options, in command-line order. read_arguments has already checked
    // their number against the command's row, so a run function may index up to the row's least
    // count without looking.
    std::vector<std::string> operands;
    std::string module_dir = host::platform::executable_dir();
    bool json = false;
    bool large = false;
    bool night = false;
    std::string output;
    host::HostSetup setup;
    std::string map, feed;
    std::string against;
    // Stay empty unless the option is given, so replay can tell an absent bound from a bound of 0.
    std::optional<double> from, to;
    double speed = 1.0;
    int port = 8080;
    std::string address = "127.0.0.1";
    // The defaults of port and rate are also tested by value in print_directive; changing one here
    // means changing it there too.
    double rate = 18;
    bool help = false;
    std::string aircraft, script, init, jsbsim;
};

// One option's spelling and its effect on Arguments. The handler gets an empty string when value
// is null, and reports a bad value by throwing BadInput.
struct Option {
    const char* name;
    const char* value;  // what it takes, null for a flag
    void (*take)(Arguments&, const std::string&);
};

// Shared by all commands: a handler means the same thing everywhere, and a command's row decides
// whether it may be used. Repeating an option overwrites the earlier value, except --set and
// --fail, which append to their lists.
const Option kOptions[] = {
    {"--json", nullptr, [](Arguments& a, const std::string&) { a.json = true; }},
    {"--modules", "DIR",
     [](Arguments& a, const std::string& dir) {
         a.module_dir = dir;
         // Ends the folder in a separator, so "build" becomes "build/", while "build/" and a path
         // ending in a backslash stay as typed.
         if (!dir.ends_with('/') && !dir.ends_with('\\')) a.module_dir += '/';
     }},
    {"--set", "VAR=VALUE",
     [](Arguments& a, const std::string& s) {
         // Splits at the first equals sign, so in "12=a=b" the variable number is 12 and the value
         // text is "a=b".
         const auto eq = s.find('=');
         if (eq == std::string::npos) throw BadInput("--set takes VAR=VALUE, not '" + s + "'");
         // The number is parsed first because parse_variable_value takes it along with the text of
         // the value.
         const auto number = host::parse_whole<std::uint32_t>(std::string_view(s).substr(0, eq), "variable number");
         a.setup.variables.push_back(host::parse_variable_value(number, std::string_view(s).substr(eq + 1)));
     }},
    {"--fail", "KEY",
     [](Arguments& a, const std::string& s) {
         // The bounds handed to parse_whole are those of a 32-bit key without 0, so the cast to
         // uint32_t loses nothing.
         a.setup.failures.push_back(
             static_cast<std::uint32_t>(host::parse_whole(s, "failure key", 1, std::numeric_limits<std::uint32_t>::max())));
     }},
    {"--select", "STATE", [](Arguments& a, const std::string& s) { a.setup.selection = host::parse_whole<std::uint32_t>(s, "selection state"); }},
    {"--frames", "N",
     [](Arguments& a, const std::string& s) {
         // The upper bound is the host's own frame limit, and checking it here comes before the
         // narrowing to int.
         a.setup.frames = static_cast<int>(host::parse_whole(s, "number of frames", 1, host::kMaxFrames));
     }},
    {"--large", nullptr, [](Arguments& a, const std::string&) { a.large = true; }},
    {"--night", nullptr, [](Arguments& a, const std::string&) { a.night = true; }},
    {"-o", "FILE.png", [](Arguments& a, const std::string& s) { a.output = s; }},
    {"--against", "OTHER_DIST/", [](Arguments& a, const std::string& s) { a.against = s; }},
    {"--map", "MAP", [](Arguments& a, const std::string& s) { a.map = s; }},
    {"--feed", "SOURCE", [](Arguments& a, const std::string& s) { a.feed = s; }},
    {"--from", "SECONDS", [](Arguments& a, const std::string& s) { a.from = host::parse_real(s, "--from"); }},
    {"--to", "SECONDS", [](Arguments& a, const std::string& s) { a.to = host::parse_real(s, "--to"); }},
    {"--speed", "X", [](Arguments& a, const std::string& s) { a.speed = host::parse_real(s, "--speed"); }},
    {"--port", "N", [](Arguments& a, const std::string& s) { a.port = static_cast<int>(host::parse_whole(s, "port", 0, 65535)); }},
    {"--bind", "ADDRESS", [](Arguments& a, const std::string& s) { a.address = s; }},
    {"--aircraft", "DIR/NAME", [](Arguments& a, const std::string& s) { a.aircraft = s; }},
    {"--script", "FILE", [](Arguments& a, const std::string& s) { a.script = s; }},
    {"--init", "FILE", [](Arguments& a, const std::string& s) { a.init = s; }},
    {"--jsbsim", "PROGRAM", [](Arguments& a, const std::string& s) { a.jsbsim = s; }},
    {"--rate", "HZ",
     [](Arguments& a, const std::string& s) {
         a.rate = host::parse_real(s, "rate");
         // Written as a negated range so that NaN is refused too: both comparisons are false for
         // NaN, the negation is true and it throws. The bounds 1 and 1000 themselves pass.
         if (!(a.rate >= 1 && a.rate <= 1000)) throw BadInput("rate '" + s + "' is not from 1 to 1000 frames a second");
     }},
};

// One row of the command table. The usage and about texts are written by hand beside options,
// least and most, so a change to what a command accepts has to be made in both.
struct Command {
    const char* name;
    const char* usage;    // after "gaugehost NAME"
    const char* about;    // printed by --help
    // Spelled exactly as in kOptions; a name missing from either table is refused. string_view
    // makes the search in read_arguments compare characters, where plain char pointers would
    // compare addresses.
    std::vector<std::string_view> options;
    // Both ends are inclusive; the largest size_t stands for no upper limit.
    std::size_t least, most;  // operands
    // The returned value becomes the exit status of the process. Input that cannot be used is
    // thrown as BadInput, which main turns into status 2.
    int (*run)(const Arguments&);
};

// Text and JSON are two printings of the same Record, so a command builds its description once and
// leaves the format to this function.
void print(const host::Record& r, bool json) {
    if (json) {
        host::print_json(std::cout, r);
    } else {
        host::print_text(std::cout, r);
    }
}

int list_module(const Arguments& a) {
    const host::LoadedModule m(host::resolve_module(a.operands[0], a.module_dir));
    print(host::describe_module(m), a.json);
    return 0;
}

int dump_module(const Arguments& a) {
    const host::LoadedModule m(host::resolve_module(a.operands[0], a.module_dir));
    // Borrowed pointers to headers obtained from the module, so m has to outlive every use of the
    // list.
    std::vector<const fw::GaugeHeader*> chosen;
    if (a.operands.size() == 2) {
        const fw::GaugeHeader* g = m.find_gauge(a.operands[1]);
        // A null result means no gauge of that name; it must be caught here because the loops
        // below dereference every entry.
        if (!g) throw BadInput(m.path() + ": no gauge named \"" + a.operands[1] + "\"");
        chosen.push_back(g);
    } else {
        chosen.assign(m.gauges().begin(), m.gauges().end());
    }
    // The choice rests on the operand count, not on how many gauges were found: a module with a
    // single gauge still gives the collected form, while naming a gauge gives that gauge's record
    // alone.
    if (a.json && a.operands.size() == 1) {
        // Every gauge: one JSON array of them.
        host::Record all{.title = "gauges", .kind = "gauges"};
        for (const auto* g : chosen) all.children.push_back(host::describe_gauge(m, *g));
        host::print_json(std::cout, all);
        return 0;
    }
    for (const auto* g : chosen) {
        print(host::describe_gauge(m, *g), a.json);
        // Puts a blank line between gauges but not after the last, which is recognised by its
        // pointer.
        if (!a.json && g != chosen.back()) std::cout << '\n';
    }
    return 0;
}

// One line per bitmap: its number, size and length, and a 64-bit FNV-1a hash of its bytes, so that two
// builds of a module can be compared bitmap for bitmap.
int list_bitmaps(const Arguments& a) {
    const host::LoadedModule m(host::resolve_module(a.operands[0], a.module_dir));
    for (const std::uint32_t id : m.bitmap_ids()) {
        const auto bytes = m.bitmap(id);
        // The hash starts afresh for each bitmap, so a line depends on that bitmap's bytes alone
        // and not on those printed before it. A bitmap of no bytes prints this starting value.
        std::uint64_t hash = 0xCBF29CE484222325u;
        // The exclusive or comes before the multiplication, which is what makes it the 1a variant.
        // The product wraps modulo 2^64, as unsigned arithmetic defines, and swapping the two
        // steps would change every printed hash.
        for (const std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001B3u;
        const host::BitmapSize size = m.bitmap_size(id);
        std::cout << id << ' ' << size.width << 'x' << size.height << ' ' << bytes.size() << " bytes "
                  << host::format_hex(hash, 16) << '\n';
    }
    return 0;
}

// The output directive that makes JSBSim send the map's columns to a port of this machine, for a
// flight model run by hand (`JSBSim --logdirectivefile=FILE`); `fly` writes its own.
int print_directive(const Arguments& a) {
    const host::feed::FeedMap map = host::feed::read_map(a.operands[0]);
    // Arguments starts with serve's defaults, 8080 and 18. Those values are mapped here to this
    // command's own, 5140 and 30, while something like --port 6000 --rate 50 goes through
    // unchanged. The --port range of 0 to 65535 makes the cast to 16 bits exact.
    std::cout << host::feed::output_directive(map.columns(), static_cast<std::uint16_t>(a.port == 8080 ? 5140 : a.port),
                                              a.rate == 18 ? 30 : a.rate);
    return 0;
}

// Passes the status of the scenario run straight back, so a failed expectation reaches the shell
// as the exit status.
int run_scenarios(const Arguments& a) { return host::run_scenarios(a.operands, {a.module_dir}, std::cout, std::cerr); }

#ifdef GAUGES_HAVE_RENDERER
// Gathers the settings that render and panel share. It runs while the arguments of the drawing
// call are evaluated, so a missing -o is reported before any drawing starts.
host::render::PictureJob picture_job(const Arguments& a) {
    if (a.output.empty()) throw BadInput("no output file given (-o FILE.png)");
    return {.module_dir = a.module_dir, .setup = a.setup, .large = a.large, .night = a.night, .output = a.output};
}

int render_gauge(const Arguments& a) {
    host::render::render_gauge(a.operands[0], a.operands[1], picture_job(a));
    return 0;
}

int render_panel(const Arguments& a) {
    host::render::render_panel(a.operands[0], picture_job(a));
    return 0;
}

// The operands are the recorded flight first and the panel file second. The map is spelled as an
// option but is required, hence the check before any work.
int replay_flight(const Arguments& a) {
    if (a.map.empty()) throw BadInput("no feed map given (--map MAP)");
    const std::size_t frames = host::render::replay({.flight = a.operands[0],
                          .map = a.map,
                          .panel = a.operands[1],
                          .module_dir = a.module_dir,
                          .setup = a.setup,
                          .from = a.from,
                          .to = a.to,
                          .speed = a.speed,
                          .night = a.night,
                          .output = a.output});
    std::cout << frames << " frames written to " << a.output << '\n';
    return 0;
}
// Exit status 1 when compared with another build and some picture differs.
int draw_gallery(const Arguments& a) {
    const host::render::GalleryOutcome outcome =
        host::render::make_gallery({.modules = a.operands, .module_dir = a.module_dir, .against = a.against, .output = a.output});
    // Adds the slash only when the folder was given without one, so both "out" and "out/" are
    // reported as "out/index.html".
    std::cout << outcome.pictures << " pictures drawn into " << a.output << (a.output.ends_with('/') ? "" : "/") << "index.html";
    if (!a.against.empty()) std::cout << "; " << outcome.changed << " differ from " << a.against;
    std::cout << '\n';
    // The status rests on the count of changed pictures alone, which lets a script compare two
    // builds by exit status.
    return outcome.changed == 0 ? 0 : 1;
}
#else
int no_renderer(const Arguments&) { throw BadInput("this build draws no pictures (the renderer is built on Linux only)"); }
int render_gauge(const Arguments& a) { return no_renderer(a); }
int render_panel(const Arguments& a) { return no_renderer(a); }
int replay_flight(const Arguments& a) { return no_renderer(a); }
int draw_gallery(const Arguments& a) { return no_renderer(a); }
#endif

#ifdef GAUGES_HAVE_SERVER
// Leaves the fly field unset, which is what separates this call from the one in fly_panels; the
// rows, if there are any, come from --feed.
int serve_panels(const Arguments& a) {
    return host::web::serve(
        {.panel_files = a.operands, .module_dir = a.module_dir, .address = a.address, .port = a.port, .rate = a.rate,
         .feed = a.feed, .map = a.map});
}

// The trainer by default: the data tree and the map installed beside gaugehost.
int fly_panels(const Arguments& a) {
    // File names are appended to this directly, so it has to end in a separator.
    const std::string beside = host::platform::executable_dir();
    std::string aircraft = a.aircraft.empty() ? beside + "flight/trainer" : a.aircraft;
    while (aircraft.ends_with('/')) aircraft.pop_back();
    // Splits at the last slash, once trailing ones are gone: "data/sets/trainer/" gives the root
    // "data/sets" and the aircraft "trainer".
    const auto slash = aircraft.rfind('/');
    // A name without a slash has no root, and a slash in first place would leave the root empty,
    // so "trainer" and "/trainer" are both refused.
    if (slash == std::string::npos || slash == 0 || slash + 1 == aircraft.size()) {
        throw BadInput("--aircraft takes DIR/NAME (the JSBSim data tree and the aircraft's name), not '" + aircraft + "'");
    }
    // The simulator program is looked up while these options are built, so that step comes before
    // the server is started.
    host::flight::FlightModelOptions fly{.program = host::flight::find_program(a.jsbsim),
                                         .root = aircraft.substr(0, slash),
                                         .aircraft = aircraft.substr(slash + 1),
                                         .script = a.script,
                                         .init = a.init};
    // No feed is passed, and the fly row does not accept --feed: the rows come from the simulator
    // described by fly. A map given with --map replaces the installed one.
    return host::web::serve({.panel_files = a.operands, .module_dir = a.module_dir, .address = a.address, .port = a.port, .rate = a.rate,
                             .map = a.map.empty() ? beside + "jsbsim.map" : a.map, .fly = fly});
}
#else
// fly_panels forwards here, so both commands give the same message in a build without the server.
int serve_panels(const Arguments&) { throw BadInput("this build has no server"); }
int fly_panels(const Arguments& a) { return serve_panels(a); }
#endif

// main looks commands up here by exact name, and print_usage lists them in this order. A new
// command needs a row here, and any new option it takes needs an entry in kOptions as well.
const Command kCommands[] = {
    {"list", "MODULE [--json] [--modules DIR]", "Prints the module's linkage and the gauges it lists, in order.",
     {"--json", "--modules"}, 1, 1, list_module},
    {"dump", "MODULE [GAUGE] [--json] [--modules DIR]",
     "Prints every record of one gauge (or of every gauge): header, element tree, mouse list.",
     {"--json", "--modules"}, 1, 2, dump_module},
    {"bitmaps", "MODULE [--modules DIR]",
     "Prints every bitmap the module carries: number, width x height, length in bytes and a hash of its bytes.",
     {"--modules"}, 1, 1, list_bitmaps},
    {"directive", "MAP [--port N] [--rate HZ]",
     "Prints the output directive that makes JSBSim send the map's columns, one UDP datagram a row at HZ\n"
     "rows a second (30 by default), to localhost port N (5140 by default): run JSBSim with\n"
     "--logdirectivefile=FILE and `gaugehost serve ... --feed udp:N --map MAP` takes its rows.",
     {"--port", "--rate"}, 1, 1, print_directive},
    {"run", "[--modules DIR] SCENARIO...",
     "Runs scenario files, each in a fresh host, printing one transcript line per step (host/SCENARIOS.md).\n"
     "Exit status 0 when every expectation held, 1 when some failed, 2 for bad input.",
     {"--modules"}, 1, std::numeric_limits<std::size_t>::max(), run_scenarios},
    {"render",
     "MODULE GAUGE [--set VAR=VALUE ...] [--fail KEY ...] [--select STATE]\n"
     "                        [--large] [--night] [--frames N] [--modules DIR] -o FILE.png",
     "Draws one gauge after the frames into a PNG (Linux builds only; host/render/PANELS.md).",
     {"--set", "--fail", "--select", "--large", "--night", "--frames", "--modules", "-o"}, 2, 2, render_gauge},
    {"panel",
     "PANELFILE [--set VAR=VALUE ...] [--fail KEY ...] [--select STATE]\n"
     "                       [--night] [--frames N] [--modules DIR] -o FILE.png",
     "Draws a panel layout of gauges of several modules, all loaded into one host, into a PNG (Linux\n"
     "builds only; host/render/PANELS.md).",
     {"--set", "--fail", "--select", "--night", "--frames", "--modules", "-o"}, 1, 1, render_panel},
    {"replay",
     "FLIGHT.csv --map MAP PANELFILE [--from S] [--to S] [--speed X]\n"
     "                        [--set VAR=VALUE ...] [--fail KEY ...] [--select STATE] [--night]\n"
     "                        [--modules DIR] -o OUT.webp|DIR/",
     "Plays a flight model's recorded rows through a panel at the host's rate, the map's variables\n"
     "interpolated in time, into an animated WebP or, with -o DIR/, numbered PNGs (Linux builds only;\n"
     "README: Flight data).",
     {"--map", "--from", "--to", "--speed", "--set", "--fail", "--select", "--night", "--modules", "-o"}, 2, 2, replay_flight},
    {"gallery", "[MODULE...] [--against OTHER_DIST/] [--modules DIR] -o DIR/",
     "Draws every gauge of the modules (by default every module in the module folder) at rest, at the values\n"
     "of its needles' tables and its icons' images, at NaN and with each of its failure keys set, by day and\n"
     "by night, small and large, into DIR/index.html and its pictures. --against draws the same gallery of\n"
     "another build's modules (a module folder, or a dist folder holding linux/) and puts first the pictures\n"
     "that differ, each beside the other build's and a third marking the changed pixels; exit status 0 when\n"
     "nothing differs, 1 when something does, 2 for bad input (Linux builds only; README: Comparing builds).",
     {"--against", "--modules", "-o"}, 0, std::numeric_limits<std::size_t>::max(), draw_gallery},
    {"serve", "PANELFILE... [--port N] [--bind ADDRESS] [--rate HZ] [--modules DIR]\n"
     "                       [--feed udp:PORT|FLIGHT.csv --map MAP]",
     "Serves the panels live to a browser: one host for every open page, stepped at HZ frames a second\n"
     "(18 by default) as run steps it; clicks go to the gauges, the host's event model turns key events\n"
     "into variables. Listens on 127.0.0.1 port 8080 unless told otherwise (port 0: any free port) and\n"
     "prints the address to open (host/web/COCKPIT.md; the Windows build paints no tiles, the page draws\n"
     "the gauges). --feed sets the map's variables before every frame from a flight model's UDP lines (on\n"
     "loopback unless udp:ADDRESS:PORT) or from a recorded flight in real time (README: Flight data).",
     {"--port", "--bind", "--rate", "--modules", "--feed", "--map"}, 1, std::numeric_limits<std::size_t>::max(), serve_panels},
    {"fly", "PANELFILE... [--aircraft DIR/NAME] [--script FILE] [--init FILE] [--map MAP]\n"
     "                     [--jsbsim PROGRAM] [--port N] [--bind ADDRESS] [--rate HZ] [--modules DIR]",
     "Flies the panels: starts JSBSim in real time on the aircraft (the project's trainer by default),\n"
     "has it send the map's columns to this host, sends it the controls the cockpit moves and the pilot's\n"
     "hands (keys, gamepad), and serves the cockpit as serve does (README: Flying). A script flies\n"
     "itself from its own start; --init starts elsewhere. Exit status 2, before the page opens, for a\n"
     "program, aircraft, script or map property that cannot be used.",
     {"--aircraft", "--script", "--init", "--map", "--jsbsim", "--port", "--bind", "--rate", "--modules"}, 1,
     std::numeric_limits<std::size_t>::max(), fly_panels},
};

// Ends in a newline because print_usage adds none after it.
constexpr const char* kModuleNote =
    "MODULE is a module file, or a module name looked up in the module folder (--modules DIR, by\n"
    "default the folder holding gaugehost). `gaugehost COMMAND --help` describes one command.\n";

// The caller picks the stream: standard output when help was asked for, standard error when the
// command line was wrong.
void print_usage(std::ostream& out) {
    bool first = true;
    for (const Command& c : kCommands) {
        // The seven spaces are as wide as "usage: ", so the commands line up under the first one.
        out << (first ? "usage: " : "       ") << "gaugehost " << c.name << ' ' << c.usage << '\n';
        first = false;
    }
    out << kModuleNote;
}

// Reads from left to right, with options and operands in any mixture. Each argument is --help, an
// option the command accepts, an operand, or an error; the operand count is checked once at the
// end.
Arguments read_arguments(const Command& c, const std::vector<std::string>& args) {
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returns before the operand count is checked, so "render --help" works without a module
        // or gauge. Arguments to its left have already been handled, so an unknown option standing
        // before it still throws.
        if (arg == "--help") {
            a.help = true;
            return a;
        }
        const Option* option = nullptr;
        for (const Option& o : kOptions) {
            if (arg == o.name) option = &o;
        }
        // An option must be in both tables: kOptions supplies its handler, and the row says
        // whether this command takes it. So --night, though known, is refused by list.
        const bool accepted = option && std::find(c.options.begin(), c.options.end(), option->name) != c.options.end();
        // Anything longer than one character that starts with a dash is refused here rather than
        // taken as an operand, so a mistyped option is not mistaken for a file name. A lone "-"
        // goes on as an operand.
        if (!accepted && arg.size() > 1 && arg[0] == '-') throw BadInput(std::string(c.name) + " takes no option " + arg);
        if (!accepted) {
            a.operands.push_back(arg);
            continue;
        }
        std::string value;
        if (option->value) {
            if (i + 1 == args.size()) throw BadInput(arg + " needs " + option->value);
            // Advances past the value, so the loop does not read it again as an argument. The
            // value is taken whatever it looks like, which lets "--from -5" pass -5 to the number
            // parser.
            value = args[++i];
        }
        option->take(a, value);
    }
    // Checked after the loop because options may follow operands. For dump, with 1 to 2 operands,
    // none or three prints its usage line as the error.
    if (a.operands.size() < c.least || a.operands.size() > c.most) {
        throw BadInput(std::string("usage: gaugehost ") + c.name + " " + c.usage);
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    // Called before anything is printed, so that one output mode holds for everything written.
    host::platform::use_binary_stdout();
#ifdef GAUGES_HAVE_RENDERER
    // Runs once, ahead of the command lookup, so the renderer is registered before any command
    // loads a module.
    host::render::register_renderer();
#endif
    // Empty when no command was given, which the message after the loop tells apart from an
    // unknown name.
    const std::string name = argc >= 2 ? argv[1] : "";
    try {
        if (name == "--help" || name == "help") {
            print_usage(std::cout);
            return 0;
        }
        for (const Command& c : kCommands) {
            if (name != c.name) continue;
            // argv + 2 stays within the array: a name that matched a row is not empty, so argc is
            // at least 2. With argc equal to 2 the range is empty, and the row's operand count
            // decides whether that is enough.
            const Arguments a = read_arguments(c, std::vector<std::string>(argv + 2, argv + argc));
            // Tested before the command runs, because with --help the operands may be missing and
            // a run function would index past the end.
            if (a.help) {
                std::cout << "usage: gaugehost " << c.name << ' ' << c.usage << '\n' << c.about << '\n';
                return 0;
            }
            return c.run(a);
        }
        // Reached only when no row matched, since a match returns from inside the loop.
        std::cerr << "gaugehost: " << host::printable(name.empty() ? "no command given" : "unknown command '" + name + "'") << '\n';
        print_usage(std::cerr);
        return 2;
    } catch (const BadInput& e) {
        // Output already printed is pushed out first, so the error message follows it when both
        // streams go to the same terminal or file.
        std::cout.flush();
        std::cerr << "gaugehost: " << host::printable(e.what()) << '\n';
        return 2;
    }
}

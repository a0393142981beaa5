// Panel files, the picture commands and the scenario render step: what they draw and how they refuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <map>
#include <memory>

#include "fixture.h"
#include "framework/bitmaps.h"
#include "host/core/error.h"
#include "host/core/host.h"
#include "host/core/scenario.h"
#include "host/render/commands.h"
#include "host/render/panel.h"
#include "tests/support/temp_folder.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;
using host::render::parse_panel;

using Folder = test_support::TempFolder;

// Checks panel files and drawing at three levels: the parser and drawing functions called
// directly, the gaugehost program run through the shell, and a scenario script. A panel text
// becomes lists of windows and gauges in which each gauge keeps the index of its window, and the
// placement tests turn that index into picture coordinates. Expected refusals surface as
// host::BadInput in direct calls and as exit status 2 from the program. Tests that write files use
// a temporary folder of their own, and some count its contents at the end to catch leftovers.
TEST(PanelFile, ReadsWindowsAndTheGaugesPlacedInThem) {
    const auto p = parse_panel(
        "# two windows\n"
        "window main 0 0 300 200 #102030\n"
        "gauge Norrel \"Norrel\" 10 20\n"
        "\n"
        "window \"side panel\" 300 0 100 100\n"
        "gauge Tarrow \"Master Alt Bat\" 5 6 80   # with a width\n",
        "test.panel");
    ASSERT_EQ(p.windows.size(), 2u);
    EXPECT_EQ(p.windows[0].colour, 0x102030u);
    EXPECT_EQ(p.windows[1].name, "side panel");
    EXPECT_EQ(p.windows[1].x, 300);
    ASSERT_EQ(p.gauges.size(), 2u);
    EXPECT_EQ(p.gauges[0].gauge, "Norrel");
    // A gauge line without a width leaves the field empty rather than zero; the helpers below then
    // take the root's own width, which is a scale of 1.
    EXPECT_FALSE(p.gauges[0].width.has_value());
    EXPECT_EQ(p.gauges[1].module, "Tarrow");
    EXPECT_EQ(p.gauges[1].gauge, "Master Alt Bat");
    // A gauge belongs to the window line last read before it, here the second one, so index 1.
    EXPECT_EQ(p.gauges[1].window, 1);
    EXPECT_EQ(p.gauges[1].width, 80);
    // Lines count from 1 and include comments and blank lines: the comment is 1, the first window
    // 2, its gauge 3, the blank 4, the second window 5 and this gauge 6.
    EXPECT_EQ(p.gauges[1].line, 6);
}

TEST(PanelFile, MalformedLinesAreRefusedNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    // In order: a gauge before any window, a missing coordinate, a missing height, a zero width, a
    // negative position, a colour without its #, an unclosed quote, a fractional width, an unknown
    // word, and a file with no window. The last is a fault of the whole file, so its message
    // carries no line number.
    const Case cases[] = {
        {"gauge Norrel \"Norrel\" 0 0\n", "p.panel:1:"},
        {"window w 0 0 10 10\ngauge Norrel Norrel 0\n", "p.panel:2:"},
        {"window w 0 0 10\n", "p.panel:1:"},
        {"window w 0 0 0 10\n", "p.panel:1:"},
        {"window w -1 0 10 10\n", "p.panel:1:"},
        {"window w 0 0 10 10 red\n", "p.panel:1:"},
        {"window w 0 0 10 10\n\ngauge Norrel \"Norrel 0 0\n", "p.panel:3:"},
        {"window w 0 0 10 10\ngauge Norrel Norrel 0 0 1.5\n", "p.panel:2:"},
        {"window w 0 0 10 10\nwidget a\n", "p.panel:2:"},
        {"# nothing\n", "p.panel: the panel has no window"},
    };
    for (const auto& c : cases) {
        try {
            parse_panel(c.text, "p.panel");
            // Reached only when the parser returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const host::BadInput& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

TEST(PanelFile, NumberedWindowsAndIncludedPanels) {
    Folder dir;
    dir.file("base.panel", "window main 0 0 100 100\ngauge Norrel \"Norrel\" 0 0\n");
    // The include gives a bare file name, and the file is found in the folder of the panel that
    // includes it.
    const auto p = host::render::read_panel(dir.file("top.panel",
                                                     "include base.panel\n"
                                                     "window stack 100 0 50 50 #102030 number 50\n"
                                                     "window compass 100 50 50 50 number 75\n"
                                                     "gauge Norrel \"Norrel\" 1 2\n"));
    // The included window takes index 0 because its include line comes first; the two windows of
    // the top file follow as 1 and 2.
    ASSERT_EQ(p.windows.size(), 3u);
    EXPECT_FALSE(p.windows[0].number.has_value());
    // The number is a label given in the file and independent of the index: window 50 is at index
    // 1.
    EXPECT_EQ(p.windows[1].number, 50u);
    EXPECT_EQ(p.windows[1].colour, 0x102030u);
    EXPECT_EQ(p.windows[2].number, 75u);
    ASSERT_EQ(p.gauges.size(), 2u);
    EXPECT_EQ(p.gauges[0].window, 0);
    EXPECT_EQ(p.gauges[0].file, (dir.path / "base.panel").string()) << "a gauge names the file it was given in";
    // The index counts the included window too: the gauge follows the compass window, second in
    // its own file but third in the joined list.
    EXPECT_EQ(p.gauges[1].window, 2);

    struct Case {
        const char* text;
        const char* message;
    };
    // A file that includes itself would never end; the limit on nesting depth turns it into an
    // ordinary refusal.
    dir.file("self.panel", "include self.panel\n");
    // Each message is matched as a part of the whole text, so a case checks only what it spells
    // out: for the missing file that is the place of the include line, not the wording of the
    // cause.
    const Case refused[] = {
        {"window w 0 0 10 10 number\n", "top.panel:1: expected: window NAME X Y WIDTH HEIGHT [#RRGGBB] [number N]"},
        {"window w 0 0 10 10 #000000 number x\n", "window number 'x' is not a number"},
        {"window w 0 0 10 10 number 5 6\n", "expected: window NAME"},
        {"window w 0 0 10 10 number 5\nwindow v 0 0 10 10 number 5\n", "top.panel:2: panel window 5 is declared twice"},
        {"include\n", "expected: include PANELFILE"},
        {"include missing.panel\n", "top.panel:1: "},
        {"include self.panel\n", "includes nest deeper than 8"},
    };
    for (const auto& c : refused) {
        try {
            // Each case overwrites top.panel, while self.panel stays in the folder for the last
            // one.
            host::render::read_panel(dir.file("top.panel", c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const host::BadInput& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PanelFile, NorrelPanelDrawsTheCompassWhereItIsPlaced) {
    const auto panel = host::render::read_panel(std::string(GAUGES_PANELS_DIR) + "norrel.panel");
    host::render::PanelRun run{.module_dir = GAUGES_MODULE_DIR, .setup = {.variables = {host::parse_variable_value(83, "90")}}};
    auto pic = host::render::draw_panel(panel, run);
    // A fatal check, since the next lines index the first gauge and its window.
    ASSERT_FALSE(panel.gauges.empty());
    const auto& g = panel.gauges[0];
    const auto& w = panel.windows[static_cast<std::size_t>(g.window)];
    EXPECT_NE(pixel(pic.get(), w.x + 1, w.y + 1), kNone) << "the window's ground";
    // The compass's dark bezel lies just inside its corner.
    const std::uint32_t bezel = pixel(pic.get(), w.x + g.x + 4, w.y + g.y + 4);
    // A gauge that was not drawn would leave the window's ground at both points, making them
    // equal.
    EXPECT_NE(bezel, pixel(pic.get(), w.x + 1, w.y + 1));
}

// Where a gauge of a panel file lies: its window, its placement and the picture pixels per gauge pixel.
struct Placed {
    // Both pointers refer into the panel given to placed(), so the panel must outlive this value.
    const host::render::PanelWindow* window;
    const host::render::PanelGauge* gauge;
    double scale;
    // A gauge pixel is scaled first and then moved by the two placements: with the window at 100,
    // the gauge at 10 and a scale of 0.5, gauge pixel 58 lies at 100 + 10 + 29 = 139.
    double x(double gx) const { return window->x + gauge->x + gx * scale; }
    double y(double gy) const { return window->y + gauge->y + gy * scale; }
};
Placed placed(const host::render::Panel& panel, const std::string& name, double root_width) {
    for (const auto& g : panel.gauges) {
        // The first gauge of that name wins. A width of 59 for a root 118 wide gives a scale of
        // 0.5; no width gives 1.
        if (g.gauge == name) return {&panel.windows[static_cast<std::size_t>(g.window)], &g, g.width.value_or(root_width) / root_width};
    }
    ADD_FAILURE() << name << " is not placed";
    // Static, so that the pointers stay valid after the return; the test, already marked as
    // failed, can go on to its next comparison.
    static const host::render::PanelWindow none;
    static const host::render::PanelGauge nothing;
    return {&none, &nothing, 1};
}

// The Tarrow panel's taller instruments have their centres level with their rows' (the airspeed and
// turn coordinator dials, centred at (50, 50) of 100), and the warnings sit under the glareshield, the
// top of the panel.
TEST(TarrowPanel, CentresLevelInEachRowAndTheWarningsUnderTheGlareshield) {
    const auto panel = host::render::read_panel(std::string(GAUGES_PANELS_DIR) + "tarrow.panel");
    const struct {
        const char* gauge;
        double root_width, cx, cy;
        const char* beside;  // level with this one's centre
    } rows[] = {{"Attitude", 118, 58, 56, "Airspeed"}, {"HSI", 118, 59, 58, "Turn Coordinator"}};
    for (const auto& r : rows) {
        const Placed tall = placed(panel, r.gauge, r.root_width), dial = placed(panel, r.beside, 100);
        // One pixel of slack, because placements are whole pixels while the scaled centres need
        // not be.
        EXPECT_NEAR(tall.y(r.cy), dial.y(50), 1.0) << r.gauge << " beside " << r.beside;
    }
    for (const char* warning : {"Annunciator", "Master Caution", "OMI Lights"}) {
        // Only y(0) is asked for, which the scale does not affect, so the root width of 1 need not
        // be the real one.
        const Placed w = placed(panel, warning, 1);
        EXPECT_LE(w.y(0), 10) << warning << " is under the glareshield";
    }
}

// No gauge is drawn wider than its largest picture: a picture stretched past its own pixels blurs.
TEST(Panels, DrawNoGaugeWiderThanItsLargestPicture) {
    for (const char* name : {"tarrow", "quenby"}) {
        const auto panel = host::render::read_panel(std::string(GAUGES_PANELS_DIR) + name + ".panel");
        host::Session session;
        std::map<std::string, host::SessionModule*> modules;
        for (const auto& g : panel.gauges) {
            // Several gauges share a module, so each module is loaded once per session and looked
            // up afterwards.
            if (!modules.contains(g.module)) modules[g.module] = &session.load(std::string(GAUGES_MODULE_DIR) + g.module + ".so");
            host::SessionModule& m = *modules[g.module];
            const fw::ElementHeader& root = *m.gauge(g.gauge).elements.front().element;
            auto large = m.library().bitmap(fw::large_bitmap(root.bitmap_id));
            // An empty result means there is no large rendering, and the root's ordinary bitmap is
            // then the largest picture.
            auto picture = large.empty() ? m.library().bitmap(root.bitmap_id) : large;
            if (g.width) {
                // One pixel over is allowed: for a picture 160 wide, a width of 161 passes and 162
                // fails.
                EXPECT_LE(*g.width, fw::decode_dib(picture).width + 1) << name << ": " << g.gauge;
            }
        }
    }
}

// ---- Commands -------------------------------------------------------------------------------------

int gaugehost(const std::string& args) {
    // The arguments go through the shell unquoted, so a path with a space in it would be split.
    // Error text is thrown away; tests of the wording call the library directly instead.
    const int status = std::system((std::string(GAUGES_GAUGEHOST) + " " + args + " 2>/dev/null").c_str());
    // A program ended by a signal gives -1, which matches neither of the statuses the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Commands, DrawThePictureTheyAreAsked) {
    Folder dir;
    // With no text given, this only names a path in the folder; the program has to create the
    // file.
    const auto png = dir.file("card.png");
    EXPECT_EQ(gaugehost("render Norrel Norrel --set 83=200 --large --night --frames 2 -o " + png), 0);
    // Also catches a missing file, since file_size throws for one.
    EXPECT_GT(fs::file_size(png), 100u);
    const auto panel_png = dir.file("panel.png");
    EXPECT_EQ(gaugehost("panel " + std::string(GAUGES_PANELS_DIR) + "norrel.panel --set 83=90 -o " + panel_png), 0);
    EXPECT_GT(fs::file_size(panel_png), 100u);
    EXPECT_EQ(dir.count(), 2u) << "no temporary files are left";
}

// The published pictures show the gauges settled, not the first frame's transients: without a signal the
// HSI's glideslope pointers have gone off their scales (after one frame they stand just below centre),
// and Quenby's LOW FUEL legend is lit beside its lit side lamps (after one frame it is still dark).
TEST(PublishedPanels, ShowTheGaugesAfterTheySettle) {
    Folder dir;
    const std::string command = "bash " + std::string(GAUGES_SCRIPTS_DIR) + "draw_panels.sh " + GAUGES_GAUGEHOST + " " +
                                GAUGES_PANELS_DIR + " " + dir.path.string() + " >/dev/null";
    // Fatal, because every probe below reads a picture that this script writes.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Where gauge pixel (x, y) of `gauge` lies in the picture of `name`, its root `root_width` wide.
    auto probe = [&](const char* name, const char* gauge, double root_width, double x, double y, std::uint32_t rgb) {
        const auto panel = host::render::read_panel(std::string(GAUGES_PANELS_DIR) + name + ".panel");
        for (const auto& g : panel.gauges) {
            if (g.gauge != gauge) continue;
            const auto& w = panel.windows[static_cast<std::size_t>(g.window)];
            const double s = g.width.value_or(root_width) / root_width;
            cairo_surface_t* pic = cairo_image_surface_create_from_png((dir.path / (std::string(name) + ".png")).c_str());
            const bool found = near_colour(pic, w.x + g.x + x * s, w.y + g.y + y * s, rgb, 1);
            // The surface comes from cairo as a plain pointer, so it is released by hand before
            // the return.
            cairo_surface_destroy(pic);
            return found;
        }
        // The added failure matters for the probes that expect false: without it, a gauge missing
        // from the panel would let them pass.
        ADD_FAILURE() << gauge << " is not on the " << name << " panel";
        return false;
    };
    constexpr std::uint32_t kPointerYellow = 0xF0C020, kLitPiece = 0xC07018;
    EXPECT_FALSE(probe("tarrow", "HSI", 118, 106, 59, kPointerYellow)) << "right glideslope pointer near centre";
    EXPECT_FALSE(probe("tarrow", "HSI", 118, 13, 59, kPointerYellow)) << "left glideslope pointer near centre";
    EXPECT_TRUE(probe("quenby", "Annunciator", 99, 3, 15.5, kLitPiece)) << "left low-fuel lamp";
    EXPECT_TRUE(probe("quenby", "Annunciator", 99, 15, 15.5, kLitPiece)) << "LOW FUEL";
}

TEST(Commands, BadInputExitsWithStatusTwoAndLeavesNoFile) {
    Folder dir;
    const auto out = dir.file("out.png");
    // This panel parses and fails only when its gauge is looked up, while the next one is refused
    // by the parser.
    const auto bad_panel = dir.file("bad.panel", "window w 0 0 10 10\ngauge Norrel Nowhere 0 0\n");
    const auto broken_panel = dir.file("broken.panel", "window w 0 0 10\n");
    const std::string cases[] = {
        "render Norrel Nowhere -o " + out,
        "render NoSuchModule Norrel -o " + out,
        "render Norrel Norrel --set 83=north -o " + out,
        "render Norrel Norrel --frames 0 -o " + out,
        "render Norrel Norrel",
        "render Norrel Norrel --bogus -o " + out,
        "render Norrel Norrel -o " + dir.path.string() + "/missing/folder/out.png",
        "panel " + dir.path.string() + "/absent.panel -o " + out,
        "panel " + broken_panel + " -o " + out,
        "panel " + bad_panel + " -o " + out,
        "panel " + std::string(GAUGES_PANELS_DIR) + "norrel.panel --large -o " + out,
    };
    for (const auto& c : cases) {
        // Status 2 sets a refusal apart from a crash, seen as -1, and from a program the shell
        // cannot find, which gives 127.
        EXPECT_EQ(gaugehost(c), 2) << c;
        // All cases share one output path, so it is checked after each; otherwise a file left by
        // one case would be blamed on another.
        EXPECT_FALSE(fs::exists(out)) << c;
    }
    // Finds leftovers under other names, such as a half-written temporary file, which the check on
    // the output path cannot see.
    EXPECT_EQ(dir.count(), 2u) << "only the two panel files written above";
}

TEST(Commands, ErrorsNameTheirCause) {
    Folder dir;
    const auto bad_panel = dir.file("bad.panel", "window w 0 0 10 10\ngauge Norrel Nowhere 0 0\n");
    struct Case {
        std::vector<std::string> operands;
        std::string output;
        bool panel;
        std::string says;
    };
    const Case cases[] = {
        {{"Norrel", "Nowhere"}, dir.file("a.png"), false, "Nowhere"},
        {{bad_panel}, dir.file("a.png"), true, "bad.panel:2:"},
        {{"Norrel", "Norrel"}, "/nonexistent-folder/a.png", false, "/nonexistent-folder/a.png"},
    };
    for (const auto& c : cases) {
        try {
            const host::render::PictureJob job{.module_dir = GAUGES_MODULE_DIR, .output = c.output};
            // A panel job takes one operand, the file; a gauge job takes two, module and gauge.
            if (c.panel) host::render::render_panel(c.operands[0], job);
            else host::render::render_gauge(c.operands[0], c.operands[1], job);
            ADD_FAILURE() << c.says;
        } catch (const host::BadInput& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(Scenario, RenderStepWritesThePicture) {
    Folder dir;
    const auto png = dir.file("step.png");
    // The frame step stands between setting the heading and rendering, the same order as in the
    // direct drawing tests.
    const auto scn = dir.file("draw.scn", "load Norrel\nset 83 90\nframe\nrender " + png + " --large\n");
    // Must come before the scenario runs, so that its render step has a renderer to call.
    host::render::register_renderer();
    std::ostringstream out, err;
    EXPECT_EQ(host::run_scenarios({scn}, {GAUGES_MODULE_DIR}, out, err), host::kScenarioPassed) << err.str();
    EXPECT_GT(fs::file_size(png), 100u);
}

// The cockpit's session: several real modules live at once, each service call logged for the module
// that made it (the standard routines name the root of their own module's first gauge).
TEST(Session, HoldsTarrowRavelleAndNorrelAtOnce) {
    host::Session session;
    // The pointers are kept while further modules are loaded, so this relies on a load leaving
    // earlier modules where they are.
    std::vector<host::SessionModule*> modules;
    for (const char* name : {"Tarrow", "Ravelle", "Norrel"}) {
        modules.push_back(&session.load(host::resolve_module(name, GAUGES_MODULE_DIR)));
    }
    session.state().variables.set_from_text(83, "90");
    session.frame();
    for (host::SessionModule* m : modules) {
        // The call passes the module's last gauge while the log must name its first, so in a
        // module with several gauges the name cannot simply come from the argument.
        session.standard_routine(m->gauges().back(), 1, 0);
        EXPECT_EQ(session.log().calls.back(), "ElementListService1 " + m->gauges().front().name + "#0 -> 0");
    }
    // Index 2 is Norrel, by the order of loading above, and element 1 is the one after the root.
    // The 90 set once on the session has reached it through the shared variables.
    EXPECT_EQ(modules[2]->gauge("Norrel").elements[1].value[0], 90.0) << "the compass card reads the shared heading";
}

}  // namespace
}  // namespace render_test

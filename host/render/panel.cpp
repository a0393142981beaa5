#include "panel.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "host/core/error.h"
#include "host/core/files.h"
#include "host/core/format.h"
#include "host/core/words.h"

namespace host::render {
namespace {

// No window or placement of a panel comes near this.
constexpr int kMaxPixels = 100000;
// The picture a panel makes: 256 MiB of pixels at most.
constexpr int kMaxPanelSide = 8192;


std::vector<Word> words_of(const std::string& line, const std::string& where) {
    try {
        return split_words(line);
    } catch (const BadInput& e) {
        throw BadInput(where + ": " + e.what());
    }
}

int number(const Word& word, const std::string& what, const std::string& where, bool positive) {
    try {
        return static_cast<int>(parse_whole(word.text, what, positive ? 1 : 0, kMaxPixels));
    } catch (const BadInput&) {
        throw BadInput(where + ": " + what + " '" + word.text + "' is not a " + (positive ? "positive" : "non-negative") +
                       " whole number of pixels");
    }
}

std::uint32_t colour(const Word& w, const std::string& where) {
    const std::string& word = w.text;
    const bool ok = word.size() == 7 && word[0] == '#' &&
                    std::all_of(word.begin() + 1, word.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) throw BadInput(where + ": colour '" + word + "' is not #RRGGBB");
    return static_cast<std::uint32_t>(parse_whole("0x" + word.substr(1), "colour", 0, 0xFFFFFF));
}

}  // namespace

Panel parse_panel(const std::string& text, const std::string& file) {
    Panel p{.file = file};
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = file + ":" + std::to_string(n);
        const auto w = words_of(line, where);
        if (w.empty()) continue;
        if (w[0] == "window") {
            if (w.size() != 6 && w.size() != 7) throw BadInput(where + ": expected: window NAME X Y WIDTH HEIGHT [#RRGGBB]");
            PanelWindow win{.name = w[1].text,
                            .x = number(w[2], "x", where, false),
                            .y = number(w[3], "y", where, false),
                            .width = number(w[4], "width", where, true),
                            .height = number(w[5], "height", where, true)};
            if (w.size() == 7) win.colour = colour(w[6], where);
            if (win.x + win.width > kMaxPanelSide || win.y + win.height > kMaxPanelSide) {
                throw BadInput(where + ": window " + quote_text(win.name) + " reaches " + std::to_string(win.x + win.width) +
                               " x " + std::to_string(win.y + win.height) + "; a panel is at most " +
                               std::to_string(kMaxPanelSide) + " x " + std::to_string(kMaxPanelSide) + " pixels");
            }
            p.windows.push_back(win);
        } else if (w[0] == "gauge") {
            if (w.size() != 5 && w.size() != 6) throw BadInput(where + ": expected: gauge MODULE \"GAUGE NAME\" X Y [WIDTH]");
            if (p.windows.empty()) throw BadInput(where + ": a gauge must follow the window it is placed in");
            PanelGauge g{.module = w[1].text,
                         .gauge = w[2].text,
                         .window = static_cast<int>(p.windows.size()) - 1,
                         .x = number(w[3], "x", where, false),
                         .y = number(w[4], "y", where, false),
                         .line = n};
            if (w.size() == 6) g.width = number(w[5], "width", where, true);
            if (g.module.empty() || g.gauge.empty()) throw BadInput(where + ": a gauge needs a module and a name");
            p.gauges.push_back(g);
        } else {
            throw BadInput(where + ": unknown line '" + w[0].text + "' (expected window or gauge)");
        }
    }
    if (p.windows.empty()) throw BadInput(file + ": the panel has no window");
    return p;
}

Panel read_panel(const std::string& file) {
    return parse_panel(read_input_file(file, "panel file", kMaxPanelBytes), file);
}

Surface draw_panel(const Panel& panel, const PanelRun& run) {
    // Every module in one session, loaded once in the order of first mention; then the host state is
    // set, the frames run over all of them together, and each gauge is drawn.
    Session session;
    std::map<std::string, SessionModule*> modules;
    std::vector<GaugeView*> placed;
    for (const PanelGauge& g : panel.gauges) {
        try {
            SessionModule*& m = modules[g.module];
            if (!m) m = &session.load(resolve_module(g.module, run.module_dir));
            placed.push_back(&m->gauge(g.gauge));
        } catch (const BadInput& e) {
            throw BadInput(panel.file + ":" + std::to_string(g.line) + ": " + e.what());
        }
    }
    run.setup.apply_to(session);
    std::vector<Surface> pictures(panel.gauges.size());
    for (std::size_t i = 0; i < panel.gauges.size(); ++i) {
        const Scene scene = scene_of(session, *placed[i]);
        Surface small = draw_gauge(scene, {.large = false, .night = run.night});
        const auto& width = panel.gauges[i].width;
        if (width && *width > cairo_image_surface_get_width(small.get())) {
            pictures[i] = draw_gauge(scene, {.large = true, .night = run.night});
        } else {
            pictures[i] = std::move(small);
        }
    }

    int width = 0, height = 0;
    for (const auto& w : panel.windows) {
        width = std::max(width, w.x + w.width);
        height = std::max(height, w.y + w.height);
    }
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(out.get());
    for (const auto& w : panel.windows) {
        cairo_set_source_rgb(cr, ((w.colour >> 16) & 0xFF) / 255.0, ((w.colour >> 8) & 0xFF) / 255.0, (w.colour & 0xFF) / 255.0);
        cairo_rectangle(cr, w.x, w.y, w.width, w.height);
        cairo_fill(cr);
    }
    for (std::size_t i = 0; i < panel.gauges.size(); ++i) {
        const PanelGauge& g = panel.gauges[i];
        const PanelWindow& w = panel.windows[static_cast<std::size_t>(g.window)];
        cairo_surface_t* pic = pictures[i].get();
        const int pw = cairo_image_surface_get_width(pic);
        const double scale = g.width ? static_cast<double>(*g.width) / pw : 1.0;
        cairo_save(cr);
        cairo_rectangle(cr, w.x, w.y, w.width, w.height);
        cairo_clip(cr);
        cairo_translate(cr, w.x + g.x, w.y + g.y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw BadInput(panel.file + ": cannot draw the panel: " + cairo_status_to_string(status));
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace host::render

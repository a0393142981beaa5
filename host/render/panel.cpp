#include "panel.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "host/core/error.h"

namespace host::render {
namespace {

// The words of a line: separated by blanks; a word in double quotes may hold blanks.
std::vector<std::string> words_of(const std::string& line, const std::string& where) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A comment is '#' followed by a blank or the end of the line; '#RRGGBB' is a colour.
        if (line[i] == '#' && (i + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[i + 1])))) break;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw BadInput(where + ": a quoted name has no closing quote");
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

int number(const std::string& word, const std::string& what, const std::string& where, bool positive) {
    int v = 0;
    std::size_t used = 0;
    try {
        v = std::stoi(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != word.size() || v < 0 || (positive && v == 0) || v > 100000) {
        throw BadInput(where + ": " + what + " '" + word + "' is not a " + (positive ? "positive" : "non-negative") +
                       " whole number of pixels");
    }
    return v;
}

std::uint32_t colour(const std::string& word, const std::string& where) {
    const bool ok = word.size() == 7 && word[0] == '#' &&
                    std::all_of(word.begin() + 1, word.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) throw BadInput(where + ": colour '" + word + "' is not #RRGGBB");
    return static_cast<std::uint32_t>(std::stoul(word.substr(1), nullptr, 16));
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
            PanelWindow win{.name = w[1],
                            .x = number(w[2], "x", where, false),
                            .y = number(w[3], "y", where, false),
                            .width = number(w[4], "width", where, true),
                            .height = number(w[5], "height", where, true)};
            if (w.size() == 7) win.colour = colour(w[6], where);
            p.windows.push_back(win);
        } else if (w[0] == "gauge") {
            if (w.size() != 5 && w.size() != 6) throw BadInput(where + ": expected: gauge MODULE \"GAUGE NAME\" X Y [WIDTH]");
            if (p.windows.empty()) throw BadInput(where + ": a gauge must follow the window it is placed in");
            PanelGauge g{.module = w[1],
                         .gauge = w[2],
                         .window = static_cast<int>(p.windows.size()) - 1,
                         .x = number(w[3], "x", where, false),
                         .y = number(w[4], "y", where, false),
                         .line = n};
            if (w.size() == 6) g.width = number(w[5], "width", where, true);
            if (g.module.empty() || g.gauge.empty()) throw BadInput(where + ": a gauge needs a module and a name");
            p.gauges.push_back(g);
        } else {
            throw BadInput(where + ": unknown line '" + w[0] + "' (expected window or gauge)");
        }
    }
    if (p.windows.empty()) throw BadInput(file + ": the panel has no window");
    return p;
}

Panel read_panel(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BadInput(file + ": cannot read the panel file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw BadInput(file + ": cannot read the panel file");
    return parse_panel(text.str(), file);
}

Surface draw_panel(const Panel& panel, const PanelRun& run) {
    // Each gauge's picture, drawn module by module: one module is loaded at a time.
    std::vector<Surface> pictures(panel.gauges.size());
    std::vector<std::string> modules;
    for (const auto& g : panel.gauges) {
        if (std::find(modules.begin(), modules.end(), g.module) == modules.end()) modules.push_back(g.module);
    }
    for (const std::string& module : modules) {
        Host host;
        host.load(resolve_module(module, run.module_dir));
        for (const auto& [number, value] : run.variables) host.variables().set_from_text(number, value);
        for (std::uint32_t key : run.failures) host.failures().insert(key);
        host.selection = run.selection;
        for (std::size_t i = 0; i < panel.gauges.size(); ++i) {
            if (panel.gauges[i].module != module) continue;
            try {
                host.gauge(panel.gauges[i].gauge);
            } catch (const BadInput& e) {
                throw BadInput(panel.file + ":" + std::to_string(panel.gauges[i].line) + ": " + e.what());
            }
        }
        for (int f = 0; f < run.frames; ++f) host.frame();
        for (std::size_t i = 0; i < panel.gauges.size(); ++i) {
            const PanelGauge& g = panel.gauges[i];
            if (g.module != module) continue;
            const Scene scene = scene_of(host, host.gauge(g.gauge));
            Surface small = draw_gauge(scene, {.large = false, .night = run.night});
            if (g.width && *g.width > cairo_image_surface_get_width(small.get())) {
                pictures[i] = draw_gauge(scene, {.large = true, .night = run.night});
            } else {
                pictures[i] = std::move(small);
            }
        }
        host.unload();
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

/*
 * Parses panel text line by line into windows and the gauges placed in them, and works out the
 * sizes at which gauges are drawn. Includes are read recursively into the same Panel, so their
 * lines take effect exactly where the include stands, and each gauge belongs to the last window
 * declared before it. Errors carry the file and line where they arose. The size functions at the
 * end start from the root bitmap's size and derive from it the large picture and the painted size.
 */
#include "panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "error.h"
#include "files.h"
#include "format.h"
#include "framework/bitmaps.h"
#include "words.h"

namespace host {
namespace {

// No window or placement of a panel comes near this.
constexpr int kMaxPixels = 100000;
// The picture a panel makes: 256 MiB of pixels at most.
constexpr int kMaxPanelSide = 8192;


// The splitter knows nothing of files, so its message is given the file and line here.
std::vector<Word> words_of(const std::string& line, const std::string& where) {
    try {
        return split_words(line);
    } catch (const BadInput& e) {
        throw BadInput(where + ": " + e.what());
    }
}

// The upper limit applies to every coordinate and size, so a sum such as x + width stays at or
// below 200000 and cannot overflow an int. Text that is no number and a number out of range get
// the same message.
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
    // The length and all six digits are checked first, so the conversion below gets only valid
    // input: #1A2B3C becomes 0x1A2B3C. The cast to unsigned char is needed because isxdigit is
    // undefined for negative values.
    const bool ok = word.size() == 7 && word[0] == '#' &&
                    std::all_of(word.begin() + 1, word.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) throw BadInput(where + ": colour '" + word + "' is not #RRGGBB");
    return static_cast<std::uint32_t>(parse_whole("0x" + word.substr(1), "colour", 0, 0xFFFFFF));
}

}  // namespace

namespace {

// Includes nest no deeper than this; deeper is taken to be a file that includes itself.
constexpr int kMaxIncludeDepth = 8;

std::string file_text(const std::string& file) { return read_input_file(file, "panel file", kMaxPanelBytes); }

void parse_into(Panel& p, const std::string& text, const std::string& file, int depth);

}  // namespace

Panel parse_panel(const std::string& text, const std::string& file) {
    Panel p{.file = file};
    parse_into(p, text, file, 0);
    // Checked only after all includes are read, so a panel may take its windows entirely from an
    // included file.
    if (p.windows.empty()) throw BadInput(file + ": the panel has no window");
    return p;
}

namespace {

void parse_into(Panel& p, const std::string& text, const std::string& file, int depth) {
    std::istringstream in(text);
    std::string line;
    // Blank lines are counted as well, so that the number in a message matches the line in the
    // file.
    for (int n = 1; std::getline(in, line); ++n) {
        // getline cuts at the line feed only, so a file with Windows line endings leaves a
        // carriage return that would stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = file + ":" + std::to_string(n);
        const auto w = words_of(line, where);
        if (w.empty()) continue;
        if (w[0] == "window") {
            static const char* const kUsage = ": expected: window NAME X Y WIDTH HEIGHT [#RRGGBB] [number N]";
            // Six words are the bare form; a colour adds one and a number two, which makes nine at
            // most.
            if (w.size() < 6 || w.size() > 9) throw BadInput(where + kUsage);
            PanelWindow win{.name = w[1].text,
                            .x = number(w[2], "x", where, false),
                            .y = number(w[3], "y", where, false),
                            .width = number(w[4], "width", where, true),
                            .height = number(w[5], "height", where, true)};
            // Index of the next optional word. With both options present the colour is at 6 and
            // moves it to 7, where "number" must stand with exactly one word after it.
            std::size_t at = 6;
            if (at < w.size() && w[at] != "number") win.colour = colour(w[at++], where);
            if (at < w.size()) {
                if (w[at] != "number" || at + 2 != w.size()) throw BadInput(where + kUsage);
                try {
                    win.number = static_cast<std::uint32_t>(parse_whole(w[at + 1].text, "window number", 0, 0xFFFFFFFF));
                } catch (const BadInput& e) {
                    throw BadInput(where + ": " + e.what());
                }
                // The new window is not in the list yet, so it is not compared with itself.
                // Windows without a number never match, and those from other included files are
                // compared too.
                for (const auto& other : p.windows) {
                    if (other.number == win.number) throw BadInput(where + ": panel window " + w[at + 1].text + " is declared twice");
                }
            }
            // The far edge is what counts, not the size alone: x 8000 with width 200 reaches 8200
            // and is refused, though each number is allowed by itself.
            if (win.x + win.width > kMaxPanelSide || win.y + win.height > kMaxPanelSide) {
                throw BadInput(where + ": window " + quote_text(win.name) + " reaches " + std::to_string(win.x + win.width) +
                               " x " + std::to_string(win.y + win.height) + "; a panel is at most " +
                               std::to_string(kMaxPanelSide) + " x " + std::to_string(kMaxPanelSide) + " pixels");
            }
            p.windows.push_back(win);
        } else if (w[0] == "gauge") {
            if (w.size() != 5 && w.size() != 6) throw BadInput(where + ": expected: gauge MODULE \"GAUGE NAME\" X Y [WIDTH]");
            // The window may come from another file, either the including one or one included
            // earlier, because all of them fill the same list.
            if (p.windows.empty()) throw BadInput(where + ": a gauge must follow the window it is placed in");
            PanelGauge g{.module = w[1].text,
                         .gauge = w[2].text,
                         .window = static_cast<int>(p.windows.size()) - 1,
                         .x = number(w[3], "x", where, false),
                         .y = number(w[4], "y", where, false),
                         .file = file,
                         .line = n};
            // Without the sixth word the width stays absent, which drawn_width takes as the
            // gauge's own width.
            if (w.size() == 6) g.width = number(w[5], "width", where, true);
            if (g.module.empty() || g.gauge.empty()) throw BadInput(where + ": a gauge needs a module and a name");
            p.gauges.push_back(g);
        } else if (w[0] == "include") {
            if (w.size() != 2) throw BadInput(where + ": expected: include PANELFILE");
            // The first file is at depth 0, so files at depths 0 to 7 are read, and an include in
            // the eighth of them is refused. A file that includes itself ends here too.
            if (depth + 1 >= kMaxIncludeDepth) throw BadInput(where + ": includes nest deeper than " + std::to_string(kMaxIncludeDepth));
            // Relative to the folder of the file that includes it.
            const std::size_t slash = file.find_last_of('/');
            // From panels/a.txt, the word b.txt gives panels/b.txt. An absolute path, or any path
            // named in a file given without a folder, is used as written.
            const std::string included = w[1].text.starts_with('/') || slash == std::string::npos
                                             ? w[1].text
                                             : file.substr(0, slash + 1) + w[1].text;
            std::string included_text;
            try {
                included_text = file_text(included);
            } catch (const BadInput& e) {
                throw BadInput(where + ": " + e.what());
            }
            // Outside the try block on purpose: errors in the included text already name their own
            // file and line, and only a failure to read the file is reported at the include line.
            parse_into(p, included_text, included, depth + 1);
        } else {
            throw BadInput(where + ": unknown line '" + w[0].text + "' (expected window, gauge or include)");
        }
    }
}

}  // namespace

Panel read_panel(const std::string& file) { return parse_panel(file_text(file), file); }

BitmapSize own_size(const GaugeView& g) {
    // A gauge without elements or without a module has no root bitmap to ask for and measures 0 x
    // 0.
    if (g.elements.empty() || !g.module) return {};
    return g.module->library().bitmap_size(g.elements[0].element->bitmap_id);
}

int drawn_width(const PanelGauge& g, int own_width) { return g.width ? *g.width : own_width; }

// At exactly the own width the small picture is kept: with an own width of 100, a WIDTH of 100
// gives false and 101 gives true.
bool draws_large(const PanelGauge& g, int own_width) { return g.width && *g.width > own_width; }

BitmapSize picture_size(const GaugeView& g, bool large) {
    const BitmapSize small = own_size(g);
    // Also keeps the divisions below from dividing by zero.
    if (!large || small.width <= 0 || small.height <= 0) return small;
    double rx = kDefaultLargeRatio, ry = kDefaultLargeRatio;
    const BitmapSize big = g.module->library().bitmap_size(fw::large_bitmap(g.elements[0].element->bitmap_id));
    // Each axis has its own ratio: a root of 100 x 50 with a companion of 200 x 90 gives 2 and
    // 1.8. Without a usable companion both stay at 1.6, and the picture is 160 x 80.
    if (big.width > 0 && big.height > 0) {
        rx = static_cast<double>(big.width) / small.width;
        ry = static_cast<double>(big.height) / small.height;
    }
    return {static_cast<std::int32_t>(std::lround(small.width * rx)), static_cast<std::int32_t>(std::lround(small.height * ry))};
}

BitmapSize scaled_size(BitmapSize picture, int width) {
    // A picture without width has no proportions to keep and is returned unchanged.
    if (picture.width <= 0 || width == picture.width) return picture;
    // The height is rounded up and is at least 1, so a very flat picture does not vanish: 100 x 50
    // drawn 33 wide gives 16.5, hence 17.
    return {width, std::max(1, static_cast<int>(std::ceil(static_cast<double>(picture.height) * width / picture.width)))};
}

}  // namespace host

/*
 * Draws every gauge of a set of modules in many states and looks and builds an HTML page of the
 * pictures, or a page comparing them with another build's. gallery_states derives the states from
 * a gauge's own elements; draw_build puts the session into each state, draws it and hands every
 * picture to a sink. make_gallery supplies the sinks: one that writes and lists pictures, or, for
 * a comparison, one that collects the other build's and a second that matches this build's against
 * them by key. The page is written last, from what the sinks gathered.
 */
#include "gallery.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <type_traits>

#include "framework/element_kinds.h"
#include "host/core/error.h"
#include "host/core/failures.h"
#include "host/core/files.h"
#include "host/core/format.h"
#include "host/core/platform.h"
#include "renderer.h"

namespace host::render {
namespace {

namespace fs = std::filesystem;

// Refreshes after the state is set, and again after its failure keys are: enough for a routine that
// eases towards its value to come near it.
constexpr int kSettleFrames = 8;

// The slug goes into picture keys and so into file names, the name into captions.
struct GalleryLook {
    const char* slug;
    const char* name;
    Look look;
};
constexpr GalleryLook kLooks[] = {
    {"day", "day", {.large = false, .night = false}},
    {"night", "night", {.large = false, .night = true}},
    {"day-large", "day, large", {.large = true, .night = false}},
    {"night-large", "night, large", {.large = true, .night = true}},
};

// Letters, digits, '.' and '-' as they are, anything else '_': a name that is safe as a file name.
std::string slug_of(std::string_view text) {
    // "Fuel (L)" becomes "Fuel__L_". Different texts can give the same slug, so a slug alone does
    // not identify anything.
    std::string out;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        out += plain ? c : '_';
    }
    return out.empty() ? "_" : out;
}

std::string html(std::string_view text) {
    std::string out;
    // The quote is escaped too, because the result is also placed inside double-quoted attributes.
    for (const char c : printable(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The value as the variable's type holds it; none where the type cannot hold it (a NaN in an integer).
std::optional<VariableValue> value_for(std::uint32_t number, double v) {
    // The value passes through its printed form, so what is stored is what that text reads back
    // as.
    if (variable_type(number) == VariableType::Float) return parse_variable_value(number, format_value(v));
    if (!std::isfinite(v)) return std::nullopt;
    // Rounded and then limited to the signed 32-bit range, so the cast below is defined: 2.5
    // becomes 3 and 1e12 becomes 2147483647.
    const double whole = std::clamp(std::round(v), -2147483648.0, 2147483647.0);
    try {
        return parse_variable_value(number, std::to_string(static_cast<long long>(whole)));
    } catch (const BadInput&) {
        return std::nullopt;  // a BCD variable takes no negative number
    }
}

// The values worth showing for each variable, in the order found, each value once.
class ValuesToShow {
public:
    // A value of 0 is the rest state's, drawn already.
    void add(std::uint32_t number, double value, const std::string& why) {
        // Number 0 names no variable, and parse_variable_value would throw for it later.
        if (number == 0 || value == 0) return;
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.number == number; });
        // A vector searched in sequence, rather than a map, keeps variables in the order in which
        // the elements named them.
        if (it == rows_.end()) it = rows_.insert(rows_.end(), Row{number, {}});
        for (const auto& [v, reason] : it->values) {
            // The reason given first stays: a table point equal to a table end keeps the caption
            // "table end".
            if (v == value) return;
        }
        it->values.emplace_back(value, why);
    }
    void into(std::vector<GalleryState>& states) const {
        for (const Row& r : rows_) {
            for (const auto& [v, why] : r.values) {
                const auto value = value_for(r.number, v);
                if (!value) continue;
                // Name and slug show the value as it was found, before any rounding for an integer
                // variable; the caption's list of variables shows what was stored.
                const std::string shown = format_value(v);
                states.push_back({.name = "var " + std::to_string(r.number) + " = " + shown + " (" + why + ")",
                                  .slug = slug_of("v" + std::to_string(r.number) + "_" + shown),
                                  .variables = {*value}});
            }
        }
    }

private:
    struct Row {
        std::uint32_t number;
        std::vector<std::pair<double, std::string>> values;
    };
    std::vector<Row> rows_;
};

}  // namespace

std::vector<GalleryState> gallery_states(const GaugeView& g) {
    // The order of the states is the order on the page: rest, single values, NaN, then failures.
    std::vector<GalleryState> states{{.name = "at rest (every variable 0)", .slug = "rest"}};
    ValuesToShow values;
    // A set, since several elements may list the same key; each key gives one state, in ascending
    // order.
    std::set<std::uint32_t> keys;
    for (const ElementState& s : g.elements) {
        fw::visit_element(*s.element, [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, fw::NeedleElement>) {
                const fw::NonlinearityPoint* table = e.table;
                const int points = e.table_size;
                // This return leaves the lambda only, so the failure records of an element with no
                // usable table are still read below.
                if (!table || points <= 0 || points > kMaxTablePoints) return;
                const std::uint32_t number = e.source.number;
                values.add(number, table[0].value, "table end");
                values.add(number, table[points - 1].value, "table end");
                // For a table from 0 to 100 the ends give 100, as 0 is dropped by add, and this
                // line gives 50. A table of one point yields the same value three times and is
                // added once.
                values.add(number, (table[0].value + table[points - 1].value) / 2, "table middle");
                // Inner points only, the ends being in already; with fewer than three points the
                // loop does nothing.
                for (int i = 1; i + 1 < points; ++i) values.add(number, table[i].value, "table point");
            } else if constexpr (std::is_same_v<E, fw::IconElement>) {
                // Value i is labelled as image i. Image 0 is left out by add, since the rest state
                // covers it.
                for (int i = 0; i < fw::icon_images(e); ++i) values.add(e.source.number, i, "image " + std::to_string(i));
            }
        });
        const fw::FailureRecord* list = s.element->failures;
        for (int i = 0; list && i < kMaxFailureRecords; ++i) {
            const fw::FailureRecord r = list[i];
            // The list ends at a record with neither key nor action, or at the limit if there is
            // no such record. A record with an action but key 0 is passed over without ending the
            // list.
            if (r.failure_key == 0 && r.action == 0) break;
            if (r.failure_key != 0) keys.insert(r.failure_key);
        }
    }
    values.into(states);

    // One state sets all the gauge's float variables to NaN together. Integer variables are left
    // out because value_for has nothing for them, and a gauge with no float variable gets no such
    // state.
    GalleryState nan{.name = "NaN", .slug = "nan"};
    for (const std::uint32_t number : variables_named(g)) {
        if (const auto v = value_for(number, std::numeric_limits<double>::quiet_NaN())) nan.variables.push_back(*v);
    }
    if (!nan.variables.empty()) states.push_back(nan);

    for (const std::uint32_t key : keys) {
        // One key at a time and no variables, so a failure is shown on a gauge whose variables are
        // all 0.
        states.push_back({.name = "failure " + std::to_string(key), .slug = "fail" + std::to_string(key), .failures = {key}});
    }
    return states;
}

namespace {

// One picture of the gallery, with what its caption says.
struct Picture {
    std::string key;  // module/gauge/state-look: the same picture of two builds has the same key
    std::string module, gauge, state, look, variables;
};

using PictureSink = std::function<void(const Picture&, cairo_surface_t*, const std::vector<std::uint8_t>& png)>;

std::string module_name(const std::string& path) { return fs::path(path).stem().string(); }

// Draws every gauge of the modules in every state and look, handing each picture to `sink`.
void draw_build(const std::vector<std::string>& paths, const PictureSink& sink) {
    for (const std::string& path : paths) {
        // A new session for each module keeps one module's variables and failures out of the next
        // one's pictures. The references to the module and its gauges below hold only while this
        // session lives.
        Session session;
        SessionModule& m = session.load(path);
        const auto store = make_bitmap_store();
        const std::string module = module_name(path);
        for (std::size_t index = 0; index < m.gauges().size(); ++index) {
            GaugeView& g = m.gauges()[index];
            // The number in front keeps gauges with equal names or slugs apart and is padded to
            // two digits: index 0 gives "01-", index 9 gives "10-".
            const std::string gauge_dir = (index < 9 ? "0" : "") + std::to_string(index + 1) + "-" + slug_of(g.name);
            for (const GalleryState& state : gallery_states(g)) {
                HostState& host = session.state();
                // The session is used again for every state and gauge, so variables, failures and
                // selection are cleared first; a leftover from the state before would show in the
                // picture.
                host.variables = VariableStore{};
                host.failures.clear();
                host.selection = 0;
                for (const VariableValue& v : state.variables) host.variables.set(v);
                for (int i = 0; i < kSettleFrames; ++i) session.refresh(g);
                // Failure keys are set only after the gauge has settled without them, so the
                // failure meets a gauge already showing its state. Without keys the second round
                // of refreshes is skipped.
                if (!state.failures.empty()) {
                    host.failures = state.failures;
                    for (int i = 0; i < kSettleFrames; ++i) session.refresh(g);
                }
                std::string variables;
                for (const std::uint32_t number : variables_named(g)) {
                    variables += (variables.empty() ? "" : ", ") + std::to_string(number) + " = " + host.variables.describe(number);
                }
                // The scene is taken once per state and all looks are drawn from it with no
                // refresh in between, so the pictures of a state differ by look alone.
                Scene scene = scene_of(session, g);
                scene.store = store;
                for (const GalleryLook& look : kLooks) {
                    const Surface picture = draw_gauge(scene, look.look);
                    // The state and look share the last part of the key, as in
                    // "clock/01-Clock/rest-day". The part before the last slash identifies the
                    // gauge, and gallery_page relies on that.
                    const Picture p{.key = module + "/" + gauge_dir + "/" + state.slug + "-" + look.slug,
                                    .module = module,
                                    .gauge = g.name,
                                    .state = state.name,
                                    .look = look.name,
                                    .variables = variables.empty() ? "no variables" : variables};
                    // Surface and PNG bytes exist only during this call, so a sink must copy
                    // whatever it wants to keep.
                    sink(p, picture.get(), png_bytes(picture.get()));
                }
            }
        }
    }
}

// Holds a reference to the bytes, so the vector must outlive the read.
struct PngReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

cairo_status_t from_memory(void* closure, unsigned char* data, unsigned int length) {
    auto& r = *static_cast<PngReader*>(closure);
    // Cairo expects exactly the length it asked for, so a short remainder is an error. The
    // position never passes the end, which keeps the subtraction from wrapping.
    if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r.bytes.data() + r.at, length);
    r.at += length;
    return CAIRO_STATUS_SUCCESS;
}

Surface decode_png(const std::vector<std::uint8_t>& bytes) {
    PngReader reader{bytes};
    Surface s(cairo_image_surface_create_from_png_stream(from_memory, &reader));
    // Cairo returns a surface object even when reading fails, so the failure shows in its status
    // and not as a null pointer.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw BadInput("a gallery picture cannot be read back");
    return s;
}

// The premultiplied ARGB pixel at (x, y), transparent outside the picture.
std::uint32_t argb(cairo_surface_t* s, int x, int y) {
    // Only the right and lower edges are tested: x and y must not be negative. The surface must
    // have been flushed and must use 4 bytes per pixel.
    if (x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) return 0;
    std::uint32_t p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s) + x * 4, 4);
    return p;
}

constexpr std::uint32_t kChangedMark = 0xFFFF0000;  // opaque red

// A picture of this build's picture faded, with every pixel that differs from the other's marked, and
// the count of those pixels. Pictures of different sizes are compared over the larger of each side.
std::pair<Surface, std::size_t> mark_changes(cairo_surface_t* mine, cairo_surface_t* theirs) {
    // Pixels are read straight from memory below, so cairo has to finish any pending drawing
    // first.
    cairo_surface_flush(mine);
    cairo_surface_flush(theirs);
    // With 10 x 10 against 12 x 8 the result is 12 x 10. A pixel outside one picture counts as
    // changed unless the other is fully transparent there; outside both it counts as equal.
    const int w = std::max(cairo_image_surface_get_width(mine), cairo_image_surface_get_width(theirs));
    const int h = std::max(cairo_image_surface_get_height(mine), cairo_image_surface_get_height(theirs));
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    unsigned char* data = cairo_image_surface_get_data(out.get());
    const int stride = cairo_image_surface_get_stride(out.get());
    std::size_t changed = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = argb(mine, x, y);
            std::uint32_t p = kChangedMark;
            // Equal pixels are faded in one shift of the whole word, and the mask removes the bits
            // that slip from one channel into the next: 0xFF804020 shifts to 0x3FE01008 and is
            // masked to 0x3F201008.
            if (a == argb(theirs, x, y)) {
                // A quarter of each premultiplied channel: the same colour, faded to a quarter.
                p = (a >> 2) & 0x3F3F3F3Fu;
            } else {
                ++changed;
            }
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &p, 4);
        }
    }
    // Cairo must be told that the pixels were written directly, before the surface is encoded or
    // drawn.
    cairo_surface_mark_dirty(out.get());
    return {std::move(out), changed};
}

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    // A view without a copy: the text must live as long as the span. A temporary in the same call
    // expression does, until that call returns.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The same relative path serves as the file's place under the output folder and as the link in the
// page, so the two cannot drift apart.
std::string file_of(const std::string& folder, const std::string& key) { return folder + "/" + key + ".png"; }

void write_picture(const fs::path& root, const std::string& relative, const std::vector<std::uint8_t>& png) {
    const fs::path file = root / relative;
    std::error_code error;
    // The key contains slashes, so a picture lies in a folder per module and gauge. A folder that
    // already exists is not an error.
    fs::create_directories(file.parent_path(), error);
    if (error) throw BadInput(file.parent_path().string() + ": cannot make the folder: " + error.message());
    write_output_file(file.string(), png, "picture");
}

std::string caption(const Picture& p) {
    // Each field is escaped separately, so that the tags around them stay tags.
    return "<b>" + html(p.module) + " · " + html(p.gauge) + "</b> · " + html(p.state) + " · " + html(p.look) + "<br><small>" +
           html(p.variables) + "</small>";
}

std::string figure(const Picture& p, const std::string& extra = "") {
    // The extra text goes in unescaped and must be HTML already.
    return "<figure data-picture=\"" + html(p.key) + "\"><img loading=\"lazy\" src=\"" + html(file_of("pictures", p.key)) +
           "\" alt=\"\"><figcaption>" + caption(p) + extra + "</figcaption></figure>\n";
}

constexpr const char* kPageHead = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>%TITLE%</title>
<style>
body { font: 14px sans-serif; background: #2b2b2b; color: #ddd; margin: 1em 2em; }
a { color: #9cf; }
.pictures { display: flex; flex-wrap: wrap; gap: 12px; }
figure { margin: 0; padding: 6px; background: #3a3a3a; border-radius: 4px; max-width: 640px; }
figure img { display: block; max-width: 300px; background: repeating-conic-gradient(#555 0 25%, #444 0 50%) 0 0 / 16px 16px; }
figure.change { border-left: 4px solid #f33; }
.trio { display: flex; gap: 6px; }
.trio div { font-size: 11px; }
figcaption { margin-top: 4px; font-size: 12px; }
summary { cursor: pointer; margin: 0.6em 0; }
</style></head><body>
)";

std::string page_head(const std::string& title) {
    std::string head = kPageHead;
    // 7 is the length of "%TITLE%". The marker must stay in the page head, since replace throws if
    // find does not locate it.
    head.replace(head.find("%TITLE%"), 7, html(title));
    return head + "<h1>" + html(title) + "</h1>\n";
}

// The page of one build: a section per module, a folding list per gauge.
std::string gallery_page(const std::vector<Picture>& pictures) {
    std::ostringstream page;
    page << page_head("Gallery: " + std::to_string(pictures.size()) + " pictures");
    std::string module, gauge;
    // Reads the gauge variable at the time of the call, so it must run before that variable gets
    // its next value. An empty one means that no list is open.
    auto close_gauge = [&] {
        if (!gauge.empty()) page << "</div></details>\n";
    };
    for (const Picture& p : pictures) {
        // Gauges are told apart by key and not by name, because two gauges of a module may share a
        // name. Pictures of one gauge must follow each other, as draw_build delivers them, or its
        // list would be opened twice.
        const std::string gauge_key = p.key.substr(0, p.key.rfind('/'));
        if (p.module != module) {
            close_gauge();
            // Cleared so that the next test opens a new list without closing the old one a second
            // time.
            gauge.clear();
            module = p.module;
            page << "<h2 id=\"" << html(slug_of(module)) << "\">" << html(module) << "</h2>\n";
        }
        if (gauge_key != gauge) {
            close_gauge();
            gauge = gauge_key;
            page << "<details open><summary>" << html(p.gauge) << "</summary><div class=\"pictures\">\n";
        }
        page << figure(p);
    }
    // No later picture closes the last list. With no pictures at all this writes nothing.
    close_gauge();
    page << "</body></html>\n";
    return page.str();
}

// One entry of the comparison: a picture that differs, or one that a single build has. Pixel count
// and size are filled in only if both builds have it.
struct Change {
    Picture picture;
    bool mine = true, theirs = true;  // which builds have it
    std::size_t pixels = 0;
    int width = 0, height = 0;
};

std::string change_figure(const Change& c) {
    auto image = [](const std::string& label, const std::string& file) {
        return "<div>" + label + "<img loading=\"lazy\" src=\"" + html(file) + "\" alt=\"\"></div>";
    };
    std::string trio = "<div class=\"trio\">";
    trio += c.mine ? image("this build", file_of("pictures", c.picture.key)) : "<div>not in this build</div>";
    trio += c.theirs ? image("the other build", file_of("against", c.picture.key)) : "<div>not in the other build</div>";
    // A marked picture is written only when both builds have the picture, so the link depends on
    // the same condition.
    if (c.mine && c.theirs) trio += image("changed pixels", file_of("changes", c.picture.key));
    trio += "</div>";
    const std::string count = c.mine && c.theirs ? std::to_string(c.pixels) + " changed pixels of " + std::to_string(c.width) +
                                                       " x " + std::to_string(c.height)
                                                 : std::string(c.mine ? "only in this build" : "only in the other build");
    return "<figure class=\"change\" data-picture=\"" + html(c.picture.key) + "\">" + trio + "<figcaption>" + caption(c.picture) +
           "<br><span class=\"count\">" + count + "</span></figcaption></figure>\n";
}

// The comparison page: the pictures that differ first, the identical ones folded away.
std::string comparison_page(const std::vector<Change>& changes, const std::vector<Picture>& same, const std::string& against) {
    std::ostringstream page;
    // The total covers pictures found in either build, each counted once, so it can exceed the
    // number this build drew.
    page << page_head(std::to_string(changes.size()) + " of " + std::to_string(changes.size() + same.size()) +
                      " pictures differ from " + against);
    page << "<section id=\"changes\"><h2>Differing pictures</h2><div class=\"pictures\">\n";
    for (const Change& c : changes) page << change_figure(c);
    if (changes.empty()) page << "<p>None: every picture is the same in both builds.</p>\n";
    page << "</div></section>\n<details id=\"same\"><summary>" << same.size()
         << " identical pictures</summary><div class=\"pictures\">\n";
    for (const Picture& p : same) page << figure(p);
    page << "</div></details>\n</body></html>\n";
    return page.str();
}

// Every module file in the folder, by name.
std::vector<std::string> modules_in(const std::string& dir) {
    // The suffix is taken from the platform's file name for a module called "x", so the listing
    // follows the platform's own naming.
    const std::string suffix = fs::path(platform::module_file_name("x")).extension().string();
    std::vector<std::string> out;
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty loop instead of an
    // exception, and the test after the loop reports it.
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (entry.is_regular_file() && entry.path().extension() == suffix) out.push_back(entry.path().string());
    }
    if (error) throw BadInput(dir + ": cannot list the module folder: " + error.message());
    if (out.empty()) throw BadInput(dir + ": no module files in the folder");
    // A directory is listed in no particular order; sorting gives the page the same order on each
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

// The other build's file of a module: in its folder, or in the linux/ folder of a dist folder.
std::optional<std::string> other_module(const std::string& against, const std::string& path) {
    const std::string file = fs::path(path).filename().string();
    // The linux folder is tried first and wins if both places have the file.
    for (const fs::path& candidate : {fs::path(against) / "linux" / file, fs::path(against) / file}) {
        if (fs::is_regular_file(candidate)) return candidate.string();
    }
    return std::nullopt;
}

}  // namespace

GalleryOutcome make_gallery(const GalleryJob& job) {
    if (job.output.empty()) throw BadInput("no output folder given (-o DIR/)");
    std::vector<std::string> paths;
    if (job.modules.empty()) {
        // Naming no modules means every module file in the folder.
        paths = modules_in(job.module_dir);
    } else {
        for (const std::string& m : job.modules) paths.push_back(resolve_module(m, job.module_dir));
    }
    const fs::path root(job.output);
    std::error_code error;
    fs::create_directories(root, error);
    if (error) throw BadInput(job.output + ": cannot make the gallery folder: " + error.message());
    GalleryOutcome outcome;

    if (job.against.empty()) {
        std::vector<Picture> pictures;
        // Without a comparison each PNG is written as soon as it is drawn and only its caption
        // data is kept in memory.
        draw_build(paths, [&](const Picture& p, cairo_surface_t*, const std::vector<std::uint8_t>& png) {
            write_picture(root, file_of("pictures", p.key), png);
            pictures.push_back(p);
        });
        write_output_file((root / "index.html").string(), bytes_of(gallery_page(pictures)), "gallery page");
        outcome.pictures = pictures.size();
        return outcome;
    }

    if (!fs::is_directory(job.against)) throw BadInput(job.against + ": not a folder of another build");
    // The other build first, kept as its encoded pictures; then this one, each picture compared as drawn.
    std::vector<std::string> other_paths;
    for (const std::string& p : paths) {
        // A module that the other build lacks is skipped here, and its pictures later appear as
        // found only in this build. A module that only the other build has is not looked for.
        if (const auto other = other_module(job.against, p)) other_paths.push_back(*other);
    }
    std::map<std::string, std::pair<Picture, std::vector<std::uint8_t>>> theirs;
    draw_build(other_paths, [&](const Picture& p, cairo_surface_t*, const std::vector<std::uint8_t>& png) {
        // Written to a folder of its own, because both builds use the same keys.
        write_picture(root, file_of("against", p.key), png);
        theirs.emplace(p.key, std::make_pair(p, png));
    });
    std::vector<Change> changes;
    std::vector<Picture> same;
    draw_build(paths, [&](const Picture& p, cairo_surface_t* picture, const std::vector<std::uint8_t>& png) {
        write_picture(root, file_of("pictures", p.key), png);
        ++outcome.pictures;
        const auto other = theirs.find(p.key);
        if (other == theirs.end()) {
            // The field mine keeps its default of true.
            changes.push_back({.picture = p, .theirs = false});
            return;
        }
        // The bytes are moved out before the entry is erased, which would destroy them.
        const std::vector<std::uint8_t> other_png = std::move(other->second.second);
        // Every matched picture leaves the map, equal or not, so that whatever remains at the end
        // exists in the other build alone.
        theirs.erase(other);
        // Equal bytes settle the matter without decoding; only differing ones go on to the
        // comparison by pixel.
        if (other_png == png) {
            same.push_back(p);
            return;
        }
        const Surface other_picture = decode_png(other_png);
        auto [marked, pixels] = mark_changes(picture, other_picture.get());
        if (pixels == 0) {
            same.push_back(p);  // encoded differently, drawn the same
            return;
        }
        write_picture(root, file_of("changes", p.key), png_bytes(marked.get()));
        changes.push_back({.picture = p,
                           .pixels = pixels,
                           .width = cairo_image_surface_get_width(marked.get()),
                           .height = cairo_image_surface_get_height(marked.get())});
    });
    // These follow the differences found while drawing, in order of key. One cause is a state that
    // this build's gauge no longer yields, such as a removed table point.
    for (const auto& [key, other] : theirs) changes.push_back({.picture = other.first, .mine = false});
    write_output_file((root / "index.html").string(), bytes_of(comparison_page(changes, same, job.against)), "gallery page");
    // Counts pictures found in only one build as well, while outcome.pictures counts this build's
    // alone, so changed can be the larger of the two.
    outcome.changed = changes.size();
    return outcome;
}

}  // namespace host::render

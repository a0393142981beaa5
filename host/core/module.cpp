/*
 * Loads a gauge library, finds its two records and collects the gauges it lists. Each distinct
 * gauge passes check_gauge before it is kept, so code that later walks its elements, failure lists
 * or mouse records can follow them to their ends without bounds of its own. The check walks the
 * element tree from the root and then reads the mouse list with the same reader the sessions use.
 * Bitmaps are not collected at load: they are looked up in the open library at each request.
 */
#include "module.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>

#include "error.h"
#include "format.h"
#include "framework/element_kinds.h"
#include "mouse.h"

namespace host {
namespace {

bool file_exists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

}  // namespace

// The pointer array starts at the first byte after the head, so the reference must be to the
// record inside the module. A copied LinkageHead would have no gauges behind it.
fw::GaugeHeader* const* linkage_gauges(const fw::LinkageHead& linkage) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&linkage);
    return reinterpret_cast<fw::GaugeHeader* const*>(bytes + sizeof(fw::LinkageHead));
}

namespace {

struct TreeCheck {
    std::string gauge;
    std::set<const fw::ElementHeader*> seen;

    // The index is the element's place in the order of the walk: the root is #0, its first child
    // #1, and that child's own first child #2.
    [[noreturn]] void fail(std::size_t index, const std::string& why) const {
        throw BadInput("gauge " + quote_text(gauge) + ": element #" + std::to_string(index) + ": " + why);
    }

    // Counts a list's records up to its end, or fails past `bound` of them.
    template <class T, class End>
    void bounded(const T* list, int bound, End is_end, std::size_t index, const char* what) const {
        if (!list) return;
        // The end test comes before the bound test, so a list of exactly `bound` records followed
        // by its end passes; with a bound of 64, the end may stand at index 64 but no later.
        for (int i = 0; !is_end(list[i]); ++i) {
            if (i == bound) fail(index, std::string(what) + " has no end within " + std::to_string(bound) + " records");
        }
    }

    void element(const fw::ElementHeader* e, int depth) {
        const std::size_t index = seen.size();
        if (index == static_cast<std::size_t>(kMaxElements)) fail(index, "more than " + std::to_string(kMaxElements) + " elements");
        if (depth > kMaxTreeDepth) fail(index, "the tree is deeper than " + std::to_string(kMaxTreeDepth) + " levels");
        // A pointer already in the set is refused even if it is only shared by two parents. Each
        // element therefore has one place in the tree, and the recursion ends.
        if (!seen.insert(e).second) fail(index, "the tree loops: an element appears in it twice");
        if (!fw::element_kind(e->kind)) fail(index, "unknown kind " + std::to_string(e->kind));
        // Both fields must be zero to end the list; a record with just one of them zero still
        // counts as a record.
        bounded(e->failures, kMaxFailureRecords, [](const fw::FailureRecord& r) { return r.failure_key == 0 && r.action == 0; },
                index, "its failure list");
        // The kind is what says which larger structure the header begins, so the casts here and
        // below wait until it has been compared.
        if (e->kind == fw::kString) {
            bounded(reinterpret_cast<const fw::StringElement*>(e)->highlights, kMaxHighlights,
                    [](const fw::HighlightRange& r) { return r.select_state == 0; }, index, "its highlight list");
        }
        if (e->kind == fw::kNeedle) {
            const auto* n = reinterpret_cast<const fw::NeedleElement*>(e);
            if (n->table && (n->table_size < 0 || n->table_size > kMaxTablePoints)) {
                fail(index, "a calibration table of " + std::to_string(n->table_size) + " points (0 to " +
                                std::to_string(kMaxTablePoints) + ")");
            }
        }
        if (!e->children) return;
        int n = 0;
        // The children are counted before any is visited, so an endless child list is refused
        // before the walk descends into it.
        for (; e->children[n]; ++n) {
            if (n == kMaxChildren) fail(index, "its child list has no end within " + std::to_string(kMaxChildren) + " children");
        }
        for (int i = 0; i < n; ++i) element(e->children[i], depth + 1);
    }
};

}  // namespace

void check_gauge(const fw::GaugeHeader& g) {
    TreeCheck check{gauge_name(&g), {}};
    if (g.elements && g.elements[0]) check.element(g.elements[0], 0);
    // The map is discarded; only the reader's complaints matter here. The sizes can be 0 because
    // the reader just stores them and checks nothing against them.
    try {
        (void)read_mouse_map(g.mouse_areas, 0, 0);
    } catch (const BadInput& e) {
        throw BadInput("gauge " + quote_text(check.gauge) + ": " + e.what());
    }
}

std::string gauge_name(const fw::GaugeHeader* g) { return g && g->name ? std::string(g->name) : std::string(); }

LoadedModule::LoadedModule(const std::string& path) : path_(path) {
    if (!file_exists(path)) throw BadInput(path + ": no such module file");
    std::string why;
    lib_ = platform::open_library(path, why);
    if (!lib_) throw BadInput(path + ": not a loadable module: " + why);
    linkage_ = static_cast<const fw::LinkageHead*>(platform::find_record(lib_, "Linkage"));
    import_table_ = static_cast<fw::ImportEntry*>(platform::find_import_table(lib_));
    const char* missing = !linkage_ ? "Linkage" : !import_table_ ? "ImportTable" : nullptr;
    if (missing) {
        // The destructor does not run for an object whose constructor throws, so every throw after
        // the library is open must close it first.
        platform::close_library(lib_);
        throw BadInput(path + ": not a gauge module (it exports no " + missing + ")");
    }
    fw::GaugeHeader* const* list = linkage_gauges(*linkage_);
    for (std::size_t i = 0; list[i] != nullptr; ++i) {
        if (i == static_cast<std::size_t>(kMaxGauges)) {
            platform::close_library(lib_);
            throw BadInput(path + ": the gauge list has no end");
        }
        // A header listed again was checked at its first listing and is not walked a second time.
        if (std::find(gauges_.begin(), gauges_.end(), list[i]) == gauges_.end()) {
            try {
                check_gauge(*list[i]);
            } catch (const BadInput& e) {
                platform::close_library(lib_);
                throw BadInput(path + ": a malformed module: " + e.what());
            }
        }
        listed_.push_back(list[i]);
        if (std::find(gauges_.begin(), gauges_.end(), list[i]) == gauges_.end()) gauges_.push_back(list[i]);
    }
}

LoadedModule::~LoadedModule() { platform::close_library(lib_); }

// Where two gauges share a name, the one listed first is found. An empty name finds the first
// gauge without one.
fw::GaugeHeader* LoadedModule::find_gauge(const std::string& name) const {
    for (auto* g : gauges_) {
        if (gauge_name(g) == name) return g;
    }
    return nullptr;
}

std::span<const std::uint8_t> LoadedModule::bitmap(std::uint32_t id) const { return platform::find_bitmap(lib_, id); }

BitmapSize LoadedModule::bitmap_size(std::uint32_t id) const {
    const auto bytes = bitmap(id);
    // The two sizes occupy bytes 4 to 11, so a shorter block, including the empty one, gives 0 x
    // 0. They are copied out bytewise because the span promises no alignment.
    if (bytes.size() < 12) return {};
    BitmapSize s;
    std::memcpy(&s.width, bytes.data() + 4, 4);
    std::memcpy(&s.height, bytes.data() + 8, 4);
    // A height of -40 becomes 40. INT32_MIN has no positive counterpart in 32 bits, so negating it
    // would overflow; it becomes 0.
    if (s.height < 0) s.height = s.height == INT32_MIN ? 0 : -s.height;  // a top-down bitmap
    if (s.width < 0) s.width = 0;
    return s;
}

std::string resolve_module(const std::string& name_or_path, const std::string& module_dir) {
    const bool looks_like_path = name_or_path.find_first_of("/\\") != std::string::npos ||
                                 name_or_path.ends_with(".so") || name_or_path.ends_with(".dll");
    if (looks_like_path) return name_or_path;
    return module_dir + platform::module_file_name(name_or_path);
}

}  // namespace host

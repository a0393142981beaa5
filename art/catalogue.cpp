// The registry of module artwork and the check that the records and the artwork agree.
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "art.h"
#include "bmp.h"
#include "framework/element_kinds.h"

namespace art {
namespace {

// The list lives inside the function so that it is built on first use. Register objects in other
// source files run during static initialisation, whose order across files is not fixed, and a
// plain global might not exist yet.
std::vector<ModuleArt (*)()>& registry() {
    static std::vector<ModuleArt (*)()> modules;
    return modules;
}

// Walks an element tree depth first, following null-terminated child lists. A run with first 200
// and count 3 adds 200, 201 and 202. The depth limit bounds the recursion should the children lead
// back to an ancestor.
void collect(const fw::ElementHeader* e, std::vector<u32>& ids, int depth) {
    if (!e || depth > 64) return;
    const fw::BitmapRun run = fw::element_bitmaps(*e);
    for (u32 i = 0; i < run.count; ++i) ids.push_back(run.first + i);
    for (fw::ElementHeader* const* c = e->children; c && *c; ++c) collect(*c, ids, depth + 1);
}

std::string size_text(Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

}  // namespace

// Stores only the function pointer; the description itself is not built during static
// initialisation.
Register::Register(ModuleArt (*describe)()) { registry().push_back(describe); }

const std::vector<ModuleArt (*)()>& registered() { return registry(); }

namespace {
// Built on first use for the same reason as registry().
std::vector<std::vector<Bitmap> (*)()>& descriptions() {
    static std::vector<std::vector<Bitmap> (*)()> gauges;
    return gauges;
}
}  // namespace

Describe::Describe(std::vector<Bitmap> (*describe)()) { descriptions().push_back(describe); }

// Runs each description function afresh on every call and moves the bitmaps out of its temporary
// result.
std::vector<Bitmap> described_bitmaps() {
    std::vector<Bitmap> all;
    for (auto describe : descriptions()) {
        for (Bitmap& b : describe()) all.push_back(std::move(b));
    }
    return all;
}

std::vector<u32> named_bitmaps(fw::GaugeHeader* const* gauges) {
    std::vector<u32> ids;
    for (fw::GaugeHeader* const* g = gauges; g && *g; ++g) {
        if ((*g)->elements) collect((*g)->elements[0], ids, 0);
    }
    // std::unique drops only neighbouring repeats, so the sort must come first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<Encoded> build(const ModuleArt& module) {
    std::vector<Encoded> out;
    for (const Bitmap& b : module.bitmaps) {
        for (const Resource& r : render(b)) out.push_back({r.id, encode_bmp(r)});
    }
    // Stable, so files sharing a number keep their description order; check() reports such repeats
    // and nothing is dropped here.
    std::stable_sort(out.begin(), out.end(), [](const Encoded& a, const Encoded& b) { return a.id < b.id; });
    return out;
}

// Gathers problems instead of stopping at the first. The expected renderings go into a map by
// number, which is then compared with the numbers the gauges name and with the files.
std::vector<std::string> check(const ModuleArt& module, const std::vector<Encoded>& files) {
    std::vector<std::string> problems;
    struct Expected {
        Size size;
        Depth depth;
    };
    std::map<u32, Expected> described;
    auto expect = [&](u32 id, Size size, Depth depth) {
        // emplace leaves an existing entry alone, so the first description is the one files are
        // compared with. Companions count too: bitmap 100 with a large rendering clashes with a
        // separate bitmap 600.
        if (!described.emplace(id, Expected{size, depth}).second)
            problems.push_back("bitmap " + std::to_string(id) + " is described twice");
    };
    for (const Bitmap& b : module.bitmaps) {
        expect(b.id, b.size, b.depth);
        if (b.large) expect(b.id + kLargeOffset, *b.large, b.large_depth);
        if (b.lit) expect(b.id + kLitOffset, *b.lit, b.lit_depth);
    }
    for (u32 id : named_bitmaps(module.gauges)) {
        if (!described.count(id)) problems.push_back("bitmap " + std::to_string(id) + " is named by an element but not described");
    }
    std::set<u32> rendered;
    for (const Encoded& f : files) {
        const std::string name = "bitmap " + std::to_string(f.id);
        // A repeated file is still decoded and compared below.
        if (!rendered.insert(f.id).second) problems.push_back(name + " is rendered twice");
        auto it = described.find(f.id);
        if (it == described.end()) {
            problems.push_back(name + " is rendered but not described");
            continue;
        }
        DecodedBmp d;
        // An unreadable file becomes one problem line and the loop goes on. Its number is already
        // in `rendered`, so it is not also reported as missing.
        try {
            d = decode_bmp(f.file);
        } catch (const std::exception& e) {
            problems.push_back(name + " cannot be read back: " + e.what());
            continue;
        }
        if (!(d.size == it->second.size))
            problems.push_back(name + " is " + size_text(d.size) + ", described as " + size_text(it->second.size));
        // The Depth values are the bit counts themselves, so the cast is enough for the
        // comparison.
        if (d.bit_count != static_cast<int>(it->second.depth))
            problems.push_back(name + " has " + std::to_string(d.bit_count) + " bits per pixel, described with " +
                               std::to_string(static_cast<int>(it->second.depth)));
        if (!d.bottom_up) problems.push_back(name + " is not stored bottom-up");
    }
    for (const auto& [id, e] : described) {
        if (!rendered.count(id)) problems.push_back("bitmap " + std::to_string(id) + " is described but not rendered");
    }
    return problems;
}

}  // namespace art

#include "reload.h"

#include <random>
#include <system_error>

#include "error.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A folder of our own under the system's temporary folder.
fs::path private_folder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) throw BadInput(std::string("no temporary folder for module copies: ") + error.message());
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path p = base / ("gaugehost-modules-" + std::to_string(random()));
        if (fs::create_directory(p, error)) return p;
    }
    throw BadInput((base / "gaugehost-modules-*").string() + ": cannot make a folder for module copies");
}

}  // namespace

ModuleFiles::ModuleFiles(Clock::duration settle) : settle_(settle) {}

ModuleFiles::~ModuleFiles() {
    if (folder_.empty()) return;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

ModuleFiles::Stamp ModuleFiles::stamp_of(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) return {};
    Stamp s{.exists = true};
    s.size = fs::file_size(path, error);
    if (error) return {};
    s.time = static_cast<std::int64_t>(fs::last_write_time(path, error).time_since_epoch().count());
    if (error) return {};
    return s;
}

std::string ModuleFiles::copy_of(const std::string& original) {
    const Stamp before = stamp_of(original);
    if (!before.exists) throw BadInput(original + ": not a regular module file");
    if (folder_.empty()) folder_ = private_folder();
    const fs::path dir = folder_ / std::to_string(++copies_);
    const fs::path copy = dir / fs::path(original).filename();
    std::error_code error;
    fs::create_directory(dir, error);
    if (!error) fs::copy_file(original, copy, fs::copy_options::overwrite_existing, error);
    if (error) throw BadInput(original + ": cannot copy it to load it: " + error.message());
    // Watched from the state it was copied in; a change during the copy shows as a change later.
    watched_[original] = {.copied = before, .seen = before, .seen_since = Clock::now()};
    originals_[copy.string()] = original;
    return copy.string();
}

std::vector<std::string> ModuleFiles::changed(Clock::time_point now) {
    std::vector<std::string> out;
    for (auto& [original, w] : watched_) {
        const Stamp s = stamp_of(original);
        if (!(s == w.seen)) {
            w.seen = s;
            w.seen_since = now;
            continue;
        }
        if (s.exists && !(s == w.copied) && now - w.seen_since >= settle_) {
            w.copied = s;  // reported once; copy_of takes it again when it is loaded
            out.push_back(original);
        }
    }
    return out;
}

std::string ModuleFiles::original_of(const std::string& path) const {
    const auto it = originals_.find(path);
    return it == originals_.end() ? path : it->second;
}

Reload reload_module(Session& session, SessionModule& old, const std::string& path, const std::vector<std::string>& gauges) {
    try {
        // Opened and checked, nothing in it called: a file the host refuses stops here.
        const LoadedModule probe(path);
        for (const std::string& name : gauges) {
            if (!probe.find_gauge(name)) throw BadInput(path + ": it has no gauge named \"" + name + "\" that the panels place");
        }
    } catch (const BadInput& e) {
        return {.module = &old, .why = e.what()};
    }
    const std::string old_path = old.library().path();
    session.unload(old);
    try {
        return {.module = &session.load(path), .replaced = true, .loaded = true};
    } catch (const BadInput& e) {
        // Refused only once bound (its service table, its mouse lists): the old build goes back in.
        return {.module = &session.load(old_path), .replaced = true, .why = e.what()};
    }
}

}  // namespace host

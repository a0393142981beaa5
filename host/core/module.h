// A loaded gauge module: its library, its two records, its gauges by name, and its bitmaps by number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "failures.h"
#include "framework/records.h"
#include "platform.h"

namespace host {

struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class LoadedModule {
public:
    // Loads the library and reads its records; throws BadInput if the file is missing, will not load,
    // or is not a gauge module. Nothing in the module is called yet.
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const std::string& path() const { return path_; }
    const fw::LinkageHead& linkage() const { return *linkage_; }
    fw::ImportEntry* import_table() const { return import_table_; }

    // The gauges array as listed, a header listed twice appearing twice.
    const std::vector<fw::GaugeHeader*>& listed_gauges() const { return listed_; }
    // Each header once, in the order of its first listing.
    const std::vector<fw::GaugeHeader*>& gauges() const { return gauges_; }
    // Null if no gauge has this name.
    fw::GaugeHeader* find_gauge(const std::string& name) const;

    std::span<const std::uint8_t> bitmap(std::uint32_t id) const;
    std::vector<std::uint32_t> bitmap_ids() const { return platform::bitmap_ids(lib_); }
    // From the bitmap's header; zero if the module has no such bitmap.
    BitmapSize bitmap_size(std::uint32_t id) const;

private:
    std::string path_;
    platform::Library lib_ = nullptr;
    const fw::LinkageHead* linkage_ = nullptr;
    fw::ImportEntry* import_table_ = nullptr;
    std::vector<fw::GaugeHeader*> listed_;
    std::vector<fw::GaugeHeader*> gauges_;
};

// How far the host follows a module's lists and trees. No module of this system comes near these; a
// module that reaches one is malformed, and is refused when it is loaded, by every command alike, so
// that no later walk over its records reads past what it laid down.
inline constexpr int kMaxGauges = 1024;         // entries of the gauge list
inline constexpr int kMaxTreeDepth = 16;        // levels below the root
inline constexpr int kMaxElements = 1024;       // elements of one gauge
inline constexpr int kMaxChildren = 64;         // children of one element
// kMaxFailureRecords (failures.h): records of a failure list, its end not counted
inline constexpr int kMaxHighlights = 64;       // ranges of a highlight list, its end not counted
inline constexpr int kMaxTablePoints = 256;     // points of a calibration table
inline constexpr int kMaxMouseRecords = 512;    // records of a mouse list, its end counted

// Checks one gauge's records: every element of a known kind, its tree without loops and within the
// bounds above, each list ending within them. Throws BadInput "gauge "NAME": ..." saying what is wrong.
void check_gauge(const fw::GaugeHeader& g);

// The gauge's name, or "" for a header without one.
std::string gauge_name(const fw::GaugeHeader* g);

// The gauges array that follows the 32-byte head of a Linkage.
fw::GaugeHeader* const* linkage_gauges(const fw::LinkageHead& linkage);

// Resolves a module argument: a path to a file as given, else a name looked up in `module_dir`.
std::string resolve_module(const std::string& name_or_path, const std::string& module_dir);

}  // namespace host

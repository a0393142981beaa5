#include "module.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "error.h"

namespace host {
namespace {

// A module lists far fewer gauges; past this the list is taken to be unterminated.
constexpr std::size_t kMaxGauges = 1024;

bool file_exists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

}  // namespace

fw::GaugeHeader* const* linkage_gauges(const fw::LinkageHead& linkage) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&linkage);
    return reinterpret_cast<fw::GaugeHeader* const*>(bytes + sizeof(fw::LinkageHead));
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
        platform::close_library(lib_);
        throw BadInput(path + ": not a gauge module (it exports no " + missing + ")");
    }
    fw::GaugeHeader* const* list = linkage_gauges(*linkage_);
    for (std::size_t i = 0; list[i] != nullptr; ++i) {
        if (i == kMaxGauges) {
            platform::close_library(lib_);
            throw BadInput(path + ": the gauge list has no end");
        }
        listed_.push_back(list[i]);
        if (std::find(gauges_.begin(), gauges_.end(), list[i]) == gauges_.end()) gauges_.push_back(list[i]);
    }
}

LoadedModule::~LoadedModule() { platform::close_library(lib_); }

fw::GaugeHeader* LoadedModule::find_gauge(const std::string& name) const {
    for (auto* g : gauges_) {
        if (gauge_name(g) == name) return g;
    }
    return nullptr;
}

std::span<const std::uint8_t> LoadedModule::bitmap(std::uint32_t id) const { return platform::find_bitmap(lib_, id); }

BitmapSize LoadedModule::bitmap_size(std::uint32_t id) const {
    const auto bytes = bitmap(id);
    if (bytes.size() < 12) return {};
    BitmapSize s;
    std::memcpy(&s.width, bytes.data() + 4, 4);
    std::memcpy(&s.height, bytes.data() + 8, 4);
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

/*
 * Gives the fuzz targets their folders: two paths fixed at build time, and one temporary folder
 * made on first use, shared by later calls in the process and removed at normal exit.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz.h"

namespace fuzz {

std::string module_dir() { return FUZZ_MODULE_DIR; }
std::string source_dir() { return FUZZ_SOURCE_DIR; }

std::string scratch_dir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gauges-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        static std::string made;
        // A static copy, since a handler for atexit can capture nothing; built before the handler
        // is registered, it is destroyed after it runs.
        made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return pattern + "/";
    }();
    return dir;
}

}  // namespace fuzz

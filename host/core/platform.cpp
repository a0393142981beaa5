#include "platform.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace host::platform {

#ifdef _WIN32

Library open_library(const std::string& path, std::string& error) {
    // No error dialog for a file that is not a library.
    const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE h = LoadLibraryA(path.c_str());
    SetErrorMode(old_mode);
    if (!h) error = "cannot load it (error " + std::to_string(GetLastError()) + ")";
    return reinterpret_cast<Library>(h);
}

void close_library(Library lib) { FreeLibrary(reinterpret_cast<HMODULE>(lib)); }

void* find_record(Library lib, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(lib), name));
}

void* find_import_table(Library lib) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(lib), MAKEINTRESOURCEA(1)));
}

std::span<const std::uint8_t> find_bitmap(Library lib, std::uint32_t id) {
    auto* mod = reinterpret_cast<HMODULE>(lib);
    HRSRC res = FindResourceA(mod, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* bitmap */);
    if (!res) return {};
    HGLOBAL data = LoadResource(mod, res);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return {};
    return {static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(SizeofResource(mod, res))};
}

std::string executable_dir() {
    char buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    std::string path(buf, n);
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
}

std::string module_file_name(const std::string& name) { return name + ".dll"; }

void use_binary_stdout() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

#else

Library open_library(const std::string& path, std::string& error) {
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        error = why ? why : "cannot load it";
    }
    return h;
}

void close_library(Library lib) { dlclose(lib); }

void* find_record(Library lib, const char* name) { return dlsym(lib, name); }

void* find_import_table(Library lib) { return dlsym(lib, "ImportTable"); }

// A Linux module's bitmap table: entries sorted by id, ended by id 0.
struct BitmapEntry {
    std::uint32_t id;
    std::uint32_t size;
    const std::uint8_t* bytes;
};
static_assert(sizeof(BitmapEntry) == 16);

std::span<const std::uint8_t> find_bitmap(Library lib, std::uint32_t id) {
    const auto* entry = static_cast<const BitmapEntry*>(dlsym(lib, "BitmapResources"));
    if (!entry || id == 0) return {};
    for (; entry->id != 0; ++entry) {
        if (entry->id == id) return {entry->bytes, entry->size};
    }
    return {};
}

std::string executable_dir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0) return "./";
    std::string path(buf, static_cast<std::size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string module_file_name(const std::string& name) { return name + ".so"; }

void use_binary_stdout() {}

#endif

}  // namespace host::platform

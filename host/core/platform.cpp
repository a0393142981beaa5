/*
 * Wraps the operating system calls for loading modules, reading their exported tables and bitmaps,
 * and finding the executable, with one set of bodies for Windows and one for other systems. A
 * Library is the system's own handle, passed back unchanged to the lookup functions until
 * close_library. Windows reads bitmaps from the module's resources; the other branch walks an
 * exported BitmapEntry table instead. There, open_library first runs cut_short over the ELF
 * headers, so a truncated file is reported as an error rather than mapped.
 */
#include "platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <fstream>
#endif

namespace host::platform {

#ifdef _WIN32

Library open_library(const std::string& path, std::string& error) {
    // No error dialog for a file that is not a library.
    const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE h = LoadLibraryA(path.c_str());
    // The error mode belongs to the whole process, so the earlier one is put back whether or not
    // the load worked.
    SetErrorMode(old_mode);
    if (!h) error = "cannot load it (error " + std::to_string(GetLastError()) + ")";
    return reinterpret_cast<Library>(h);
}

void close_library(Library lib) { FreeLibrary(reinterpret_cast<HMODULE>(lib)); }

void* find_record(Library lib, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(lib), name));
}

void* find_import_table(Library lib) {
    // An ordinal is passed as a pointer whose value is the small number itself, not as the address
    // of a name.
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(lib), MAKEINTRESOURCEA(1)));
}

std::span<const std::uint8_t> find_bitmap(Library lib, std::uint32_t id) {
    auto* mod = reinterpret_cast<HMODULE>(lib);
    HRSRC res = FindResourceA(mod, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* bitmap */);
    if (!res) return {};
    HGLOBAL data = LoadResource(mod, res);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return {};
    // The span points into the loaded module's own memory, so it must not be used after
    // close_library.
    return {static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(SizeofResource(mod, res))};
}

std::vector<std::uint32_t> bitmap_ids(Library lib) {
    std::vector<std::uint32_t> ids;
    auto add = [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
        // A resource may be identified by a string instead of a number; those have no id to return
        // and are skipped.
        if (IS_INTRESOURCE(name)) {
            reinterpret_cast<std::vector<std::uint32_t>*>(param)->push_back(
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name)));
        }
        // TRUE asks for the next resource; FALSE would end the enumeration.
        return TRUE;
    };
    EnumResourceNamesA(reinterpret_cast<HMODULE>(lib), MAKEINTRESOURCEA(2) /* bitmap */, add,
                       reinterpret_cast<LONG_PTR>(&ids));
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string executable_dir() {
    char buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    // On failure n is 0, so the path is empty, holds no slash, and the result is the current
    // folder.
    std::string path(buf, n);
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
}

std::string module_file_name(const std::string& name) { return name + ".dll"; }

void use_binary_stdout() {
    // Text already buffered goes out under the old mode before the switch.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

#else

// The dynamic loader maps a library's loadable segments straight from the file and faults on a page
// past its end: a file cut short is refused before it is handed over. Empty when the file is whole
// or not an ELF at all (which the loader then reports itself), else why it cannot be loaded.
std::string cut_short(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr eh{};
    in.read(reinterpret_cast<char*>(&eh), sizeof eh);
    const auto got = static_cast<std::size_t>(in.gcount());
    // A missing or unreadable file yields 0 bytes and also ends here, leaving the message to
    // dlopen.
    if (got < SELFMAG || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return {};
    if (got < sizeof eh) return "the file ends inside its ELF header";
    if (eh.e_ident[EI_CLASS] != ELFCLASS64) return {};
    in.clear();
    in.seekg(0, std::ios::end);
    const auto end = static_cast<std::uint64_t>(in.tellg());
    // The loop below reads fixed-size records back to back, so any other entry size would misplace
    // each one after the first.
    if (eh.e_phentsize != sizeof(Elf64_Phdr) || eh.e_phnum == 0) return "its ELF header lists no program headers";
    const std::uint64_t table_end = eh.e_phoff + std::uint64_t{eh.e_phnum} * sizeof(Elf64_Phdr);
    // Testing e_phoff by itself also catches an offset so large that the sum above wrapped round.
    if (eh.e_phoff > end || table_end > end) return "the file ends inside its program headers";
    in.seekg(static_cast<std::streamoff>(eh.e_phoff));
    for (int i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr ph{};
        in.read(reinterpret_cast<char*>(&ph), sizeof ph);
        if (!in) return "the file ends inside its program headers";
        if (ph.p_type != PT_LOAD) continue;
        // The subtraction runs only once p_offset is within the file, so it cannot wrap. With
        // offset 4096, size 8192 and a file of 10000 bytes, 8192 > 5904 and the segment is refused
        // as reaching byte 12288.
        if (ph.p_offset > end || ph.p_filesz > end - ph.p_offset) {
            return "the file is cut short: a loadable segment reaches byte " + std::to_string(ph.p_offset + ph.p_filesz) +
                   " of a file of " + std::to_string(end) + " bytes";
        }
    }
    return {};
}

Library open_library(const std::string& path, std::string& error) {
    if (std::string why = cut_short(path); !why.empty()) {
        error = why;
        return nullptr;
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps one module's exports from satisfying another's references.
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
// Two 4-byte numbers and an 8-byte pointer, without padding: stepping through the module's array
// depends on this size.
static_assert(sizeof(BitmapEntry) == 16);

std::span<const std::uint8_t> find_bitmap(Library lib, std::uint32_t id) {
    const auto* entry = static_cast<const BitmapEntry*>(dlsym(lib, "BitmapResources"));
    if (!entry || id == 0) return {};
    for (; entry->id != 0; ++entry) {
        if (entry->id == id) return {entry->bytes, entry->size};
    }
    return {};
}

std::vector<std::uint32_t> bitmap_ids(Library lib) {
    std::vector<std::uint32_t> ids;
    const auto* entry = static_cast<const BitmapEntry*>(dlsym(lib, "BitmapResources"));
    for (; entry && entry->id != 0; ++entry) ids.push_back(entry->id);
    // Sorted again here, so the promised order does not rest on the module's table.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string executable_dir() {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0) return "./";
    std::string path(buf, static_cast<std::size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string module_file_name(const std::string& name) { return name + ".so"; }

void use_binary_stdout() {}

#endif

}  // namespace host::platform

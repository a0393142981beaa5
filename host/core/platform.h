// The few things the host needs from the operating system, each behind one small function: loading a
// library and finding its records, reading a numbered bitmap, where the executable lives, and a byte-
// exact standard output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host::platform {

using Library = void*;

// Null if the file cannot be loaded; `error` then says why.
Library open_library(const std::string& path, std::string& error);
void close_library(Library lib);

// An exported data record by name, or null.
void* find_record(Library lib, const char* name);

// The module's ImportTable: by export ordinal 1 on Windows, by name elsewhere.
void* find_import_table(Library lib);

// The bytes of bitmap `id` exactly as a Windows bitmap resource holds them, or an empty span.
std::span<const std::uint8_t> find_bitmap(Library lib, std::uint32_t id);

// The numbers of every bitmap the module carries, in increasing order.
std::vector<std::uint32_t> bitmap_ids(Library lib);

// The folder holding the running executable, with a trailing separator.
std::string executable_dir();

// The file name a module of this name has here ("Norrel.so", "Norrel.dll").
std::string module_file_name(const std::string& name);

// Standard output writes bytes as given (no CR inserted before LF).
void use_binary_stdout();

}  // namespace host::platform

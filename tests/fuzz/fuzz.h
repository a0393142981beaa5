// What every fuzz target shares: the entry point libFuzzer calls with each input, and where the
// modules built beside the target are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// The folder of the built Linux modules, with a trailing separator.
std::string module_dir();

// The source tree, with a trailing separator.
std::string source_dir();

// A private folder for the files a target writes, made once per process, with a trailing separator.
std::string scratch_dir();

}  // namespace fuzz

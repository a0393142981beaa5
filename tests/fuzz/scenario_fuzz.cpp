// The scenario parser and runner: any text is parsed, and run when it parses, confined to loading the
// built modules by name and to plain file names in a scratch folder.
#include <sstream>
#include <string>

#include "fuzz.h"
#include "host/core/scenario.h"
#include "host/render/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (host::render::register_renderer(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream out, err;
    host::run_scenario_text(text, "fuzz.scn", {.module_dir = fuzz::module_dir(), .confined_dir = fuzz::scratch_dir()},
                            out, err);
    return 0;
}

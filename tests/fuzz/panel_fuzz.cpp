// The panel parser: any text is read as a panel file.
#include <string>

#include "fuzz.h"
#include "host/core/error.h"
#include "host/render/panel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        host::render::parse_panel(std::string(reinterpret_cast<const char*>(data), size), "fuzz.panel");
    } catch (const host::BadInput&) {
    }
    return 0;
}

// Pictures are encoded in memory and written through the host's one file writer, which puts them
// beside their destination and renames them into place only when whole, over a regular file only.
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/error.h"
#include "host/core/files.h"
#include "renderer.h"

namespace host::render {
namespace {

cairo_status_t to_memory(void* closure, const unsigned char* data, unsigned int length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(closure);
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> png_bytes(cairo_surface_t* surface) {
    std::vector<std::uint8_t> bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, to_memory, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) throw BadInput(std::string("cannot encode the picture: ") + cairo_status_to_string(status));
    return bytes;
}

void write_png(cairo_surface_t* surface, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = png_bytes(surface);
    } catch (const BadInput& e) {
        throw BadInput(path + ": " + e.what());
    }
    write_output_file(path, bytes, "picture");
}

}  // namespace host::render

// Pictures are encoded in memory and written through the host's one file writer, which puts them
// beside their destination and renames them into place only when whole, over a regular file only.
#include <cstdint>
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

void write_png(cairo_surface_t* surface, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, to_memory, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) throw BadInput(path + ": cannot write the picture: " + cairo_status_to_string(status));
    write_output_file(path, bytes, "picture");
}

}  // namespace host::render

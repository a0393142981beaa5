// Lays bitmap files side by side in one PNG, magnified, with the key colour shown as a checkerboard:
// `art_preview OUT.png ZOOM FILE.bmp...`. For looking at the artwork.
#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "bmp.h"

// Decodes every input before sizing the sheet, because its width and height depend on all of them;
// one file that fails to decode ends the run before any output is written.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: art_preview OUT.png ZOOM FILE.bmp...\n";
        return 2;
    }
    // Text that is not a number reads as 0 and so becomes 1, while 40 becomes 16.
    const int zoom = std::clamp(std::atoi(argv[2]), 1, 16);
    std::vector<art::DecodedBmp> images;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<art::u8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            images.push_back(art::decode_bmp(bytes));
        } catch (const std::exception& e) {
            std::cerr << argv[i] << ": " << e.what() << "\n";
            return 1;
        }
    }
    const int gap = 8;
    // One gap leads and another follows each image: widths 10 and 20 at zoom 2 give 8 + 28 + 48 =
    // 84.
    int width = gap, height = 0;
    for (const auto& d : images) {
        width += d.size.width * zoom + gap;
        height = std::max(height, d.size.height * zoom);
    }
    height += 2 * gap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* data = reinterpret_cast<art::u32*>(cairo_image_surface_get_data(sheet));
    // Cairo gives the stride in bytes; the rows here are indexed in 4-byte pixels.
    const int stride = cairo_image_surface_get_stride(sheet) / 4;
    std::fill(data, data + static_cast<std::ptrdiff_t>(stride) * height, 0x505860u);
    int left = gap;
    for (const auto& d : images) {
        for (int y = 0; y < d.size.height * zoom; ++y) {
            for (int x = 0; x < d.size.width * zoom; ++x) {
                // Integer division repeats a source pixel: at zoom 3, x from 0 to 2 reads column
                // 0.
                art::u32 p = d.pixels[static_cast<std::size_t>(y / zoom) * d.size.width + x / zoom];
                if (p == art::kKeyColour) p = ((x / 4 + y / 4) % 2) ? 0xC8C8C8 : 0xF0F0F0;
                data[static_cast<std::ptrdiff_t>(y + gap) * stride + left + x] = p;
            }
        }
        left += d.size.width * zoom + gap;
    }
    // The pixels were written directly, so cairo must be told before it reads them.
    cairo_surface_mark_dirty(sheet);
    cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
    cairo_surface_destroy(sheet);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

/*
 * Turns keyed pixels into whole .bmp files and reads such files back. encode_bmp sends the
 * palettised depths through quantize, which keeps the exact colours when they fit and otherwise
 * lets libimagequant reduce them, then lays out headers, colour table and rows in one zero-filled
 * buffer. Transparent pixels are written as the key colour, and opaque ones that equal it are
 * shifted off it first. decode_bmp checks the file header itself and leaves the rest to
 * fw::decode_dib.
 */
#include "bmp.h"

#include <libimagequant.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

namespace art {
namespace {

constexpr bool transparent(u32 argb) { return (argb >> 24) < 128; }

// An opaque colour that happens to equal the key is moved one step of blue away from it.
constexpr u32 avoid_key(u32 rgb) { return rgb == kKeyColour ? 0xFF00FE : rgb; }

// Squared distance over red, green and blue: 0x102030 against 0x112233 gives 1 + 4 + 9 = 14. The
// largest result, 3 x 255 x 255, fits an int easily, and comparing squares needs no root.
int distance2(u32 a, u32 b) {
    int d = 0;
    for (int shift : {16, 8, 0}) {
        int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        d += x * x;
    }
    return d;
}

// One deleter for the three libimagequant handles; the overload follows from the pointer type held
// by the unique_ptr.
struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Few enough colours: every colour keeps its exact value.
std::optional<Palettised> exact_palette(const std::vector<u32>& pixels, std::size_t room) {
    std::map<u32, u8> index_of;
    Palettised out;
    out.indices.reserve(pixels.size());
    for (u32 p : pixels) {
        u32 rgb = transparent(p) ? kKeyColour : avoid_key(p & 0xFFFFFF);
        // With 256 entries already present the cast wraps to 0, but with room for 256 the check
        // below returns before that index can be used.
        auto [it, added] = index_of.try_emplace(rgb, static_cast<u8>(out.palette.size()));
        if (added) {
            if (out.palette.size() == room) return std::nullopt;
            out.palette.push_back(rgb);
        }
        out.indices.push_back(it->second);
    }
    return out;
}

}  // namespace

Palettised quantize(const std::vector<u32>& pixels, Size size, int max_colours) {
    // The exact attempt gives up at the first colour beyond the limit, so pictures with few
    // colours skip the quantizer and its dithering altogether.
    if (auto exact = exact_palette(pixels, static_cast<std::size_t>(max_colours))) return *exact;

    const bool keyed = std::any_of(pixels.begin(), pixels.end(), transparent);
    // The quantizer's image refers to this buffer instead of copying it, so the buffer is declared
    // before the image and outlives it.
    std::vector<u8> rgba(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        u32 p = pixels[i];
        rgba[4 * i + 0] = static_cast<u8>(p >> 16);
        rgba[4 * i + 1] = static_cast<u8>(p >> 8);
        rgba[4 * i + 2] = static_cast<u8>(p);
        rgba[4 * i + 3] = transparent(p) ? 0 : 255;
    }
    // One entry is kept back for the key colour, which is added after quantizing.
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), keyed ? max_colours - 1 : max_colours);
    // A minimum quality of 0 means quantizing is not refused because the picture loses too much by
    // it.
    liq_set_quality(attr.get(), 0, 100);
    std::unique_ptr<liq_image, LiqDeleter> image(
        liq_image_create_rgba(attr.get(), rgba.data(), size.width, size.height, 0));
    if (!image) throw std::runtime_error("cannot hand the pixels to the quantizer");
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) throw std::runtime_error("quantizing failed");
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    liq_set_dithering_level(result.get(), 1.0f);
    std::vector<u8> mapped(pixels.size());
    liq_write_remapped_image(result.get(), image.get(), mapped.data(), mapped.size());
    const liq_palette* pal = liq_get_palette(result.get());

    // The quantizer's opaque entries, then the key; its transparent entries are dropped.
    Palettised out;
    // Maps the quantizer's entry numbers to ours, with -1 for a dropped entry. If entry 0 is
    // transparent and 1 and 2 are opaque, remap is -1, 0, 1 and the key takes index 2.
    std::vector<int> remap(pal->count, -1);
    for (unsigned i = 0; i < pal->count; ++i) {
        const liq_color& c = pal->entries[i];
        if (c.a < 128) continue;
        remap[i] = static_cast<int>(out.palette.size());
        out.palette.push_back(avoid_key((u32{c.r} << 16) | (u32{c.g} << 8) | c.b));
    }
    const int key_index = keyed ? static_cast<int>(out.palette.size()) : -1;
    if (keyed) out.palette.push_back(kKeyColour);
    // Index 0 is where the nearest-colour search below starts, so the palette must have at least
    // one entry.
    if (out.palette.empty()) out.palette.push_back(0);

    out.indices.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        int index;
        // The pixel's own alpha decides, not the entry the quantizer chose, so dithering cannot
        // shift the outline of the key area.
        if (transparent(pixels[i])) {
            index = key_index;
        } else if (remap[mapped[i]] >= 0) {
            index = remap[mapped[i]];
        } else {
            // An opaque pixel the quantizer put with the transparent ones: nearest opaque entry.
            u32 rgb = pixels[i] & 0xFFFFFF;
            index = 0;
            for (int e = 0; e < static_cast<int>(out.palette.size()); ++e) {
                if (e != key_index && distance2(out.palette[e], rgb) < distance2(out.palette[index], rgb)) index = e;
            }
        }
        out.indices[i] = static_cast<u8>(index);
    }
    return out;
}

namespace {

// Little-endian, as the bitmap format requires. Neither put function checks bounds: the caller
// sizes the buffer first.
void put16(std::vector<u8>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<u8>(v);
    b[at + 1] = static_cast<u8>(v >> 8);
}
void put32(std::vector<u8>& b, std::size_t at, u32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}
// Counterpart of put32 for bytes that come from outside, hence the bounds check: 13 0B 00 00 reads
// as 0x0B13, which is 2835.
u32 get32(const std::vector<u8>& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("bitmap file is cut short");
    return u32{b[at]} | (u32{b[at + 1]} << 8) | (u32{b[at + 2]} << 16) | (u32{b[at + 3]} << 24);
}

}  // namespace

// Expects width x height pixels, top-down. For 24-bit colour the palette stays empty, so the rows
// start at 14 + 40 = 54; with a full 256-entry table they start at 14 + 40 + 1024 = 1078.
std::vector<u8> encode_bmp(const Resource& r) {
    const int bits = static_cast<int>(r.depth);
    const int w = r.size.width, h = r.size.height;
    Palettised pal;
    if (r.depth != Depth::Rgb24) pal = quantize(r.pixels, r.size, r.depth == Depth::Indexed4 ? 16 : 256);
    const std::size_t stride = row_stride(w, bits);
    const std::size_t table = pal.palette.size() * 4;
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize + table;
    const std::size_t image = stride * static_cast<std::size_t>(h);
    // The zero fill matters: row padding, the reserved header fields and the fourth byte of each
    // colour entry are not written later, and the 4-bit case ORs into its bytes.
    std::vector<u8> b(offset + image, 0);

    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<u32>(b.size()));
    put32(b, 10, static_cast<u32>(offset));

    const std::size_t ih = kFileHeaderSize;
    put32(b, ih + 0, kInfoHeaderSize);
    put32(b, ih + 4, static_cast<u32>(w));
    put32(b, ih + 8, static_cast<u32>(h));  // positive: rows bottom-up
    put16(b, ih + 12, 1);
    put16(b, ih + 14, static_cast<unsigned>(bits));
    put32(b, ih + 16, 0);  // uncompressed
    put32(b, ih + 20, static_cast<u32>(image));
    put32(b, ih + 24, 2835);  // 72 dpi
    put32(b, ih + 28, 2835);
    put32(b, ih + 32, static_cast<u32>(pal.palette.size()));  // always given, never 0
    put32(b, ih + 36, 0);

    // Colour entries are stored blue, green, red and a zero byte, the reverse of how 0xRRGGBB
    // reads.
    for (std::size_t i = 0; i < pal.palette.size(); ++i) {
        u32 c = pal.palette[i];
        std::size_t at = kFileHeaderSize + kInfoHeaderSize + 4 * i;
        b[at + 0] = static_cast<u8>(c);
        b[at + 1] = static_cast<u8>(c >> 8);
        b[at + 2] = static_cast<u8>(c >> 16);
    }

    for (int y = 0; y < h; ++y) {
        // Flips the picture: with h = 3, source row 0 goes to file row 2, the last one.
        u8* row = b.data() + offset + stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            switch (r.depth) {
                case Depth::Rgb24: {
                    u32 p = r.pixels[i];
                    // Direct colour never passes through quantize, so the key is applied here by
                    // the same rule as in exact_palette.
                    u32 rgb = transparent(p) ? kKeyColour : avoid_key(p & 0xFFFFFF);
                    row[3 * x + 0] = static_cast<u8>(rgb);
                    row[3 * x + 1] = static_cast<u8>(rgb >> 8);
                    row[3 * x + 2] = static_cast<u8>(rgb >> 16);
                    break;
                }
                case Depth::Indexed8:
                    row[x] = pal.indices[i];
                    break;
                case Depth::Indexed4:
                    // Two pixels share a byte, the left one in the high half: indices 3 and 10
                    // make 0x3A.
                    row[x / 2] |= static_cast<u8>(x % 2 == 0 ? pal.indices[i] << 4 : pal.indices[i]);
                    break;
            }
        }
    }
    return b;
}

DecodedBmp decode_bmp(const std::vector<u8>& b) {
    // The length test comes first so that the signature bytes, and the header fields read below,
    // exist.
    if (b.size() < kFileHeaderSize + kInfoHeaderSize || b[0] != 'B' || b[1] != 'M')
        throw std::runtime_error("not a bitmap file");
    if (get32(b, kFileHeaderSize) != kInfoHeaderSize) throw std::runtime_error("unexpected info header size");
    fw::Dib dib = fw::decode_dib(std::span<const u8>(b).subspan(kFileHeaderSize));
    // rows_at counts from the info header while the field at byte 10 counts from the start of the
    // file, hence the added 14.
    if (get32(b, 10) != kFileHeaderSize + dib.rows_at) throw std::runtime_error("pixel rows do not follow the colour table");
    DecodedBmp d;
    d.size = {dib.width, dib.height};
    d.bit_count = dib.bit_count;
    d.bottom_up = dib.bottom_up;
    d.palette = std::move(dib.palette);
    d.pixels = std::move(dib.pixels);
    d.indices = std::move(dib.indices);
    return d;
}

}  // namespace art

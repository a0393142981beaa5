#include "png.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {
namespace {

// Rows deflated together. Each band costs a few bytes of flush and the matches it cannot reach back
// into the band above; 16 rows keep a replay frame's output within 6 % of one stream while most bands
// of a panel stay as they were from one frame to the next.
constexpr int kBandRows = 16;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Ends the chunk whose type is at `type_at`, its data all that follows: its length before, its CRC after.
void close_chunk(std::vector<std::uint8_t>& out, std::size_t type_at) {
    const std::size_t length = out.size() - type_at - 4;
    for (int i = 0; i < 4; ++i) out[type_at - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at))));
}

std::size_t open_chunk(std::vector<std::uint8_t>& out, const char* type) {
    put32(out, 0);
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    return at;
}

}  // namespace

PngEncoder::PngEncoder() {
    if (deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib cannot start");
}

PngEncoder::~PngEncoder() { deflateEnd(&z_); }

void PngEncoder::deflate_band(Band& band, int y0, int y1, bool last) {
    const std::size_t row = static_cast<std::size_t>(width_) * (opaque_ ? 3 : 4) + 1;
    rows_.resize(row * static_cast<std::size_t>(y1 - y0));
    std::uint8_t* o = rows_.data();
    for (int y = y0; y < y1; ++y) {
        *o++ = 0;  // no filter
        const std::uint32_t* p = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
        for (int x = 0; x < width_; ++x) {
            *o++ = static_cast<std::uint8_t>(p[x] >> 16);
            *o++ = static_cast<std::uint8_t>(p[x] >> 8);
            *o++ = static_cast<std::uint8_t>(p[x]);
            if (!opaque_) *o++ = static_cast<std::uint8_t>(p[x] >> 24);
        }
    }
    band.raw = static_cast<uLong>(rows_.size());
    band.adler = adler32(adler32(0, nullptr, 0), rows_.data(), static_cast<uInt>(rows_.size()));
    // Each band starts a stream afresh and ends on a byte (a sync flush), so that bands deflated at
    // different times join into one stream; only the last one ends it.
    if (deflateReset(&z_) != Z_OK) throw std::runtime_error("zlib failed");
    band.deflated.resize(deflateBound(&z_, band.raw) + 64);
    z_.next_in = rows_.data();
    z_.avail_in = static_cast<uInt>(rows_.size());
    z_.next_out = band.deflated.data();
    z_.avail_out = static_cast<uInt>(band.deflated.size());
    const int status = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (status != (last ? Z_STREAM_END : Z_OK) || z_.avail_in != 0) throw std::runtime_error("zlib failed");
    band.deflated.resize(band.deflated.size() - z_.avail_out);
}

const std::vector<std::uint8_t>& PngEncoder::encode(int w, int h, bool opaque) {
    if (w <= 0 || h <= 0) throw std::runtime_error("the picture is empty");
    if (pixels_.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        throw std::runtime_error("the picture's pixels do not fill its size");
    }
    // The picture encoded becomes the one the next is compared with, whatever happens to this one.
    const struct Keep {
        std::vector<std::uint32_t>& now;
        std::vector<std::uint32_t>& before;
        ~Keep() { std::swap(now, before); }
    } keep{pixels_, previous_};
    const bool same_shape = w == width_ && h == height_ && opaque == opaque_ && previous_.size() == pixels_.size();
    width_ = w;
    height_ = h;
    opaque_ = opaque;
    const std::size_t bands = static_cast<std::size_t>((h + kBandRows - 1) / kBandRows);
    bands_.resize(bands);
    try {
        for (std::size_t b = 0; b < bands; ++b) {
            const int y0 = static_cast<int>(b) * kBandRows, y1 = std::min(h, y0 + kBandRows);
            const std::size_t from = static_cast<std::size_t>(y0) * static_cast<std::size_t>(w);
            const std::size_t count = static_cast<std::size_t>(y1 - y0) * static_cast<std::size_t>(w);
            if (same_shape && std::memcmp(&pixels_[from], &previous_[from], count * 4) == 0) continue;
            deflate_band(bands_[b], y0, y1, b + 1 == bands);
        }
    } catch (...) {
        width_ = 0;  // the bands no longer match a picture: the next one is deflated whole
        throw;
    }

    out_.clear();
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out_.insert(out_.end(), std::begin(kSignature), std::end(kSignature));
    std::size_t at = open_chunk(out_, "IHDR");
    put32(out_, static_cast<std::uint32_t>(w));
    put32(out_, static_cast<std::uint32_t>(h));
    out_.insert(out_.end(), {8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA
    close_chunk(out_, at);
    at = open_chunk(out_, "IDAT");
    out_.insert(out_.end(), {0x78, 0x01});  // a zlib stream, fastest level
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands_) {
        out_.insert(out_.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.raw));
    }
    put32(out_, static_cast<std::uint32_t>(adler));
    close_chunk(out_, at);
    at = open_chunk(out_, "IEND");
    close_chunk(out_, at);
    return out_;
}

std::vector<std::uint8_t> png_of(const Pixels& pixels) {
    PngEncoder encoder;
    encoder.pixels() = pixels.argb;
    bool opaque = true;
    for (const std::uint32_t c : pixels.argb) opaque = opaque && (c >> 24) == 255;
    return encoder.encode(pixels.width, pixels.height, opaque);
}


}  // namespace host

#include "webp.h"

#include <algorithm>
#include <array>
#include <queue>
#include <stdexcept>

namespace host::render {
namespace {

constexpr int kLiterals = 256;
constexpr int kLengthCodes = 24;
constexpr int kDistanceCodes = 40;
constexpr int kMaxCopy = 4096;
constexpr int kMaxCodeLength = 15;
// The colour cache: a literal seen lately (by this hash of it) is written as its place in the cache.
constexpr int kCacheBits = 10;
std::uint32_t cache_slot(std::uint32_t argb) { return (0x1E35A7BDu * argb) >> (32 - kCacheBits); }
// The references tried: plane codes 1 and 2, the pixel above and the pixel before. (Their diagonal
// and farther neighbours, codes 3 to 8, made a replay's frames 1 % larger: copies of them are rare
// and each kind of copy costs its share of the distance code.)
constexpr std::uint32_t kAbove = 1, kBefore = 2;
// A run of the pixel before this long is taken without looking at the row above.
constexpr std::size_t kLongRun = 64;

class BitWriter {
public:
    void put(std::uint32_t bits, int n) {
        acc_ |= static_cast<std::uint64_t>(bits) << used_;
        used_ += n;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    std::vector<std::uint8_t> finish() {
        if (used_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        used_ = 0;
        acc_ = 0;
        return std::move(out_);
    }

private:
    std::vector<std::uint8_t> out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
};

// A value of 1 or more as a prefix symbol and its extra bits, as lengths and distances are coded.
struct Prefixed {
    int symbol, extra_bits;
    std::uint32_t extra;
};
Prefixed prefixed(std::uint32_t value) {
    const std::uint32_t d = value - 1;
    if (d < 4) return {static_cast<int>(d), 0, 0};
    int high = 31;
    while (!(d >> high)) --high;
    const int second = static_cast<int>((d >> (high - 1)) & 1);
    const int extra_bits = high - 1;
    return {2 * high + second, extra_bits, d & ((1u << extra_bits) - 1)};
}

// A prefix code: lengths at most `limit`, canonical codes stored bit-reversed for the writer. A code of
// one symbol takes no bits; otherwise it has at least two (so that it is a complete tree, which the
// decoders require).
struct Code {
    std::vector<int> lengths;
    std::vector<std::uint32_t> codes;
    int only = -1;  // the one symbol of a code of one symbol (below 256), else -1

    void put(BitWriter& w, std::size_t symbol) const { w.put(codes[symbol], lengths[symbol]); }
};

Code code_of(std::vector<std::uint32_t> counts, int limit, bool may_be_one = false) {
    const std::size_t n = counts.size();
    int used = static_cast<int>(std::count_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c > 0; }));
    Code code{std::vector<int>(n, 0), std::vector<std::uint32_t>(n, 0)};
    if (used == 1 && may_be_one) {
        const auto one = std::find_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c > 0; }) - counts.begin();
        if (one < 256) {
            code.only = static_cast<int>(one);
            return code;
        }
    }
    for (std::size_t i = 0; used < 2 && i < n; ++i) {
        if (counts[i] == 0) counts[i] = 1, ++used;
    }
    // Huffman's construction, with the rarest counts raised until the deepest code fits the limit.
    for (std::uint32_t floor = 1;; floor *= 2) {
        struct Node {
            std::uint64_t count;
            int parent;
        };
        std::vector<Node> nodes;
        using Entry = std::pair<std::uint64_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        std::vector<int> leaf(n, -1);
        for (std::size_t i = 0; i < n; ++i) {
            if (counts[i] == 0) continue;
            leaf[i] = static_cast<int>(nodes.size());
            nodes.push_back({std::max<std::uint64_t>(counts[i], floor), -1});
            queue.push({nodes.back().count, leaf[i]});
        }
        while (queue.size() > 1) {
            const Entry a = queue.top();
            queue.pop();
            const Entry b = queue.top();
            queue.pop();
            const int parent = static_cast<int>(nodes.size());
            nodes.push_back({a.first + b.first, -1});
            nodes[static_cast<std::size_t>(a.second)].parent = parent;
            nodes[static_cast<std::size_t>(b.second)].parent = parent;
            queue.push({a.first + b.first, parent});
        }
        int deepest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            int depth = 0;
            for (int k = leaf[i]; k >= 0 && nodes[static_cast<std::size_t>(k)].parent >= 0; k = nodes[static_cast<std::size_t>(k)].parent) ++depth;
            code.lengths[i] = depth;
            deepest = std::max(deepest, depth);
        }
        if (deepest <= limit) break;
    }
    // Canonical codes in symbol order within each length, as the decoder assigns them.
    std::array<std::uint32_t, kMaxCodeLength + 2> per_length{}, next{};
    for (int l : code.lengths) ++per_length[static_cast<std::size_t>(l)];
    per_length[0] = 0;
    for (std::size_t l = 1; l < next.size(); ++l) next[l] = (next[l - 1] + per_length[l - 1]) << 1;
    for (std::size_t i = 0; i < n; ++i) {
        const int l = code.lengths[i];
        if (l == 0) continue;
        const std::uint32_t c = next[static_cast<std::size_t>(l)]++;
        std::uint32_t reversed = 0;
        for (int b = 0; b < l; ++b) reversed |= ((c >> b) & 1u) << (l - 1 - b);
        code.codes[i] = reversed;
    }
    return code;
}

// A prefix code as the decoder reads it: its lengths, runs of zeros shortened, under a code of their own.
void put_code(BitWriter& w, const Code& code) {
    if (code.only >= 0) {
        w.put(1, 1);  // a simple code
        w.put(0, 1);  // of one symbol
        const bool wide = code.only > 1;
        w.put(wide ? 1 : 0, 1);
        w.put(static_cast<std::uint32_t>(code.only), wide ? 8 : 1);
        return;
    }
    struct Token {
        int symbol;
        std::uint32_t extra;
    };
    std::vector<Token> tokens;
    const std::vector<int>& lengths = code.lengths;
    for (std::size_t i = 0; i < lengths.size();) {
        std::size_t zeros = 0;
        while (i + zeros < lengths.size() && lengths[i + zeros] == 0 && zeros < 138) ++zeros;
        if (zeros >= 11) {
            tokens.push_back({18, static_cast<std::uint32_t>(zeros - 11)});
        } else if (zeros >= 3) {
            tokens.push_back({17, static_cast<std::uint32_t>(zeros - 3)});
        } else {
            tokens.push_back({lengths[i], 0});
            zeros = 1;
        }
        i += zeros;
    }
    std::vector<std::uint32_t> counts(19, 0);
    for (const Token& t : tokens) ++counts[static_cast<std::size_t>(t.symbol)];
    const Code lengths_code = code_of(counts, 7);
    static constexpr int kOrder[19] = {17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    int count = 19;
    while (count > 4 && lengths_code.lengths[static_cast<std::size_t>(kOrder[count - 1])] == 0) --count;
    w.put(0, 1);  // not a simple code
    w.put(static_cast<std::uint32_t>(count - 4), 4);
    for (int i = 0; i < count; ++i) w.put(static_cast<std::uint32_t>(lengths_code.lengths[static_cast<std::size_t>(kOrder[i])]), 3);
    w.put(0, 1);  // every symbol's length is given
    for (const Token& t : tokens) {
        lengths_code.put(w, static_cast<std::size_t>(t.symbol));
        if (t.symbol == 17) w.put(t.extra, 3);
        if (t.symbol == 18) w.put(t.extra, 7);
    }
}

void put_le32(std::vector<std::uint8_t>& out, std::size_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> encode_runs_lossless(std::span<const std::uint32_t> argb, int width, int height) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("a lossless WebP picture is 1 to 16384 pixels each way");
    }
    // Subtract green: grey and near-grey pixels keep little but their green. Copies compare the
    // pixels as given (the transform changes no equality); what is coded and cached is transformed.
    const auto coded = [](std::uint32_t p) {
        const std::uint32_t g = (p >> 8) & 0xFF;
        return (p & 0xFF00FF00u) | ((((p >> 16) - g) & 0xFF) << 16) | (((p & 0xFF) - g) & 0xFF);
    };
    const std::uint32_t* px = argb.data();
    std::uint32_t all = 0xFFFFFFFFu;
    for (const std::uint32_t p : argb) all &= p;
    const bool alpha = (all >> 24) != 0xFF;

    // Each pixel a literal or the start of a copy of the pixel before or the one above.
    struct Token {
        std::uint32_t value;   // the pixel, its cache slot, or the plane code of a copy
        std::uint32_t length;  // 0 for a literal, 1 for a cached one
    };
    std::vector<Token> tokens;
    std::vector<std::uint32_t> cache(std::size_t{1} << kCacheBits, 0);
    std::vector<std::uint32_t> green(kLiterals + kLengthCodes + (1 << kCacheBits), 0), red(256, 0), blue(256, 0), alphas(256, 0), distance(kDistanceCodes, 0);
    const std::size_t n = argb.size(), w = static_cast<std::size_t>(width);
    for (std::size_t i = 0; i < n;) {
        // The longer copy; the pixel before first, whose runs cover the transparent most of a sub-frame.
        std::size_t before = 0, above = 0;
        if (i > 0) {
            while (before < kMaxCopy && i + before < n && px[i + before] == px[i - 1]) ++before;
        }
        if (i >= w && before < kLongRun) {
            while (above < kMaxCopy && i + above < n && px[i + above] == px[i + above - w]) ++above;
        }
        const std::size_t length = std::max(before, above);
        const std::uint32_t plane = above > before ? kAbove : kBefore;
        if (length >= 2) {  // (a length of 1 is a literal or a cached pixel)
            tokens.push_back({plane, static_cast<std::uint32_t>(length)});
            ++green[static_cast<std::size_t>(kLiterals + prefixed(static_cast<std::uint32_t>(length)).symbol)];
            ++distance[static_cast<std::size_t>(prefixed(plane).symbol)];
            // The decoder caches every pixel, copied ones too (a run of one colour once is enough).
            if (plane == kBefore) {
                const std::uint32_t c = coded(px[i]);
                cache[cache_slot(c)] = c;
            } else {
                for (std::size_t k = i; k < i + length; ++k) {
                    const std::uint32_t c = coded(px[k]);
                    cache[cache_slot(c)] = c;
                }
            }
            i += length;
        } else {
            const std::uint32_t p = coded(px[i]), slot = cache_slot(p);
            ++i;
            if (cache[slot] == p) {
                tokens.push_back({slot, 1});
                ++green[kLiterals + kLengthCodes + slot];
                continue;
            }
            cache[slot] = p;
            tokens.push_back({p, 0});
            ++green[(p >> 8) & 0xFF];
            ++red[(p >> 16) & 0xFF];
            ++blue[p & 0xFF];
            ++alphas[p >> 24];
        }
    }
    const Code codes[5] = {code_of(green, kMaxCodeLength, true), code_of(red, kMaxCodeLength, true), code_of(blue, kMaxCodeLength, true),
                           code_of(alphas, kMaxCodeLength, true), code_of(distance, kMaxCodeLength, true)};

    BitWriter bits;
    bits.put(0x2F, 8);  // the lossless signature
    bits.put(static_cast<std::uint32_t>(width - 1), 14);
    bits.put(static_cast<std::uint32_t>(height - 1), 14);
    bits.put(alpha ? 1 : 0, 1);
    bits.put(0, 3);  // version
    bits.put(1, 1);  // a transform: subtract green
    bits.put(2, 2);
    bits.put(0, 1);  // no more transforms
    bits.put(1, 1);  // a colour cache
    bits.put(kCacheBits, 4);
    bits.put(0, 1);  // one set of prefix codes for the whole picture
    for (const Code& c : codes) put_code(bits, c);
    for (const Token& t : tokens) {
        if (t.length == 1) {
            codes[0].put(bits, kLiterals + kLengthCodes + t.value);
            continue;
        }
        if (t.length == 0) {
            codes[0].put(bits, (t.value >> 8) & 0xFF);
            codes[1].put(bits, (t.value >> 16) & 0xFF);
            codes[2].put(bits, t.value & 0xFF);
            codes[3].put(bits, t.value >> 24);
            continue;
        }
        const Prefixed length = prefixed(t.length), plane = prefixed(t.value);
        codes[0].put(bits, static_cast<std::size_t>(kLiterals + length.symbol));
        bits.put(length.extra, length.extra_bits);
        codes[4].put(bits, static_cast<std::size_t>(plane.symbol));
        bits.put(plane.extra, plane.extra_bits);
    }
    const std::vector<std::uint8_t> stream = bits.finish();

    std::vector<std::uint8_t> out;
    out.reserve(stream.size() + 21);
    const std::size_t padded = stream.size() + (stream.size() & 1);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put_le32(out, 4 + 8 + padded);
    out.insert(out.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'});
    put_le32(out, stream.size());
    out.insert(out.end(), stream.begin(), stream.end());
    if (stream.size() & 1) out.push_back(0);
    return out;
}

}  // namespace host::render

// Reading records as the host does: byte for byte at fixed offsets.
#pragma once

#include <cstdint>
#include <cstring>

namespace raw {

template <class T>
T at(const void* record, std::size_t offset) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(record) + offset, sizeof v);
    return v;
}
inline std::uint32_t u32(const void* r, std::size_t o) { return at<std::uint32_t>(r, o); }
inline std::int32_t i32(const void* r, std::size_t o) { return at<std::int32_t>(r, o); }
inline double f64(const void* r, std::size_t o) { return at<double>(r, o); }
inline const void* ptr(const void* r, std::size_t o) { return at<const void*>(r, o); }

// True when bytes [from, to) of the record are all zero.
inline bool zero(const void* r, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (static_cast<const unsigned char*>(r)[i] != 0) return false;
    return true;
}

}  // namespace raw

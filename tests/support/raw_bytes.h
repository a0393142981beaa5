// Reading and writing records as the host does: byte for byte at fixed offsets, whatever the alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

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

template <class T>
void put(void* record, std::size_t offset, const T& value) {
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// The bytes of a value as they lie in memory.
template <class T>
std::vector<unsigned char> bytes_of(const T& value) {
    std::vector<unsigned char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A routine's address as a record holds it.
template <class Fn>
const void* address_of(Fn fn) {
    static_assert(sizeof fn == sizeof(const void*));
    return at<const void*>(&fn, 0);
}

// True when bytes [from, to) of the record are all zero.
inline bool zero(const void* r, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (static_cast<const unsigned char*>(r)[i] != 0) return false;
    return true;
}

}  // namespace raw

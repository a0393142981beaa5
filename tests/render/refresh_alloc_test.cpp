// The host refreshes every gauge every frame; a refresh allocates nothing per element. Counted here by
// replacing the global allocation functions in a program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/core/host.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace render_test {
namespace {

TEST(Refresh, AllocatesNothingPerElement) {
    // Every gauge of the Tarrow and Quenby modules, refreshed again and again.
    host::Session session;
    session.load(GAUGES_MODULE_DIR "Tarrow.so");
    session.load(GAUGES_MODULE_DIR "Quenby.so");
    std::size_t elements = 0;
    for (const auto& m : session.modules()) {
        for (host::GaugeView& g : m->gauges()) {
            session.refresh(g);
            elements += g.elements.size();
        }
    }
    ASSERT_GT(elements, 200u);
    const long before = allocations;
    for (int frame = 0; frame < 10; ++frame) {
        for (const auto& m : session.modules()) {
            for (host::GaugeView& g : m->gauges()) session.refresh(g);
        }
    }
    // The routines' own service calls allocate (the host logs each ReadVariable, a few hundred
    // allocations here); an allocation per element would make at least 10 an element.
    EXPECT_LT(allocations - before, 10 * static_cast<long>(elements)) << "allocations in 10 refreshes of " << elements << " elements";
}

}  // namespace
}  // namespace render_test

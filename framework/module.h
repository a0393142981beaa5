// What every module carries besides its gauges: the standard routines that forward the root element of
// the module's first gauge to the host, and the module init and deinit routines.
#pragma once

#include "services.h"

namespace fw {

void module_init();
void module_deinit();

// The root element of the first gauge of a linkage: the element every standard routine forwards.
template <std::size_t N>
ElementHeader* first_root(const LinkageRecord<N>& linkage) {
    return linkage.gauges[0]->elements[0];
}

template <const auto& linkage>
struct StandardRoutinesOf {
    static u64 routine1() { return service<ElementListService>(kServiceElementList1)(first_root(linkage)); }
    static u64 routine2(u64 v) {
        return service<ElementListServiceValue>(kServiceElementList2)(first_root(linkage), v);
    }
    static u64 routine3() { return service<ElementListService>(kServiceElementList3)(first_root(linkage)); }
    static u64 routine4() { return service<ElementListService>(kServiceElementList4)(first_root(linkage)); }
    static u64 routine5(u32 code) {
        return service<ElementListServiceCode>(kServiceElementList5)(first_root(linkage), code);
    }
    static u64 routine6() { return service<ElementListService>(kServiceElementList6)(first_root(linkage)); }
    static u64 routine7() { return service<ElementListService>(kServiceElementList7)(first_root(linkage)); }
};

// The seven routines every gauge header of a module holds.
template <const auto& linkage>
inline constexpr StandardRoutines standard_routines = {
    StandardRoutinesOf<linkage>::routine1, StandardRoutinesOf<linkage>::routine2,
    StandardRoutinesOf<linkage>::routine3, StandardRoutinesOf<linkage>::routine4,
    StandardRoutinesOf<linkage>::routine5, StandardRoutinesOf<linkage>::routine6,
    StandardRoutinesOf<linkage>::routine7,
};

// A module's Linkage with the values every deliverable carries.
template <std::size_t N, class... Gauges>
constexpr LinkageRecord<N> make_linkage(Gauges*... gauges) {
    static_assert(sizeof...(Gauges) == N);
    return LinkageRecord<N>{
        .module_id = kModuleId,
        .module_init = module_init,
        .module_deinit = module_deinit,
        .module_flags = 0,
        .module_reserved = 0,
        .module_version = kModuleVersion,
        .gauges = {gauges..., nullptr},
    };
}

// Runs a completion of the records while the library loads, before the entry function returns.
struct LoadTimeCompletion {
    explicit LoadTimeCompletion(void (*complete)()) { complete(); }
};

}  // namespace fw

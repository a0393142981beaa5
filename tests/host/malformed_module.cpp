// A module with one malformed gauge, "Malformed", built once per fault (MALFORMED names it): each
// list runs on past the host's bound without its end, or the tree loops. The records past the bound
// are real records, so that a host reading up to its bound reads only what the module laid down.
#include "framework/module.h"

using namespace fw;

extern "C" LinkageRecord<1> Linkage;

namespace malformed {

extern GaugeHeader gauge;
extern StaticImageElement root;
extern StringElement text;

constexpr int kPastBound = 80;  // past every list bound of the host (64)

template <class T, int N>
struct Run {
    T items[N];
};

template <class T, int N>
constexpr Run<T, N> run_of(T item) {
    Run<T, N> r{};
    for (auto& i : r.items) i = item;
    return r;
}

constinit Run<HighlightRange, kPastBound> highlights = run_of<HighlightRange, kPastBound>({1, 0, 2});
constinit Run<FailureRecord, kPastBound> failures = run_of<FailureRecord, kPastBound>({12, 1});

#if MALFORMED == 1  // a highlight list without its end
ElementHeader* root_children[] = {&text.header, nullptr};
#define TEXT_HIGHLIGHTS highlights.items
#elif MALFORMED == 2  // the root is its own child
ElementHeader* root_children[] = {&text.header, &root.header, nullptr};
#elif MALFORMED == 4  // a child list without its end
Run<ElementHeader*, kPastBound> root_children_run = run_of<ElementHeader*, kPastBound>(&text.header);
#define ROOT_CHILDREN root_children_run.items
#else
ElementHeader* root_children[] = {&text.header, nullptr};
#endif
#ifndef ROOT_CHILDREN
#define ROOT_CHILDREN root_children
#endif
#ifndef TEXT_HIGHLIGHTS
#define TEXT_HIGHLIGHTS nullptr
#endif

constinit StaticImageElement root = {
    .header = {.kind = kStaticImage, .bitmap_id = 100, .gauge = &gauge, .children = ROOT_CHILDREN,
#if MALFORMED == 3  // a failure list without its end
               .failures = failures.items,
#endif
               .draw_flags = 0x1},
};

constinit StringElement text = {
    .header = {.kind = kString, .bitmap_id = kNoBitmap, .gauge = &gauge, .draw_flags = 0x7},
    .font_name = "Quartz",
    .max_chars = 4,
    .highlights = TEXT_HIGHLIGHTS,
};

ElementHeader* elements[] = {&root.header};

#if MALFORMED == 5  // a mouse list without its end: a level and tooltips past the bound (512)
constexpr MouseRect kOneTooltip = {.rect_kind = kTooltip, .help_id = 1};
struct MouseRun {
    MouseRect level;
    Run<MouseRect, 600> tooltips;
};
constinit MouseRun mouse = {{.rect_kind = kLevelBegin}, run_of<MouseRect, 600>(kOneTooltip)};
#define MOUSE_AREAS &mouse.level
#else
constinit MouseRect mouse[] = {{.rect_kind = kLevelBegin}, {.rect_kind = kLevelEnd}, {.rect_kind = kListEnd}};
#define MOUSE_AREAS mouse
#endif

constinit GaugeHeader gauge = {
    .version = kGaugeVersion,
    .name = "Malformed",
    .elements = elements,
    .routines = standard_routines<Linkage>,
    .size_mm = 50,
    .mouse_areas = MOUSE_AREAS,
};

}  // namespace malformed

extern "C" {
constinit LinkageRecord<1> Linkage = make_linkage<1>(&malformed::gauge);
}

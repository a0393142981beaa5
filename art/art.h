// The artwork of a module: each bitmap described once (its numbers, sizes, depths and a paint function),
// rendered at build time into the bitmap resources the module carries.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/bitmaps.h"
#include "framework/records.h"

namespace art {

using fw::u32;
using fw::u8;

struct Size {
    int width;
    int height;
    friend bool operator==(const Size&, const Size&) = default;
};

// Bits per pixel of a bitmap resource: 16- or 256-colour palettes, or direct 24-bit colour.
enum class Depth { Indexed4 = 4, Indexed8 = 8, Rgb24 = 24 };

// Which of a bitmap's renderings is being painted.
enum class Rendering { Small, Large, Lit };

// Resource numbers of the companions of bitmap N, and the key colour.
using fw::kKeyColour;
using fw::kLargeOffset;
using fw::kLitOffset;

// What a paint function draws on. The context starts transparent and is scaled so that one unit is one
// pixel of the small bitmap, whatever the rendering; what the paint leaves transparent becomes the key
// colour. `width` and `height` are the rendering's own pixels, for the rare picture (a card strip) that
// must lay itself out in them.
struct Canvas {
    cairo_t* cr;
    Rendering rendering;
    double scale_x;
    double scale_y;
    int width;
    int height;
};

using Paint = std::function<void(Canvas&)>;

// One bitmap N with its companions: N + 500 (the same picture larger) and N + 40500 (a large picture under
// warm panel lighting, painted at `lit` size and then put through the lighting transform).
struct Bitmap {
    u32 id;
    Size size;
    Depth depth = Depth::Indexed8;
    std::optional<Size> large = std::nullopt;
    Depth large_depth = Depth::Indexed8;
    std::optional<Size> lit = std::nullopt;
    Depth lit_depth = Depth::Indexed8;
    Paint paint;
};

// The usual instrument bitmap: 8-bit, with a large rendering and a lit one of the same large size.
inline Bitmap instrument(u32 id, Size size, Size large, Paint paint) {
    return {.id = id, .size = size, .large = large, .lit = large, .paint = std::move(paint)};
}

// A bitmap with a large rendering and no lit one.
inline Bitmap unlit(u32 id, Size size, Size large, Paint paint) {
    return {.id = id, .size = size, .large = large, .paint = std::move(paint)};
}

// One rendered resource: its number, its pixels as 0xAARRGGBB with alpha 0 (key) or 255, and its depth.
struct Resource {
    u32 id;
    Size size;
    Depth depth;
    std::vector<u32> pixels;
};

// A module's artwork: its gauge list (to check that every named bitmap is described) and its bitmaps.
struct ModuleArt {
    std::string name;
    fw::GaugeHeader* const* gauges;  // zero-terminated, as in the module's Linkage
    std::vector<Bitmap> bitmaps;
};

// Registers the module's artwork with the generator; one static object in a module's art sources.
struct Register {
    explicit Register(ModuleArt (*describe)());
};

// The artwork registered in this program (exactly one module in an artwork generator).
const std::vector<ModuleArt (*)()>& registered();

// Registers the bitmaps one gauge describes beside itself; one static object in each gauge's art
// source, so that a module with many gauges gathers its artwork with described_bitmaps().
struct Describe {
    explicit Describe(std::vector<Bitmap> (*describe)());
};

// Every bitmap registered through Describe in this program, in registration order.
std::vector<Bitmap> described_bitmaps();

// Paints every rendering of one bitmap description.
std::vector<Resource> render(const Bitmap& bitmap);
// Paints one rendering of a bitmap: keyed, and lit for the N + 40500 rendering.
Resource render_one(const Bitmap& bitmap, Rendering rendering);

// The lighting transform applied to the N + 40500 renderings (a colour 0xRRGGBB in, one out).
u32 lit_colour(u32 rgb);

// Marks the current path (kept) as lighting itself, a lit lamp's glass: in the N + 40500 rendering the
// pixels it covers keep the colours painted in them, lamp and legend, instead of the panel lighting's.
// Call it before filling the path; it does nothing in the other renderings.
void self_lit(cairo_t* cr);

// Every bitmap number an element of the gauges names (icons name icon_count consecutive numbers).
std::vector<u32> named_bitmaps(fw::GaugeHeader* const* gauges);

// A resource as the module carries it: the whole .bmp file, file header included.
struct Encoded {
    u32 id;
    std::vector<u8> file;
};

// Renders and encodes every bitmap of a module, sorted by number.
std::vector<Encoded> build(const ModuleArt& module);

// Problems with a module's artwork, one line each: a named bitmap nobody describes, a number described
// twice, a described rendering missing or one not described, or a file whose size or depth differs from
// its description. Empty when all is well.
std::vector<std::string> check(const ModuleArt& module, const std::vector<Encoded>& files);

// Writes OUTDIR/<id>.bmp for each file, OUTDIR/bitmaps.rc and OUTDIR/bitmaps.S; files whose content is
// unchanged are left alone, each file is replaced whole or not at all, and stale <id>.bmp files go.
void write_outputs(const std::string& outdir, const std::vector<Encoded>& files);

// The artwork generator: `<module>_artgen OUTDIR`.
int artgen_main(int argc, char** argv);

}  // namespace art

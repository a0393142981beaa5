// Where a gauge's pictures lie in a look, worked out from its element tree and its decoded bitmaps
// alone: which rendering of a bitmap is drawn and at what size, how much larger the large look is, and
// the window each moving image and sprite is seen through. The renderer draws by it; the cockpit page
// is sent its windows, so that both cut the moving parts out alike.
//
// Scale. Gauge coordinates are the pixels of the root bitmap N. The large look is the ratio of the
// root's N + 500 rendering to N, per axis (kDefaultLargeRatio where it has none); each element draws
// its own N + 500 at its small size, or N where it has no N + 500. A moving image's strip is the
// exception: its large rendering is laid out for the large face's opening and is drawn at its own size.
// Lighting. At night each element draws N + 40500 where the module carries it, and otherwise its day
// rendering dimmed.
// Windows. A moving image and a sprite are seen only through a window of their face (the nearest
// static image above them): a strip through the opening nearest its position, a sprite through the
// opening round its pivot (lying on the face where there is none). An opening is a transparent region
// of the face's rendering that does not reach its edge (that is the ground around a dial).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bitmap.h"
#include "framework/element_kinds.h"
#include "host.h"

namespace host {

// The bytes of bitmap resource `id`, empty if the module does not carry it.
using BitmapSource = std::function<std::span<const std::uint8_t>(std::uint32_t id)>;

struct Look {
    bool large = false;
    bool night = false;
};

// The transparent regions of a picture, found by one flood fill.
struct Openings {
    struct Box {
        int x0, y0, x1, y1;  // bounding box, pixels, end exclusive
        bool edge;           // reaches the picture's edge: the ground around a dial, not a window
    };
    std::vector<int> label;  // per pixel: its region, or -1 where opaque
    std::vector<Box> boxes;

    // The opening (a region not reaching the edge) whose box holds the picture point (qx, qy), or else,
    // unless `holding`, the one nearest to it; -1 if there is none.
    int find(double qx, double qy, bool holding) const;
    // The pixels of opening `k`, row by row over the whole picture: 0xFF inside it, 0 elsewhere.
    std::vector<std::uint8_t> mask(int k) const;
};

// One bitmap decoded, its openings found the first time they are asked for.
class DecodedBitmap {
public:
    DecodedBitmap(std::uint32_t id, Pixels pixels) : id_(id), pixels_(std::move(pixels)) {}
    std::uint32_t id() const { return id_; }
    const Pixels& pixels() const { return pixels_; }
    const Openings& openings() const;

private:
    std::uint32_t id_;
    Pixels pixels_;
    mutable std::unique_ptr<Openings> openings_;
};

// A module's bitmaps decoded by number, each once; a caller that works out a gauge again and again keeps
// one per loaded module.
class DecodedBitmaps {
public:
    // Null if the source does not carry bitmap `id`; throws BadInput ("bitmap N: ...") if it cannot be read.
    const DecodedBitmap* find(const BitmapSource& source, std::uint32_t id);

private:
    std::map<std::uint32_t, std::unique_ptr<DecodedBitmap>> bitmaps_;  // null where the module has none
};

// The window a moving image or a sprite is seen through in a look: its box in gauge pixels and, where
// it has one, its opening's own pixels in the face's rendering, which lies at (mask_x, mask_y) in gauge
// pixels at mask_sx x mask_sy gauge pixels per rendering pixel; for a moving image also the size in
// gauge pixels its strip is drawn at.
struct WindowShape {
    double x = 0, y = 0, width = 0, height = 0;
    int mask_width = 0, mask_height = 0;  // 0 x 0: no mask, the box itself
    std::vector<std::uint8_t> mask;       // 0xFF inside the opening, row by row
    double mask_x = 0, mask_y = 0, mask_sx = 1, mask_sy = 1;
    double strip_width = 0, strip_height = 0;
};

class GaugeGeometry {
public:
    // Throws BadInput if the gauge has no elements, its root draws no bitmap, or an element names a
    // bitmap N the module does not carry or that cannot be read; a missing N + 500 or N + 40500 is not
    // an error. `elements` (the tree, an element before its children) and `bitmaps` must outlive it.
    GaugeGeometry(const std::string& gauge_name, std::span<const ElementState> elements, BitmapSource source,
                  DecodedBitmaps& bitmaps, Look look);

    struct Ratio {
        double x = 1.0;
        double y = 1.0;
    };
    Ratio ratio() const { return ratio_; }  // picture pixels per gauge pixel
    double width() const { return width_; }  // the root bitmap's size, gauge pixels
    double height() const { return height_; }

    // The rendering of a bitmap drawn in this look, and the size in gauge pixels it is drawn at.
    struct Picture {
        const DecodedBitmap* image = nullptr;  // N, N + 500 or N + 40500
        bool dimmed = false;                   // a day rendering drawn at night: dimmed
        double width = 0;
        double height = 0;
    };
    // Bitmap `id` drawn `width` x `height` gauge pixels.
    Picture picture(std::uint32_t id, double width, double height);
    // Bitmap N at N's own size in gauge pixels (divided by a sprite's texture scale).
    Picture element_picture(std::uint32_t id, double texture_x = 1.0, double texture_y = 1.0);
    // A moving image's strip: at its own size in the large look.
    Picture strip_picture(const fw::ElementHeader& h);
    // Bitmap N itself, which an element of the gauge names.
    const Pixels& pixels(std::uint32_t id);

    // A window in gauge pixels; its mask is opening `opening` of `face`'s rendering, none where
    // `face` is null (the box itself).
    struct Window {
        double x, y, width, height;
        const DecodedBitmap* face;
        int opening;
        double mask_x, mask_y;    // where the face's rendering lies, gauge pixels
        double mask_sx, mask_sy;  // gauge pixels per rendering pixel
    };
    // The window in element i's face that holds the gauge point `at` (`holding`), or else the one
    // nearest to it; nothing if the face has no such opening or the element no face.
    std::optional<Window> face_window(std::size_t i, fw::PixelPoint at, bool holding);
    // The window of moving image i: its face's opening nearest its position; without a face or an
    // opening, the strip's own place clipped to the gauge.
    Window window_for(std::size_t i, const Picture& strip);

    // Per element, in tree order: its window, or none (not a moving image or a sprite, or a sprite
    // lying on its face).
    std::vector<std::optional<WindowShape>> windows();

private:
    const DecodedBitmap* find(std::uint32_t id) { return bitmaps_.find(source_, id); }
    int face_of(std::size_t i) const;

    std::span<const ElementState> elements_;
    BitmapSource source_;
    DecodedBitmaps& bitmaps_;
    Look look_;
    Ratio ratio_;
    double width_ = 0, height_ = 0;
    std::vector<int> parents_;
};

}  // namespace host

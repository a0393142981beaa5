// Renders every drawing primitive through the bitmap pipeline (keying, palettes, lighting) onto one PNG,
// magnified, for looking at: `art_contact_sheet OUT.png`.
#include <cairo.h>

#include <cmath>
#include <iostream>

#include "bmp.h"
#include "compass.h"
#include "shapes.h"

using namespace art;

namespace {

// A sample airspeed-like calibration: where the pointer points for each value.
constexpr fw::NonlinearityPoint kSampleTable[] = {
    {{50, 9}, 0, 0},    {{71, 17}, 40, 0},  {{87, 37}, 60, 0},  {{86, 67}, 80, 0},  {{62, 88}, 100, 0},  {{37, 81}, 120, 0},
    {{21, 67}, 140, 0}, {{16, 51}, 160, 0}, {{14, 35}, 180, 0}, {{24, 21}, 200, 0}, {{31, 16}, 205, 0},
};

// Paints in a 100 x 100 space, like the other 100-unit cells, whatever the rendering's real size.
// The calibration turns values into angles, so bands, ticks, numbers and pointer all agree on one
// scale.
void dial(Canvas& c) {
    cairo_t* cr = c.cr;
    const Circle d = round_instrument(cr, {100, 100}, {50, 50});
    const Calibration cal(kSampleTable, {50, 50});
    band(cr, d, cal, 50, 100, d.r - 6, d.r - 3, kGreen);
    band(cr, d, cal, 100, 160, d.r - 6, d.r - 3, kYellow);
    ticks(cr, d, cal, 40, 200, 10, d.r - 9, d.r - 1, 1.2);
    // The step of 5 also falls on the tens, where its shorter, thinner ticks lie within the span
    // of the ones already drawn.
    ticks(cr, d, cal, 40, 200, 5, d.r - 5, d.r - 1, 0.7);
    tick(cr, d, cal.angle(163), d.r - 10, d.r - 1, 2.0, kRed);
    dial_numbers(cr, d, cal, {40, 60, 80, 100, 120, 140, 160, 180, 200}, d.r - 16, 6);
    legend(cr, "KNOTS", 50, 62, 4);
    // The pointer is drawn about the origin, so the origin is first moved to the dial's centre and
    // then turned. The calibration's angle is in degrees and cairo wants radians.
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, cal.angle(120) * M_PI / 180);
    pointer(cr, {0, 0}, 36, 10, 5);
    cairo_restore(cr);
}

void rose(Canvas& c) {
    const Circle d = round_instrument(c.cr, {100, 100}, {50, 50});
    compass_rose(c.cr, d, -90 - 30, d.r - 1, 6);
    // A triangle at the top of the dial: its tip is 5 units below its base, so it points inwards.
    cairo_move_to(c.cr, 50, 50 - d.r + 2);
    cairo_line_to(c.cr, 47, 50 - d.r - 3);
    cairo_line_to(c.cr, 53, 50 - d.r - 3);
    colour(c.cr, kOrange);
    cairo_fill(c.cr);
}

void bezel_with_opening(Canvas& c) {
    square_bezel(c.cr, 0, 0, 100, 100, 10);
    // The low bit of i picks right or left and the next bit bottom or top: i = 1 is (92, 8) and i
    // = 2 is (8, 92).
    for (int i = 0; i < 4; ++i) screw(c.cr, i % 2 ? 92 : 8, i / 2 ? 92 : 8, 3.5, 30 + 40 * i);
    opening(c.cr, Circle{50, 50, 40});
}

void controls(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, 100, 100);
    knob(cr, {20, 20, 12}, 24, -45.0);
    knob(cr, {50, 20, 9}, 0, 0.0);
    toggle(cr, 75, 22, 26, true);
    toggle(cr, 92, 22, 16, false);
    rocker(cr, 6, 48, 16, 34, Rocker::Centre);
    rocker(cr, 28, 48, 16, 34, Rocker::Up);
    rocker(cr, 50, 48, 16, 34, Rocker::Down);
    legend(cr, "TRIM", 36, 90, 4);
    legend(cr, "ON", 82, 45, 4);
}

// Shows the same buttons and lamps with and without a colour argument. main uses this painter
// twice, once small and once lit, so the two can be compared.
void buttons(Canvas& c) {
    cairo_t* cr = c.cr;
    faceplate(cr, 0, 0, 100, 100);
    push_button(cr, 8, 8, 26, 14, "HDG", 5);
    push_button(cr, 38, 8, 26, 14, "NAV", 5, kGreen);
    push_button(cr, 68, 8, 26, 14, "APR", 5, kAmber);
    lamp_legend(cr, 8, 32, 40, 14, "LOW FUEL", 4.5);
    lamp_legend(cr, 52, 32, 40, 14, "LOW FUEL", 4.5, kAmber);
    lamp_legend(cr, 8, 52, 40, 14, "GEAR", 5, kRed);
    lamp_legend(cr, 52, 52, 40, 14, "VOLTS", 5, kGreen);
    display_window(cr, 10, 76, 80, 16);
    legend(cr, "118.00", 50, 84, 8, 0xFF8A1E, Font::Mono);
}

void strips(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 100, 100);
    colour(cr, kCaseGrey);
    cairo_fill(cr);
    digit_drum(cr, 6, 4, 12, 8.5, 6);
    std::vector<StripMark> marks;
    // The values run 30, 26, 22 down to 2 at i = 7, then 2 again and back up to 30 at i = 15. Only
    // even steps get a label, odd ones an empty string.
    for (int i = 0; i <= 15; ++i) {
        const int v = std::abs(30 - 4 * i);
        marks.push_back({24 + i * 5.0, i % 2 == 0 ? std::to_string(v) : ""});
    }
    scale_strip(cr, 22, 8, 76, 14, marks, 3.5);
    display_window(cr, 30, 40, 60, 20);
    legend(cr, "OAT", 60, 70, 5);
    legend(cr, "FUEL QTY", 60, 84, 5, kMarkWhite, Font::Regular);
}

// For a 70-pixel face the window is 50 x 50 at (10, 10). compass_face works in the rendering's own
// pixels, so this fixed window suits the small rendering, the one main asks for.
void compass_face_cell(Canvas& c) { compass_face(c, compass_window({70, 70}, 50)); }
// Takes its width from the same window as the face: on the 294-pixel strip the mark for 360 then
// sits at 25 and the one for 0 at 244 + 25 = 269.
void compass_card_cell(Canvas& c) { compass_card(c, compass_window({70, 70}, 50).width); }

struct Cell {
    Bitmap bitmap;
    Rendering rendering;
};

}  // namespace

// Exit status 2 for a wrong argument count, 1 when the PNG cannot be written, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: art_contact_sheet OUT.png\n";
        return 2;
    }
    // The order is the layout: the first eight entries fill the grid, the ninth goes below it and
    // the tenth, the wide strip, below that.
    const Cell cells[] = {
        {unlit(1, {100, 100}, {158, 158}, dial), Rendering::Small},
        {instrument(2, {100, 100}, {158, 158}, dial), Rendering::Lit},
        {unlit(3, {100, 100}, {158, 158}, rose), Rendering::Small},
        {unlit(4, {100, 100}, {158, 158}, bezel_with_opening), Rendering::Small},
        {unlit(5, {100, 100}, {158, 158}, controls), Rendering::Small},
        {unlit(6, {100, 100}, {158, 158}, buttons), Rendering::Small},
        {instrument(7, {100, 100}, {158, 158}, buttons), Rendering::Lit},
        {unlit(8, {100, 100}, {158, 158}, strips), Rendering::Small},
        {unlit(9, {70, 70}, {111, 111}, compass_face_cell), Rendering::Small},
        {unlit(10, {294, 50}, {551, 88}, compass_card_cell), Rendering::Small},
    };
    // A cell takes 3 x 100 + 12 = 312 pixels, so the sheet is 1260 wide. Its height is two rows of
    // cells, the face at 210, the strip at 100 and the gaps: 970.
    const int zoom = 3, gap = 12, columns = 4, cell = 100 * zoom + gap;
    const int width = columns * cell + gap, height = 2 * cell + gap + 70 * zoom + gap + 50 * 2 + gap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* data = reinterpret_cast<u32*>(cairo_image_surface_get_data(sheet));
    // cairo gives the stride in bytes; dividing by 4 lets rows be stepped over in whole 32-bit
    // pixels.
    const int stride = cairo_image_surface_get_stride(sheet) / 4;
    std::fill(data, data + static_cast<std::ptrdiff_t>(stride) * height, 0x506070u);
    int n = 0;
    for (const Cell& c : cells) {
        // Goes through the encoded file and back, so the sheet shows the colours the resource
        // really holds after keying and palette reduction, not the raw painting.
        const DecodedBmp d = decode_bmp(encode_bmp(render_one(c.bitmap, c.rendering)));
        // Small renderings at three times, the large lit ones at twice; the card strip below the rest.
        const int z = d.size.width > 200 ? 2 : c.rendering == Rendering::Small ? zoom : 2;
        // For n = 5 this is column 1, row 1, at (324, 324). The face starts at 636 and the strip
        // at 636 + 210 + 12 = 858.
        const int left = n < 9 ? gap + (n % columns) * cell : gap;
        const int top = n < 8 ? gap + (n / columns) * cell : n == 8 ? gap + 2 * cell : gap + 2 * cell + 70 * zoom + gap;
        for (int y = 0; y < d.size.height * z && top + y < height; ++y) {
            for (int x = 0; x < d.size.width * z && left + x < width; ++x) {
                // Integer division repeats each source pixel z times in both directions, so
                // magnified pixels stay sharp-edged.
                u32 p = d.pixels[static_cast<std::size_t>(y / z) * d.size.width + x / z];
                // Key pixels appear as a grey checkerboard of 6-pixel squares, which tells
                // transparent areas from painted ones.
                if (p == kKeyColour) p = ((x / 6 + y / 6) % 2) ? 0xC8C8C8 : 0xF0F0F0;
                data[static_cast<std::ptrdiff_t>(top + y) * stride + left + x] = p;
            }
        }
        ++n;
    }
    // The pixels were written behind cairo's back, so it must be told before it reads the surface
    // again.
    cairo_surface_mark_dirty(sheet);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
    cairo_surface_destroy(sheet);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// The Norrel compass drawn through the host, and Tarrow's whiskey compass built like it: the card seen
// through the face's window.
#include <gtest/gtest.h>

#include "art/compass.h"
#include "fixture.h"
#include "host/core/host.h"
#include "host/render/dib.h"

namespace render_test {
namespace {

// Draws the compass for chosen headings and checks its pixels against the module's own bitmaps or
// against a second picture. Each test makes a Compass, which loads one module into a session of
// its own; draw then sets the heading, runs one frame so that the gauge takes it up, and renders.
// The session outlives each draw, so a failure set in it still holds for later pictures. The
// expected card position comes from offset_for, worked out apart from the renderer.
struct Compass {
    host::Session host;
    host::SessionModule& module;
    std::string gauge;
    explicit Compass(const std::string& module_name = "Norrel", std::string gauge_name = "Norrel")
        : module(host.load(std::string(GAUGES_MODULE_DIR) + module_name + ".so")), gauge(std::move(gauge_name)) {}
    host::render::Surface draw(double heading, host::render::Look look = {}) {
        host.state().variables.set_float(83, heading);
        host.frame();
        return host::render::draw_gauge(host::render::scene_of(host, module.gauge(gauge)), look);
    }
    host::render::Pixels bitmap(std::uint32_t id) { return host::render::decode_dib(module.library().bitmap(id)); }
};

// The strip column under the window's left edge for a heading (limits 360 and 0): the card moves in
// whole pixels of the picture, so that its marks stay sharp.
int offset_for(double heading, int strip, int window) {
    // With a strip 60 wide and a window 20 wide, heading 90 gives 270 / 360 * 40 = 30. Heading 360
    // gives 0 and heading 0 gives 40, the last offset at which the strip still fills the window.
    return static_cast<int>(std::lround((360.0 - heading) / 360.0 * (strip - window)));
}

TEST(NorrelCard, WindowShowsTheStripColumnsOfTheHeadingAtBothScales) {
    struct Case {
        const char* module;
        const char* gauge;
        bool large;
        std::uint32_t face, card;
    };
    for (const Case c : {Case{"Norrel", "Norrel", false, 8004, 8005}, Case{"Norrel", "Norrel", true, 8504, 8505},
                         Case{"Tarrow", "Whiskey Compass", false, 8004, 8005},
                         Case{"Tarrow", "Whiskey Compass", true, 8504, 8505}}) {
        SCOPED_TRACE(c.gauge);
        Compass compass(c.module, c.gauge);
        const auto face = compass.bitmap(c.face);
        const auto card = compass.bitmap(c.card);
        const art::Window w = art::compass_window({face.width, face.height}, card.height);
        for (double heading : {0.0, 30.0, 90.0, 200.0, 270.0, 360.0}) {
            auto pic = compass.draw(heading, {.large = c.large});
            const int offset = offset_for(heading, card.width, w.width);
            int compared = 0;
            for (int k = 1; k < w.width - 1; ++k) {
                // Columns less than four pixels from the middle are left out: in a window 50 wide
                // these are 22 to 28.
                if (std::abs(2 * k - w.width) < 8) continue;  // the lubber line
                for (int row : {2, card.height / 2, card.height - 3}) {
                    const std::uint32_t want = card.argb[static_cast<std::size_t>(row) * card.width + offset + k] & 0xFFFFFF;
                    const std::uint32_t got = pixel(pic.get(), w.x + k, w.y + row);
                    EXPECT_EQ(got, want)
                        << (c.large ? "large" : "small") << " heading " << heading << " column " << k << " row " << row;
                    ++compared;
                }
            }
            // Guards against a loop that skipped nearly everything: at three rows a column, at
            // least eleven columns must have been compared.
            EXPECT_GT(compared, 30);
        }
    }
}

TEST(NorrelCard, HeadingsZeroAndNinetyPutDifferentColumnsUnderTheLubberLine) {
    Compass compass;
    auto north = compass.draw(0.0);
    auto east = compass.draw(90.0);
    // The sizes of the small face and card are written out here, where the first test reads them
    // from the bitmaps.
    const art::Window w = art::compass_window({70, 70}, 50);
    int differing = 0;
    for (int x = w.x; x < w.x + w.width; ++x) {
        for (int y = w.y; y < w.y + w.height; ++y) differing += pixel(north.get(), x, y) != pixel(east.get(), x, y);
    }
    EXPECT_GT(differing, 100);
    for (int y : {5, 20, 40, 64}) {
        for (int x : {3, 66}) EXPECT_EQ(pixel(north.get(), x, y), pixel(east.get(), x, y)) << "the bezel at " << x << "," << y;
    }
}

TEST(NorrelCard, LargePictureIsTheLargeFaceNotTheSmallOneScaled) {
    Compass compass;
    auto pic = compass.draw(0.0, {.large = true});
    const auto face = compass.bitmap(8504);
    ASSERT_EQ(cairo_image_surface_get_width(pic.get()), face.width);
    ASSERT_EQ(cairo_image_surface_get_height(pic.get()), face.height);
    int compared = 0;
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            // Where the face is transparent the picture shows what lies behind it, so the face's
            // own colour says nothing there.
            if (face.transparent(x, y)) continue;
            const std::uint32_t want = face.argb[static_cast<std::size_t>(y) * face.width + x] & 0xFFFFFF;
            ASSERT_EQ(pixel(pic.get(), x, y), want) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST(NorrelCard, CompassFailureHoldsTheCardAtRest) {
    Compass compass;
    auto at_rest = compass.draw(0.0);
    // Set after the resting picture is drawn and before the next frame; without it, heading 123
    // would move the card away from its place at heading 0.
    compass.host.state().failures.insert(12);
    auto failed = compass.draw(123.0);
    for (int x = 10; x < 60; ++x) EXPECT_EQ(pixel(failed.get(), x, 35), pixel(at_rest.get(), x, 35)) << x;
}

}  // namespace
}  // namespace render_test

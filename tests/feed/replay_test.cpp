// A recorded flight replayed through the Tarrow panel: the instruments read what the flight model
// says, the clip holds every frame, and a replay that fails leaves nothing behind.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>

#include "host/core/error.h"
#include "host/render/panel.h"
#include "host/render/replay.h"
#include "tests/support/temp_folder.h"

namespace feed_test {
namespace {

namespace fs = std::filesystem;
using host::render::ReplayJob;

const std::string kFlight = GAUGES_FEED_DIR "takeoff-climb.csv";
const std::string kMap = GAUGES_SOURCE_DIR "maps/recorded.map";
const std::string kPanel = GAUGES_SOURCE_DIR "panels/tarrow.panel";

using Folder = test_support::TempFolder;

ReplayJob job(const std::string& output) {
    return {.flight = kFlight, .map = kMap, .panel = kPanel, .module_dir = GAUGES_MODULE_DIR, .output = output};
}

// What an element of a Tarrow gauge shows, found by its bitmap.
double shown(host::Session& session, const std::string& gauge, std::uint32_t bitmap, int axis) {
    for (const auto& m : session.modules()) {
        for (const auto& e : m->gauge(gauge).elements) {
            if (e.element->bitmap_id == bitmap) return e.value[axis];
        }
    }
    ADD_FAILURE() << gauge << " has no element with bitmap " << bitmap;
    return 0;
}

// The text of a gauge's one string element.
std::string text_of(host::Session& session, const std::string& gauge) {
    for (const auto& m : session.modules()) {
        for (const auto& e : m->gauge(gauge).elements) {
            if (e.element->kind == fw::kString) return e.text;
        }
    }
    ADD_FAILURE() << gauge << " has no string";
    return {};
}

// The image an icon of a gauge shows, found by its bitmap (-1 for none).
int image_of(host::Session& session, const std::string& gauge, std::uint32_t bitmap) {
    for (const auto& m : session.modules()) {
        for (const auto& e : m->gauge(gauge).elements) {
            if (e.element->bitmap_id == bitmap) return e.image;
        }
    }
    ADD_FAILURE() << gauge << " has no element with bitmap " << bitmap;
    return -2;
}

// Rows of the recorded flight, as its columns give them.
struct Instant {
    double time, knots, feet, pitch, bank, climb_fps, turn_rad_s, lateral_g, rpm, manifold_inhg, left_gal, right_gal, heading,
        flaps_deg, throttle, mixture;
    const char* fuel_flow;  // gallons an hour, as the readout shows them
};
const Instant kInstants[] = {
    {12, 25.6303329514393745, 4.33127371221780777, 1.08723439919549114, 1.2222309613892739, 0.00519206963433627156, -0.230606100655765922, -0.318358446058252809, 2470.91546499714104, 28.6365380413163919, 19.6814483387892167, 19.6814483387892167, 271.294482851107489, 9.90000000000000036, 1, 0.99947888083648051, "011.37"},
    {40, 55.3423335173309852, 173.308432463556528, 11.7393288758922356, -0.7192411622773488, 10.4111375491471865, 0.0144287787289776714, 0.0129426154664214459, 2593.77070625939359, 28.5251868905741617, 19.6356528421177963, 19.6356528421177963, 198.685283535313516, 9.90000000000000036, 1, 0.993393731109066813, "011.91"},
    {75, 50.634626239344712, 517.924748569726944, 15.5745031865466643, -0.954518078971438477, 14.2983282922965262, -0.000536514067476750837, 0.0177343782558212759, 2567.01790357399977, 28.1710215767036622, 19.5785016639118297, 19.5785016639118297, 199.061152553597992, 9.90000000000000036, 1, 0.981071656735600928, "011.67"},
    {120, 48.4865746943136386, 925.702588029205799, 14.0123285232884403, -0.841267578399005456, 10.8473614407154191, 0.00224517495684904483, 0.0168493071222202695, 2551.5952526862884, 27.7534484828027175, 19.5059865446911367, 19.5059865446911367, 199.297765990696149, 9.90000000000000036, 1, 0.96664950945503969, "011.46"},
    {145, 54.6526908456265446, 1132.1942581422627, 15.9584612658496425, -19.8602816149505372, 13.4559455136337505, -0.105251733039992815, 0.0281645822266200808, 2590.24455189111131, 27.5592575586065784, 19.4659043981674529, 19.4659043981674529, 169.708108407730009, 0, 1, 0.959413622077084138, "011.57"},
    {170, 56.2256197084111733, 1384.74484359100461, 15.6195967561378097, -1.90735965578577815, 15.8215913275142039, 0.00943560205383923122, 0.0220602707896145715, 2601.81774699884045, 27.3111091151241254, 19.4257506941840496, 19.4257506941840496, 99.6295771600504594, 0, 1, 0.950623377772410905, "011.53"},
};

TEST(Replay, TheInstrumentsReadWhatTheFlightModelSaysAtChosenInstants) {
    const Folder f;
    ReplayJob j = job(f.file("clip.webp"));
    j.from = 10;
    j.to = 175;
    j.speed = 18;  // a flight second a frame: every frame falls on a recorded row
    std::map<double, bool> checked;
    j.on_frame = [&](double t, host::Session& s) {
        for (const Instant& i : kInstants) {
            if (t != i.time) continue;
            checked[t] = true;
            SCOPED_TRACE(t);
            EXPECT_NEAR(shown(s, "Airspeed", 1001, 0), i.knots, 1e-9);
            EXPECT_NEAR(shown(s, "Altimeter", 1031, 0), i.feet * 360 / 1000 - 90, 1e-9);    // hundred-foot hand
            EXPECT_NEAR(shown(s, "Altimeter", 1032, 0), i.feet * 360 / 10000 - 90, 1e-9);   // thousand-foot hand
            EXPECT_NEAR(shown(s, "Attitude", 2002, 1), std::clamp(i.pitch, -30.0, 30.0), 1e-9);
            // The flight model counts a right bank positive, the host a left one.
            EXPECT_NEAR(shown(s, "Attitude", 2002, 2), -i.bank, 1e-9);
            EXPECT_NEAR(shown(s, "Attitude", 2004, 2), -i.bank, 1e-9);
            // Feet per second through the host's 1/256 metre per second back to feet per minute.
            EXPECT_NEAR(shown(s, "Vertical Speed", 5047, 0), i.climb_fps * 60, 1e-3);
            // The host's turn rate counts 65536 to a full turn a second (546 is near the standard rate of
            // 3 degrees a second); beyond 1092 the aeroplane stops.
            EXPECT_NEAR(shown(s, "Turn Coordinator", 5040, 0), std::clamp(i.turn_rad_s / (2 * std::numbers::pi) * 65536, -1092.0, 1092.0), 1e-9);
            EXPECT_NEAR(shown(s, "Turn Coordinator", 5041, 0), std::clamp(-i.lateral_g * 512, -128.0, 127.0), 1e-9);
            EXPECT_NEAR(shown(s, "HSI", 3046, 0), -i.heading, 1e-9);  // the card turns against the heading
            EXPECT_NEAR(shown(s, "Whiskey Compass", 8005, 0), i.heading, 1e-9);
            // The levers in 0 to 16384; the flap position in 0 to 16383 for 30 degrees.
            EXPECT_NEAR(shown(s, "Thrust Controls", 6010, 1), i.throttle * 16384, 1e-9);
            EXPECT_NEAR(shown(s, "Thrust Controls", 6008, 1), i.mixture * 16384, 1e-9);
            EXPECT_NEAR(s.state().variables.numeric(329), i.flaps_deg * 16383 / 30, 1e-9);
            // The flap marker stands on the first of its 13 steps at or above the flaps.
            const double marker = shown(s, "Wing Flap Display", 17029, 1), flaps = i.flaps_deg * 16383 / 30;
            EXPECT_GE(marker, flaps);
            EXPECT_LT(marker, flaps + 16383.0 / 13);
            EXPECT_NEAR(shown(s, "Tachometer", 5021, 0), std::clamp(i.rpm, 500.0, 3000.0), 1e-9);
            EXPECT_NEAR(shown(s, "Manifold Pressure", 8034, 0), i.manifold_inhg, 1e-9);
            EXPECT_NEAR(shown(s, "Left Fuel", 2046, 0), i.left_gal, 1e-9);
            EXPECT_NEAR(shown(s, "Right Fuel", 2046, 0), i.right_gal, 1e-9);
            EXPECT_EQ(text_of(s, "Fuel Flow"), i.fuel_flow);
        }
    };
    EXPECT_EQ(host::render::replay(j), 166u);
    EXPECT_EQ(checked.size(), std::size(kInstants));

    // The clip: one frame per host frame, 1/18 s each, the panel's size.
    std::ifstream in(j.output, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    ASSERT_NE(decoder, nullptr);
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
    EXPECT_EQ(info.frame_count, 166u);
    const auto panel = host::render::read_panel(kPanel);
    unsigned width = 0, height = 0;
    for (const auto& w : panel.windows) {
        width = std::max(width, static_cast<unsigned>(w.x + w.width));
        height = std::max(height, static_cast<unsigned>(w.y + w.height));
    }
    EXPECT_EQ(info.canvas_width, width);
    EXPECT_EQ(info.canvas_height, height);
    int timestamp = 0;
    std::uint8_t* pixels = nullptr;
    while (WebPAnimDecoderHasMoreFrames(decoder)) ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &pixels, &timestamp));
    EXPECT_EQ(timestamp, 9222);  // the end of frame 166 at 1000 / 18 ms a frame
    WebPAnimDecoderDelete(decoder);
    EXPECT_EQ(f.names(), std::vector<std::string>{"clip.webp"});
}

// A picture's pixels, row by row without padding.
std::vector<std::uint32_t> pixels_of(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::memcpy(&out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)],
                    cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s), static_cast<std::size_t>(w) * 4);
    }
    return out;
}

// A fingerprint of pixels (FNV-1a over 64-bit words), to tell frames apart without keeping them.
std::uint64_t fingerprint(const std::uint8_t* bytes, std::size_t n) {
    std::uint64_t h = 0xCBF29CE484222325u;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x100000001B3u;
    }
    for (std::size_t i = n - n % 8; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3u;
    return h;
}
std::uint64_t fingerprint(const std::vector<std::uint32_t>& px) {
    return fingerprint(reinterpret_cast<const std::uint8_t*>(px.data()), px.size() * 4);
}

TEST(Replay, EachFrameDrawnIncrementallyEqualsTheWholePanelDrawnAfreshAndTheClipShowsIt) {
    // The whole flight through both panels, a frame every 1.33 flight seconds: each frame redraws only
    // what changed, and must come out as every gauge drawn afresh. The clip, decoded, shows those
    // frames: the first exactly, and after it every colour within 4 of the picture's (near-lossless).
    constexpr std::size_t kKeepEvery = 15;  // frames kept to compare with the clip's
    for (const char* panel : {"tarrow", "quenby"}) {
        SCOPED_TRACE(panel);
        const Folder f;
        ReplayJob j = job(f.file("clip.webp"));
        j.panel = GAUGES_SOURCE_DIR "panels/" + std::string(panel) + ".panel";
        j.speed = 24;
        std::vector<std::uint64_t> prints;
        std::vector<std::vector<std::uint32_t>> kept;
        std::size_t differing = 0;
        j.on_picture = [&](host::render::PanelSession& ps, cairo_surface_t* picture) {
            std::vector<std::uint32_t> drawn = pixels_of(picture);
            const host::render::Surface afresh = ps.draw_afresh(false);
            if (pixels_of(afresh.get()) != drawn) ++differing;
            prints.push_back(fingerprint(drawn));
            if (prints.size() % kKeepEvery == 1) kept.push_back(std::move(drawn));
        };
        const std::size_t count = host::render::replay(j);
        EXPECT_EQ(count, 151u);
        EXPECT_EQ(differing, 0u) << "frames unlike a whole redraw";
        std::size_t distinct = 0;
        for (std::size_t i = 1; i < prints.size(); ++i) distinct += prints[i] != prints[i - 1];
        EXPECT_GT(distinct, prints.size() / 2) << "the instruments move through the flight";

        std::ifstream in(j.output, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const WebPData data{bytes.data(), bytes.size()};
        WebPAnimDecoderOptions options;
        ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
        options.color_mode = MODE_BGRA;  // the byte order of Cairo's pixels
        WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
        ASSERT_NE(decoder, nullptr);
        std::size_t decoded = 0;
        std::uint8_t* px = nullptr;
        int timestamp = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &px, &timestamp));
            if (decoded % kKeepEvery == 0 && decoded / kKeepEvery < kept.size()) {
                // The panels are opaque, so Cairo's premultiplied pixels are the clip's straight ones.
                const std::vector<std::uint32_t>& drawn = kept[decoded / kKeepEvery];
                const auto* want = reinterpret_cast<const std::uint8_t*>(drawn.data());
                int worst = 0;
                for (std::size_t b = 0; b < drawn.size() * 4; ++b) worst = std::max(worst, std::abs(px[b] - want[b]));
                EXPECT_LE(worst, decoded == 0 ? 0 : 4) << "frame " << decoded;
            }
            ++decoded;
        }
        WebPAnimDecoderDelete(decoder);
        EXPECT_EQ(decoded, count);
    }
}

TEST(Replay, TheQuenbyPanelReadsTheSameFlight) {
    struct QuenbyInstant {
        double time;
        const char* outside_air;  // the IOAT display, degrees F
    };
    const QuenbyInstant instants[] = {{40, " 58 \xB0" "F"}, {145, " 54 \xB0" "F"}};
    const Folder f;
    ReplayJob j = job(f.file("quenby.webp"));
    j.panel = GAUGES_SOURCE_DIR "panels/quenby.panel";
    j.from = 40;
    j.to = 145;
    j.speed = 105 * 18;  // two frames: the start and the end
    int checked = 0;
    j.on_frame = [&](double t, host::Session& s) {
        for (const QuenbyInstant& q : instants) {
            if (t != q.time) continue;
            ++checked;
            const Instant& i = *std::find_if(std::begin(kInstants), std::end(kInstants), [&](const Instant& k) { return k.time == t; });
            SCOPED_TRACE(t);
            EXPECT_NEAR(shown(s, "Airspeed", 1001, 0), i.knots, 1e-9);
            EXPECT_NEAR(shown(s, "Tachometer", 5023, 0), i.rpm, 1e-9);
            EXPECT_EQ(text_of(s, "IOAT"), q.outside_air);
            // Both tanks hold 19 gallons and the oil pressure is up: LOW FUEL and OIL PRESS stay dark
            // from the first frame on; the vacuum, which the flight model does not give, reads low.
            EXPECT_EQ(image_of(s, "Annunciator", 7543), -1) << "LOW FUEL";
            EXPECT_EQ(image_of(s, "Annunciator", 7549), -1) << "OIL PRESS";
            EXPECT_EQ(image_of(s, "Annunciator", 7546), 0) << "VAC";
        }
    };
    EXPECT_EQ(host::render::replay(j), 2u);
    EXPECT_EQ(checked, 2);
}

TEST(Replay, TheHorizonTiltsWithTheFlightModelsBank) {
    // At 145 s the aeroplane climbs in a left turn, banked 19.9 degrees and pitched 16 up: the horizon
    // stands about 22 pixels (of the 186) below the window's centre, and higher on the left than on the
    // right, ground on the left where there is sky on the right.
    const Folder f;
    ReplayJob j = job(f.file("frames") + "/");
    j.from = j.to = 145;
    ASSERT_EQ(host::render::replay(j), 1u);
    const auto panel = host::render::read_panel(kPanel);
    const auto at = std::find_if(panel.gauges.begin(), panel.gauges.end(), [](const auto& g) { return g.gauge == "Attitude"; });
    ASSERT_NE(at, panel.gauges.end());
    const auto& window = panel.windows[static_cast<std::size_t>(at->window)];
    cairo_surface_t* pic = cairo_image_surface_create_from_png((f.path / "frames" / "frame-00000.png").c_str());
    ASSERT_EQ(cairo_surface_status(pic), CAIRO_STATUS_SUCCESS);
    const auto pixel = [&](double gx, double gy) {  // a point of the 186-pixel-wide attitude picture
        const double scale = at->width.value_or(186) / 186.0;
        const int x = window.x + at->x + static_cast<int>(gx * scale), y = window.y + at->y + static_cast<int>(gy * scale);
        std::uint32_t p;
        std::memcpy(&p, cairo_image_surface_get_data(pic) + y * cairo_image_surface_get_stride(pic) + x * 4, 4);
        return p;
    };
    const auto sky = [](std::uint32_t p) { return (p & 0xFF) > ((p >> 16) & 0xFF); };  // more blue than red
    EXPECT_FALSE(sky(pixel(27, 108))) << "left of the window";
    EXPECT_TRUE(sky(pixel(120, 108))) << "right of the centre, as high, where the pitch card reaches";
    EXPECT_TRUE(sky(pixel(40, 60))) << "left, higher up, where the pitch card reaches";
    EXPECT_FALSE(sky(pixel(120, 128))) << "right, lower down";
    cairo_surface_destroy(pic);
}

TEST(Replay, NumberedPicturesGoIntoAFolderThatAppearsWhole) {
    const Folder f;
    ReplayJob j = job(f.file("frames") + "/");
    j.from = 140;
    j.to = 140.5;
    j.speed = 4.5;  // a quarter second a frame
    EXPECT_EQ(host::render::replay(j), 3u);
    EXPECT_EQ(f.names(), std::vector<std::string>{"frames"});
    std::vector<std::string> frames;
    for (const auto& e : fs::directory_iterator(f.path / "frames")) frames.push_back(e.path().filename().string());
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<std::string>{"frame-00000.png", "frame-00001.png", "frame-00002.png"}));
}

TEST(Replay, AFailedReplayLeavesNoOutput) {
    const Folder f;
    const std::string no_column = f.file("no-column.map", "61 /fdm/jsbsim/velocities/vc-kts\n74 /fdm/jsbsim/position/h-agl-ft\n");
    const std::string bad_flight = f.file("bad.csv", "Time,/fdm/jsbsim/velocities/vc-kts\n0,1\n0.1,fast\n");
    const std::string bad_panel = f.file("bad.panel", "window w 0 0 100 100\ngauge Tarrow \"Airspeed\" 0 0\ngauge Nowhere \"X\" 0 0\n");
    const std::string full = f.file("full");
    fs::create_directory(full);
    f.file("full/keep.png", "x");
    struct Case {
        const char* what;
        std::function<void(ReplayJob&)> change;
        std::string message;
    };
    const std::string taken = f.file("taken.webp");  // a FIFO where the clip would go, which stays one
    ASSERT_EQ(::mkfifo(taken.c_str(), 0644), 0);
    const Case cases[] = {
        {"a map column the flight lacks", [&](ReplayJob& j) { j.map = no_column; },
         no_column + ":2: column /fdm/jsbsim/position/h-agl-ft is not in " + kFlight},
        {"a cell that is not a number", [&](ReplayJob& j) { j.flight = bad_flight; }, bad_flight + ":3: column 2 (/fdm/jsbsim/velocities/vc-kts): 'fast' is not a number"},
        {"a module that cannot be found", [&](ReplayJob& j) { j.panel = bad_panel; }, bad_panel + ":3: "},
        {"a start before the flight", [](ReplayJob& j) { j.from = -1; }, "--from -1.000000 s is outside the flight"},
        {"an end before the start", [](ReplayJob& j) { j.from = 50, j.to = 40; }, "--to 40.000000 s is outside the flight"},
        {"a start that is not a number", [](ReplayJob& j) { j.from = std::nan(""); }, "--from and --to take a finite number of seconds"},
        {"a speed of 0", [](ReplayJob& j) { j.speed = 0; }, "the replay speed must be a finite number more than 0"},
        {"too slow a speed", [](ReplayJob& j) { j.speed = 1e-9; }, "more than 108000 frames"},
        {"an output that is not WebP", [&](ReplayJob& j) { j.output = f.file("clip.gif"); }, "a replay is written to FILE.webp or to a folder DIR/"},
        {"a folder that holds files", [&](ReplayJob& j) { j.output = full + "/"; }, "it exists and is not an empty folder"},
        {"a folder in a folder that is not there", [&](ReplayJob& j) { j.output = f.file("none/frames/"); }, "cannot write the replay"},
        {"a clip's name that is a FIFO", [&](ReplayJob& j) { j.output = taken; }, taken + ": cannot write the replay: it is a FIFO, and only a regular file is replaced"},
    };
    const auto before = f.names();
    for (const Case& c : cases) {
        ReplayJob j = job(f.file("clip.webp"));
        j.to = 1;
        c.change(j);
        std::string message = "(no error)";
        try {
            host::render::replay(j);
        } catch (const host::BadInput& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << "\n  gave: " << message;
        EXPECT_EQ(f.names(), before) << c.what;
    }
}

}  // namespace
}  // namespace feed_test

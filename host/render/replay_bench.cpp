// How fast a flight replays through a panel: frames a second against the flight's own 18, one panel
// frame's drawing time against blitting the panel's picture once, and bytes written a second of flight.
// Run by scripts/replay_speed.sh; a benchmark, not a test.
//   replay_bench FLIGHT.csv MAP PANELFILE MODULE_DIR/ OUTPUT(.webp or DIR/) [TO SECONDS]
#include <chrono>
#include <cstdio>
#include <string>
#include <exception>
#include <filesystem>

#include "host/core/feed.h"
#include "host/core/files.h"
#include "replay.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::uintmax_t bytes_of(const std::filesystem::path& p) {
    if (!std::filesystem::is_directory(p)) return std::filesystem::file_size(p);
    std::uintmax_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(p)) n += e.file_size();
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: replay_bench FLIGHT.csv MAP PANELFILE MODULE_DIR/ OUTPUT [TO SECONDS]\n");
        return 2;
    }
    try {
        host::render::ReplayJob job{.flight = argv[1], .map = argv[2], .panel = argv[3], .module_dir = argv[4], .output = argv[5]};
        if (argc == 7) job.to = std::stod(argv[6]);
        // Every 25th frame the whole panel is also drawn afresh and blitted once, outside the timing.
        constexpr std::size_t kEvery = 25;
        double drawing = 0, afresh = 0, blit = 0, aside = 0;
        std::size_t frames = 0, samples = 0;
        Clock::time_point drawn_from;
        job.on_frame = [&](double, host::Session&) { drawn_from = Clock::now(); };
        job.on_picture = [&](host::render::PanelSession& ps, cairo_surface_t* picture) {
            drawing += ms_since(drawn_from);
            if (frames++ % kEvery != 0) return;
            const Clock::time_point start = Clock::now();
            const host::render::Surface whole = ps.draw_afresh(false);
            afresh += ms_since(start);
            const Clock::time_point blitting = Clock::now();
            cairo_t* cr = cairo_create(whole.get());
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(whole.get());
            blit += ms_since(blitting);
            ++samples;
            aside += ms_since(start);
        };
        const Clock::time_point start = Clock::now();
        host::render::replay(job);
        const double seconds = (ms_since(start) - aside) / 1000;
        const double flight_seconds = static_cast<double>(frames) / host::feed::kFramesPerSecond;
        const double fps = static_cast<double>(frames) / seconds;
        std::printf("%6zu frames in %6.2f s: %6.1f frames/s = %5.1f x the flight's %d | frame drawn %5.2f ms, afresh %6.2f ms, "
                    "blit %4.2f ms (drawn = %4.1f x blit, afresh = %5.1f x blit) | %9.0f bytes a second of flight\n",
                    frames, seconds, fps, fps / host::feed::kFramesPerSecond, static_cast<int>(host::feed::kFramesPerSecond),
                    drawing / static_cast<double>(frames), afresh / static_cast<double>(samples), blit / static_cast<double>(samples),
                    drawing / static_cast<double>(frames) / (blit / static_cast<double>(samples)), afresh / blit,
                    static_cast<double>(bytes_of(argv[5])) / flight_seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "replay_bench: %s\n", e.what());
        return 1;
    }
}

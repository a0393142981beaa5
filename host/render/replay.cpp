#include "replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webp/mux.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/core/error.h"
#include "host/core/feed.h"
#include "host/core/files.h"
#include "panel.h"
#include "png.h"
#include "renderer.h"
#include "webp.h"

namespace host::render {
namespace {

// Beyond this a replay is a mistake in --from, --to or --speed rather than a clip (100 minutes at
// the host's rate).
constexpr double kMaxFrames = 108000;

[[noreturn]] void cannot_write(const std::string& path, const std::string& why) {
    throw BadInput(path + ": cannot write the replay: " + why);
}

// Where the frames go: an animated WebP assembled in memory, or numbered PNGs in a temporary folder
// beside the destination that is renamed into place at the end. Whatever is left unfinished is
// removed.
class ClipWriter {
public:
    virtual ~ClipWriter() = default;
    virtual void add(cairo_surface_t* frame, int timestamp_ms) = 0;
    virtual void finish(int end_ms) = 0;
};

// A changed pixel as a clip's frame shows it: each colour rounded to a multiple of 8 (within 4 of it).
// Near-lossless: over a flight the frames come out 38 % smaller than exact ones, and smaller than the
// lossy encoder's at quality 80, whose error at a needle's edge is larger.
std::uint32_t nearly(std::uint32_t argb) {
    std::uint32_t out = argb & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) out |= std::min(255u, (((argb >> shift) & 0xFFu) + 4) & ~7u) << shift;
    return out;
}

// Frame after frame as the sub-frame of what changed: the box round the pixels that differ from the
// frame before, those pixels in it (nearly) and the others transparent, blended over the canvas (or,
// where a pixel turns less than opaque, the box as it is, replacing what is under it). The first frame
// is exact.
class WebpWriter : public ClipWriter {
public:
    explicit WebpWriter(std::string path) : path_(std::move(path)), mux_(WebPMuxNew()) {
        if (!mux_) cannot_write(path_, "the WebP writer cannot start");
    }
    ~WebpWriter() override { WebPMuxDelete(mux_); }

    void add(cairo_surface_t* frame, int timestamp_ms) override {
        const int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
        if (w < 1 || h < 1 || w > 16384 || h > 16384) cannot_write(path_, "a WebP frame is 1 to 16384 pixels each way");
        straight_pixels(frame, current_);
        Box box{0, 0, w, h};
        bool blend = false;
        if (!previous_.empty() && w == width_ && h == height_) {
            box = changed_box();
            blend = true;
            sub_.resize(static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(box.y1 - box.y0));
            std::uint32_t* out = sub_.data();
            std::uint32_t fading = 0;  // a changed pixel less than opaque
            const std::size_t bw = static_cast<std::size_t>(box.x1 - box.x0);
            for (int y = box.y0; y < box.y1; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(box.x0);
                const std::uint32_t* now = &current_[at];
                const std::uint32_t* before = &previous_[at];
                for (std::size_t x = 0; x < bw; ++x) {
                    if (now[x] == before[x]) {
                        out[x] = 0;
                        continue;
                    }
                    out[x] = nearly(now[x]);
                    fading |= ~now[x] & 0xFF000000u;
                }
                out += bw;
            }
            if (fading) {
                blend = false;
                copy_box(box);
            }
        } else {
            if (!previous_.empty()) cannot_write(path_, "the frames change size");
            width_ = w;
            height_ = h;
            copy_box(box);
        }
        push_pending(timestamp_ms);
        pending_ = encode_runs_lossless(sub_, box.x1 - box.x0, box.y1 - box.y0);
        pending_info_ = {.x_offset = box.x0, .y_offset = box.y0, .id = WEBP_CHUNK_ANMF, .dispose_method = WEBP_MUX_DISPOSE_NONE,
                         .blend_method = blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND};
        pending_ms_ = timestamp_ms;
        std::swap(previous_, current_);
    }

    void finish(int end_ms) override {
        if (pending_.empty()) cannot_write(path_, "the WebP writer has no frame");
        push_pending(end_ms);
        const WebPMuxAnimParams params{.bgcolor = 0xFFFFFFFF, .loop_count = 0};
        if (WebPMuxSetCanvasSize(mux_, width_, height_) != WEBP_MUX_OK || WebPMuxSetAnimationParams(mux_, &params) != WEBP_MUX_OK) {
            cannot_write(path_, "the WebP writer failed");
        }
        WebPData data;
        WebPDataInit(&data);
        if (WebPMuxAssemble(mux_, &data) != WEBP_MUX_OK) cannot_write(path_, "the WebP writer failed");
        try {
            write_output_file(path_, {data.bytes, data.size}, "replay");
        } catch (...) {
            WebPDataClear(&data);
            throw;
        }
        WebPDataClear(&data);
    }

private:
    struct Box {
        int x0, y0, x1, y1;
    };

    // The box round the pixels that differ, starting on even pixels as a sub-frame must; a frame
    // like the one before is one transparent pixel.
    Box changed_box() const {
        Box b{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
            if (std::memcmp(&current_[row], &previous_[row], static_cast<std::size_t>(width_) * 4) == 0) continue;
            b.y0 = std::min(b.y0, y);
            b.y1 = y + 1;
            int x = 0;
            while (current_[row + static_cast<std::size_t>(x)] == previous_[row + static_cast<std::size_t>(x)]) ++x;
            b.x0 = std::min(b.x0, x);
            x = width_ - 1;
            while (current_[row + static_cast<std::size_t>(x)] == previous_[row + static_cast<std::size_t>(x)]) --x;
            b.x1 = std::max(b.x1, x + 1);
        }
        if (b.y1 == 0) return {0, 0, 1, 1};
        return {b.x0 & ~1, b.y0 & ~1, b.x1, b.y1};
    }

    void copy_box(const Box& box) {
        sub_.clear();
        for (int y = box.y0; y < box.y1; ++y) {
            const auto row = current_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
            sub_.insert(sub_.end(), row + box.x0, row + box.x1);
        }
    }

    void push_pending(int until_ms) {
        if (pending_.empty()) return;
        pending_info_.bitstream = {pending_.data(), pending_.size()};
        pending_info_.duration = until_ms - pending_ms_;
        if (WebPMuxPushFrame(mux_, &pending_info_, 1) != WEBP_MUX_OK) cannot_write(path_, "the WebP writer failed");
        pending_.clear();
    }

    std::string path_;
    WebPMux* mux_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> previous_, current_, sub_;
    std::vector<std::uint8_t> pending_;  // the last frame, pushed when its duration is known
    WebPMuxFrameInfo pending_info_{};
    int pending_ms_ = 0;
};

class PngFolderWriter : public ClipWriter {
public:
    explicit PngFolderWriter(std::string folder) : folder_(std::move(folder)) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(folder_, ec);
        if (fs::exists(st) && !(fs::is_directory(st) && fs::is_empty(folder_, ec))) {
            cannot_write(folder_ + "/", "it exists and is not an empty folder");
        }
        std::string pattern = folder_ + ".tmp-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) cannot_write(folder_ + "/", std::strerror(errno));
        tmp_ = name.data();
        ::chmod(tmp_.c_str(), 0755);
    }
    ~PngFolderWriter() override {
        if (!tmp_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(tmp_, ec);
        }
    }

    void add(cairo_surface_t* frame, int) override {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05zu.png", count_++);
        const std::vector<std::uint8_t>* bytes = nullptr;
        try {
            bytes = &png_.encode(frame);
        } catch (const std::runtime_error& e) {
            cannot_write(folder_ + "/", e.what());
        }
        write_output_file(tmp_ + name, *bytes, "picture");
    }

    void finish(int) override {
        if (std::rename(tmp_.c_str(), folder_.c_str()) != 0) cannot_write(folder_ + "/", std::strerror(errno));
        tmp_.clear();
    }

private:
    std::string folder_, tmp_;
    std::size_t count_ = 0;
    PngEncoder png_;  // reuses what did not change from the frame before
};

std::unique_ptr<ClipWriter> writer_for(const std::string& output) {
    if (output.ends_with('/')) {
        std::string folder = output;
        while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
        return std::make_unique<PngFolderWriter>(folder);
    }
    if (!output.ends_with(".webp")) throw BadInput(output + ": a replay is written to FILE.webp or to a folder DIR/");
    return std::make_unique<WebpWriter>(output);
}

}  // namespace

std::size_t replay(const ReplayJob& job) {
    if (job.output.empty()) throw BadInput("no output given (-o FILE.webp or -o DIR/)");
    if (!(job.speed > 0) || !std::isfinite(job.speed)) throw BadInput("the replay speed must be a finite number more than 0");
    const feed::FlightTable flight = feed::read_flight(job.flight);
    const feed::FeedMap map = feed::read_map(job.map);
    const feed::Binding binding(map, flight.columns, flight.file);
    const Panel panel = read_panel(job.panel);

    const double first = flight.time(0), last = flight.time(flight.rows() - 1);
    const double from = job.from.value_or(first), to = job.to.value_or(last);
    if (!std::isfinite(from) || !std::isfinite(to)) throw BadInput("--from and --to take a finite number of seconds");
    const auto seconds = [](double t) { return std::to_string(t) + " s"; };
    if (from < first || from > last) throw BadInput("--from " + seconds(from) + " is outside the flight (" + seconds(first) + " to " + seconds(last) + ")");
    if (to < from || to > last) throw BadInput("--to " + seconds(to) + " is outside the flight from --from (" + seconds(from) + " to " + seconds(last) + ")");
    const double step = job.speed / feed::kFramesPerSecond;
    const double span = (to - from) / step;
    if (!(span < kMaxFrames)) throw BadInput("the replay would take more than " + std::to_string(static_cast<long>(kMaxFrames)) + " frames");
    const std::size_t frames = static_cast<std::size_t>(std::floor(span + 1e-9)) + 1;

    PanelSession ps(panel, job.module_dir);
    const auto writer = writer_for(job.output);
    Session& session = ps.session();
    // The set-up's frames already see the flight's first moment, so that what gauges carry from frame
    // to frame (a lamp that follows others a frame later) starts from it.
    binding.apply_at(flight, from, session.state().variables);
    job.setup.apply_to(session);
    const auto timestamp = [](std::size_t i) { return static_cast<int>(std::lround(static_cast<double>(i) * 1000.0 / feed::kFramesPerSecond)); };
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = from + static_cast<double>(i) * job.speed / feed::kFramesPerSecond;
        binding.apply_at(flight, t, session.state().variables);
        session.frame();
        if (job.on_frame) job.on_frame(t, session);
        cairo_surface_t* picture = ps.draw(job.night);
        if (job.on_picture) job.on_picture(ps, picture);
        writer->add(picture, timestamp(i));
    }
    writer->finish(timestamp(frames));
    return frames;
}

}  // namespace host::render

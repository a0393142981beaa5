#include "replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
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
    // `changed`: where the frame may differ from the one before (the first frame is taken whole).
    virtual void add(cairo_surface_t* frame, int timestamp_ms, const std::vector<PanelSession::Box>& changed) = 0;
    virtual void finish(int end_ms) = 0;
};

// A changed pixel as a clip's frame shows it: each colour rounded to a multiple of 8 (within 4 of it).
// Near-lossless: over a flight the frames come out a third smaller than exact ones, and smaller than
// the lossy encoder's at quality 80, whose error at a needle's edge is larger.
std::uint32_t nearly(std::uint32_t argb) {
    std::uint32_t out = argb & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) out |= std::min(255u, (((argb >> shift) & 0xFFu) + 4) & ~7u) << shift;
    return out;
}

// Frame after frame as the sub-frame of what changed: the box round the pixels that differ from the
// frame before, those pixels in it (nearly) and the others transparent, blended over the canvas (or,
// where a pixel turns less than opaque, the box as it is, replacing what is under it). Only the
// panel's repainted boxes are looked at. The first frame is exact.
class WebpWriter : public ClipWriter {
public:
    explicit WebpWriter(std::string path) : path_(std::move(path)), mux_(WebPMuxNew()) {
        if (!mux_) cannot_write(path_, "the WebP writer cannot start");
    }
    ~WebpWriter() override { WebPMuxDelete(mux_); }

    void add(cairo_surface_t* frame, int timestamp_ms, const std::vector<PanelSession::Box>& changed) override {
        const int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
        if (w < 1 || h < 1 || w > 16384 || h > 16384) cannot_write(path_, "a WebP frame is 1 to 16384 pixels each way");
        Box box{0, 0, w, h};
        bool blend = false;
        if (shown_.empty()) {
            straight_pixels(frame, shown_);
            width_ = w;
            height_ = h;
            sub_ = shown_;
        } else {
            if (w != width_ || h != height_) cannot_write(path_, "the frames change size");
            cairo_surface_flush(frame);
            box = changes(frame, changed);
            blend = !fading_;
            if (box.x1 <= box.x0) {
                box = {0, 0, 1, 1};  // a frame like the one before: one transparent pixel
                blend = true;
                sub_.assign(1, 0);
            }
        }
        push_pending(timestamp_ms);
        pending_ = encode_runs_lossless(sub_, box.x1 - box.x0, box.y1 - box.y0);
        pending_info_ = {.x_offset = box.x0, .y_offset = box.y0, .id = WEBP_CHUNK_ANMF, .dispose_method = WEBP_MUX_DISPOSE_NONE,
                         .blend_method = blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND};
        pending_ms_ = timestamp_ms;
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
    using Box = PanelSession::Box;

    // A row of the frame's pixels as Cairo keeps them.
    static const std::uint32_t* row_of(cairo_surface_t* frame, int y) {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(frame) +
                                                      static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(frame));
    }
    static std::uint32_t straight(std::uint32_t p) { return (p >> 24) == 0xFF ? p : straight_argb(p); }

    // Compares the changed boxes with what the clip shows, takes them in, and leaves in sub_ the
    // sub-frame of the pixels that differ; returns its box (starting on even pixels, as a sub-frame
    // must), empty if none differs. Boxes that overlap are compared before any is taken in.
    Box changes(cairo_surface_t* frame, const std::vector<Box>& changed) {
        std::vector<Box>& boxes = boxes_;
        boxes.clear();
        Box all{width_, height_, 0, 0};
        for (const Box& c : changed) {
            const Box b{std::max(c.x0, 0) & ~1, std::max(c.y0, 0) & ~1, std::min(c.x1, width_), std::min(c.y1, height_)};
            if (b.x0 >= b.x1 || b.y0 >= b.y1) continue;
            boxes.push_back(b);
            all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
        }
        if (boxes.empty()) return {0, 0, 0, 0};
        const std::size_t aw = static_cast<std::size_t>(all.x1 - all.x0);
        work_.assign(aw * static_cast<std::size_t>(all.y1 - all.y0), 0);
        Box diff{width_, height_, 0, 0};
        std::uint32_t fading = 0;  // a changed pixel less than opaque
        for (const Box& b : boxes) {
            for (int y = b.y0; y < b.y1; ++y) {
                const std::uint32_t* now = row_of(frame, y);
                const std::uint32_t* before = &shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
                std::uint32_t* out = &work_[static_cast<std::size_t>(y - all.y0) * aw + static_cast<std::size_t>(b.x0 - all.x0)];
                int first = b.x1, last = -1;
                for (int x = b.x0; x < b.x1; ++x) {
                    const std::uint32_t p = straight(now[x]);
                    if (p == before[x]) continue;
                    out[x - b.x0] = nearly(p);
                    fading |= ~p & 0xFF000000u;
                    first = std::min(first, x);
                    last = x;
                }
                if (last < 0) continue;
                diff = {std::min(diff.x0, first), std::min(diff.y0, y), std::max(diff.x1, last + 1), y + 1 > diff.y1 ? y + 1 : diff.y1};
            }
        }
        for (const Box& b : boxes) {
            for (int y = b.y0; y < b.y1; ++y) {
                const std::uint32_t* now = row_of(frame, y);
                std::uint32_t* row = &shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
                for (int x = b.x0; x < b.x1; ++x) row[x] = straight(now[x]);
            }
        }
        if (diff.x1 == 0) return {0, 0, 0, 0};
        diff.x0 &= ~1;
        diff.y0 &= ~1;
        // The sub-frame: the changed pixels, or where one fades, the box as it now is.
        const std::vector<std::uint32_t>& from = fading ? shown_ : work_;
        const std::size_t stride = fading ? static_cast<std::size_t>(width_) : aw;
        const int ox = fading ? 0 : all.x0, oy = fading ? 0 : all.y0;
        sub_.clear();
        for (int y = diff.y0; y < diff.y1; ++y) {
            const auto row = from.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - oy) * stride);
            sub_.insert(sub_.end(), row + (diff.x0 - ox), row + (diff.x1 - ox));
        }
        fading_ = fading != 0;
        return diff;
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
    std::vector<std::uint32_t> shown_;  // the frame before, as drawn
    std::vector<std::uint32_t> work_, sub_;
    std::vector<Box> boxes_;
    bool fading_ = false;  // the last sub-frame has a pixel less than opaque
    std::vector<std::uint8_t> pending_;  // the last frame, pushed when its duration is known
    WebPMuxFrameInfo pending_info_{};
    int pending_ms_ = 0;
};

class PngFolderWriter : public ClipWriter {
public:
    explicit PngFolderWriter(std::string folder) : name_(folder), folder_(std::move(folder), "replay") {}

    void add(cairo_surface_t* frame, int, const std::vector<PanelSession::Box>&) override {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05zu.png", count_++);
        const std::vector<std::uint8_t>* bytes = nullptr;
        try {
            bytes = &png_.encode(frame);
        } catch (const std::runtime_error& e) {
            cannot_write(name_ + "/", e.what());
        }
        write_output_file(folder_.temporary() + name, *bytes, "picture");
    }

    void finish(int) override { folder_.commit(); }

private:
    std::string name_;
    OutputFolder folder_;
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
        writer->add(picture, timestamp(i), ps.repainted());
    }
    writer->finish(timestamp(frames));
    return frames;
}

}  // namespace host::render

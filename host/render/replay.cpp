#include "replay.h"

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
#include "renderer.h"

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

class WebpWriter : public ClipWriter {
public:
    explicit WebpWriter(std::string path) : path_(std::move(path)) {
        if (!WebPConfigInit(&config_)) cannot_write(path_, "the WebP encoder cannot start");
        config_.quality = 80;
        config_.method = 2;
    }
    ~WebpWriter() override {
        if (encoder_) WebPAnimEncoderDelete(encoder_);
    }

    void add(cairo_surface_t* frame, int timestamp_ms) override {
        const int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
        if (!encoder_) {
            WebPAnimEncoderOptions options;
            if (!WebPAnimEncoderOptionsInit(&options)) cannot_write(path_, "the WebP encoder cannot start");
            encoder_ = WebPAnimEncoderNew(w, h, &options);
            if (!encoder_) cannot_write(path_, "the WebP encoder cannot start");
        }
        // Cairo keeps premultiplied colour; WebP takes it straight.
        const int stride = cairo_image_surface_get_stride(frame);
        const unsigned char* px = cairo_image_surface_get_data(frame);
        pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t p;
                std::memcpy(&p, px + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x) * 4, 4);
                const std::uint32_t a = p >> 24;
                std::uint8_t* out = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
                // Most of a panel is opaque: nothing to undo there.
                const auto straight = [a](std::uint32_t c) { return a == 255 ? c : a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
                out[0] = static_cast<std::uint8_t>(straight(p & 0xFF));
                out[1] = static_cast<std::uint8_t>(straight((p >> 8) & 0xFF));
                out[2] = static_cast<std::uint8_t>(straight((p >> 16) & 0xFF));
                out[3] = static_cast<std::uint8_t>(a);
            }
        }
        WebPPicture picture;
        if (!WebPPictureInit(&picture)) cannot_write(path_, "the WebP encoder cannot start");
        picture.width = w;
        picture.height = h;
        picture.use_argb = 1;
        const bool ok = WebPPictureImportBGRA(&picture, pixels_.data(), w * 4) &&
                        WebPAnimEncoderAdd(encoder_, &picture, timestamp_ms, &config_);
        WebPPictureFree(&picture);
        if (!ok) cannot_write(path_, std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder_));
    }

    void finish(int end_ms) override {
        if (!encoder_ || !WebPAnimEncoderAdd(encoder_, nullptr, end_ms, nullptr)) cannot_write(path_, "the WebP encoder failed");
        WebPData data;
        WebPDataInit(&data);
        if (!WebPAnimEncoderAssemble(encoder_, &data)) cannot_write(path_, "the WebP encoder failed");
        try {
            write_output_file(path_, {data.bytes, data.size}, "replay");
        } catch (...) {
            WebPDataClear(&data);
            throw;
        }
        WebPDataClear(&data);
    }

private:
    std::string path_;
    WebPConfig config_{};
    WebPAnimEncoder* encoder_ = nullptr;
    std::vector<std::uint8_t> pixels_;
};

class PngFolderWriter : public ClipWriter {
public:
    explicit PngFolderWriter(std::string folder) : folder_(std::move(folder), "replay") {}

    void add(cairo_surface_t* frame, int) override {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05zu.png", count_++);
        write_png(frame, folder_.temporary() + name);
    }

    void finish(int) override { folder_.commit(); }

private:
    OutputFolder folder_;
    std::size_t count_ = 0;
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
        const Surface picture = ps.draw(job.night);
        writer->add(picture.get(), timestamp(i));
    }
    writer->finish(timestamp(frames));
    return frames;
}

}  // namespace host::render

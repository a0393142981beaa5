#include "stream.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <random>

#include "cockpit.h"

namespace host::web {
namespace {

// A stream that has had nothing to send for this long sends a comment, so that a page that went away is
// found by the failed write and its thread freed.
constexpr auto kQuiet = std::chrono::milliseconds(1000);

std::string event(const nlohmann::json& data, std::uint64_t seq) {
    return "id: " + std::to_string(seq) + "\ndata: " + data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n\n";
}

}  // namespace

const std::string& run_identity() {
    static const std::string id = [] {
        std::random_device device;
        std::mt19937_64 bits((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                             static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        static const char kDigits[] = "0123456789abcdef";
        std::string s;
        for (std::uint64_t v = bits(), k = 0; k < 16; ++k, v >>= 4) s += kDigits[v & 15];
        return s;
    }();
    return id;
}

void add_element_stream(httplib::Server& http, Cockpit& cockpit, StreamLimits limits) {
    http.Get("/api/elements", [&cockpit, limits](const httplib::Request&, httplib::Response& res) {
        if (++limits.open > limits.most) {
            --limits.open;
            res.status = 503;
            res.set_header("Retry-After", "1");
            res.set_content(R"({"error":"too many pages are open"})", "application/json; charset=utf-8");
            return;
        }
        // What this page has been sent: the poses as of the last event.
        struct Sent {
            explicit Sent(std::atomic<int>& o) : open(o) {}
            ~Sent() { --open; }  // the stream is over when its provider goes
            std::shared_ptr<const CockpitState> state;
            std::atomic<int>& open;
        };
        auto sent = std::make_shared<Sent>(limits.open);
        res.set_header("Cache-Control", "no-store");
        res.set_chunked_content_provider("text/event-stream", [&cockpit, sent, &stopping = limits.stopping](std::size_t, httplib::DataSink& sink) {
            if (stopping) return false;
            if (!sent->state) {
                sent->state = cockpit.state_after(0, std::chrono::milliseconds(0));
                const CockpitState& s = *sent->state;
                const nlohmann::json first = {{"run", run_identity()}, {"seq", s.seq}, {"frame", s.frame},
                                              {"poses", pose_changes({}, s.poses)}};
                const std::string text = "retry: 500\n" + event(first, s.seq);
                return sink.write(text.data(), text.size());
            }
            const auto next = cockpit.state_after(sent->state->seq, kQuiet);
            if (next->seq == sent->state->seq) return sink.write(":\n\n", 3);
            nlohmann::json changes = pose_changes(sent->state->poses, next->poses);
            sent->state = next;
            if (changes.is_null()) return sink.is_writable();
            const std::string text = event({{"seq", next->seq}, {"frame", next->frame}, {"poses", std::move(changes)}}, next->seq);
            return sink.write(text.data(), text.size());
        });
    });
}

}  // namespace host::web

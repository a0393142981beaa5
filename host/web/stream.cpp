#include "stream.h"

#include <httplib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "cockpit.h"
#include "json.h"
#include "sockets.h"

namespace host::web {
namespace {

using Clock = std::chrono::steady_clock;

// A stream that has had nothing to send for this long sends a comment, so that a page that went away is
// found by the failed write.
constexpr auto kQuiet = std::chrono::milliseconds(1000);
// While some stream has bytes its page has not taken yet, the hub tries again this often.
constexpr auto kRetry = std::chrono::milliseconds(20);

constexpr int kSendBuffer = 64 * 1024;

// One chunk of the chunked answer the stream's head announced.
std::string chunk(const std::string& text) {
    char size[24];
    std::snprintf(size, sizeof size, "%zx\r\n", text.size());
    return size + text + "\r\n";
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

std::string stream_event(const CockpitState* before, const CockpitState& now) {
    Json e = {{"seq", now.seq}, {"frame", now.frame}};
    if (!before) {
        e["run"] = run_identity();
        e["poses"] = pose_changes({}, now.poses);
        e["state"] = to_json(now);
    } else {
        Json poses = pose_changes(before->poses, now.poses);
        if (!poses.is_null()) e["poses"] = std::move(poses);
        Json state = state_changes(*before, now);
        if (!state.empty()) e["state"] = std::move(state);
    }
    return "id: " + std::to_string(now.seq) + "\ndata: " + e.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n\n";
}

// An open stream: its socket and the bytes its page has not taken yet.
struct StreamHub::Reader {
    socket_t socket;
    std::string unsent;
    bool gone = false;

    void flush() {
        while (!unsent.empty()) {
            // The socket does not wait: what the system will not take now stays here.
            const auto n = ::send(socket, unsent.data(), static_cast<int>(std::min<std::size_t>(unsent.size(), 1 << 20)), sockets::kSendFlags);
            if (n > 0) {
                unsent.erase(0, static_cast<std::size_t>(n));
            } else if (n < 0 && sockets::interrupted()) {
                continue;
            } else {
                if (n == 0 || !sockets::would_block()) gone = true;
                return;
            }
        }
    }
};

StreamHub::StreamHub(Cockpit& cockpit, StreamLimits limits) : cockpit_(cockpit), limits_(limits) {
    listener_ = cockpit_.on_publish([this] {
        {
            const std::lock_guard lock(mutex_);
            ++published_;
        }
        cv_.notify_one();
    });
    thread_ = std::thread([this] { loop(); });
}

StreamHub::~StreamHub() {
    cockpit_.drop_on_publish(listener_);
    stop();
    thread_.join();
    for (const socket_t s : arriving_) sockets::close(s);
}

bool StreamHub::reserve() {
    const std::lock_guard lock(mutex_);
    if (stopping_ || places_ >= limits_.most) return false;
    ++places_;
    return true;
}

void StreamHub::adopt(socket_t socket) {
    // Every write of the hub is one that does not wait: a page that does not read holds nothing up.
    sockets::set_nonblocking(socket);
    // And the system holds only so much of what it has not sent (a stream is tens of KB a second), so
    // that a page that stops reading is found by its backlog here, not after megabytes there.
    sockets::set_send_buffer(socket, kSendBuffer);
    {
        const std::lock_guard lock(mutex_);
        arriving_.push_back(socket);
    }
    cv_.notify_one();
}

void StreamHub::release() {
    const std::lock_guard lock(mutex_);
    --places_;
}

void StreamHub::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_one();
}

int StreamHub::open() const {
    const std::lock_guard lock(mutex_);
    return places_;
}

void StreamHub::loop() {
    std::vector<Reader> readers;
    std::shared_ptr<const CockpitState> sent;  // the state the open streams hold, as of the last event
    std::uint64_t seen = 0;
    auto last_write = Clock::now();
    for (;;) {
        std::vector<socket_t> arriving;
        {
            std::unique_lock lock(mutex_);
            const bool behind = std::any_of(readers.begin(), readers.end(), [](const Reader& r) { return !r.unsent.empty(); });
            cv_.wait_for(lock, behind ? kRetry : kQuiet, [&] { return stopping_ || !arriving_.empty() || published_ != seen; });
            if (stopping_) break;
            seen = published_;
            arriving.swap(arriving_);
        }
        if (readers.empty() && arriving.empty()) {
            sent.reset();  // no page asks: nothing is encoded
            continue;
        }
        const auto now = cockpit_.state_after(0, std::chrono::milliseconds(0));
        std::string text;
        if (sent && now->seq != sent->seq) {
            text = chunk(stream_event(sent.get(), *now));
        } else if (Clock::now() - last_write >= kQuiet) {
            text = chunk(":\n\n");
        }
        if (!text.empty()) {
            last_write = Clock::now();
            for (Reader& r : readers) r.unsent += text;
        }
        sent = now;
        if (!arriving.empty()) {
            const std::string first = chunk("retry: 500\n" + stream_event(nullptr, *now));
            for (const socket_t s : arriving) readers.push_back({s, first});
        }
        // A page that closed its stream: its socket reads as ended (an event source sends nothing).
        std::vector<pollfd> polls;
        for (const Reader& r : readers) polls.push_back({r.socket, POLLIN, 0});
        if (sockets::wait(polls.data(), polls.size(), 0) > 0) {
            for (std::size_t k = 0; k < polls.size(); ++k) {
                if (polls[k].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                    readers[k].gone = true;
                } else if (polls[k].revents & POLLIN) {
                    char discard[512];
                    const auto n = ::recv(readers[k].socket, discard, sizeof discard, 0);  // it does not wait
                    if (n == 0 || (n < 0 && !sockets::would_block())) readers[k].gone = true;
                }
            }
        }
        for (Reader& r : readers) {
            if (!r.gone) r.flush();
            if (r.unsent.size() > limits_.most_unsent) r.gone = true;  // fallen too far behind: it starts again
        }
        const auto ended = std::partition(readers.begin(), readers.end(), [](const Reader& r) { return !r.gone; });
        if (ended != readers.end()) {
            for (auto r = ended; r != readers.end(); ++r) {
                // Reset, not closed in turn: what the page has not taken is thrown away at once, and
                // a page that stopped reading learns that its stream is over without reading it all.
                sockets::reset(r->socket);
            }
            const std::lock_guard lock(mutex_);
            places_ -= static_cast<int>(readers.end() - ended);
            readers.erase(ended, readers.end());
        }
    }
    for (Reader& r : readers) sockets::close(r.socket);
    const std::lock_guard lock(mutex_);
    places_ -= static_cast<int>(readers.size());
}

void add_element_stream(httplib::Server& http, StreamHub& hub, std::function<socket_t()> take_socket) {
    http.Get("/api/elements", [&hub, take_socket](const httplib::Request&, httplib::Response& res) {
        if (!hub.reserve()) {
            res.status = 503;
            res.set_header("Retry-After", "1");
            res.set_content(R"({"error":"too many pages are open"})", "application/json; charset=utf-8");
            return;
        }
        // The place reserved is the hub's once it adopts the connection; given back if it never does.
        struct Place {
            explicit Place(StreamHub& h) : hub(h) {}
            ~Place() {
                if (!adopted) hub.release();
            }
            StreamHub& hub;
            bool adopted = false;
        };
        auto place = std::make_shared<Place>(hub);
        res.set_header("Cache-Control", "no-store");
        // Called once the head is sent: the connection goes to the hub, and the library, told that
        // the provider is done with it, leaves it be.
        res.set_chunked_content_provider("text/event-stream", [place, take_socket](std::size_t, httplib::DataSink&) {
            const socket_t socket = take_socket();
            if (socket != INVALID_SOCKET) {
                place->hub.adopt(socket);
                place->adopted = true;
            }
            return false;
        });
    });
}

}  // namespace host::web

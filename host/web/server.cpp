#include "server.h"

#include <httplib.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>

#include "host/core/error.h"
#include "json.h"
#include "stream.h"

namespace host::web {
namespace {

using Clock = std::chrono::steady_clock;

// No wait for a frame lasts longer than this, so that a page that goes away frees its thread soon.
constexpr auto kLongestWait = std::chrono::milliseconds(1000);
// Each open connection holds a thread while it is kept alive (a browser keeps up to six per server),
// so threads are many and an idle connection is let go soon.
// Each page's element stream holds one more for as long as the page is open.
constexpr int kMostStreams = 24;
constexpr std::size_t kThreads = 32 + kMostStreams;
constexpr time_t kKeepAliveSeconds = 2;

constexpr const char* kJsonType = "application/json; charset=utf-8";

void answer_json(httplib::Response& res, const Json& body, int status = 200) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    // Text that is not UTF-8 (a file name given on the command line) is replaced, never a failure.
    // With its charset named, httplib does not compress the answer: a state or a reply is a few KB that
    // loopback carries at once, and brotli at its default quality took tens of milliseconds for each.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), kJsonType);
}

void answer_error(httplib::Response& res, int status, const std::string& why) {
    answer_json(res, {{"error", why}}, status);
}

// A bucket of tokens per address: each change takes one, they come back at a fixed rate.
class RateLimit {
public:
    RateLimit(double rate, double burst) : rate_(rate), burst_(burst) {}

    bool take(const std::string& address) {
        const std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        if (buckets_.size() > 1024) buckets_.clear();  // no table grows without end
        auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
        Bucket& b = it->second;
        if (!fresh) {
            const double seconds = std::chrono::duration<double>(now - b.when).count();
            b.tokens = std::min(burst_, b.tokens + seconds * rate_);
            b.when = now;
        }
        if (b.tokens < 1.0) return false;
        b.tokens -= 1.0;
        return true;
    }

private:
    struct Bucket {
        double tokens;
        Clock::time_point when;
    };
    double rate_, burst_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

Json parse_body(const httplib::Request& req) {
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) throw RequestError(RequestError::Kind::Bad, "the body is not JSON");
    if (!body.is_object()) throw RequestError(RequestError::Kind::Bad, "the body is not a JSON object");
    return body;
}

bool flag_param(const httplib::Request& req, const char* name) {
    if (!req.has_param(name)) return false;
    const std::string v = req.get_param_value(name);
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    throw RequestError(RequestError::Kind::Bad, std::string("parameter '") + name + "' is not 0 or 1");
}

std::uint64_t whole_param(const httplib::Request& req, const char* name, std::uint64_t fallback, std::uint64_t high) {
    if (!req.has_param(name)) return fallback;
    const std::string v = req.get_param_value(name);
    std::uint64_t n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || n > high) {
        throw RequestError(RequestError::Kind::Bad,
                           std::string("parameter '") + name + "' is not a whole number from 0 to " + std::to_string(high));
    }
    return n;
}

int status_of(RequestError::Kind kind) {
    switch (kind) {
        case RequestError::Kind::Bad: return 400;
        case RequestError::Kind::NotFound: return 404;
        case RequestError::Kind::Conflict: return 409;
        case RequestError::Kind::TooMany: return 429;
        case RequestError::Kind::Unavailable: return 503;
        case RequestError::Kind::Failed: return 500;
    }
    return 500;
}

}  // namespace

struct Server::Impl {
    Impl(Cockpit& c, ServerLimits l) : cockpit(c), limits(l), rate(l.changes_per_second, l.change_burst) {}

    Cockpit& cockpit;
    ServerLimits limits;
    RateLimit rate;
    std::atomic<int> waiting{0};
    std::atomic<int> streams{0};  // element streams open
    std::atomic<bool> stopping{false};  // ends the streams, so that the server's threads can be joined
    httplib::Server http;

    // Runs a handler, turning what it throws into the answer the client gets.
    template <class F>
    void guarded(httplib::Response& res, F&& f) {
        try {
            f();
        } catch (const RequestError& e) {
            answer_error(res, status_of(e.kind), e.what());
        } catch (const BadInput& e) {
            answer_error(res, 400, e.what());
        } catch (const std::exception& e) {
            answer_error(res, 500, e.what());
        }
    }

    // A change the page asks for: rate-bounded, its body a JSON object that `handle` decodes, passes to
    // the cockpit and answers.
    template <class F>
    void change(const char* path, F handle) {
        http.Post(path, [this, handle](const httplib::Request& req, httplib::Response& res) {
            guarded(res, [&] {
                if (!rate.take(req.remote_addr)) throw RequestError(RequestError::Kind::TooMany, "too many requests; slow down");
                answer_json(res, handle(parse_body(req)));
            });
        });
    }

    void routes() {
        http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        http.set_payload_max_length(limits.max_body);
        http.set_read_timeout(5, 0);
        http.set_write_timeout(5, 0);
        http.set_keep_alive_max_count(1000);
        http.set_keep_alive_timeout(kKeepAliveSeconds);
        http.set_tcp_nodelay(true);  // an answer's small writes go out at once, not after the peer's delayed acknowledgement

        for (const PageFile& f : page_files()) {
            http.Get(f.path, [&f](const httplib::Request&, httplib::Response& res) {
                res.set_header("Cache-Control", "no-cache");
                res.set_content(f.bytes.data(), f.bytes.size(), (std::string(f.type) + "; charset=utf-8").c_str());
            });
        }
        // The page has no icon; saying so keeps browsers from reporting a missing one.
        http.Get("/favicon.ico", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        http.Get("/api/layout", [this, layout = to_json(cockpit.layout())](const httplib::Request&, httplib::Response& res) {
            answer_json(res, layout);
        });
        http.Get("/api/state", [this](const httplib::Request& req, httplib::Response& res) {
            guarded(res, [&] {
                const auto since = whole_param(req, "since", 0, UINT64_MAX);
                const auto log_after = whole_param(req, "log", 0, UINT64_MAX);  // the last log entry the page has
                auto wait = std::chrono::milliseconds(whole_param(req, "wait", 0, kLongestWait.count()));
                // Only so many wait at once; the rest are answered at once and simply ask again.
                if (++waiting > limits.max_waiting) wait = std::chrono::milliseconds(0);
                try {
                    answer_json(res, to_json(*cockpit.state(since, wait), log_after));
                } catch (...) {
                    --waiting;
                    throw;
                }
                --waiting;
            });
        });
        http.Get(R"(/api/tile/(\d{1,6}))", [this](const httplib::Request& req, httplib::Response& res) {
            guarded(res, [&] {
                const std::size_t id = std::stoul(req.matches[1].str());
                const std::string png = cockpit.tile(id, flag_param(req, "night"), flag_param(req, "large"));
                res.set_header("Cache-Control", "no-store");
                res.set_content(png, "image/png");
            });
        });
        add_element_stream(http, cockpit, {streams, stopping, kMostStreams});
        // What the page draws the gauges from: their element trees, and their modules' bitmaps.
        http.Get("/api/gauges", [this, gauges = cockpit.element_layout()](const httplib::Request&, httplib::Response& res) {
            answer_json(res, gauges);
        });
        http.Get(R"(/api/bitmap/(\d{1,6})/(\d{1,9}))", [this](const httplib::Request& req, httplib::Response& res) {
            guarded(res, [&] {
                const std::string png = cockpit.bitmap_png(std::stoul(req.matches[1].str()), std::stoul(req.matches[2].str()));
                res.set_header("Cache-Control", "no-cache");
                res.set_content(png, "image/png");
            });
        });
        http.Get("/api/record", [this](const httplib::Request&, httplib::Response& res) {
            guarded(res, [&] {
                res.set_header("Content-Disposition", "attachment; filename=\"session.scn\"");
                res.set_content(cockpit.record(), "text/plain; charset=utf-8");
            });
        });
        Cockpit& c = cockpit;
        change("/api/mouse", [&c](const Json& b) { return to_json(c.mouse(decode_mouse(b))); });
        change("/api/hover", [&c](const Json& b) { return to_json(c.hover(decode_hover(b))); });
        change("/api/variable", [&c](const Json& b) { return to_json(c.set_variable(decode_variable(b))); });
        change("/api/failure", [&c](const Json& b) { return failure_json(c.set_failure(decode_failure(b))); });
        change("/api/look", [&c](const Json& b) { return to_json(c.set_look(decode_look(b))); });
        change("/api/window", [&c](const Json& b) { return window_json(c.set_window(decode_window(b))); });

        // Everything else, and every refusal httplib makes itself (a body too large, a bad request
        // line), gets a JSON error; nothing outside the page's own files is ever served.
        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return;
            const char* why = res.status == 404 ? "no such page or request"
                              : res.status == 413 ? "the request body is too large"
                                                  : "the request cannot be served";
            answer_error(res, res.status, why);
        });
        http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            answer_error(res, 500, "the request failed");
        });
    }
};

Server::Server(Cockpit& cockpit, ServerLimits limits) : impl_(std::make_unique<Impl>(cockpit, limits)) { impl_->routes(); }

Server::~Server() { stop(); }

int Server::bind(const std::string& address, int port) {
    const int bound = port == 0 ? impl_->http.bind_to_any_port(address) : (impl_->http.bind_to_port(address, port) ? port : -1);
    if (bound <= 0) throw BadInput("cannot listen on " + address + " port " + std::to_string(port));
    return bound;
}

void Server::run() { impl_->http.listen_after_bind(); }

void Server::stop() {
    impl_->stopping = true;
    impl_->http.stop();
}

namespace {

std::atomic<bool> g_interrupted{false};
extern "C" void on_signal(int) { g_interrupted = true; }

}  // namespace

int serve(const ServeOptions& options) {
    if (!(options.rate >= 1 && options.rate <= 1000)) throw BadInput("--rate must be from 1 to 1000 frames a second");
    if (options.port < 0 || options.port > 65535) throw BadInput("--port must be from 0 to 65535");
    Cockpit cockpit({.panel_files = options.panel_files,
                     .module_dir = options.module_dir,
                     .rate = options.rate,
                     .feed = options.feed,
                     .map = options.map});
    Server server(cockpit);
    const int port = server.bind(options.address, options.port);
    const bool any = options.address == "0.0.0.0" || options.address == "::";
    std::cout << "gaugehost: serving " << options.panel_files.front() << " at http://"
              << (any ? std::string("127.0.0.1") : options.address) << ":" << port << "/" << std::endl;
    cockpit.start();
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    std::signal(SIGPIPE, SIG_IGN);  // a page that goes away mid-answer is no reason to stop
    std::thread watcher([&] {
        while (!g_interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.stop();
    });
    server.run();
    g_interrupted = true;
    watcher.join();
    cockpit.stop();
    return 0;
}

}  // namespace host::web

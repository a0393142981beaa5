#include "server.h"

#include <httplib.h>

#ifdef _WIN32  // Winsock (see `sockets` below)
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "host/core/error.h"
#include "json.h"
#include "sockets.h"
#include "stream.h"

namespace host::web {
namespace {


using Clock = std::chrono::steady_clock;

// No wait for a frame lasts longer than this, so that a page that goes away frees its thread soon.
constexpr auto kLongestWait = std::chrono::milliseconds(1000);
// Each open connection holds a thread while it is kept alive (a browser keeps up to six per server, and
// twenty browsers loading at once hold over a hundred), so threads are many and an idle connection is
// let go soon. Event streams hold none (stream.h).
constexpr std::size_t kThreads = 192;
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

// A bucket of tokens per address: each change takes one, they come back at a fixed rate. The table
// holds at most `max_addresses`: when it is full, buckets that have filled up again (as good as new)
// make room, and an address that finds no room waits until some do; no address's bucket is ever
// refilled early to make room, so that many addresses cannot reset the bucket of one.
class RateLimit {
public:
    RateLimit(double rate, double burst, std::size_t max_addresses) : rate_(rate), burst_(burst), max_(max_addresses) {}

    bool take(const std::string& address) {
        const std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        auto it = buckets_.find(address);
        if (it == buckets_.end()) {
            if (buckets_.size() >= max_) {
                std::erase_if(buckets_, [&](const auto& kv) { return tokens(kv.second, now) >= burst_; });
                if (buckets_.size() >= max_) return false;
            }
            it = buckets_.emplace(address, Bucket{burst_, now}).first;
        }
        Bucket& b = it->second;
        b.tokens = tokens(b, now);
        b.when = now;
        if (b.tokens < 1.0) return false;
        b.tokens -= 1.0;
        return true;
    }

private:
    struct Bucket {
        double tokens;
        Clock::time_point when;
    };
    double tokens(const Bucket& b, Clock::time_point now) const {
        return std::min(burst_, b.tokens + std::chrono::duration<double>(now - b.when).count() * rate_);
    }
    double rate_, burst_;
    std::size_t max_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

// The numbers (variables, failure keys) clients have set: each address may set so many different
// ones, and all of them together so many, so that no client makes the state grow without end.
class Created {
public:
    Created(std::size_t per_address, std::size_t total, std::size_t max_addresses)
        : per_address_(per_address), total_(total), max_addresses_(max_addresses) {}

    bool admit(const std::string& address, std::uint32_t number) {
        const std::lock_guard lock(mutex_);
        auto it = by_address_.find(address);
        if (it == by_address_.end()) {
            if (by_address_.size() >= max_addresses_) return all_.contains(number);
            it = by_address_.emplace(address, std::set<std::uint32_t>{}).first;
        }
        std::set<std::uint32_t>& mine = it->second;
        if (mine.contains(number)) return true;
        if (mine.size() >= per_address_) return false;
        if (!all_.contains(number) && all_.size() >= total_) return false;
        mine.insert(number);
        all_.insert(number);
        return true;
    }

private:
    std::size_t per_address_, total_, max_addresses_;
    std::mutex mutex_;
    std::map<std::string, std::set<std::uint32_t>> by_address_;
    std::set<std::uint32_t> all_;
};

// The journal lines each address's changes have added to the recording: so many and no more, so that
// no client fills the journal (which would stop the recording of everyone's session).
class Journaled {
public:
    Journaled(std::size_t per_address, std::size_t max_addresses) : per_address_(per_address), max_addresses_(max_addresses) {}

    bool may(const std::string& address) {
        const std::lock_guard lock(mutex_);
        const auto it = used_.find(address);
        return it == used_.end() ? used_.size() < max_addresses_ : it->second < per_address_;
    }
    void add(const std::string& address, std::size_t lines) {
        if (lines == 0) return;
        const std::lock_guard lock(mutex_);
        used_[address] += lines;
    }

private:
    std::size_t per_address_, max_addresses_;
    std::mutex mutex_;
    std::map<std::string, std::size_t> used_;
};

// Whether the socket is ready for `events` (POLLIN, POLLOUT) within the time given.
bool ready(socket_t sock, short events, std::chrono::milliseconds timeout) {
    pollfd p{sock, events, 0};
    int n;
    do n = sockets::wait(&p, 1, static_cast<int>(timeout.count()));
    while (n < 0 && sockets::interrupted());
    return n > 0;
}

// A connection's socket as httplib reads and writes it, but each request must arrive whole (its
// line, headers and body) by a deadline set when its first byte is there: the library's own stream
// bounds only each read, so that a client sending a byte now and then could hold a thread for ever.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, std::chrono::milliseconds read_timeout, std::chrono::milliseconds write_timeout)
        : sock_(sock), read_timeout_(read_timeout), write_timeout_(write_timeout) {}

    void start_request(std::chrono::milliseconds deadline) { deadline_ = Clock::now() + deadline; }

    bool is_readable() const override { return begin_ < end_ || wait(POLLIN, read_wait()); }
    bool is_writable() const override { return wait(POLLOUT, write_timeout_); }

    ssize_t read(char* ptr, std::size_t size) override {
        if (begin_ == end_) {  // the library reads a request's line and headers a byte at a time
            if (!wait(POLLIN, read_wait())) return -1;
            ssize_t n;
            do n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            while (n < 0 && sockets::interrupted());
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        const int chunk = static_cast<int>(std::min<std::size_t>(size, 1 << 30));  // Winsock sends an int's worth
        do n = ::send(sock_, ptr, chunk, sockets::kSendFlags);
        while (n < 0 && sockets::interrupted());
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { name_of(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { name_of(::getsockname, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    std::chrono::milliseconds read_wait() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        return std::clamp(left, std::chrono::milliseconds(0), read_timeout_);
    }
    bool wait(short events, std::chrono::milliseconds timeout) const { return ready(sock_, events, timeout); }
    template <class Get>
    void name_of(Get get, std::string& ip, int& port) const {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        char host[NI_MAXHOST] = {}, serv[NI_MAXSERV] = {};
        if (get(sock_, reinterpret_cast<sockaddr*>(&a), &length) != 0 ||
            ::getnameinfo(reinterpret_cast<sockaddr*>(&a), length, host, sizeof host, serv, sizeof serv, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
            return;
        }
        ip = host;
        port = std::atoi(serv);
    }

    socket_t sock_;
    std::chrono::milliseconds read_timeout_, write_timeout_;
    Clock::time_point deadline_ = Clock::now();
    char buffer_[4096];
    std::size_t begin_ = 0, end_ = 0;
};

// The library's server, each connection read through a DeadlineStream, and only so many connections
// of one address at once waiting for a request to arrive (a new connection until its first request
// has arrived, a kept-alive one from its next request's first byte until it has arrived), so that
// clients that send a byte now and then cannot take every thread; the pages' event streams and the
// requests being answered do not count. A new connection beyond is answered 429 at once and closed.
class EdgeServer : public httplib::Server {
public:
    EdgeServer(std::size_t per_address, std::chrono::milliseconds deadline) : per_address_(per_address), deadline_(deadline) {}

    // From a request's handler: the request has arrived whole, its connection no longer counts.
    static void arrived() {
        if (t_current) t_current->arrived();
    }
    // From a request's handler: this request's connection, given to the caller (INVALID_SOCKET if
    // none): the server takes no further request from it and leaves it open once this request is over.
    static socket_t take_socket() {
        if (!t_current || t_current->taken) return INVALID_SOCKET;
        t_current->taken = true;
        return t_current->socket;
    }

private:
    struct Arriving {
        EdgeServer& server;
        std::string address;
        bool counted;
        socket_t socket;
        bool taken = false;
        void arrived() {
            if (counted) server.let_go(address);
            counted = false;
        }
    };
    static inline thread_local Arriving* t_current = nullptr;  // the connection this thread serves

    bool process_and_close_socket(socket_t sock) override {
        using std::chrono::milliseconds;
        DeadlineStream stream(sock, milliseconds(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                              milliseconds(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
        std::string address;
        int port = 0;
        stream.get_remote_ip_and_port(address, port);
        bool ret = false;
        Arriving connection{*this, address, false, sock};
        t_current = &connection;
        // As the library serves a connection: requests while it is kept alive, the last one closing it.
        // A connection counts from its request's first byte (a browser opens some before it has a
        // request to send, and they wait no longer than a kept-alive one).
        for (std::size_t count = keep_alive_max_count_; svr_sock_ != INVALID_SOCKET && count > 0; --count) {
            if (!stream.is_readable() && !ready(sock, POLLIN, std::chrono::seconds(keep_alive_timeout_sec_))) break;
            if (!connection.counted && !(connection.counted = hold(address))) {
                const std::string why = R"({"error":"this client has as many connections open as it may"})";
                const std::string refusal = "HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\nContent-Length: " +
                                            std::to_string(why.size()) + "\r\nConnection: close\r\n\r\n" + why;
                ::send(sock, refusal.data(), static_cast<int>(refusal.size()), sockets::kRefusalFlags);
                break;
            }
            stream.start_request(deadline_);
            bool closed = false;
            ret = process_request(stream, count == 1, closed, nullptr);
            if (!ret || closed || connection.taken) break;
        }
        connection.arrived();
        t_current = nullptr;
        if (connection.taken) return true;  // the event stream's now: left open for its new owner
        sockets::close(sock);
        return ret;
    }

    bool hold(const std::string& address) {
        const std::lock_guard lock(mutex_);
        std::size_t& n = open_[address];
        if (n >= per_address_) return false;
        ++n;
        return true;
    }
    void let_go(const std::string& address) {
        const std::lock_guard lock(mutex_);
        if (--open_[address] == 0) open_.erase(address);
    }

    std::size_t per_address_;
    std::chrono::milliseconds deadline_;
    std::mutex mutex_;
    std::map<std::string, std::size_t> open_;
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool address_literal(std::string name) {
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    in6_addr v6;
    in_addr v4;
    return ::inet_pton(AF_INET, name.c_str(), &v4) == 1 || ::inet_pton(AF_INET6, name.c_str(), &v6) == 1;
}

// A Host header's name (lower case) and port (80 if it names none); false if it is not one.
bool split_host(const std::string& host, std::string& name, int& port) {
    std::size_t colon = std::string::npos;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) return false;
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':') return false;
            colon = close + 1;
        }
    } else {
        colon = host.find(':');
    }
    name = lower(host.substr(0, colon));
    port = 80;
    if (colon != std::string::npos) {
        const char* b = host.data() + colon + 1;
        const char* e = host.data() + host.size();
        const auto r = std::from_chars(b, e, port);
        if (b == e || r.ec != std::errc() || r.ptr != e) return false;
    }
    return !name.empty();
}

std::string cookie_value(const httplib::Request& req, const std::string& name) {
    const std::string cookies = req.get_header_value("Cookie");
    std::size_t at = 0;
    while (at < cookies.size()) {
        std::size_t end = cookies.find(';', at);
        if (end == std::string::npos) end = cookies.size();
        std::string pair = cookies.substr(at, end - at);
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.starts_with(name + "=")) return pair.substr(name.size() + 1);
        at = end + 1;
    }
    return "";
}

// Compares in a time that does not tell how much of the key was right.
bool same_key(const std::string& given, const std::string& key) {
    unsigned char diff = given.size() == key.size() ? 0 : 1;
    for (std::size_t i = 0; i < key.size(); ++i) diff |= static_cast<unsigned char>(key[i] ^ (i < given.size() ? given[i] : 0));
    return diff == 0;
}

std::string random_key() {
    std::random_device device;  // the system's source of randomness
    static const char kDigits[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 8; ++i) {
        const unsigned v = device();
        for (int k = 0; k < 8; k += 2) {
            const unsigned byte = (v >> (k * 4)) & 0xFF;
            key += kDigits[byte >> 4];
            key += kDigits[byte & 15];
        }
    }
    return key;
}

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

// The bitmaps' PNGs as encoded for the modules loaded now (`reloads`: how many rebuilt ones have been
// loaded so far); a reload empties it. Holds what the modules carry, which the placements bound.
class Bitmaps {
public:
    // Encoded one at a time: many pages loading at once ask for the same bitmaps together, and each is
    // then encoded once, not once for each of them (a quick job for the host each).
    template <class Encode>
    std::string get(std::uint64_t reloads, std::size_t placement, std::uint32_t id, Encode encode) {
        const std::lock_guard lock(mutex_);
        if (reloads != reloads_) {
            pngs_.clear();
            reloads_ = reloads;
        }
        if (const auto it = pngs_.find({placement, id}); it != pngs_.end()) return it->second;
        std::string png = encode();  // throws for a bitmap the module lacks: nothing kept
        pngs_.emplace(std::pair{placement, id}, png);
        return png;
    }

private:
    std::mutex mutex_;
    std::uint64_t reloads_ = 0;
    std::map<std::pair<std::size_t, std::uint32_t>, std::string> pngs_;
};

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
    Impl(Cockpit& c, ServerLimits l, Edge e)
        : cockpit(c), limits(l), edge(std::move(e)), rate(l.changes_per_second, l.change_burst, l.max_addresses),
          variables(l.max_created, l.max_created_total, l.max_addresses),
          failures(l.max_created, l.max_created_total, l.max_addresses), journaled(l.max_journaled, l.max_addresses),
          hub(c, {.most = l.max_streams, .most_unsent = l.stream_backlog}), http(l.max_connections, l.request_deadline) {
        for (std::string& n : edge.names) n = lower(n);
    }

    Cockpit& cockpit;
    ServerLimits limits;
    Edge edge;
    RateLimit rate;
    Created variables, failures;
    Journaled journaled;
    std::atomic<int> waiting{0};
    int port = 0;
    socket_t listener = INVALID_SOCKET;
    StreamHub hub;
    Bitmaps bitmaps;
    EdgeServer http;

    bool known_name(const std::string& name) const {
        if (name == "localhost" || name == "127.0.0.1" || name == "[::1]") return true;
        if (std::find(edge.names.begin(), edge.names.end(), name) != edge.names.end()) return true;
        return edge.address_literals && address_literal(name);
    }

    std::string cookie_name() const { return "gaugehost-key-" + std::to_string(port); }

    // Every request, before its body is read: the checks that keep other sites and networks out, and
    // the bound on bodies sent in chunks (whose length is not known before they are read).
    httplib::Server::HandlerResponse admit(const httplib::Request& req, httplib::Response& res) {
        // A request without a body to read has arrived whole; a change has once its handler runs.
        if (req.method == "GET" || req.method == "HEAD" || req.method == "OPTIONS") EdgeServer::arrived();
        const auto refuse = [&](int status, const std::string& why) {
            answer_error(res, status, why);
            res.set_header("Connection", "close");  // what the body holds is never read
            return httplib::Server::HandlerResponse::Handled;
        };
        const std::string host = req.get_header_value("Host");
        std::string name;
        int host_port = 0;
        if (!split_host(host, name, host_port) || host_port != port || !known_name(name)) {
            return refuse(403, "this server does not answer for the host '" + host.substr(0, 100) + "'");
        }
        if (!edge.key.empty()) {
            const bool in_query = req.has_param("key");
            std::string given = in_query ? req.get_param_value("key") : req.get_header_value("X-Gaugehost-Key");
            if (given.empty()) given = cookie_value(req, cookie_name());
            if (!same_key(given, edge.key)) return refuse(403, "this server needs its key: open the address it printed, with its ?key=");
            if (in_query) res.set_header("Set-Cookie", cookie_name() + "=" + edge.key + "; Path=/; HttpOnly; SameSite=Strict");
        }
        const std::string site = lower(req.get_header_value("Sec-Fetch-Site"));
        const bool navigation = req.method == "GET" && !req.path.starts_with("/api/") &&
                                lower(req.get_header_value("Sec-Fetch-Mode")) == "navigate";
        if (!site.empty() && site != "same-origin" && site != "none" && !navigation) {
            return refuse(403, "requests from other sites are refused");
        }
        if (req.has_header("Transfer-Encoding")) return refuse(411, "a request body needs a Content-Length");
        if (req.method == "POST") {  // the only method that changes anything; the others find no page
            std::string type = lower(req.get_header_value("Content-Type"));
            type = type.substr(0, type.find(';'));
            type.erase(type.find_last_not_of(" \t") + 1);
            if (type != "application/json") return refuse(415, "a change is sent as application/json");
            if (req.has_header("Origin") && lower(req.get_header_value("Origin")) != "http://" + lower(host)) {
                return refuse(403, "changes from other sites are refused");
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    }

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
        } catch (...) {
            answer_error(res, 500, "the request failed");
        }
    }

    // A change the page asks for: rate-bounded, its body a JSON object that `handle` decodes, passes to
    // the cockpit and answers. One that `journals` is refused to a client that has journaled its share.
    template <class F>
    void change(const char* path, F handle, bool journals = true) {
        http.Post(path, [this, handle, journals](const httplib::Request& req, httplib::Response& res) {
            EdgeServer::arrived();
            guarded(res, [&] {
                if (!rate.take(req.remote_addr)) throw RequestError(RequestError::Kind::TooMany, "too many requests; slow down");
                if (journals && !journaled.may(req.remote_addr)) {
                    throw RequestError(RequestError::Kind::TooMany, "this client has added as much to the session's recording as it may");
                }
                const std::size_t before = Cockpit::journaled_by_this_thread();
                try {
                    answer_json(res, handle(req.remote_addr, parse_body(req)));
                } catch (...) {
                    journaled.add(req.remote_addr, Cockpit::journaled_by_this_thread() - before);
                    throw;
                }
                journaled.add(req.remote_addr, Cockpit::journaled_by_this_thread() - before);
            });
        });
    }

    // Refuses a number an address may not add to what it has set.
    static void created(Created& table, const std::string& address, std::uint32_t number, const char* what) {
        if (!table.admit(address, number)) {
            throw RequestError(RequestError::Kind::TooMany, std::string("this client has set as many different ") + what + " as it may");
        }
    }

    void routes() {
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) { return admit(req, res); });
        // The listening socket is kept to widen its backlog once it listens.
        http.set_socket_options([this](socket_t sock) {
            sockets::set_listen_options(sock);
            listener = sock;
        });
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
        add_element_stream(http, hub, [] { return EdgeServer::take_socket(); });
        // What the page draws the gauges from: their element trees, and their modules' bitmaps.
        http.Get("/api/gauges", [this, gauges = cockpit.element_layout()](const httplib::Request&, httplib::Response& res) {
            answer_json(res, gauges);
        });
        // A bitmap is the same until its module is loaded again: encoded once for every page, and
        // not sent again to a browser that has it (its tag names the run and the modules' reloads).
        http.Get(R"(/api/bitmap/(\d{1,6})/(\d{1,9}))", [this](const httplib::Request& req, httplib::Response& res) {
            guarded(res, [&] {
                const std::size_t placement = std::stoul(req.matches[1].str());
                const auto id = static_cast<std::uint32_t>(std::stoul(req.matches[2].str()));
                const std::uint64_t reloads = cockpit.state_after(0, std::chrono::milliseconds(0))->reloads;
                const std::string tag = "\"" + run_identity() + "-" + std::to_string(reloads) + "\"";
                res.set_header("Cache-Control", "no-cache");
                res.set_header("ETag", tag);
                if (req.get_header_value("If-None-Match") == tag) {
                    res.status = 304;
                    return;
                }
                res.set_content(bitmaps.get(reloads, placement, id, [&] { return cockpit.bitmap_png(placement, id); }), "image/png");
            });
        });
        http.Get("/api/record", [this](const httplib::Request&, httplib::Response& res) {
            guarded(res, [&] {
                res.set_header("Content-Disposition", "attachment; filename=\"session.scn\"");
                res.set_content(cockpit.record(), "text/plain; charset=utf-8");
            });
        });
        Cockpit& c = cockpit;
        change("/api/mouse", [&c](const std::string&, const Json& b) { return to_json(c.mouse(decode_mouse(b))); });
        change("/api/hover", [&c](const std::string&, const Json& b) { return to_json(c.hover(decode_hover(b))); }, false);
        change("/api/variable", [this, &c](const std::string& from, const Json& b) {
            const VariableRequest r = decode_variable(b);
            created(variables, from, r.number, "variables");
            return to_json(c.set_variable(r));
        });
        change("/api/failure", [this, &c](const std::string& from, const Json& b) {
            const FailureRequest r = decode_failure(b);
            if (r.on) created(failures, from, r.key, "failure keys");
            return failure_json(c.set_failure(r));
        });
        change("/api/look", [&c](const std::string&, const Json& b) { return to_json(c.set_look(decode_look(b))); }, false);
        change("/api/window", [&c](const std::string&, const Json& b) { return window_json(c.set_window(decode_window(b))); });
        change("/api/start", [&c](const std::string&, const Json& b) { return Json{{"seq", c.start_from(decode_start(b))}}; });
        change("/api/hand", [&c](const std::string&, const Json& b) { return to_json(c.hand(decode_hand(b))); }, false);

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

Server::Server(Cockpit& cockpit, ServerLimits limits, Edge edge)
    : impl_(std::make_unique<Impl>(cockpit, limits, std::move(edge))) {
    impl_->routes();
}

Server::~Server() { stop(); }

int Server::bind(const std::string& address, int port) {
    const int bound = port == 0 ? impl_->http.bind_to_any_port(address) : (impl_->http.bind_to_port(address, port) ? port : -1);
    if (bound <= 0) throw BadInput("cannot listen on " + address + " port " + std::to_string(port));
    impl_->port = bound;
    // Many clients may connect at once: the backlog the system allows, not the library's five.
    if (impl_->listener != INVALID_SOCKET) ::listen(impl_->listener, SOMAXCONN);
    return bound;
}

void Server::run() { impl_->http.listen_after_bind(); }

void Server::stop() {
    impl_->hub.stop();
    impl_->http.stop();
}

namespace {

std::atomic<bool> g_interrupted{false};
extern "C" void on_signal(int) { g_interrupted = true; }

#ifdef _WIN32  // Winsock: Ctrl-C, Ctrl-Break and the console closing stop the server as a signal does
BOOL WINAPI on_console_event(DWORD) {
    g_interrupted = true;
    return TRUE;
}
#endif

// The address others on the network reach an any-address server at: the first interface up that is
// not loopback (IPv4 first), else the machine's name.
std::string reachable_address([[maybe_unused]] bool v6) {
    std::string found;
#ifndef _WIN32  // Winsock: the machine's name is given instead
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (int want : {AF_INET, AF_INET6}) {
            if (want == AF_INET6 && !v6 && !found.empty()) break;
            for (const ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
                if (!i->ifa_addr || i->ifa_addr->sa_family != want || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
                char text[INET6_ADDRSTRLEN] = {};
                const void* a = want == AF_INET ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr)
                                                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr);
                if (::inet_ntop(want, a, text, sizeof text)) found = want == AF_INET ? std::string(text) : "[" + std::string(text) + "]";
            }
        }
        ::freeifaddrs(list);
    }
#endif
    if (found.empty()) {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) == 0) found = name;
    }
    return found;
}

}  // namespace

bool is_loopback(const std::string& address) {
    in_addr v4;
    if (::inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return address == "::1" || lower(address) == "localhost";
}

int serve(const ServeOptions& options) {
    if (!(options.rate >= 1 && options.rate <= 1000)) throw BadInput("--rate must be from 1 to 1000 frames a second");
    if (options.port < 0 || options.port > 65535) throw BadInput("--port must be from 0 to 65535");
    Cockpit cockpit({.panel_files = options.panel_files,
                     .module_dir = options.module_dir,
                     .rate = options.rate,
                     .feed = options.feed,
                     .map = options.map,
                     .fly = options.fly,
                     .watch_modules = true});
    const bool loopback = is_loopback(options.address);
    const bool any = options.address == "0.0.0.0" || options.address == "::";
    Edge edge;
    std::string others;
    if (!loopback) {
        others = any ? reachable_address(options.address == "::") : options.address;
        edge.key = random_key();
        edge.address_literals = true;
        edge.names = {options.address, others};
        if (options.address.find(':') != std::string::npos) edge.names.push_back("[" + options.address + "]");
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) == 0) edge.names.push_back(name);
    }
    Server server(cockpit, {}, edge);
    const int port = server.bind(options.address, options.port);
    const std::string key = edge.key.empty() ? "" : "?key=" + edge.key;
    const std::string here = any ? "127.0.0.1" : options.address.find(':') != std::string::npos ? "[" + options.address + "]" : options.address;
    std::cout << "gaugehost: serving " << options.panel_files.front() << " at http://" << here << ":" << port << "/" << key << std::endl;
    if (!loopback) {
        std::cout << "gaugehost: listening on " << options.address << ", beyond this machine: whoever has the key can fly"
                  << " the cockpit; others reach it at http://" << others << ":" << port << "/" << key << std::endl;
    }
    cockpit.start();
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
#ifdef _WIN32  // Winsock
    ::SetConsoleCtrlHandler(on_console_event, TRUE);
#else
    std::signal(SIGPIPE, SIG_IGN);  // a page that goes away mid-answer is no reason to stop
#endif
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

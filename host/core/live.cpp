#include "live.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "error.h"
#include "words.h"

namespace host::feed {
namespace {

// A UDP datagram holds less than this; a line of a few hundred columns fits many times over.
constexpr std::size_t kMaxDatagram = 65536;
// Datagrams taken in one poll at most, so that a sender faster than the frames cannot hold a frame up;
// the rest wait for the next poll.
constexpr std::size_t kMaxPerPoll = 1024;

#ifdef _WIN32
using SocketHandle = SOCKET;
constexpr SocketHandle kNoSocket = INVALID_SOCKET;
void close_socket(SocketHandle s) { ::closesocket(s); }
std::string socket_error() { return "socket error " + std::to_string(::WSAGetLastError()); }
struct Winsock {
    Winsock() {
        WSADATA data;
        ok = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~Winsock() {
        if (ok) ::WSACleanup();
    }
    bool ok = false;
};
#else
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
void close_socket(SocketHandle s) { ::close(s); }
std::string socket_error() { return std::strerror(errno); }
#endif

SocketHandle handle(std::intptr_t s) { return static_cast<SocketHandle>(s); }

}  // namespace

UdpListener::UdpListener(const std::string& address, std::uint16_t port) {
#ifdef _WIN32
    static const Winsock winsock;
    if (!winsock.ok) throw BadInput("udp: the socket library cannot start");
#endif
    const std::string where = "udp:" + address + ":" + std::to_string(port);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1) throw BadInput(where + ": not a numeric IPv4 address");
    const SocketHandle s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == kNoSocket) throw BadInput(where + ": cannot open a socket: " + socket_error());
    if (::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        const std::string why = socket_error();
        close_socket(s);
        throw BadInput(where + ": cannot listen: " + why);
    }
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&bound), &size);
    port_ = ntohs(bound.sin_port);
    socket_ = static_cast<std::intptr_t>(s);
}

UdpListener::~UdpListener() {
    if (handle(socket_) != kNoSocket) close_socket(handle(socket_));
}

std::size_t UdpListener::poll(LiveFeed& feed, int wait_ms) {
    std::vector<char> buffer(kMaxDatagram);
    std::size_t n = 0;
    while (n < kMaxPerPoll) {
#ifdef _WIN32
        WSAPOLLFD p{handle(socket_), POLLRDNORM, 0};
        const int ready = ::WSAPoll(&p, 1, n == 0 ? wait_ms : 0);
#else
        pollfd p{handle(socket_), POLLIN, 0};
        const int ready = ::poll(&p, 1, n == 0 ? wait_ms : 0);
#endif
        if (ready <= 0) return n;
        const auto got = ::recv(handle(socket_), buffer.data(), static_cast<int>(buffer.size()), 0);
        if (got < 0) {
            feed.drop("a datagram that could not be received: " + socket_error());
        } else {
            feed.accept(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        }
        ++n;
    }
    return n;
}

// ---- Sources ---------------------------------------------------------------------------------------

RecordedSource::RecordedSource(FlightTable table, FeedMap map, double speed)
    : table_(std::move(table)), map_(std::move(map)), binding_(map_, table_.columns, table_.file), speed_(speed), start_(std::chrono::steady_clock::now()) {}

double RecordedSource::flight_time() const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    return table_.time(0) + elapsed.count() * speed_;
}

void RecordedSource::update(VariableStore& variables) { binding_.apply_at(table_, flight_time(), variables); }

std::string RecordedSource::status() const {
    return table_.file + ": " + std::to_string(flight_time()) + " s of " + std::to_string(table_.time(table_.rows() - 1)) + " s";
}

void UdpSource::update(VariableStore& variables) {
    listener_.poll(feed_);
    feed_.apply(variables);
}

std::string UdpSource::status() const {
    return "udp port " + std::to_string(listener_.port()) + ": " + std::to_string(feed_.rows_taken()) + " rows, " +
           std::to_string(feed_.drops()) + " dropped";
}

SteppedSource::SteppedSource(FlightTable table, FeedMap map, double rate)
    : table_(std::move(table)), map_(std::move(map)), binding_(map_, table_.columns, table_.file), rate_(rate) {
    if (!(rate > 0) || !std::isfinite(rate)) throw BadInput("the frame rate must be a finite number more than 0");
}

double SteppedSource::flight_time() const { return table_.time(0) + static_cast<double>(frames_) / rate_; }

void SteppedSource::update(VariableStore& variables) {
    binding_.apply_at(table_, flight_time(), variables);
    ++frames_;
}

std::string SteppedSource::status() const {
    return table_.file + ": " + std::to_string(flight_time() - table_.time(0)) + " s of " +
           std::to_string(table_.time(table_.rows() - 1) - table_.time(0)) + " s";
}

std::unique_ptr<Source> open_source(const std::string& description, FeedMap map, double speed) {
    if (!(speed > 0) || !std::isfinite(speed)) throw BadInput("the replay speed must be a finite number more than 0");
    if (!description.starts_with("udp:")) return std::make_unique<RecordedSource>(read_flight(description), std::move(map), speed);
    const std::string rest = description.substr(4);
    const auto colon = rest.rfind(':');
    const std::string address = colon == std::string::npos ? "127.0.0.1" : rest.substr(0, colon);
    const std::string port = colon == std::string::npos ? rest : rest.substr(colon + 1);
    const auto number = static_cast<std::uint16_t>(parse_whole(port, "udp port", 0, 65535));
    return std::make_unique<UdpSource>(address, number, std::move(map));
}

}  // namespace host::feed

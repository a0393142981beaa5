// The few socket calls that differ between POSIX and Winsock, under one name for both: the server and
// its event streams use these. `socket_t` and INVALID_SOCKET are the HTTP library's own.
#pragma once

#include <httplib.h>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>

namespace host::web::sockets {
#ifdef _WIN32
inline int wait(pollfd* fds, unsigned long count, int timeout_ms) { return ::WSAPoll(fds, count, timeout_ms); }
inline bool interrupted() { return ::WSAGetLastError() == WSAEINTR; }
// The last call found nothing to read or no room to write, on a socket that does not wait.
inline bool would_block() { return ::WSAGetLastError() == WSAEWOULDBLOCK; }
inline void close(socket_t s) {
    ::shutdown(s, SD_BOTH);
    ::closesocket(s);
}
// Closed with what is unsent thrown away: the peer sees a reset at once.
inline void reset(socket_t s) {
    const linger now{1, 0};
    ::setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&now), sizeof now);
    ::closesocket(s);
}
inline void set_nonblocking(socket_t s) {
    u_long on = 1;
    ::ioctlsocket(s, FIONBIO, &on);
}
inline void set_send_buffer(socket_t s, int bytes) {
    ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes);
}
constexpr int kSendFlags = 0;     // Winsock raises no signal for a connection gone
constexpr int kRefusalFlags = 0;  // a refusal's few bytes fit a new connection's empty send buffer
// Binding a port another socket holds is refused: Windows lets a socket with SO_REUSEADDR take it over.
inline void set_listen_options(socket_t s) {
    BOOL yes = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes), sizeof yes);
}
#else
inline int wait(pollfd* fds, nfds_t count, int timeout_ms) { return ::poll(fds, count, timeout_ms); }
inline bool interrupted() { return errno == EINTR; }
inline bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }
inline void close(socket_t s) {
    ::shutdown(s, SHUT_RDWR);
    ::close(s);
}
inline void reset(socket_t s) {
    const linger now{1, 0};
    ::setsockopt(s, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(s);
}
inline void set_nonblocking(socket_t s) { ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK); }
inline void set_send_buffer(socket_t s, int bytes) { ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes); }
constexpr int kSendFlags = MSG_NOSIGNAL;
constexpr int kRefusalFlags = MSG_NOSIGNAL | MSG_DONTWAIT;
inline void set_listen_options(socket_t s) {
    int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}
#endif
}  // namespace host::web::sockets

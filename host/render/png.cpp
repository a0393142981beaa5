// Pictures go to a temporary file beside their destination and are renamed into place only when whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/core/error.h"
#include "renderer.h"

namespace host::render {
namespace {

cairo_status_t to_fd(void* closure, const unsigned char* data, unsigned int length) {
    const int fd = *static_cast<int*>(closure);
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void write_png(cairo_surface_t* surface, const std::string& path) {
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw BadInput(path + ": cannot write the picture: " + std::strerror(errno));
    const std::string tmp(name.data());
    ::fchmod(fd, 0644);  // mkstemp makes the file private; a picture is for everyone to read
    int out = fd;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, to_fd, &out);
    const bool closed = ::close(fd) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        ::unlink(tmp.c_str());
        throw BadInput(path + ": cannot write the picture: " +
                       (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : std::strerror(errno)));
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw BadInput(path + ": cannot write the picture: " + std::strerror(err));
    }
}

}  // namespace host::render

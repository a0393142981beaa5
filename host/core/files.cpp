/*
 * Reads a whole input file into memory under a size bound, and writes a whole output file by way
 * of a temporary one. The writer fills a new file beside the target, closes it and only then
 * renames it over the target, so a write that fails leaves the old contents in place. Small
 * wrappers cover the differences between the Windows and POSIX calls, so the write loop is shared.
 * Failures that either function detects are thrown as BadInput with the path in front.
 */
#include "files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "error.h"

namespace host {
namespace fs = std::filesystem;
namespace {

// What a path is that is not a regular file, for the message that refuses it.
const char* kind_of(fs::file_type t) {
    switch (t) {
        case fs::file_type::directory: return "a directory";
        case fs::file_type::symlink: return "a symbolic link";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

// The MiB figure is rounded down: 1572864 bytes show as 1 MiB.
std::string mebibytes(std::uintmax_t n) {
    return std::to_string(n) + " bytes (" + std::to_string(n >> 20) + " MiB)";
}

#ifdef _WIN32
// Exclusive creation fails if the name exists, so another file is never overwritten. Binary mode
// stops Windows from turning newlines into two bytes.
int open_new(const std::string& path) { return ::_open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, 0644); }
long long write_some(int fd, const std::uint8_t* data, std::size_t n) {
    // _write takes an unsigned count and returns an int, so a call is held to 1 GiB; the caller's
    // loop writes the rest.
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
}
int close_fd(int fd) { return ::_close(fd); }
int process_id() { return ::_getpid(); }
#else
int open_new(const std::string& path) { return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644); }
long long write_some(int fd, const std::uint8_t* data, std::size_t n) { return ::write(fd, data, n); }
int close_fd(int fd) { return ::close(fd); }
int process_id() { return static_cast<int>(::getpid()); }
#endif

}  // namespace

std::string read_input_file(const std::string& path, const char* what, std::uintmax_t max_bytes) {
    std::error_code ec;
    // This follows symbolic links, so a link to a regular file can be read. The kind is checked
    // before opening because opening a FIFO could block.
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) throw BadInput(path + ": cannot read it (no such " + what + ")");
    if (!fs::is_regular_file(st)) throw BadInput(path + ": cannot read it: it is " + kind_of(st.type()) + ", not a " + what);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) throw BadInput(path + ": cannot read it: " + ec.message());
    if (size > max_bytes) {
        throw BadInput(path + ": a " + what + " is at most " + mebibytes(max_bytes) + "; this one holds " +
                       std::to_string(size));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadInput(path + ": cannot read it");
    // As much as the file holds, then whatever it grew by while it was read, never past the bound.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank meanwhile, the text is cut to what was read, and the failed stream skips
    // the loop below.
    text.resize(static_cast<std::size_t>(in.gcount()));
    char more[16384];
    // Stops at the end of the file or once the text is past the bound, which it exceeds by at most
    // one buffer.
    while (in && text.size() <= max_bytes) {
        in.read(more, sizeof more);
        text.append(more, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets the fail bit too, so only bad() tells a real read error.
    if (in.bad()) throw BadInput(path + ": cannot read it");
    if (text.size() > max_bytes) throw BadInput(path + ": a " + std::string(what) + " is at most " + mebibytes(max_bytes));
    return text;
}

void write_output_file(const std::string& path, std::span<const std::uint8_t> bytes, const char* what) {
    const std::string failed = path + ": cannot write the " + what + ": ";
    std::error_code ec;
    // Looks at the path itself, not through a link: the rename would replace the link and not the
    // file it points to.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st)) {
        throw BadInput(failed + "it is " + kind_of(st.type()) + ", and only a regular file is replaced");
    }
    static int serial = 0;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The process id and the serial keep names apart; if a leftover file has the name, the
        // next serial is tried. Staying in the target's directory keeps the rename within one
        // directory.
        tmp = path + ".tmp-" + std::to_string(process_id()) + "-" + std::to_string(serial++);
        fd = open_new(tmp);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw BadInput(failed + std::strerror(errno));
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    int error = 0;
    while (left > 0) {
        const long long n = write_some(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as a full disk instead of
            // looping forever.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Closing can report a write error that came late, so it counts as a failure, but an earlier
    // error is kept as the cause.
    if (close_fd(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        fs::rename(tmp, path, ec);
        if (ec) {
            // Copied first, because the removal reuses `ec`.
            const std::string why = ec.message();
            fs::remove(tmp, ec);
            throw BadInput(failed + why);
        }
        return;
    }
    fs::remove(tmp, ec);
    throw BadInput(failed + std::strerror(error));
}

}  // namespace host

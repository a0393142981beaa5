#include "files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <io.h>
#include <process.h>
#else
#include <dirent.h>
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

std::string mebibytes(std::uintmax_t n) {
    return std::to_string(n) + " bytes (" + std::to_string(n >> 20) + " MiB)";
}

#ifdef _WIN32
int open_new(const std::string& path) { return ::_open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, 0644); }
long long write_some(int fd, const std::uint8_t* data, std::size_t n) {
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

#ifdef _WIN32
bool process_alive(int pid) {
    const HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool alive = ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    return alive;
}
#else
bool process_alive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }
#endif

// ---- Temporaries held while they are written, removed if a signal ends the run ----------------------
// The signal handler reads these slots only: a path copied in whole before the slot is marked held.

constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;
struct Slot {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 held
    bool folder = false;
    char path[kPathBytes] = {};
};
Slot g_slots[kSlots];

// Removes a file, or a folder and the files in it, with calls a signal handler may make.
void remove_now(const Slot& s) {
#ifdef _WIN32
    if (!s.folder) ::_unlink(s.path);
    else ::RemoveDirectoryA(s.path);  // folders of pictures are written on Linux only
#else
    if (!s.folder) {
        ::unlink(s.path);
        return;
    }
#ifdef __linux__
    const int fd = ::open(s.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buffer[4096];
        // Entries removed while the folder is read may hide others: read it again until it is empty.
        for (int pass = 0; pass < 64; ++pass) {
            ::lseek(fd, 0, SEEK_SET);
            bool removed = false;
            for (;;) {
                const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
                if (n <= 0) break;
                for (ssize_t at = 0; at < n;) {
                    const auto* d = reinterpret_cast<const struct dirent64*>(buffer + at);
                    const bool dots = d->d_name[0] == '.' && (d->d_name[1] == '\0' || (d->d_name[1] == '.' && d->d_name[2] == '\0'));
                    if (!dots && ::unlinkat(fd, d->d_name, 0) == 0) removed = true;
                    at += d->d_reclen;
                }
            }
            if (!removed) break;
        }
        ::close(fd);
    }
#endif
    ::rmdir(s.path);
#endif
}

constexpr int kSignals[] = {
    SIGINT, SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};
using Handler = void (*)(int);
Handler g_previous[std::size(kSignals)] = {};

extern "C" void remove_temporaries_on_signal(int signal) {
    for (const Slot& s : g_slots) {
        if (s.state.load() == 2) remove_now(s);
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] != signal) continue;
        const Handler previous = g_previous[i];
        if (previous == SIG_DFL || previous == SIG_ERR || previous == nullptr) {
            // The run ends as the signal would have ended it.
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        } else if (previous != SIG_IGN) {
            previous(signal);
        }
    }
}

// Puts the handler in front of whatever each signal does now, unless the signal is ignored. Checked at
// every temporary, so that a handler a program installs later is kept behind it too.
void catch_signals() {
#ifdef _WIN32
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            g_previous[i] = std::signal(kSignals[i], remove_temporaries_on_signal);
            if (g_previous[i] == SIG_IGN) std::signal(kSignals[i], SIG_IGN);
        }
    });
#else
    static std::mutex m;
    const std::lock_guard lock(m);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction now {};
        if (::sigaction(kSignals[i], nullptr, &now) != 0) continue;
        if ((now.sa_flags & SA_SIGINFO) || now.sa_handler == remove_temporaries_on_signal || now.sa_handler == SIG_IGN) continue;
        g_previous[i] = now.sa_handler;
        struct sigaction ours {};
        ours.sa_handler = remove_temporaries_on_signal;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &ours, nullptr);
    }
#endif
}

// A slot naming the temporary `path`, or -1 when every slot is taken (the temporary is then only
// cleaned by a later write).
int hold(const std::string& path, bool folder) {
    catch_signals();
    if (path.size() >= kPathBytes) return -1;
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = g_slots[i];
        int expected = 0;
        if (!s.state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(s.path, path.c_str(), path.size() + 1);
        s.folder = folder;
        s.state.store(2);
        return i;
    }
    return -1;
}

void release(int slot) {
    if (slot >= 0) g_slots[slot].state.store(0);
}

// The name of a temporary for `path` made by this process: PATH.tmp-PID-N.
std::string temporary_name(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    return path + ".tmp-" + std::to_string(process_id()) + "-" + std::to_string(serial++);
}

// Removes what runs that were killed left beside `path`: PATH.tmp-PID-N where process PID is gone.
void remove_stale(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".tmp-";
    if (prefix.size() == 5) return;
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    std::vector<fs::path> stale;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        const auto digits = [](std::string_view t) {
            return !t.empty() && t.size() <= 9 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (dash == std::string::npos || !digits(std::string_view(rest).substr(0, dash)) ||
            !digits(std::string_view(rest).substr(dash + 1))) {
            continue;
        }
        const int pid = std::stoi(rest.substr(0, dash));
        if (pid != process_id() && !process_alive(pid)) stale.push_back(it->path());
    }
    for (const fs::path& s : stale) fs::remove_all(s, ec);
}

}  // namespace

std::string read_input_file(const std::string& path, const char* what, std::uintmax_t max_bytes) {
    std::error_code ec;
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
    text.resize(static_cast<std::size_t>(in.gcount()));
    char more[16384];
    while (in && text.size() <= max_bytes) {
        in.read(more, sizeof more);
        text.append(more, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw BadInput(path + ": cannot read it");
    if (text.size() > max_bytes) throw BadInput(path + ": a " + std::string(what) + " is at most " + mebibytes(max_bytes));
    return text;
}

void write_output_file(const std::string& path, std::span<const std::uint8_t> bytes, const char* what) {
    const std::string failed = path + ": cannot write the " + what + ": ";
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st)) {
        throw BadInput(failed + "it is " + kind_of(st.type()) + ", and only a regular file is replaced");
    }
    remove_stale(path);
    std::string tmp;
    int fd = -1;
    // Each name is held before the file is made, so that a signal at any moment finds it.
    struct Release {
        int slot = -1;
        ~Release() { release(slot); }
    } held;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = temporary_name(path);
        release(held.slot);
        held.slot = hold(tmp, false);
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
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (close_fd(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        fs::rename(tmp, path, ec);
        if (ec) {
            const std::string why = ec.message();
            fs::remove(tmp, ec);
            throw BadInput(failed + why);
        }
        return;
    }
    fs::remove(tmp, ec);
    throw BadInput(failed + std::strerror(error));
}

OutputFolder::OutputFolder(std::string folder, const char* what) : folder_(std::move(folder)), what_(what) {
    const std::string failed = folder_ + "/: cannot write the " + what_ + ": ";
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(folder_, ec);
    if (fs::exists(st) && !(fs::is_directory(st) && fs::is_empty(folder_, ec))) {
        throw BadInput(failed + "it exists and is not an empty folder");
    }
    remove_stale(folder_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporary_name(folder_);
        release(slot_);
        slot_ = hold(name, true);  // before the folder is made, so that a signal at any moment finds it
        if (fs::create_directory(name, ec)) {
            tmp_ = name;
            break;
        }
        if (ec) {
            release(slot_);
            slot_ = -1;
            throw BadInput(failed + ec.message());
        }
    }
    if (tmp_.empty()) {
        release(slot_);
        slot_ = -1;
        throw BadInput(failed + "no free temporary name beside it");
    }
}

OutputFolder::~OutputFolder() {
    if (!tmp_.empty()) {
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }
    release(slot_);
}

void OutputFolder::commit() {
    std::error_code ec;
    fs::rename(tmp_, folder_, ec);
    if (ec) throw BadInput(folder_ + "/: cannot write the " + what_ + ": " + ec.message());
    tmp_.clear();
}

}  // namespace host

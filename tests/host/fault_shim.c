/* Faults injected into a real run of the host, preloaded (LD_PRELOAD) in front of the C library:
 *   FAULT_FULL_AFTER=N   writes to regular files fail with ENOSPC once N bytes have gone to them
 *   FAULT_STALL_WRITE=1  a write to a regular file never returns (the run is then killed or signalled)
 *   FAULT_RENAME=TEXT    a rename onto a path that ends in TEXT fails with EIO
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static int regular(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

static unsigned long long g_written;

ssize_t write(int fd, const void* data, size_t n) {
    static ssize_t (*next)(int, const void*, size_t);
    if (!next) next = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (regular(fd)) {
        const char* stall = getenv("FAULT_STALL_WRITE");
        if (stall && *stall == '1') {
            for (;;) pause();
        }
        const char* full = getenv("FAULT_FULL_AFTER");
        if (full) {
            const unsigned long long limit = strtoull(full, NULL, 10);
            if (g_written >= limit) {
                errno = ENOSPC;
                return -1;
            }
            if (n > limit - g_written) n = (size_t)(limit - g_written);
            g_written += n;
        }
    }
    return next(fd, data, n);
}

int rename(const char* from, const char* to) {
    static int (*next)(const char*, const char*);
    if (!next) next = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const char* fail = getenv("FAULT_RENAME");
    const size_t n = fail ? strlen(fail) : 0, length = strlen(to);
    if (n > 0 && length >= n && strcmp(to + length - n, fail) == 0) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

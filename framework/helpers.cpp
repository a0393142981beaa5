/*
 * Writes bounded text into the caller's buffers, cutting and still terminating what is too long,
 * and forwards gauge events to the host.
 */
#include "helpers.h"

#include <cstdarg>
#include <cstdio>

namespace fw {

u32 format_text(char* buf, std::size_t size, const char* format, ...) {
    const std::size_t n = size - 1;  // wraps for size 0, which the bound below then refuses
    if (n > 0x7FFFFFFE) {
        if (size != 0) buf[0] = '\0';
        return kFormatInvalidSize;
    }
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buf, n + 1, format, args);
    va_end(args);
    // vsnprintf returns the full length wanted: with size 4, n is 3, so "abc" fits, while "abcd"
    // returns 4 and leaves "abc".
    if (written < 0 || static_cast<std::size_t>(written) > n) {
        buf[n] = '\0';
        return kFormatTruncated;
    }
    buf[written] = '\0';
    return kFormatOk;
}

void copy_text(char* buf, std::size_t size, const char* text) {
    if (size == 0) return;
    std::size_t i = 0;
    for (; i + 1 < size && text[i] != '\0'; ++i) buf[i] = text[i];
    buf[i] = '\0';
}

// The result is true whatever the host does with the payload.
bool send_gauge_event(GaugeHeader* gauge, const void* payload, u32 size, u32 extra) {
    service<SendGaugeEventService>(kServiceSendGaugeEvent)(gauge, payload, size, extra);
    return true;
}

}  // namespace fw

// A mouse list as the host reads it, compared row by row with the unit's table. A powered row names
// the key event its handler must send; the handler is called once powered and once unpowered. A row
// with a handler of the gauge's own only asks for a handler: its effects are the unit's tests' business.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ravelle/stack.h"
#include "tests/support/fake_host.h"
#include "tests/support/raw_bytes.h"
#include "tests/support/record_rows.h"

namespace ravelle_test {

// A record's bytes, and the event a powered handler sends (0 for a handler of the gauge's own).
struct MouseRow {
    test_support::MouseRow rect;
    fw::u32 powered = 0;
};

constexpr MouseRow begin(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::u32 help = 0) {
    return {{1, x, y, w, h, -1, help, 0, 0, nullptr}};
}
// For a tooltip the box's width and height words hold the two further help numbers.
constexpr MouseRow tip(fw::u32 help, fw::i32 further = 0, fw::i32 repeated = 0) {
    return {{4, 0, 0, further, repeated, -1, help, 0, 0, nullptr}};
}
constexpr MouseRow key(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags, fw::u32 event) {
    return {{2, x, y, w, h, cursor, 0, flags, event, nullptr}};
}
constexpr MouseRow powered(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags,
                           fw::u32 event) {
    return {{2, x, y, w, h, cursor, 0, flags, 0, nullptr, true}, event};
}
constexpr MouseRow own_handler(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags) {
    return {{2, x, y, w, h, cursor, 0, flags, 0, nullptr, true}};
}
constexpr MouseRow end() { return {{3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}}; }
constexpr MouseRow list_end() { return {{0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr}}; }

// Checks every byte of rects[0 .. rows.size()) against the rows, then calls each powered handler.
inline void expect_mouse_list(const fw::MouseRect* rects, const std::vector<MouseRow>& rows) {
    test_support::FakeHost host;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mouse record " << i);
        const MouseRow& r = rows[i];
        const void* p = &rects[i];
        test_support::expect_mouse_rect("mouse record " + std::to_string(i), p, r.rect);
        const auto handler = raw::at<fw::MouseHandler>(p, 0x24);
        if (r.powered == 0 || handler == nullptr) continue;
        fw::HandlerPoint point{3, 4, nullptr};
        host.keys.clear();
        host.set(740, 0.0);
        EXPECT_EQ(handler(&point, r.rect.flags), 0);
        EXPECT_TRUE(host.keys.empty()) << "sent while the stack is off";
        host.set(740, 1.0);
        EXPECT_EQ(handler(&point, r.rect.flags), 0);
        EXPECT_EQ(host.keys, (std::vector<test_support::SentKey>{{r.powered, 0}}));
    }
}

}  // namespace ravelle_test

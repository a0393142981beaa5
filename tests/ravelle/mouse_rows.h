// A mouse list as the host reads it, compared row by row with the unit's table. A powered row names
// the key event its handler must send; the handler is called once powered and once unpowered. A row
// with a handler of the gauge's own only asks for a handler: its effects are the unit's tests' business.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ravelle/stack.h"
#include "tests/support/fake_host.h"
#include "tests/support/raw_bytes.h"

namespace ravelle_test {

struct MouseRow {
    fw::u32 kind;
    fw::i32 x, y, w, h;  // for a tooltip: w and h are the two further help numbers
    fw::i32 cursor;
    fw::u32 help_id;
    fw::u32 flags;
    fw::u32 key_event;  // a key-event area's own event
    bool handler;       // the area has a handler
    fw::u32 powered;    // the event a powered handler sends; 0 for a handler of the gauge's own
};

constexpr MouseRow begin(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::u32 help = 0) {
    return {fw::kLevelBegin, x, y, w, h, -1, help, 0, 0, false, 0};
}
constexpr MouseRow tip(fw::u32 help, fw::i32 further = 0, fw::i32 repeated = 0) {
    return {fw::kTooltip, 0, 0, further, repeated, -1, help, 0, 0, false, 0};
}
constexpr MouseRow key(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags, fw::u32 event) {
    return {fw::kArea, x, y, w, h, cursor, 0, flags, event, false, 0};
}
constexpr MouseRow powered(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags,
                           fw::u32 event) {
    return {fw::kArea, x, y, w, h, cursor, 0, flags, 0, true, event};
}
constexpr MouseRow own_handler(fw::i32 x, fw::i32 y, fw::i32 w, fw::i32 h, fw::i32 cursor, fw::u32 flags) {
    return {fw::kArea, x, y, w, h, cursor, 0, flags, 0, true, 0};
}
constexpr MouseRow end() { return {fw::kLevelEnd, 0, 0, 0, 0, -1, 0, 0, 0, false, 0}; }
constexpr MouseRow list_end() { return {fw::kListEnd, 0, 0, 0, 0, -1, 0, 0, 0, false, 0}; }

// Checks every byte of rects[0 .. rows.size()) against the rows.
inline void expect_mouse_list(const fw::MouseRect* rects, const std::vector<MouseRow>& rows) {
    test_support::FakeHost host;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mouse record " << i);
        const MouseRow& r = rows[i];
        const void* p = &rects[i];
        EXPECT_EQ(raw::u32(p, 0x00), r.kind);
        EXPECT_EQ(raw::i32(p, 0x04), r.x);
        EXPECT_EQ(raw::i32(p, 0x08), r.y);
        EXPECT_EQ(raw::i32(p, 0x0C), r.w);
        EXPECT_EQ(raw::i32(p, 0x10), r.h);
        EXPECT_EQ(raw::i32(p, 0x14), r.cursor);
        EXPECT_EQ(raw::u32(p, 0x18), r.help_id);
        EXPECT_EQ(raw::u32(p, 0x1C), r.flags);
        EXPECT_EQ(raw::u32(p, 0x20), r.key_event);
        EXPECT_EQ(raw::ptr(p, 0x2C), nullptr);
        const auto handler = raw::at<fw::MouseHandler>(p, 0x24);
        if (!r.handler) {
            EXPECT_EQ(handler, nullptr);
            continue;
        }
        ASSERT_NE(handler, nullptr);
        if (r.powered == 0) continue;
        fw::HandlerPoint point{3, 4, nullptr};
        host.keys.clear();
        host.set(740, 0.0);
        EXPECT_EQ(handler(&point, r.flags), 0);
        EXPECT_TRUE(host.keys.empty()) << "sent while the stack is off";
        host.set(740, 1.0);
        EXPECT_EQ(handler(&point, r.flags), 0);
        EXPECT_EQ(host.keys, (std::vector<test_support::SentKey>{{r.powered, 0}}));
    }
}

}  // namespace ravelle_test

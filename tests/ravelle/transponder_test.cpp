// "Ravelle Xpndr": its records byte for byte, and the code entry driven the way the host drives it:
// frames through the display callback, clicks through the mouse list, gauge events back through
// apply_event, state through save_state and load_state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "mouse_rows.h"
#include "ravelle/ravelle.h"
#include "record_checks.h"
#include "tests/support/fake_host.h"
#include "tests/support/raw_bytes.h"

namespace {

using namespace fw;
using ravelle::transponder_gauge;
using test_support::FakeHost;
using test_support::SentKey;

// The gauge under test is one shared object whose entry state outlives a test, so the fixture
// loads an idle state before each one. A click on a digit button only asks the host for a gauge
// event; apply_event then stores the digit, moves the position on and starts a count of 72 frames.
// Each display callback lowers a running count and shows either the typed digits or the host's
// code. The fourth digit asks for confirmation and, if it is granted, sends the code as a key.
// Tests observe all this through the bytes of save_state.
constexpr u32 kPower = 740;
constexpr u32 kSetCode = 0x100B3;

// The 28 bytes of the saved state, as fields.
struct Saved {
    u32 shown_code;
    // One number for each digit place, leftmost first. While idle and powered these follow the
    // host's code, so places not yet typed in an entry still show the digits of that code.
    std::array<u32, 4> digits;
    // Index of the digit typed last, or -1 with no entry open. The next digit goes to position +
    // 1, so 2 is the highest value: the fourth digit closes the entry and brings back -1.
    i32 position;
    // Frames left before an unfinished entry is dropped, from 72 down to 0. It can still be
    // running at position -1, after an entry was completed or ended by VFR.
    u32 timeout;
    bool operator==(const Saved&) const = default;
};

// Each field goes to a stated offset, so the tests fix the layout the gauge must read and do not
// depend on how the compiler arranges Saved.
std::array<u8, 28> bytes_of(const Saved& s) {
    std::array<u8, 28> b{};
    raw::put(b.data(), 0, s.shown_code);
    raw::put(b.data(), 4, s.digits);
    raw::put(b.data(), 20, s.position);
    raw::put(b.data(), 24, s.timeout);
    return b;
}

// Used by the test library's failure messages. Digits print in decimal without separators, so a
// place holding 10 appears as two characters.
std::ostream& operator<<(std::ostream& os, const Saved& s) {
    return os << "{code " << std::hex << s.shown_code << std::dec << ", digits " << s.digits[0] << s.digits[1]
              << s.digits[2] << s.digits[3] << ", position " << s.position << ", timeout " << s.timeout << "}";
}

constexpr Saved kInitial = {0, {0, 0, 0, 0}, -1, 0};

// The mouse list's areas in table order, after the two levels and the tooltip.
constexpr std::size_t kFirstDigitHalf = 3;
// With the eight digit halves at 3 to 10, the digit buttons take 11 to 18, CLR is 19 and VFR is
// 20. An area added to the gauge's list before these shifts every later index.
constexpr std::size_t kFirstDigitButton = kFirstDigitHalf + 8;
constexpr std::size_t kClearButton = kFirstDigitButton + 8;
constexpr std::size_t kVfrButton = kClearButton + 1;

class Transponder : public ::testing::Test {
protected:
    // Loading kInitial wipes whatever entry the previous test left in the gauge. Power is on by
    // default, since without it digits, CLR and VFR are refused or ignored.
    Transponder() {
        host.set(kPower, 1.0);
        load(kInitial);
    }

    StringElement* display() {
        return reinterpret_cast<StringElement*>(transponder_gauge.elements[0]->children[0]);
    }
    MouseRect& area(std::size_t i) { return transponder_gauge.mouse_areas[i]; }

    // One refresh with host variable 38 at `code`: the text shown and the callback's value.
    struct Frame {
        std::string text;
        f64 value;
    };
    // The buffer holds the display's four characters and a terminator. It is filled with '#' and
    // measured with strnlen, so a missing terminator shows up as extra characters instead of a
    // read past the end. The element's text pointer is cleared afterwards because the buffer dies
    // with this call.
    Frame frame(u32 code = 0x7000) {
        StringElement* e = display();
        set_int_value(e->sources[0], static_cast<i32>(code));
        std::array<char, 5> buffer;
        buffer.fill('#');
        e->text = buffer.data();
        const f64 value = e->callback(e);
        e->text = nullptr;
        return {std::string(buffer.data(), strnlen(buffer.data(), buffer.size())), value};
    }
    void frames(int n, u32 code = 0x7000) {
        for (int i = 0; i < n; ++i) frame(code);
    }

    // The handler gets the flags its own area declares, so a click always looks like one that the
    // mouse list lets through.
    i32 click(std::size_t i) {
        HandlerPoint point{3, 4, &transponder_gauge};
        return area(i).mouse_handler(&point, area(i).mouse_flags);
    }

    // A digit button pressed and its gauge event delivered by the host, by the module's own pointer.
    bool type(u32 digit) {
        // Old events are cleared first, so a count of one proves that this click asked for exactly
        // one event. The result is what apply_event answered: false means the digit was refused.
        host.gauge_events.clear();
        click(kFirstDigitButton + digit);
        EXPECT_EQ(host.gauge_events.size(), 1u);
        if (host.gauge_events.empty()) return false;
        return apply(host.gauge_events.back().pointer);
    }
    // No frame runs between the digits, so the count stands at its full 72 after the last one,
    // unless that digit completed the entry.
    void type_all(std::initializer_list<u32> digits) {
        for (u32 d : digits) EXPECT_TRUE(type(d)) << d;
    }

    bool apply(const void* payload) { return transponder_gauge.state_routines.apply_event(0, payload) != 0; }
    bool apply_digit(u32 d) { return apply(&d); }

    // Reads the state back through save_state, using the same offsets that bytes_of writes.
    Saved state() {
        std::array<u8, 28> b;
        transponder_gauge.state_routines.save_state(0, b.data());
        return {raw::u32(b.data(), 0), raw::at<std::array<u32, 4>>(b.data(), 4), raw::i32(b.data(), 20),
                raw::u32(b.data(), 24)};
    }
    // Returns whether load_state accepted the bytes; a refused state leaves the gauge as it was.
    bool load(const Saved& s) {
        const auto b = bytes_of(s);
        return transponder_gauge.state_routines.load_state(0, b.data()) != 0;
    }

    FakeHost host;
};

// ---- Records --------------------------------------------------------------------------------------

TEST_F(Transponder, HeaderIsVersion1000WithItsIdentifierAndStateRoutines) {
    using namespace test_support;
    const std::vector<u8> identifier = {0xAE, 0x0C, 0x7F, 0x7E, 0x85, 0x4C, 0xAA, 0x49,
                                        0x9C, 0x3E, 0xAD, 0x25, 0x24, 0x2C, 0x77, 0x82};
    ravelle_test::expect_header(transponder_gauge, "Ravelle Xpndr", transponder_gauge.elements[0],
                                transponder_gauge.mouse_areas, 1000,
                                {bytes_row("identifier", 0x11C, identifier), address_row("state_size", 0x130),
                                 address_row("save_state", 0x138), address_row("load_state", 0x140),
                                 address_row("event_size", 0x148), address_row("apply_event", 0x150)});
    EXPECT_EQ(Linkage.gauges[4], &transponder_gauge);
}

TEST_F(Transponder, FaceplateHoldsOnlyTheCodeDisplayWithOneHighlightPerDigit) {
    const auto& face = *reinterpret_cast<const StaticImageElement*>(transponder_gauge.elements[0]);
    ravelle_test::expect_face(face, transponder_gauge, 11026, {display()});
    // Only the four digit entries are listed here, because expect_display appends the closing
    // group of three zeros itself.
    ravelle_test::expect_display(*display(), transponder_gauge, 36, 9, 60, 18, 4, {38, 0, 0},
                                 {10, 0, 0, 11, 1, 1, 12, 2, 2, 13, 3, 3});
}

TEST_F(Transponder, MouseListMatchesTheUnitsButtonsByteForByte) {
    using namespace ravelle_test;
    // Each digit cell is 15 wide, so four of them starting at x 36 cover the display's width of
    // 60. The order of the rows matters as much as their contents, since the click tests address
    // areas by index.
    constexpr u32 kKnob = 0x20200000, kButton = 0x20000000;
    const MouseRect* areas = transponder_gauge.mouse_areas;
    // The levels, the halves of the four shown digits, which step the host's code directly, and the row
    // of buttons: handlers of this gauge, whose effects the tests below follow.
    expect_mouse_list(areas, {
        begin(0, 0, 0, 0, 42762),
        tip(12672),
        begin(0, 0, 156, 49),
        powered(36, 9, 15, 8, 1, kKnob, 0x10073),   powered(36, 17, 15, 8, 2, kKnob, 0x10397),
        powered(51, 9, 15, 8, 1, kKnob, 0x10074),   powered(51, 17, 15, 8, 2, kKnob, 0x10398),
        powered(66, 9, 15, 8, 1, kKnob, 0x10075),   powered(66, 17, 15, 8, 2, kKnob, 0x10399),
        powered(81, 9, 15, 8, 1, kKnob, 0x10076),   powered(81, 17, 15, 8, 2, kKnob, 0x1039A),
        own_handler(6, 37, 12, 9, 5, kButton),      own_handler(20, 37, 12, 9, 5, kButton),
        own_handler(34, 37, 12, 9, 5, kButton),     own_handler(48, 37, 12, 9, 5, kButton),
        own_handler(61, 37, 12, 9, 5, kButton),     own_handler(75, 37, 12, 9, 5, kButton),
        own_handler(89, 37, 12, 9, 5, kButton),     own_handler(103, 37, 12, 9, 5, kButton),
        own_handler(118, 37, 13, 9, 5, kButton),    // CLR
        own_handler(140, 37, 13, 9, 5, kButton),    // VFR
        end(),
        end(),
        list_end(),
    });
}

// ---- Display --------------------------------------------------------------------------------------

TEST_F(Transponder, IdleDisplayMirrorsTheHostsCode) {
    // The text comes from the code's 4-bit groups, while the callback returns the whole number:
    // 0x1200 shows as 1, 2, 0, 0 and returns 4608.
    const struct {
        u32 code;
        const char* text;
        f64 value;
    } cases[] = {
        {0x7000, "7000", 28672.0},
        {0x1200, "1200", 4608.0},
        {0x0000, "0000", 0.0},
        {0x7777, "7777", 30583.0},
        {0xABCD, "1011", 43981.0},     // groups above 9 print as two characters; the text is cut at 4
        {0x17000, "7000", 94208.0},    // bits above the four groups are not shown but are returned
    };
    for (const auto& c : cases) {
        const Frame f = frame(c.code);
        EXPECT_EQ(f.text, c.text) << std::hex << c.code;
        EXPECT_EQ(f.value, c.value) << std::hex << c.code;
        EXPECT_EQ(state().shown_code, c.code);
    }
}

TEST_F(Transponder, IdleDisplayReloadsTheEntryDigitsWhilePowered) {
    frame(0x7000);
    EXPECT_EQ(state(), (Saved{0x7000, {7, 0, 0, 0}, -1, 0}));
    frame(0xABCD);
    EXPECT_EQ(state().digits, (std::array<u32, 4>{10, 11, 12, 13}));

    // Without power the host's code is still shown and stored, but the digits are not reloaded and
    // keep 10, 11, 12, 13 from the frame before.
    host.set(kPower, 0.0);
    const Frame f = frame(0x4321);
    EXPECT_EQ(f.text, "4321");
    EXPECT_EQ(state(), (Saved{0x4321, {10, 11, 12, 13}, -1, 0}));
}

// ---- Entry ----------------------------------------------------------------------------------------

TEST_F(Transponder, FourTypedDigitsShowAsTheyComeAndSendTheConfirmedCode) {
    // The first frame loads 7, 0, 0, 0 into the digits. Typing 1 replaces only the 7, which is why
    // the text becomes 1000 and not a lone 1.
    frame(0x7000);
    ASSERT_TRUE(type(1));
    EXPECT_EQ(frame().text, "1000");
    EXPECT_EQ(state().position, 0);
    ASSERT_TRUE(type(2));
    EXPECT_EQ(frame().text, "1200");
    ASSERT_TRUE(type(0));
    const Frame third = frame();
    EXPECT_EQ(third.text, "1200");
    EXPECT_EQ(third.value, 4608.0);
    EXPECT_TRUE(host.keys.empty());
    EXPECT_TRUE(host.confirmations.empty());

    ASSERT_TRUE(type(0));
    EXPECT_EQ(host.confirmations, (std::vector<std::array<u32, 4>>{{1, 2, 0, 0}}));
    EXPECT_EQ(host.confirm_kinds, (std::vector<u32>{3}));
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{kSetCode, 0x1200}}));
    // Closing the entry returns the position to -1, and that alone makes the next frame show the
    // host's code, although the count is still running.
    EXPECT_EQ(state().position, -1);
    EXPECT_EQ(frame(0x7000).text, "7000");  // the host's code again at once
}

TEST_F(Transponder, EveryButtonDigitReachesItsPlaceInTheCodeSent) {
    const std::array<u32, 4> codes[] = {{7, 6, 5, 4}, {3, 2, 1, 0}, {0, 0, 0, 0}, {7, 7, 7, 7}};
    for (const auto& c : codes) {
        host.keys.clear();
        frame(0x1200);
        type_all({c[0], c[1], c[2], c[3]});
        // Each digit fills four bits with the first one highest, so 7, 6, 5, 4 is sent as 0x7654.
        EXPECT_EQ(host.keys, (std::vector<SentKey>{{kSetCode, (c[0] << 12) | (c[1] << 8) | (c[2] << 4) | c[3]}}));
    }
}

TEST_F(Transponder, RefusedConfirmationDropsTheEntryWithoutSending) {
    // The refusal comes at the fourth digit, after the confirmation was asked for, so one
    // confirmation is recorded but no key.
    host.confirm_answer = false;
    frame(0x7000);
    type_all({1, 2, 3, 4});
    EXPECT_EQ(host.confirmations.size(), 1u);
    EXPECT_TRUE(host.keys.empty());
    EXPECT_EQ(state().position, -1);
    EXPECT_EQ(frame(0x7000).text, "7000");
}

TEST_F(Transponder, UnfinishedEntryShowsFor71FramesAndIsDroppedOnThe72nd) {
    frame(0x7000);
    ASSERT_TRUE(type(4));
    EXPECT_EQ(state().timeout, 72u);
    // Each frame lowers the count before choosing what to show: the first takes 72 to 71, the 71st
    // leaves 1, and the 72nd reaches 0, drops the entry and reloads the digits from the host's
    // code in that same frame.
    for (int i = 1; i <= 71; ++i) ASSERT_EQ(frame(0x7000).text, "4000") << "frame " << i;
    EXPECT_EQ(state(), (Saved{0x7000, {4, 0, 0, 0}, 0, 1}));
    EXPECT_EQ(frame(0x7000).text, "7000");
    EXPECT_EQ(state(), (Saved{0x7000, {7, 0, 0, 0}, -1, 0}));
    EXPECT_TRUE(host.keys.empty());
    EXPECT_TRUE(host.confirmations.empty());
}

TEST_F(Transponder, DisplayRefreshesStackPowerOnlyOnFramesThatShowTheHostsCode) {
    // Each row: the entry's state before one frame, and the host variables that frame reads.
    const struct {
        Saved before;
        std::vector<u32> reads;
    } cases[] = {
        {{0x7000, {7, 0, 0, 0}, -1, 0}, {kPower}},   // idle: the code is read and the digits reloaded
        {{0x7000, {4, 0, 0, 0}, 0, 72}, {}},         // entering: the typed digits are composed
        {{0x7000, {4, 5, 0, 0}, 1, 2}, {}},          // entering, the count not yet out
        {{0x7000, {4, 5, 6, 0}, 2, 1}, {kPower}},    // the count runs out: the host's code again
        {{0x7000, {1, 2, 0, 0}, -1, 30}, {kPower}},  // a completed entry's count still running
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before);
        ASSERT_TRUE(load(c.before));
        // Cleared after the load, so the list holds only what the single frame below reads.
        host.reads.clear();
        frame(0x7000);
        EXPECT_EQ(host.read_numbers(), c.reads);
    }
}

TEST_F(Transponder, EachDigitRestartsTheCount) {
    frame(0x7000);
    type(1);
    frames(60);
    type(2);
    frames(71);
    EXPECT_EQ(frame().text, "7000");
}

TEST_F(Transponder, CompletedEntryLeavesItsCountToRunOutUnseen) {
    frame(0x7000);
    type_all({1, 2, 0});
    frames(10);
    type(0);
    // The fourth digit does not restart the count: the third set it to 72 and ten frames brought
    // it to 62. Another 61 frames leave 1, and the one after that ends it.
    EXPECT_EQ(state(), (Saved{0x7000, {1, 2, 0, 0}, -1, 62}));
    frames(61, 0x1200);
    EXPECT_EQ(state().timeout, 1u);
    EXPECT_EQ(frame(0x1200).text, "1200");
    EXPECT_EQ(state(), (Saved{0x1200, {1, 2, 0, 0}, -1, 0}));
    EXPECT_EQ(host.keys.size(), 1u);
}

TEST_F(Transponder, ClearAfterLaterDigitsRestoresTheLastAndStepsBack) {
    frame(0x7654);
    type_all({1, 2});
    frames(30);
    click(kClearButton);
    // CLR puts back the place typed last from the stored code, here 6 from 0x7654, and steps from
    // 1 to 0. The 30 frames before it ran with the host at 0x7000, yet 0x7654 is still stored,
    // because frames that show an entry do not take over the host's code.
    EXPECT_EQ(state(), (Saved{0x7654, {1, 6, 5, 4}, 0, 72}));
    EXPECT_EQ(frame().text, "1654");
    ASSERT_TRUE(type(3));  // goes to the second place again
    EXPECT_EQ(frame().text, "1354");

    type(0);
    // The digits are 1, 3, 0, 4 at position 2 here; CLR turns the 0 back into 5 and steps to
    // position 1.
    click(kClearButton);  // from the third place
    EXPECT_EQ(state(), (Saved{0x7654, {1, 3, 5, 4}, 1, 72}));
}

TEST_F(Transponder, ClearAtTheFirstDigitKeepsThePositionSoTheNextDigitIsSecond) {
    frame(0x7654);
    type(3);
    click(kClearButton);
    // The first place gets its 7 back but the position stays at 0 and does not fall to -1, so the
    // entry remains open. A second CLR therefore gives the same state, and the next digit lands in
    // the second place: 7154.
    EXPECT_EQ(state(), (Saved{0x7654, {7, 6, 5, 4}, 0, 72}));
    click(kClearButton);
    EXPECT_EQ(state(), (Saved{0x7654, {7, 6, 5, 4}, 0, 72}));
    ASSERT_TRUE(type(1));
    EXPECT_EQ(frame().text, "7154");
}

TEST_F(Transponder, ClearRestartsTheCount) {
    frame(0x7000);
    type_all({1, 2});
    // Only 2 of the 72 frames are left at this point, so without the restart the entry would
    // vanish on the second frame of the loop below.
    frames(70);
    click(kClearButton);
    for (int i = 1; i <= 71; ++i) ASSERT_EQ(frame().text, "1000") << "frame " << i;
    EXPECT_EQ(frame().text, "7000");
}

TEST_F(Transponder, ClearWithoutAnEntryChangesNothing) {
    frame(0x7000);
    const Saved before = state();
    EXPECT_EQ(click(kClearButton), 0);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(host.keys.empty());
}

TEST_F(Transponder, VfrEndsAnEntryAndSetsTheCode1200) {
    frame(0x7000);
    type_all({3, 4, 5});
    frames(5);
    host.reads.clear();
    EXPECT_EQ(click(kVfrButton), 0);
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{kSetCode, 0x1200}}));
    // The three digits set the count to 72 and five frames brought it to 67. VFR writes 1, 2, 0, 0
    // and closes the entry but leaves the count to run on.
    EXPECT_EQ(state(), (Saved{0x7000, {1, 2, 0, 0}, -1, 67}));  // shown code and count untouched
    EXPECT_EQ(host.read_numbers(), (std::vector<u32>{kPower, kPower}));
    EXPECT_EQ(frame(0x7000).text, "7000");
}

TEST_F(Transponder, NaNStackPowerCountsAsPowered) {
    host.set(kPower, std::numeric_limits<double>::quiet_NaN());
    frame(0x7000);
    EXPECT_TRUE(type(1));
    click(kVfrButton);
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{kSetCode, 0x1200}}));
}

TEST_F(Transponder, UnpoweredStackRefusesDigitsAndIgnoresClearAndVfr) {
    frame(0x7000);
    type_all({1, 2});
    host.set(kPower, 0.0);
    // Taken with two digits typed and the entry open, so a digit, CLR or VFR that slipped through
    // without power would change it.
    const Saved before = state();

    host.gauge_events.clear();
    click(kFirstDigitButton + 5);
    ASSERT_EQ(host.gauge_events.size(), 1u);  // the button still asks for its event
    EXPECT_FALSE(apply(host.gauge_events[0].pointer));
    EXPECT_EQ(state(), before);
    click(kClearButton);
    EXPECT_EQ(state(), before);
    click(kVfrButton);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(host.keys.empty());
    EXPECT_TRUE(host.confirmations.empty());
}

// ---- Buttons and their events ---------------------------------------------------------------------

// Overwrites the stack below the caller, where a handler's locals lived.
[[gnu::noinline]] void scribble_over_the_stack() {
    // The volatile writes and the noinline attribute make this a real call that overwrites real
    // stack memory. A payload held in a local of the click handler would then read back as 0xEE
    // bytes.
    volatile u8 junk[512];
    for (auto& b : junk) b = 0xEE;
}

TEST_F(Transponder, DigitButtonsAskForAFourByteEventThatOutlivesTheClick) {
    for (u32 d = 0; d < 8; ++d) {
        host.gauge_events.clear();
        host.reads.clear();
        const Saved before = state();
        EXPECT_EQ(click(kFirstDigitButton + d), 0);
        ASSERT_EQ(host.gauge_events.size(), 1u);
        scribble_over_the_stack();
        const test_support::SentGaugeEvent& r = host.gauge_events[0];
        EXPECT_EQ(r.gauge, &transponder_gauge);
        EXPECT_EQ(r.size, 4u);
        EXPECT_EQ(r.extra, 0u);
        ASSERT_NE(r.pointer, nullptr);
        // The event carries the digit itself, and the state stays as it was until apply_event
        // receives this pointer.
        EXPECT_EQ(raw::u32(r.pointer, 0), d);
        EXPECT_TRUE(host.reads.empty());  // power is the event's business
        EXPECT_EQ(state(), before);
    }
}

TEST_F(Transponder, EventsThatNoButtonSendsAreRefused) {
    frame(0x7000);
    type(1);
    const Saved before = state();
    host.reads.clear();
    EXPECT_FALSE(apply(nullptr));
    // 8 is the first value past the buttons' 0 to 7. The two largest would be negative as signed
    // numbers and so would pass a signed test against 7.
    for (u32 d : {8u, 9u, 15u, 0x80000000u, 0xFFFFFFFFu}) EXPECT_FALSE(apply_digit(d)) << d;
    EXPECT_EQ(state(), before);
    // Refusal comes before the power check: a bad payload is turned away without reading the host.
    EXPECT_TRUE(host.reads.empty());
    for (u32 d = 0; d <= 7; ++d) {
        // Starting from idle each time puts the digit in the first place. Otherwise the digits
        // would pile up, and every fourth would complete an entry and send a code.
        load(kInitial);
        EXPECT_TRUE(apply_digit(d)) << d;
        EXPECT_EQ(state().digits[0], d);
    }
}

// ---- State routines -------------------------------------------------------------------------------

TEST_F(Transponder, SizeRoutinesGive28ForTheStateAnd4ForTheEvent) {
    const StateRoutines& r = transponder_gauge.state_routines;
    // A starting value with bits set in all four bytes shows that the routine writes the full 32
    // bits.
    u32 size = 0xDEADBEEF;
    r.state_size(0, &size);
    EXPECT_EQ(size, 28u);
    size = 0xDEADBEEF;
    r.event_size(0, &size);
    EXPECT_EQ(size, 4u);
    r.state_size(0, nullptr);  // neither writes through a null address
    r.event_size(0, nullptr);
}

TEST_F(Transponder, SaveWritesTheStateAtItsOffsets) {
    frame(0x7654);
    type_all({1, 2});
    frames(2);
    std::array<u8, 28> b;
    // The filler makes a field that save_state failed to write stand out as 0xCCCCCCCC.
    b.fill(0xCC);
    transponder_gauge.state_routines.save_state(0, b.data());
    EXPECT_EQ(raw::u32(b.data(), 0), 0x7654u);
    EXPECT_EQ(raw::u32(b.data(), 4), 1u);
    EXPECT_EQ(raw::u32(b.data(), 8), 2u);
    // The third and fourth places still hold 5 and 4 from the host's 0x7654, because only two
    // digits were typed. The count below is 72 less two frames.
    EXPECT_EQ(raw::u32(b.data(), 12), 5u);
    EXPECT_EQ(raw::u32(b.data(), 16), 4u);
    EXPECT_EQ(raw::i32(b.data(), 20), 1);
    EXPECT_EQ(raw::u32(b.data(), 24), 70u);
    EXPECT_TRUE(host.keys.empty());
}

TEST_F(Transponder, LoadedEntryCarriesOnWhereItWasSaved) {
    frame(0x7654);
    type_all({1, 2});
    const Saved saved = state();
    // Loading the idle state and showing code 0 overwrites every field, so the 1254 shown later
    // can only come from the loaded bytes.
    load(kInitial);
    frame(0x0000);
    host.reads.clear();
    ASSERT_TRUE(load(saved));
    EXPECT_TRUE(host.reads.empty());
    EXPECT_EQ(state(), saved);
    EXPECT_EQ(frame(0x0000).text, "1254");
    type_all({3, 4});
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{kSetCode, 0x1234}}));
}

TEST_F(Transponder, LoadTakesEveryStateTheGaugeCanBeIn) {
    // Digits may go up to 15 because idle digits are copied from 4-bit groups of the host's code,
    // although the buttons type no more than 7.
    const Saved reachable[] = {
        kInitial,
        {0x7000, {7, 0, 0, 0}, -1, 0},
        {0xFFFF, {15, 15, 15, 15}, -1, 0},  // a host code that is not a transponder code
        {0x1200, {1, 2, 0, 0}, -1, 72},     // completed entry, count still running
        {0x7000, {4, 0, 0, 0}, 0, 72},
        {0x7000, {4, 5, 0, 0}, 1, 1},
        {0x7000, {4, 5, 6, 0}, 2, 36},
    };
    for (const Saved& s : reachable) {
        load(kInitial);
        EXPECT_TRUE(load(s)) << s;
        EXPECT_EQ(state(), s);
    }
}

TEST_F(Transponder, LoadRefusesStatesTheGaugeCanNeverBeIn) {
    // Each row breaks one rule: position from -1 to 2, digits at most 15, count at most 72, and a
    // count above 0 while an entry is open. 0xFFFFFFFF would pass as -1 if the digits or the count
    // were compared as signed numbers.
    const Saved unreachable[] = {
        {0x7000, {7, 0, 0, 0}, 3, 72},           // the next digit would land past the fourth
        {0x7000, {7, 0, 0, 0}, -2, 0},           // CLR would index before the first
        {0x7000, {7, 0, 0, 0}, 0x7FFFFFFF, 72},
        {0x7000, {7, 0, 0, 0}, -0x7FFFFFFF - 1, 0},
        {0x7000, {16, 0, 0, 0}, -1, 0},          // a digit would spill into its neighbour
        {0x7000, {7, 0, 0, 0xFFFFFFFF}, 0, 10},
        {0x7000, {7, 0, 99, 0}, 2, 10},
        {0x7000, {7, 0, 0, 0}, -1, 73},          // longer than any count
        {0x7000, {7, 0, 0, 0}, 1, 0xFFFFFFFF},
        {0x7000, {7, 0, 0, 0}, 0, 0},            // an entry that would never time out
        {0x7000, {7, 0, 0, 0}, 2, 0},
    };
    // Sets up an open entry that differs from every row, with digits 1, 3, 2, 1 over code 0x4321,
    // so a load that copied some fields before refusing would show.
    frame(0x4321);
    type(1);
    const Saved before = state();
    for (const Saved& s : unreachable) {
        EXPECT_FALSE(load(s)) << s;
        EXPECT_EQ(state(), before) << s;
    }
}

}  // namespace

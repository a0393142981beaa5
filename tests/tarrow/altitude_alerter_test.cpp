// The altitude alerter: its two text lines, its lights, the arm-and-capture cycle, its buttons, the ARM
// event's round trip through the host, and its state routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tarrow/altitude_alerter.h"
#include "tests/support/fake_host.h"
#include "tests/support/raw_bytes.h"

namespace {

using namespace tarrow;
using fw::f64;
using fw::u32;
using test_support::Call;
using test_support::FakeHost;

// NaN equals nothing, itself included, so a returned NaN has to be checked with std::isnan and not
// EXPECT_EQ.
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// The mode is a global that outlives each test, so it is put back to off both before and after. A
// test that ends engaged or with an unknown mode then cannot change the outcome of the next one.
class Alerter : public ::testing::Test {
protected:
    void SetUp() override { alerter_mode = kAlerterOff; }
    void TearDown() override { alerter_mode = kAlerterOff; }

    // Calls a line's callback on a fresh buffer and returns the text; the byte after it must stay put.
    static std::string print(fw::StringElement& line, f64 value) {
        char buffer[16];
        // The fill makes every untouched byte recognisable, which the overrun check below depends
        // on.
        std::memset(buffer, '#', sizeof buffer);
        line.text = buffer;
        // The value is placed straight in the element's source slot, so the fake host takes no
        // part in the text tests.
        line.sources[0].value = value;
        const f64 result = line.callback(&line);
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(result));
        } else {
            EXPECT_EQ(result, value) << "the callback returns its source value";
        }
        // With a limit of six, the characters take indexes 0 to 5 and the terminator index 6, so
        // index 7 is the first byte that must still hold '#'.
        EXPECT_EQ(buffer[line.max_chars + 1], '#') << "wrote past max_chars + 1";
        // The line is a global element and the buffer dies with this call, so the pointer is
        // cleared before it can dangle. The return then copies the text up to its terminator into
        // a std::string.
        line.text = nullptr;
        return buffer;
    }

    // Refreshing ARM is more than drawing: this callback also reads the host and moves the mode
    // on, whereas the ENG callback only reports the mode.
    static f64 refresh_arm() { return alerter_arm_icon.callback(&alerter_arm_icon); }
    static f64 refresh_eng() { return alerter_eng_icon.callback(&alerter_eng_icon); }

    FakeHost host_;
};

struct TextCase {
    f64 value;
    const char* text;
};

TEST_F(Alerter, AltitudeLineShowsThousandsCommaAndRemainderCutAtSixCharacters) {
    // The fraction is dropped, not rounded: 999.9 gives 00,999. The cut falls on the finished
    // text, so 100000 becomes 100,000 and then 100,00, and 2147483647 becomes 2147483,647 and then
    // 214748, losing its comma.
    const TextCase cases[] = {
        {12500, "12,500"}, {2500, "02,500"}, {9999, "09,999"}, {0, "00,000"},
        {999.9, "00,999"}, {100000, "100,00"}, {2147483647.0, "214748"},
    };
    for (const auto& c : cases) EXPECT_EQ(print(alerter_alt_line, c.value), c.text) << c.value;
}

// A negative altitude shows a minus sign and the magnitude, as the vertical-speed line does, instead of
// a remainder that keeps its sign ("00,-50").
TEST_F(Alerter, AltitudeLineShowsANegativeAltitudeAsMinusAndItsMagnitude) {
    // Here the sign follows the truncated number: -0.5 becomes 0 and shows no minus. The minus
    // takes the place of the first thousands digit, so -50 is -0,050, while -12500 makes -12,500
    // and is cut to -12,50. The minimum integer has no positive counterpart of its own width,
    // hence its own case.
    const TextCase cases[] = {
        {-50, "-0,050"},   {-1500, "-1,500"},        {-0.5, "00,000"},      {-999.9, "-0,999"},
        {-12500, "-12,50"}, {-2147483648.0, "-21474"}, {kNaN, "-21474"},  // NaN truncates to the minimum
        {-1e12, "-21474"},
    };
    for (const auto& c : cases) EXPECT_EQ(print(alerter_alt_line, c.value), c.text) << c.value;
}

TEST_F(Alerter, VerticalSpeedLineShowsASpaceForClimbAndAMinusForDescent) {
    // Unlike the altitude line, the sign comes from the value before truncation: -0.5 shows
    // -0,000. Negative zero is not below zero and keeps the space. The sign counts towards the six
    // characters, so 12000 loses its last digit.
    const TextCase cases[] = {
        {500, " 0,500"},  {0, " 0,000"},     {-0.0, " 0,000"},   {999.9, " 0,999"},  {12000, " 12,00"},
        {-50, "-0,050"},  {-1500, "-1,500"}, {-0.5, "-0,000"},   {-12000, "-12,00"}, {kNaN, "-21474"},
        {-2147483648.0, "-21474"},
    };
    for (const auto& c : cases) EXPECT_EQ(print(alerter_vs_line, c.value), c.text) << c.value;
}

// One refresh of the ARM legend from a given mode with given host values.
struct MonitorCase {
    const char* what;
    u32 mode;
    f64 altitude, selected, hold, autopilot;
    u32 mode_after;
    int alt_events;
    // What the ARM callback returns: 1 while the mode is armed after the refresh, otherwise 0.
    f64 arm_image;
};

TEST_F(Alerter, MonitorCapturesWithinThreeHundredFeetWithTheAutopilotOn) {
    // The mode moves before the image is chosen, so a capture already returns 0 in the same
    // refresh. A gap of 300 (9700 against 10000) captures and 300.1 does not. Capture is tested
    // ahead of hold: at 9900 with hold on the mode becomes engaged, while at 5000 it goes off.
    const MonitorCase cases[] = {
        {"capture window includes exactly 300 feet below", 1, 9700, 10000, 0, 1, 2, 1, 0},
        {"capture window includes exactly 300 feet above", 1, 10300, 10000, 0, 1, 2, 1, 0},
        {"just outside below stays armed", 1, 9699.9, 10000, 0, 1, 1, 0, 1},
        {"just outside above stays armed", 1, 10300.1, 10000, 0, 1, 1, 0, 1},
        {"autopilot off never captures", 1, 10000, 10000, 0, 0, 1, 0, 1},
        {"a NaN autopilot counts as on", 1, 10000, 10000, 0, kNaN, 2, 1, 0},
        {"a NaN altitude is never inside", 1, kNaN, 10000, 0, 1, 1, 0, 1},
        {"a NaN selection is never inside", 1, 10000, kNaN, 0, 1, 1, 0, 1},
        {"armed with hold on far away goes off", 1, 5000, 10000, 1, 1, 0, 0, 0},
        {"a NaN hold counts as on", 1, 5000, 10000, kNaN, 1, 0, 0, 0},
        {"armed with hold on inside the window still engages", 1, 9900, 10000, 1, 1, 2, 1, 0},
        {"engaged stays engaged while the autopilot is on, sending nothing", 2, 5000, 10000, 0, 1, 2, 0, 0},
        {"engaged goes off when the autopilot goes off", 2, 10000, 10000, 1, 0, 0, 0, 0},
        {"engaged holds on a NaN autopilot", 2, 10000, 10000, 0, kNaN, 2, 0, 0},
        {"off never arms by itself", 0, 10000, 10000, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The call log is static and would otherwise carry one case's events into the next.
        FakeHost::calls.clear();
        FakeHost::set_only({{74, c.altitude}, {109, c.selected}, {108, c.hold}, {103, c.autopilot}});
        alerter_mode = c.mode;
        // This call performs the transition, so it has to come before the checks on the mode and
        // the events.
        EXPECT_EQ(refresh_arm(), c.arm_image) << c.what;
        EXPECT_EQ(alerter_mode, c.mode_after) << c.what;
        // Builds a list of zero or one identical calls, so the comparison catches a missing event,
        // an extra one and a wrong number alike.
        EXPECT_EQ(FakeHost::of("key"), std::vector<Call>(c.alt_events, Call{"key", 65799, 0})) << c.what;
    }
}

TEST_F(Alerter, MonitorReadsItsFourVariablesInOrderIntoFreshSlotsEveryTime) {
    // The second pass shows that nothing read in the first is left in the slots.
    for (int refresh = 0; refresh < 2; ++refresh) {
        FakeHost::reads.clear();
        refresh_arm();
        // Stops the test before the loop can index past a shorter list.
        ASSERT_EQ(FakeHost::reads.size(), 4u);
        const u32 order[] = {74, 109, 108, 103};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(FakeHost::reads[i].number, order[i]);
            EXPECT_TRUE(FakeHost::reads[i].clean) << "slot " << i << " arrives zeroed";
        }
    }
}

TEST_F(Alerter, CaptureSendsTheAltitudeHoldEventOnceThenLetsGoWithTheAutopilot) {
    // 9700 is exactly 300 below the selection, so the first ARM refresh captures.
    FakeHost::set_only({{74, 9700}, {109, 10000}, {108, 0}, {103, 1}});
    alerter_mode = kAlerterArmed;
    // Still dark although the capture condition holds, because only the ARM refresh moves the
    // mode.
    EXPECT_EQ(refresh_eng(), 0.0);
    refresh_arm();
    EXPECT_EQ(refresh_eng(), 1.0) << "ENG lights once engaged";
    FakeHost::set(108, 1);  // the host's altitude hold came on
    // Once engaged, neither the hold coming on nor the altitude still being in the window may send
    // the event again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(refresh_arm(), 0.0);
    EXPECT_EQ(FakeHost::of("key").size(), 1u);
    // Hold is still 1 here; the autopilot alone ends the engaged mode.
    FakeHost::set(103, 0);
    refresh_arm();
    EXPECT_EQ(alerter_mode, kAlerterOff);
    EXPECT_EQ(refresh_eng(), 0.0) << "ENG goes dark";
    EXPECT_EQ(FakeHost::of("key").size(), 1u);
}

TEST_F(Alerter, EngLightsOnlyWhenEngaged) {
    // Mode 3 shows that the light tests for engaged itself and not for any mode from 2 up.
    const std::pair<u32, f64> cases[] = {{0, 0.0}, {1, 0.0}, {2, 1.0}, {3, 0.0}};
    for (const auto& [mode, image] : cases) {
        alerter_mode = mode;
        EXPECT_EQ(refresh_eng(), image) << mode;
    }
    EXPECT_TRUE(FakeHost::calls.empty());
}

// The areas of the mouse list, in order: VS down, VS up, ALT down, ALT up, ENG, ARM.
constexpr std::size_t kVsDownArea = 2, kVsUpArea = 3, kAltDownArea = 6, kAltUpArea = 7, kEngArea = 10,
                      kArmArea = 13;

// Calls the area's handler directly, so no hit test or flag filter stands between the test and the
// handler.
fw::i32 click(std::size_t area, u32 flags = 0x20200000) {
    fw::HandlerPoint point{3, 4, &altitude_alerter_gauge};
    return altitude_alerter_mouse_areas[area].mouse_handler(&point, flags);
}

TEST_F(Alerter, SteppingButtonsSendTheAutopilotsEventsWhateverTheFlags) {
    const std::pair<std::size_t, u32> cases[] = {
        {kVsDownArea, 65895}, {kVsUpArea, 65894}, {kAltDownArea, 65893}, {kAltUpArea, 65892}};
    for (const auto& [area, event] : cases) {
        for (u32 flags : {0x20200000u, fw::kMouseRelease, 0u}) {
            FakeHost::calls.clear();
            EXPECT_EQ(click(area, flags), 0);
            // Compares the whole log, so a second event or any other host call fails too.
            EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"key", event, 0}})) << area << " " << flags;
        }
    }
}

TEST_F(Alerter, EngClickDoesNothing) {
    // Starts engaged because an ARM-style toggle would turn that off and be noticed.
    alerter_mode = kAlerterEngaged;
    EXPECT_EQ(click(kEngArea), 0);
    EXPECT_TRUE(FakeHost::calls.empty());
    EXPECT_EQ(alerter_mode, kAlerterEngaged);
}

TEST_F(Alerter, ArmClickTakesEffectOnlyWhenTheHostDeliversItsEvent) {
    // The call log holds numbers, so the gauge's address is compared as an integer.
    const auto gauge = reinterpret_cast<fw::u64>(&altitude_alerter_gauge);
    EXPECT_EQ(click(kArmArea), 0);
    EXPECT_EQ(FakeHost::calls, (std::vector<Call>{{"gauge_event", gauge, 0}})) << "empty event for its own gauge";
    ASSERT_EQ(FakeHost::pending_events.size(), 1u);
    EXPECT_EQ(FakeHost::pending_events[0].pointer, nullptr);
    EXPECT_EQ(alerter_mode, kAlerterOff) << "the click itself changes nothing";
    // Delivery is what reaches the gauge's apply_event routine; each later click needs its own
    // delivery before the mode can change.
    FakeHost::deliver_events();
    EXPECT_EQ(alerter_mode, kAlerterArmed);
    EXPECT_EQ(refresh_arm(), 1.0);

    click(kArmArea);
    FakeHost::deliver_events();
    EXPECT_EQ(alerter_mode, kAlerterOff) << "a second click disarms";

    alerter_mode = kAlerterEngaged;
    click(kArmArea);
    FakeHost::deliver_events();
    EXPECT_EQ(alerter_mode, kAlerterOff) << "a click cancels engaged";
}

TEST_F(Alerter, ApplyEventTogglesOffAndArmedAndLeavesAnUnknownModeAlone) {
    // Off becomes armed, armed and engaged become off, and other values stay. The routine still
    // returns true for those, and it needs no event data, as the null pointer shows.
    const std::pair<u32, u32> cases[] = {{0, 1}, {1, 0}, {2, 0}, {5, 5}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& [before, after] : cases) {
        alerter_mode = before;
        EXPECT_TRUE(altitude_alerter_gauge.state_routines.apply_event(0, nullptr)) << before;
        EXPECT_EQ(alerter_mode, after) << before;
    }
}

TEST_F(Alerter, StateIsFourBytesAndTheEventEmptyAndNullAddressesAreLeftAlone) {
    const fw::StateRoutines& s = altitude_alerter_gauge.state_routines;
    unsigned char buffer[8];
    std::memset(buffer, 0xAA, sizeof buffer);
    s.state_size(0, buffer + 1);  // the host's buffer need not be aligned
    // Puts the four bytes together lowest first. Bytes 0 and 5 on either side keep their 0xAA,
    // which shows that exactly four were written.
    EXPECT_EQ(buffer[1] | buffer[2] << 8 | buffer[3] << 16 | buffer[4] << 24, 4);
    EXPECT_EQ(buffer[0], 0xAA);
    EXPECT_EQ(buffer[5], 0xAA);
    // Filled again so that a size of zero must have been written and cannot be a leftover.
    std::memset(buffer, 0xAA, sizeof buffer);
    s.event_size(0, buffer + 1);
    EXPECT_EQ(buffer[1] | buffer[2] << 8 | buffer[3] << 16 | buffer[4] << 24, 0);
    EXPECT_EQ(buffer[5], 0xAA);
    // A null address must be skipped; a write through it would crash the test here.
    s.state_size(0, nullptr);
    s.event_size(0, nullptr);
    EXPECT_TRUE(FakeHost::calls.empty());
}

TEST_F(Alerter, SaveAndLoadCarryTheModeThrough) {
    const fw::StateRoutines& s = altitude_alerter_gauge.state_routines;
    for (u32 mode : {0u, 1u, 2u}) {
        alerter_mode = mode;
        unsigned char saved[5] = {};
        s.save_state(0, saved + 1);
        EXPECT_EQ(raw::u32(saved, 1), mode);
        // Moves the mode away from the saved value (2 to 0, the others to 2), so that only a
        // working load can bring it back.
        alerter_mode = mode == 2 ? 0 : 2;
        EXPECT_TRUE(s.load_state(0, saved + 1));
        EXPECT_EQ(alerter_mode, mode);
    }
}

// A value the gauge has no meaning for is refused rather than left to darken the lights and deafen ARM.
TEST_F(Alerter, LoadRefusesAModeOtherThanOffArmedOrEngaged) {
    const fw::StateRoutines& s = altitude_alerter_gauge.state_routines;
    // 0x100 has a zero low byte and would pass as off if only one byte were looked at; the two
    // largest are negative if read as signed.
    for (u32 bad : {3u, 5u, 0x100u, 0x80000000u, 0xFFFFFFFFu}) {
        alerter_mode = kAlerterArmed;
        EXPECT_FALSE(s.load_state(0, &bad)) << bad;
        EXPECT_EQ(alerter_mode, kAlerterArmed) << bad;
    }
    // And the gauge still answers ARM afterwards.
    click(kArmArea);
    // Had a bad mode been stored, apply_event would leave it as it is and ARM would do nothing
    // from then on.
    FakeHost::deliver_events();
    EXPECT_EQ(alerter_mode, kAlerterOff);
}

}  // namespace

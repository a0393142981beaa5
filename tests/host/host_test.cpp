// The host core against the fixture module (tests/host/fixture_module.cpp).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/case_names.h"
#include "host/core/error.h"
#include "host/core/host.h"
#include "host/core/services.h"

namespace {

using host::KeyEvent;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Element indices of "Panel" in refresh order.
enum PanelElement { kRoot, kNeedle, kText, kIcon, kSlider, kSprite, kMoving };

// Gives a test its own session with the fixture module loaded and the module's event counter at
// zero. Tests drive the session with presses and frames, then compare its log, its state and the
// refreshed elements with what the fixture's handlers and callbacks are written to produce.
class FixtureHost : public testing::Test {
protected:
    void SetUp() override {
        module_ = &host.load(FIXTURE_MODULE);
        // The counter is a global of the library, not of the session, so it could keep a value
        // from an earlier test if the library stayed mapped in the process.
        reset_counter();
    }

    host::GaugeView& panel() { return module_->gauge("Panel"); }
    host::GaugeView& stateful() { return module_->gauge("Stateful"); }

    // Per test: ctest runs the tests of this file side by side.
    std::string temp_file(const std::string& name) {
        // A parameterised test's name holds a slash before its case name, which would be taken for
        // a folder in the path; hence the replacement below.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        return testing::TempDir() + "host_test_" + test + "_" + name;
    }

    void write_file(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded straight afterwards.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void reset_counter() {
        const std::string f = temp_file("zero_state");
        // Four bytes because the fixture's state is one u32. The string is built by count, since a
        // literal of zeros would be cut at its first NUL.
        write_file(f, std::string(4, '\0'));
        host.load_state(stateful(), f);
    }

    // Matches a whole log line, so the expected text must be exact, including spacing and the
    // width of hex numbers.
    bool logged(const std::string& line) const {
        return std::find(host.log().calls.begin(), host.log().calls.end(), line) != host.log().calls.end();
    }

    host::Session host;
    host::SessionModule* module_ = nullptr;
};

// ---- Loading -------------------------------------------------------------------------------------

struct BadModule {
    const char* path;
    // A part of the expected error text; it also serves as the name of the test case.
    const char* message;
};

class ModuleRefused : public testing::TestWithParam<BadModule> {};

// A refused load must leave no trace: no module in the session, and no module call still marked as
// current after the exception has passed through.
TEST_P(ModuleRefused, WithAClearErrorAndNothingLoaded) {
    host::Session h;
    try {
        h.load(GetParam().path);
        FAIL() << "loaded " << GetParam().path;
    } catch (const host::BadInput& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
    EXPECT_TRUE(h.modules().empty());
    EXPECT_EQ(host::ModuleCall::current(), nullptr);
}

// The three cases fail at different stages: the path does not exist, the file loads but lacks the
// Linkage symbol, and the path exists but is a folder that cannot be loaded.
INSTANTIATE_TEST_SUITE_P(Files, ModuleRefused,
                         testing::Values(BadModule{"/no/such/Module.so", "no such module file"},
                                         BadModule{NOT_A_MODULE, "exports no Linkage"},
                                         BadModule{"/", "not a loadable module"}),
                         test_support::named_by<&BadModule::message>{});

TEST_F(FixtureHost, BindingWritesTheServiceTableAndLearnsEachGaugeOnce) {
    // Copied out: the entries are packed, so their fields may not be bound to references.
    const fw::ImportEntry first = module_->library().import_table()[0], second = module_->library().import_table()[1];
    const void* services = first.address;
    EXPECT_EQ(first.id, 0x0Fu);
    EXPECT_EQ(services, &host::panel_services());
    EXPECT_EQ(second.id, 0u);
    // The fixture's linkage lists Panel, Stateful and Panel again. The raw list keeps all three,
    // while gauges() folds the repeated pointer and keeps the order of first appearance.
    EXPECT_EQ(module_->library().listed_gauges().size(), 3u);
    ASSERT_EQ(module_->gauges().size(), 2u);
    EXPECT_EQ(module_->gauges()[0].name, "Panel");
    EXPECT_EQ(module_->gauges()[1].name, "Stateful");
    EXPECT_EQ(panel().header->display_scale, 1.0f);
    EXPECT_THROW(module_->gauge("Nope"), host::BadInput);
}

TEST_F(FixtureHost, GaugesAreInstalledAtLoadAndRemovedAtUnload) {
    // The fixture computes user_word * 100 + code, so 14 means that loading sent the single code
    // 14. Sending 2 then gives 14 * 100 + 2 = 1402.
    EXPECT_EQ(fw::u64{panel().header->user_word}, 14u);  // the fixture keeps the codes it saw
    host.gauge_callback(panel(), 2);
    EXPECT_EQ(fw::u64{panel().header->user_word}, 1402u);
    host.unload(*module_);
    // The last code, 15, is looked up in the session's log because the gauge header belongs to the
    // module that has just been unloaded.
    EXPECT_THAT(host.log().calls, Contains("gauge_callback \"Panel\" 15"));
    EXPECT_TRUE(host.modules().empty());
    EXPECT_EQ(host::ModuleCall::current(), nullptr);
}

// Both gauges take their routines from a template bound to the module's Linkage, whose first entry
// is Panel. A call made through Stateful therefore still logs Panel#0.
TEST_F(FixtureHost, StandardRoutinesReachTheElementListServicesWithTheFirstGaugesRoot) {
    EXPECT_EQ(host.standard_routine(stateful(), 2, 99), 0u);
    host.standard_routine(stateful(), 5, 7);
    host.standard_routine(panel(), 7, 0);
    EXPECT_TRUE(logged("ElementListService2 Panel#0 99 -> 0"));
    EXPECT_TRUE(logged("ElementListService5 Panel#0 7 -> 0"));
    EXPECT_TRUE(logged("ElementListService7 Panel#0 -> 0"));
}

// ---- Refresh -------------------------------------------------------------------------------------

TEST_F(FixtureHost, RefreshVisitsAnElementBeforeItsChildrenAndSourceCallbacksBeforeElementCallbacks) {
    // Drops whatever was read during loading, so that the list below holds one frame's reads.
    // Stateful adds nothing to it, as its text callback reads no variables.
    host.log().reads.clear();
    host.frame();
    // Markers: needle 910, its child text 920, icon 930, slider 940 then 941 (which reads 364), sprite's
    // three source callbacks 950-952 then its three element callbacks 953-955, moving image 960.
    EXPECT_THAT(host.log().reads, ElementsAre(910, 920, 930, 940, 941, 364, 950, 951, 952, 953, 954, 955, 960));
}

// Each input is chosen so that its callback changes it visibly: the needle doubles 21 to 42, the
// slider negates 4.5, and the moving image adds 1 to 90. The string prints 0x2345 and 2 before its
// tail is cut.
TEST_F(FixtureHost, ElementsShowWhatTheirVariablesAndCallbacksGive) {
    auto& v = host.state().variables;
    v.set_from_text(61, "21");
    v.set_from_text(23, "0x2345");
    v.set_from_text(132, "2");
    v.set_from_text(5, "4.5");
    v.set_from_text(83, "90");
    host.frame();
    const auto& e = panel().elements;
    EXPECT_EQ(e[kRoot].axes, 0);
    EXPECT_EQ(e[kNeedle].value[0], 42.0);
    EXPECT_EQ(e[kText].text, "2345 2 t");  // cut at max_chars 8 by the host's 9-byte buffer
    EXPECT_EQ(e[kIcon].value[0], 2.0);
    EXPECT_EQ(e[kIcon].image, 2);
    EXPECT_EQ(e[kSlider].value[0], -4.5);
    EXPECT_EQ(e[kSlider].value[1], 7.0);
    EXPECT_EQ(e[kSprite].axes, 3);
    EXPECT_EQ(e[kSprite].value[0], 10.0);
    EXPECT_EQ(e[kSprite].value[1], 20.0);
    EXPECT_EQ(e[kSprite].value[2], 30.0);
    EXPECT_EQ(e[kMoving].value[0], 91.0);
    // The moving image has no source or callback for y, so that axis stays at 0.
    EXPECT_EQ(e[kMoving].value[1], 0.0);
}

TEST_F(FixtureHost, AnIconIndexOutsideItsImagesShowsNone) {
    // The icon has 3 images, so 0 to 2 are valid and 3 is the first index too high. The result is
    // -1 for an index out of range on either side, not the index itself. The first pair is spelled
    // out to give the list its element type.
    for (const auto& [value, image] : {std::pair{"0", 0}, {"2", 2}, {"3", -1}, {"-1", -1}, {"-7", -1}}) {
        host.state().variables.set_from_text(132, value);
        host.frame();
        EXPECT_EQ(panel().elements[kIcon].image, image) << value;
    }
}

// The slider's y callback sets or clears the hidden bit from variable 364. Reading the bit before
// the callbacks would show the change one frame late. The second half also needs callbacks to run
// for an element that is hidden, or it could never show itself again.
TEST_F(FixtureHost, TheHiddenBitIsReadAfterTheCallbacksRan) {
    host.state().variables.set_from_text(364, "1");
    host.frame();
    EXPECT_TRUE(panel().elements[kSlider].hidden);
    host.state().variables.set_from_text(364, "0");
    host.frame();
    EXPECT_FALSE(panel().elements[kSlider].hidden);
}

TEST_F(FixtureHost, StringsWriteIntoTheHostsOwnBufferOfMaxCharsPlusOne) {
    const auto& text = panel().elements[kText];
    ASSERT_NE(text.text_buffer, nullptr);
    const char* element_text = reinterpret_cast<const fw::StringElement*>(text.element)->text;
    // Both sides are char pointers, so this compares addresses: the element must point at the
    // host's buffer, not merely hold equal text.
    EXPECT_EQ(element_text, text.text_buffer);
    host.frame();
    EXPECT_EQ(text.text.size(), 8u);
    EXPECT_EQ(text.text_buffer[8], '\0');
}

// ---- Mouse ---------------------------------------------------------------------------------------

struct ScaleCase {
    float scale;
    // In unscaled gauge pixels; the handler receives the offset after scaling.
    fw::PixelPoint point;
    std::uint32_t parameter;  // x * 1000 + y as the handler received them
};

// FixtureHost is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HandlerPointScale : public FixtureHost, public testing::WithParamInterface<ScaleCase> {};

TEST_P(HandlerPointScale, IsTheOffsetFromTheAreaOriginInScreenPixels) {
    host.set_display_scale(GetParam().scale);
    EXPECT_EQ(panel().header->display_scale, GetParam().scale);
    host.press(panel(), GetParam().point);
    host.release(panel(), GetParam().point);
    // The handler area's origin is (15, 15) in the gauge: nested at (5, 5) in a level at (10, 10).
    EXPECT_THAT(host.log().key_events, ElementsAre(KeyEvent{0x10210, GetParam().parameter}, KeyEvent{0x10211, GetParam().parameter}));
}

// The offset is multiplied by the scale and its fraction dropped. For scale 1.5 and point (24,
// 24), the offset 9 becomes 13.5 and then 13 on both axes, giving 13 * 1000 + 13 = 13013.
INSTANTIATE_TEST_SUITE_P(Scales, HandlerPointScale,
                         testing::Values(ScaleCase{1.0f, {15, 15}, 0}, ScaleCase{1.0f, {20, 18}, 5003},
                                         ScaleCase{2.0f, {20, 18}, 10006}, ScaleCase{1.5f, {24, 24}, 13013},
                                         ScaleCase{0.5f, {24, 17}, 4001}, ScaleCase{1.6f, {19, 15}, 6000}));

TEST_F(FixtureHost, PressAndReleaseCarryTheirFlagWords) {
    host.press(panel(), {15, 15});
    host.release(panel(), {15, 15});
    // Area numbers count levels and clickable areas, not tooltips or level ends. The three nested
    // levels are 0, 1 and 2, which makes this handler 3 and the key area after it 4.
    EXPECT_TRUE(logged("mouse handler \"Panel\" area 3 (0, 0) 0x20000000"));
    EXPECT_TRUE(logged("mouse handler \"Panel\" area 3 (0, 0) 0x00020000"));
    host.press(panel(), {15, 15}, fw::kMouseWordHeld);
    EXPECT_TRUE(logged("mouse handler \"Panel\" area 3 (0, 0) 0x00200000"));
    host.press(panel(), {15, 15}, 0u);  // a flag word of 0 is passed as given
    EXPECT_TRUE(logged("mouse handler \"Panel\" area 3 (0, 0) 0x00000000"));
}

TEST_F(FixtureHost, KeyEventAreasArePerformedByTheHostOnAPressOnly) {
    const auto calls_before = host.log().calls.size();
    // The key area starts at (20, 0) inside the level at (10, 10), so (30, 10) is its first pixel.
    EXPECT_EQ(host.press(panel(), {30, 10}).text, "area 4: key event 0x10064");
    host.release(panel(), {30, 10});
    EXPECT_THAT(host.log().key_events, ElementsAre(KeyEvent{0x10064, 0}));
    EXPECT_EQ(host.log().calls.size(), calls_before);  // no module code ran
}

TEST_F(FixtureHost, AnAreaThatDoesNotReportReleasesIsNotCalledForOne) {
    // The window toggle's flags are 0x60000000, without the release bit 0x00020000. Had the
    // handler been called anyway, window 50 would now be shown.
    EXPECT_THAT(host.release(panel(), {62, 2}).text, HasSubstr("does not report a release"));
    EXPECT_FALSE(host.state().window_shown(50));
}

TEST_F(FixtureHost, TogglePanelWindowKeepsAShownFlagPerWindow) {
    host.press(panel(), {62, 2});
    EXPECT_TRUE(host.state().window_shown(50));
    EXPECT_FALSE(host.state().window_shown(75));
    host.press(panel(), {62, 2});
    EXPECT_FALSE(host.state().window_shown(50));
}

TEST_F(FixtureHost, HoverGivesTheInnermostLevelsHelpAndTooltipArguments) {
    host.state().variables.set_from_text(61, "30");
    // The tooltip argument is variable 61 with a scale of 0.5, so 30 is shown as 15.
    EXPECT_EQ(host.hover(panel(), {2, 2}).text, "help 1000 1001 [15]");
    // The level at (10, 10) contains this point, but the one nested in it starts at (15, 15) and
    // does not.
    EXPECT_EQ(host.hover(panel(), {12, 12}).text, "help 2000 2001");
    EXPECT_EQ(host.hover(panel(), {16, 16}).text, "help 3000 3001");
    EXPECT_EQ(host.hover(panel(), {100, 2}).text, "no tooltip");  // the root bitmap is 100 wide
}

// ---- Services ------------------------------------------------------------------------------------

TEST_F(FixtureHost, AnUnknownServiceEntryIsReportedByItsOffset) {
    host.press(panel(), {62, 22});
    EXPECT_THAT(host.log().unknown_entries, ElementsAre(0xE0u));
    EXPECT_TRUE(logged("unknown service entry 0x0E0 called"));
}

// The first press calls entry 0x2A0, just after the last service at 0x298; the second calls the
// table's final 8-byte entry. Both must land in a reporting trap, so the table has to be filled to
// its end.
TEST_F(FixtureHost, AnEntryPastTheLastServiceIsReportedNotReadPastTheTable) {
    host.press(panel(), {62, 32});
    host.press(panel(), {62, 42});
    EXPECT_THAT(host.log().unknown_entries, ElementsAre(0x2A0u, host::kServiceTableSize - 8));
}

TEST_F(FixtureHost, EveryUnknownEntryOfTheTableReportsItself) {
    const host::ServiceTable& t = host::panel_services();
    const std::size_t known[] = {0xB0, 0xB8, 0xC0, 0xC8, 0xD0, 0xD8, 0xE8, 0x108, 0x110, 0x130, 0x290, 0x298};
    std::vector<std::uint32_t> expected;
    // The entries are plain functions that are given no session, so this object must live through
    // the loop for their reports to reach this session's log.
    const host::ModuleCall call(host, *module_);  // as if the fixture module made the calls
    for (std::size_t offset = 0; offset < host::kServiceTableSize; offset += 8) {
        // Real services are skipped because they expect arguments, which the bare call below does
        // not pass.
        if (std::find(std::begin(known), std::end(known), offset) != std::end(known)) continue;
        reinterpret_cast<std::uint64_t (*)()>(t.entries[offset / 8])();
        expected.push_back(static_cast<std::uint32_t>(offset));
    }
    EXPECT_EQ(std::vector<std::uint32_t>(host.log().unknown_entries.begin(), host.log().unknown_entries.end()), expected);
}

// Global because a service entry is a plain function pointer and cannot carry captured state; the
// test clears it before use.
std::vector<KeyEvent> g_swapped_keys;
void swapped_send_key_event(std::uint32_t key, std::uint32_t parameter) { g_swapped_keys.push_back({key, parameter}); }

TEST_F(FixtureHost, TheModuleReadsTheImportTableAfreshAtEveryServiceCall) {
    host::ServiceTable other = host::panel_services();
    other.entries[fw::kServiceSendKeyEvent / 8] = reinterpret_cast<void*>(&swapped_send_key_event);
    g_swapped_keys.clear();
    // Must be a reference: the test has to change the entry inside the loaded module, not a copy
    // of it.
    fw::ImportEntry& entry = module_->library().import_table()[0];

    host.press(panel(), {15, 15});
    entry.address = &other;
    host.press(panel(), {16, 15});
    // Put back before the test ends, since the replacement table is a local that is gone by the
    // time the session is torn down. The presses at x 15, 16 and 17 report 0, 1000 and 2000, which
    // shows which table served which press.
    entry.address = const_cast<host::ServiceTable*>(&host::panel_services());
    host.press(panel(), {17, 15});

    EXPECT_THAT(host.log().key_events, ElementsAre(KeyEvent{0x10210, 0}, KeyEvent{0x10210, 2000}));
    EXPECT_THAT(g_swapped_keys, ElementsAre(KeyEvent{0x10210, 1000}));
}

// The handler sends its key event after a yes, so two presses with different answers leave one key
// event but two log lines.
TEST_F(FixtureHost, ConfirmEntryIsAnsweredByThePolicy) {
    host.press(stateful(), {5, 25});
    host.state().confirm_answer = false;
    host.press(stateful(), {5, 25});
    EXPECT_THAT(host.log().key_events, ElementsAre(KeyEvent{0x100B3, 0x1200}));
    EXPECT_TRUE(logged("ConfirmEntry 3 [1 2 0 0] -> yes"));
    EXPECT_TRUE(logged("ConfirmEntry 3 [1 2 0 0] -> no"));
}

// ---- Events and state ----------------------------------------------------------------------------

TEST_F(FixtureHost, AGaugeEventIsCopiedAtTheCallAndAppliedAtTheNextFrame) {
    host.frame();
    ASSERT_EQ(stateful().elements[1].text, "0");
    // The handler sends x, here 7, and then overwrites its local with 0xDEADBEEF. A queue that
    // kept the pointer instead of the bytes would not hold 7.
    host.press(stateful(), {7, 5});
    ASSERT_EQ(host.queued_events().size(), 1u);
    EXPECT_EQ(host.queued_events()[0].payload, (std::vector<std::uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(host.queued_events()[0].extra, 77u);
    EXPECT_EQ(stateful().elements[1].text, "0");
    host.frame();  // delivered first, then refreshed
    EXPECT_EQ(stateful().elements[1].text, "7");
    EXPECT_TRUE(host.queued_events().empty());
    EXPECT_TRUE(logged("apply_event \"Stateful\" [07 00 00 00] -> applied"));
    // Applying the same event again would make the counter 14.
    host.frame();  // delivered once only
    EXPECT_EQ(stateful().elements[1].text, "7");
}

TEST_F(FixtureHost, ARefusedEventIsLoggedAsRefused) {
    const std::string f = temp_file("full_state");
    // The length is passed because the literal contains NUL bytes. 0x64 is 100, the count from
    // which the fixture returns 0 and leaves its counter unchanged.
    write_file(f, std::string("\x64\0\0\0", 4));  // 100: the fixture refuses from there on
    host.load_state(stateful(), f);
    host.press(stateful(), {3, 5});
    host.frame();
    EXPECT_EQ(stateful().elements[1].text, "100");
    EXPECT_TRUE(logged("apply_event \"Stateful\" [03 00 00 00] -> refused"));
}

// The two presses send an event for a null gauge and one for Panel, which has no state routines.
// Neither may stay queued or reach module code.
TEST_F(FixtureHost, AnEventForNoGaugeOrAGaugeWithoutAnEventRoutineIsDroppedNotDelivered) {
    host.press(stateful(), {5, 45});
    host.press(stateful(), {5, 55});
    host.frame();
    EXPECT_TRUE(logged("gauge event for null dropped: not a gauge of the module"));
    EXPECT_TRUE(logged("gauge event for \"Panel\" dropped: the gauge has no event routine"));
    EXPECT_TRUE(host.queued_events().empty());
}

// Unlike an event without a valid target, this one is delivered. The refusal comes from the
// fixture's own null check, so the host must pass null on rather than an empty buffer.
TEST_F(FixtureHost, ANullPayloadReachesTheEventRoutineAsNull) {
    host.press(stateful(), {5, 65});
    host.frame();
    EXPECT_TRUE(logged("SendGaugeEvent \"Stateful\" null 0 0"));
    EXPECT_TRUE(logged("apply_event \"Stateful\" null -> refused"));
    EXPECT_EQ(stateful().elements[1].text, "0");
}

TEST_F(FixtureHost, StateSavedToAFileLoadsBack) {
    host.press(stateful(), {9, 5});
    host.frame();
    const std::string f = temp_file("saved_state");
    host.save_state(stateful(), f);
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("\x09\0\0\0", 4));
    // Zeroes the counter between saving and loading, so that the 9 at the end can have come from
    // the file alone. A frame is needed after a load because the text changes at refresh.
    reset_counter();
    host.frame();
    EXPECT_EQ(stateful().elements[1].text, "0");
    host.load_state(stateful(), f);
    host.frame();
    EXPECT_EQ(stateful().elements[1].text, "9");
}

TEST_F(FixtureHost, AStateFileOfTheWrongSizeOrAGaugeWithoutStateIsBadInput) {
    const std::string f = temp_file("short_state");
    // Two bytes, where the fixture's size routine asks for four.
    write_file(f, "ab");
    EXPECT_THROW(host.load_state(stateful(), f), host::BadInput);
    EXPECT_THROW(host.load_state(stateful(), temp_file("missing")), host::BadInput);
    EXPECT_THROW(host.save_state(panel(), f), host::BadInput);
}

// ---- One session, several modules ----------------------------------------------------------------

class TwoModules : public FixtureHost {
protected:
    void SetUp() override {
        // The base set-up comes first, as it loads the first module and zeroes its counter; the
        // twin has a counter of its own that needs the same.
        FixtureHost::SetUp();
        twin = &host.load(FIXTURE_TWIN);
        const std::string f = temp_file("twin_zero_state");
        write_file(f, std::string(4, '\0'));
        host.load_state(twin->gauge("Stateful"), f);
    }

    // Set while module_ is still in use, so loading a second module must not move the first one's
    // SessionModule.
    host::SessionModule* twin = nullptr;
};

// The shown flag belongs to the session, not to a module: the first module's press opens window 50
// and the twin's press closes it.
TEST_F(TwoModules, ShareOneSetOfPanelWindows) {
    host.press(panel(), {62, 2});
    EXPECT_TRUE(host.state().window_shown(50));
    host.press(twin->gauge("Panel"), {62, 2});
    EXPECT_FALSE(host.state().window_shown(50));
}

// Both modules have a gauge named "Stateful", so an event cannot be routed by name.
TEST_F(TwoModules, AGaugeEventGoesBackToTheModuleThatSentIt) {
    host.press(twin->gauge("Stateful"), {7, 5});
    host.frame();
    EXPECT_EQ(twin->gauge("Stateful").elements[1].text, "7");
    EXPECT_EQ(stateful().elements[1].text, "0");
}

TEST_F(TwoModules, UnloadingOneLeavesTheOtherServedAndDropsOnlyItsEvents) {
    host.press(stateful(), {7, 5});
    host.press(twin->gauge("Stateful"), {9, 5});
    host.unload(*module_);
    // Fatal on failure, because the next line indexes the queue. The event worth 7 went with its
    // module, since delivering it would call into an unloaded library; the one worth 9 remains.
    ASSERT_EQ(host.queued_events().size(), 1u);
    EXPECT_EQ(host.queued_events()[0].payload, (std::vector<std::uint8_t>{9, 0, 0, 0}));
    host.frame();
    EXPECT_EQ(twin->gauge("Stateful").elements[1].text, "9");
}

TEST_F(TwoModules, TheSameLibraryIsNotLoadedTwice) {
    EXPECT_THAT([&] { host.load(FIXTURE_MODULE); },
                testing::ThrowsMessage<host::BadInput>(HasSubstr("this module is loaded already")));
    // A separate session is refused too. Loading a library again in one process gives the same
    // globals, so two sessions would share gauge headers and counter.
    host::Session other;
    EXPECT_THROW(other.load(FIXTURE_TWIN), host::BadInput);
    EXPECT_EQ(host.modules().size(), 2u);
}

}  // namespace

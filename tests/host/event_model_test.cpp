// The host's event model: its rows as written, refused rows naming their line, what each action does
// to the variables, and the model the host ships.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "host/core/error.h"
#include "host/core/event_model.h"

namespace {

using host::EventModel;
using testing::HasSubstr;

TEST(EventModel, RefusesRowsItCannotReadNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# comment\n0x10064 fly 617\n", "m.txt:2: unknown action 'fly'"},
        {"0xFFFF toggle 617\n", "key event '0xFFFF' is out of range"},
        {"0x10064 toggle 0\n", "variable '0' is out of range"},
        {"0x10064 set 83 nan\n", "value 'nan' is not a finite number"},
        {"0x10064 step 128 1 0 10 bounce\n", "expected 'hold' or 'wrap'"},
        {"0x10064 step 128 1 10 0 hold\n", "the low limit is above the high one"},
        {"0x10064 bcd-whole 617 1 18 136\n", "high '136' is out of range (0 to 99)"},
        {"0x10064 bcd-fraction 617 100\n", "step '100' is out of range"},
        {"0x10064 toggle 1\n0x10064 toggle 2\n", "m.txt:2: key event 0x10064 has a row already, on line 1"},
        {"0x10064 swap 23\n", "expected: KEY swap VARIABLE VARIABLE"},
        {"0x10064 toggle\n", "expected: KEY toggle VARIABLE..."},
        {"0x10064 bcd-digit 38 8 1 7\n", "group '8' is out of range (0 to 7)"},
        {"0x10064 bcd-digit 38 0 1 0\n", "highest digit '0' is out of range"},
        // Rows the variables' types cannot take: BCD digits of a float or an integer, a swap across types.
        {"0x10064 bcd-whole 83 1 18 36\n", "m.txt:1: variable 83 holds a float, not BCD digits"},
        {"0x10064 bcd-fraction 83 5\n", "variable 83 holds a float, not BCD digits"},
        {"0x10064 bcd-digit 307 0 1 7\n", "variable 307 holds an integer, not BCD digits"},
        {"0x10064 swap 23 83\n", "variables 23 and 83 hold different types (BCD digits, a float): they cannot swap"},
        {"0x10064 adf-frequency 16 83 1 190 1799\n", "variable 83 holds a float, not BCD digits"},
        {"motor 329 328 0\n", "a motor's rate is above 0"},
        {"motor 329 328\n", "expected: motor VARIABLE TARGET RATE"},
        {"follow 563 23 4\n", "a time rule runs numbers, not BCD digits"},
    };
    for (const auto& c : cases) {
        try {
            EventModel::parse(c.text, "m.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const host::BadInput& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

// Rows with the variables of the radios (BCD), the fuel selector (an integer) and floats.
const char* const kModel =
    "0x10001 toggle 13\n"
    "0x10002 set 307 3\n"
    "0x10003 parameter 128\n"
    "0x10004 step 128 512 0 16384 hold\n"
    "0x10005 step 83 -90 0 360 wrap\n"
    "0x10006 bcd-whole 617 1 18 36\n"
    "0x10007 bcd-whole 617 -1 18 36\n"
    "0x10008 bcd-fraction 617 5\n"
    "0x10009 bcd-fraction 617 -5\n"
    "0x1000A swap 23 617\n"
    "0x1000B toggle 307\n"
    "0x1000C bcd-digit 38 3 1 7\n"
    "0x1000D bcd-digit 38 0 -1 7\n";

TEST(EventModel, EachActionChangesItsVariableAsItsRowSays) {
    const EventModel model = EventModel::parse(kModel, "m.txt");
    struct Case {
        std::uint32_t key, parameter;
        std::uint32_t variable;
        const char* before;
        const char* after;  // the value as a scenario sets it
    };
    const Case cases[] = {
        {0x10001, 0, 13, "0", "1"},
        {0x10001, 0, 13, "1", "0"},
        {0x10001, 0, 13, "0.25", "0"},  // any value that is not 0 is on
        {0x10001, 0, 13, "nan", "0"},
        {0x10002, 0, 307, "0", "3"},
        {0x10003, 10922, 128, "0", "10922"},
        {0x10004, 0, 128, "16000", "16384"},  // held at the limit
        {0x10004, 0, 128, "nan", "0"},  // a NaN comes to the low limit
        {0x10005, 0, 83, "30", "360"},  // wrapped round to the other limit
        {0x10005, 0, 83, "100", "10"},
        {0x10006, 0, 617, "0x1850", "0x1950"},  // 118.50 -> 119.50
        {0x10006, 0, 617, "0x3600", "0x1800"},  // 136.00 -> 118.00
        {0x10007, 0, 617, "0x1825", "0x3625"},  // 118.25 -> 136.25
        {0x10008, 0, 617, "0x1895", "0x1800"},  // 118.95 -> 118.00: the fraction wraps, the whole stays
        {0x10009, 0, 617, "0x1800", "0x1895"},  // 118.00 -> 118.95
        {0x10006, 0, 617, "0x1AFF", "0x21FF"},  // not BCD: whole digits 1 and 10 read as 20, stepped
        {0x1000B, 0, 307, "3", "0"},
        {0x1000C, 0, 38, "0x1200", "0x2200"},
        {0x1000C, 0, 38, "0x7200", "0x0200"},  // an octal digit comes round from 7 to 0
        {0x1000D, 0, 38, "0x1200", "0x1207"},
        {0x1000C, 0, 38, "0x9200", "0x0200"},  // a digit beyond the highest counts as the highest
    };
    for (const auto& c : cases) {
        host::VariableStore vars;
        vars.set_from_text(c.variable, c.before);
        const auto effects = model.apply(c.key, c.parameter, vars);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0].variable, c.variable);
        EXPECT_EQ(effects[0].value, c.after) << std::hex << c.key << " from " << c.before;
        host::VariableStore replayed;
        replayed.set_from_text(c.variable, effects[0].value);
        EXPECT_EQ(replayed.describe(c.variable), vars.describe(c.variable)) << "the text sets the same value";
    }
}

TEST(EventModel, AToggleOfSeveralVariablesSetsThemAllAsTheFirst) {
    const EventModel model = EventModel::parse("0x10132 toggle 26 877\n", "m.txt");
    host::VariableStore vars;
    vars.set_from_text(877, "1");  // out of step with the first: it follows the first
    const auto effects = model.apply(0x10132, 0, vars);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(vars.describe(26), "1");
    EXPECT_EQ(vars.describe(877), "1");
    model.apply(0x10132, 0, vars);
    EXPECT_EQ(vars.describe(26), "0");
    EXPECT_EQ(vars.describe(877), "0");
}

TEST(EventModel, SwapExchangesActiveAndStandbyAndUnknownEventsChangeNothing) {
    const EventModel model = EventModel::parse(kModel, "m.txt");
    host::VariableStore vars;
    vars.set_from_text(23, "0x2345");
    vars.set_from_text(617, "0x1800");
    const auto effects = model.apply(0x1000A, 0, vars);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(vars.describe(23), "0x1800");
    EXPECT_EQ(vars.describe(617), "0x2345");
    EXPECT_TRUE(model.apply(0x10FFF, 0, vars).empty());
    EXPECT_EQ(vars.describe(23), "0x1800");
}

TEST(EventModel, AModeTurnsTheModesItExcludesOffAndOffAgainLeavesThemAlone) {
    const EventModel model = EventModel::parse("0x10106 mode 106 105 112\n", "m.txt");
    host::VariableStore vars;
    vars.set_from_text(105, "1");
    vars.set_from_text(112, "0");
    auto effects = model.apply(0x10106, 0, vars);
    ASSERT_EQ(effects.size(), 2u);  // 106 on and 105 off; 112 was off already
    EXPECT_EQ(vars.describe(106), "1");
    EXPECT_EQ(vars.describe(105), "0");
    vars.set_from_text(112, "1");
    effects = model.apply(0x10106, 0, vars);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(vars.describe(106), "0");
    EXPECT_EQ(vars.describe(112), "1");
}

TEST(EventModel, TheAdfFrequencyStepsAcrossItsTwoWordsAndWraps) {
    const EventModel model = EventModel::parse("0x10001 adf-frequency 16 18 100 190 1799\n"
                                               "0x10002 adf-frequency 16 18 -1 190 1799\n", "m.txt");
    struct Case {
        std::uint32_t key;
        const char *low, *high;           // 16 and 18 before
        const char *low_after, *high_after;
    };
    const Case cases[] = {
        {0x10001, "0x0950", "0x0005", "0x0050", "0x0105"},  // 950.5 -> 1050.5: the thousands digit in 18, tenths kept
        {0x10001, "0x0750", "0x0100", "0x0240", "0x0000"},  // 1750 -> 1850 is past 1799: round to 240
        {0x10002, "0x0000", "0x0100", "0x0999", "0x0000"},  // 1000 -> 999
        {0x10002, "0x0190", "0x0000", "0x0799", "0x0100"},  // 190 -> 1799
        {0x10002, "0x0000", "0x0000", "0x0799", "0x0100"},  // 0, below the band, counts as 190
    };
    for (const auto& c : cases) {
        host::VariableStore vars;
        vars.set_from_text(16, c.low);
        vars.set_from_text(18, c.high);
        ASSERT_EQ(model.apply(c.key, 0, vars).size(), 2u);
        EXPECT_EQ(vars.describe(16), c.low_after) << c.low << " " << c.high;
        EXPECT_EQ(vars.describe(18), c.high_after) << c.low << " " << c.high;
    }
}

TEST(EventModel, TimeRulesRunAMotorAtItsRateAndFollowASource) {
    const EventModel model = EventModel::parse("motor 329 328 1000\nfollow 563 132 4\n", "m.txt");
    host::VariableStore vars;
    vars.set_from_text(328, "2500");
    EXPECT_EQ(model.advance(1.0, vars).size(), 1u);
    EXPECT_EQ(vars.describe(329), "1000");
    model.advance(2.0, vars);
    EXPECT_EQ(vars.describe(329), "2500");  // stops at the target, not past it
    EXPECT_TRUE(model.advance(1.0, vars).empty()) << "nothing moves once there";
    vars.set_from_text(328, "0");
    model.advance(0.5, vars);
    EXPECT_EQ(vars.describe(329), "2000");  // back the other way
    for (const double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        host::VariableStore v = vars;
        model.advance(bad, v);
        EXPECT_EQ(v.describe(329), "2000") << bad;  // no time, no motion
    }
    vars.set_from_text(329, "nan");
    model.advance(0.0, vars);
    EXPECT_EQ(vars.describe(329), "0") << "a position that is no number takes its target";
    vars.set_from_text(132, "4");
    const auto effects = model.advance(0.0, vars);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].variable, 563u);
    EXPECT_EQ(vars.describe(563), "1");
    vars.set_from_text(132, "3");
    model.advance(0.0, vars);
    EXPECT_EQ(vars.describe(563), "0");
}

TEST(EventModel, TheShippedModelReadsAndPairsTheRadiosTuningWithTheirStandbyFrequencies) {
    std::ifstream in(EVENT_MODEL_TXT);
    std::ostringstream text;
    text << in.rdbuf();
    const EventModel model = EventModel::parse(text.str(), EVENT_MODEL_TXT);
    // Nav-Comm 1's COM half: the whole digits, the decimals and the swap of its standby 617 with 23.
    host::VariableStore vars;
    vars.set_from_text(617, "0x1800");
    vars.set_from_text(23, "0x2345");
    model.apply(0x10065, 0, vars);
    EXPECT_EQ(vars.describe(617), "0x1900");
    model.apply(0x10067, 0, vars);
    EXPECT_EQ(vars.describe(617), "0x1905");
    model.apply(0x10344, 0, vars);
    EXPECT_EQ(vars.describe(23), "0x1905");
    EXPECT_EQ(vars.describe(617), "0x2345");
    // The avionics master powers the stack.
    model.apply(0x102F5, 0, vars);
    EXPECT_EQ(vars.describe(740), "1");
}

}  // namespace

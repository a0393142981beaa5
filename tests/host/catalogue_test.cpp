// The host's names for its numbers: complete for what the modules use, values read in pilot units and
// range-checked, help numbers named by their gauge and area.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/core/catalogue.h"
#include "host/core/error.h"
#include "host/core/event_model.h"
#include "host/core/format.h"
#include "host/core/host.h"

namespace {

using testing::HasSubstr;

// Each case goes from a pilot's text through the parser into an empty store, and what the store
// then shows is compared; a refused case must throw BadInput with the expected words in its
// message.
TEST(Catalogue, ReadsValuesInPilotUnitsAndRefusesWhatIsOutOfRange) {
    struct Case {
        std::uint32_t variable;
        const char* text;
        const char* stored;  // as a scenario's `set` shows it, or null where refused
        // Part of the refusal's text, or null where the value is taken; each case fills just one
        // of `stored` and `message`.
        const char* message;
    };
    // Frequencies are stored as four BCD digits without the leading 1: 122.70 becomes 0x2270 and
    // 108.50 becomes 0x0850. That leaves two decimals, so 136.975 is refused although it lies
    // between the limits. The stored form is not accepted as pilot text: 0x2270 and 2270 are both
    // refused. For 18, the text 1.5 puts the 1 in the high byte and the 5 in the low one, 0x0105.
    const Case cases[] = {
        {617, "122.70", "0x2270", nullptr},
        {617, "122.7", "0x2270", nullptr},
        {23, "118.00", "0x1800", nullptr},
        {870, "136.975", nullptr, "takes a frequency from 118.00 to 136.99, not '136.975'"},
        {617, "2270", nullptr, "617 COM 1 standby frequency, MHz takes a frequency from 118.00 to 136.99, not '2270'"},
        {617, "117.00", nullptr, "from 118.00"},
        {617, "0x2270", nullptr, "not '0x2270'"},
        {872, "108.50", "0x0850", nullptr},
        {24, "117.95", "0x1795", nullptr},
        {27, "118.00", nullptr, "takes a frequency from 108.00 to 117.99"},
        {38, "1200", "0x1200", nullptr},
        {38, "7777", "0x7777", nullptr},
        {38, "1280", nullptr, "takes four digits 0 to 7 (a code such as 1200), not '1280'"},
        {38, "120", nullptr, "takes four digits 0 to 7"},
        {16, "345", "0x0345", nullptr},
        {18, "1.5", "0x0105", nullptr},
        {107, "90", "90", nullptr},
        {107, "400", nullptr, "107 heading bug, deg takes 0 to 360, not '400'"},
        {107, "nan", nullptr, "takes 0 to 360, not 'nan'"},
        {107, "east", nullptr, "takes a number, not 'east'"},
        {76, "29.92", "29.92", nullptr},
        {76, "35", nullptr, "takes 28.1 to 31.5"},
        {132, "3", "3", nullptr},
        {132, "2.5", nullptr, "takes a whole number, not '2.5'"},
        {132, "5", nullptr, "takes 0 to 4"},
        {99999, "5", "5", nullptr},  // a variable the catalogue does not know takes what its type takes
    };
    for (const auto& c : cases) {
        try {
            host::VariableStore vars;
            vars.set(host::parse_pilot_value(c.variable, c.text));
            // A value taken by mistake fails here without ending the test, so the remaining cases
            // still run; the checks below are guarded because a null `stored` cannot be compared
            // as a string.
            EXPECT_TRUE(c.stored) << c.variable << " took '" << c.text << "'";
            if (c.stored) EXPECT_EQ(vars.describe(c.variable), c.stored) << c.text;
            if (c.stored) {
                // What a pilot reads back reads in again to the same value.
                host::VariableStore again;
                // The second store starts empty, so a match can come only from the text read back.
                // The text itself may differ from what was typed: 122.7 comes back as 122.70, and
                // both store 0x2270.
                again.set(host::parse_pilot_value(c.variable, host::pilot_value_text(vars, c.variable)));
                EXPECT_EQ(again.describe(c.variable), c.stored) << host::pilot_value_text(vars, c.variable);
            }
        } catch (const host::BadInput& e) {
            // ASSERT ends the test when a value that should be taken is refused, before the null
            // message could reach HasSubstr.
            ASSERT_TRUE(c.message) << c.variable << " '" << c.text << "': " << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // The stored words are set directly here, so the pilot's text is checked on its own and not
    // just as the reverse of the parser.
    host::VariableStore vars;
    vars.set_from_text(617, "0x2270");
    vars.set_from_text(872, "0x0850");
    vars.set_from_text(38, "0x1200");
    EXPECT_EQ(host::pilot_value_text(vars, 617), "122.70");
    EXPECT_EQ(host::pilot_value_text(vars, 872), "108.50");
    EXPECT_EQ(host::pilot_value_text(vars, 38), "1200");
}

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every variable a gauge names and every key event the model performs has a name.
TEST(Catalogue, NamesEveryVariableTheModulesNameAndEveryKeyEventTheModelPerforms) {
    host::Session session;
    for (const char* m : {"Tarrow", "Ravelle", "Quenby", "Norrel"}) {
        for (const auto& g : session.load(std::string(MODULE_DIR) + m + ".so").gauges()) {
            // EXPECT carries on after a failure, so one run lists all the unnamed variables with
            // the module and gauge that name them.
            for (const std::uint32_t v : host::variables_named(g)) {
                EXPECT_NE(host::variable_info(v), nullptr) << m << " \"" << g.name << "\" names variable " << v;
            }
        }
    }
    const host::EventModel model = host::EventModel::parse(read_file(EVENT_MODEL_TXT), EVENT_MODEL_TXT);
    // A row needs two names: words for its key event, and a catalogue entry for the variable it
    // changes.
    for (const auto& [key, row] : model.rows()) {
        EXPECT_NE(host::key_event_info(key), nullptr) << host::format_hex(key) << " has a row but no words";
        EXPECT_NE(host::variable_info(row.variable), nullptr) << host::format_hex(key) << " changes variable " << row.variable;
    }
    EXPECT_EQ(host::variable_label(61), "61 indicated airspeed, kt");
    EXPECT_EQ(host::key_event_label(0x100A1), "0x100A1 throttle lever set");
    // A number the catalogue does not know is its own label, so a label can be asked for without
    // looking the number up first.
    EXPECT_EQ(host::variable_label(99999), "99999");
}

TEST(Catalogue, AHelpNumberNamesItsGaugeAndWhatItsAreaDoes) {
    host::Session session;
    host::SessionModule& tarrow = session.load(std::string(MODULE_DIR) + "Tarrow.so");
    const host::GaugeView& airspeed = tarrow.gauge("Airspeed");
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < airspeed.mouse.items.size(); ++i) {
        // The index handed to the help functions is that of the item opening a level, so other
        // items are passed over.
        if (airspeed.mouse.items[i].rect->rect_kind != fw::kLevelBegin) continue;
        for (const std::uint32_t help : host::help_numbers(airspeed.mouse, static_cast<int>(i))) {
            // The description is asked for by level, not by help number, so several numbers on one
            // level would be listed with the same words.
            seen.push_back(std::to_string(help) + " " + host::describe_help("Airspeed", airspeed.mouse, static_cast<int>(i)));
        }
    }
    EXPECT_THAT(seen, testing::Contains("43881 Airspeed: true-airspeed ring down / true-airspeed ring up"));
    EXPECT_THAT(seen, testing::Contains(testing::StartsWith("43778 Airspeed")));
}

TEST(Catalogue, BothInitialStatesPutTheRadiosInTheirBandsAndTheAltimeterAt2992) {
    for (const char* word : {"cold-and-dark", "ready-for-take-off"}) {
        host::VariableStore vars;
        // The store is new for each word, so nothing set by the first state can hide a value the
        // second leaves out.
        for (const auto& v : host::initial_state(host::readiness_named(word))) vars.set(v);
        // The upper limits are exclusive: 136.99 passes as a COM frequency and 137.00 does not, as
        // 117.99 and 118.00 do for NAV below.
        for (const std::uint32_t com : {23u, 617u, 870u, 871u}) {
            const double mhz = std::stod(host::pilot_value_text(vars, com));
            EXPECT_TRUE(mhz >= 118 && mhz < 137) << word << " COM " << com << " at " << mhz;
        }
        for (const std::uint32_t nav : {24u, 872u, 27u, 873u}) {
            const double mhz = std::stod(host::pilot_value_text(vars, nav));
            EXPECT_TRUE(mhz >= 108 && mhz < 118) << word << " NAV " << nav << " at " << mhz;
        }
        EXPECT_EQ(vars.describe(76), "29.92") << word;
        EXPECT_EQ(host::pilot_value_text(vars, 38), "1200") << word;
        // Of the values checked here, just the magnetos and the avionics switch depend on the
        // state: 3 and 1 when ready, 0 and 0 when cold.
        const bool ready = std::string(word) == "ready-for-take-off";
        EXPECT_EQ(vars.describe(132), ready ? "3" : "0") << "magnetos BOTH or OFF";
        EXPECT_EQ(vars.describe(740), ready ? "1" : "0") << "avionics";
    }
    // An unknown word is refused instead of falling back to one of the two states.
    EXPECT_THROW(host::readiness_named("airborne"), host::BadInput);
}

}  // namespace

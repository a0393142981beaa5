/*
 * Gives names, units, limits and start values to the numbers a module uses for variables, key
 * events and failures, and turns values between a pilot's writing and the stored bits. Three
 * constant tables feed lookups by number; the labels, the help text and the parser all go through
 * those lookups. A typed value passes through parse_pilot_value, which picks a check by the
 * variable's form and packs radio and transponder digits four bits each; pilot_value_text unpacks
 * them again, so the two must change together. The start states run through the same parser, so
 * they obey the same limits as typed values.
 */
#include "catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "error.h"
#include "format.h"
#include "words.h"

namespace host {
namespace {

// As a bound it still refuses infinity, and it lies well inside the range of long long, which the
// cast at the end of parse_pilot_value relies on.
constexpr double kAny = 1e9;  // a range wide enough for any value a gauge shows
// Short alias that keeps the table rows below to one line each.
constexpr ValueForm N = ValueForm::Number;

// The last two columns are inclusive limits, and parse_pilot_value reads them only for the Number
// form. The other forms carry their own limits in code, so their rows hold 0, 0. Keep each number
// unique, since a lookup returns the first match and a second row would never be found. The unit
// may be empty but not null, because variable_label reads its first character.
const std::vector<VariableInfo> kVariables = {
    {3, "clock hours", "h", N, 0, 23},
    {4, "clock minutes", "min", N, 0, 59},
    {5, "clock seconds", "s", N, 0, 59},
    {10, "panel lights", "", N, 0, 1},
    {11, "strobe lights", "", N, 0, 1},
    {13, "pitot heat", "", N, 0, 1},
    {14, "landing lights", "", N, 0, 1},
    {16, "ADF frequency, hundreds to units", "kHz", ValueForm::AdfLow, 0, 0},
    {17, "ADF long-form display", "", N, 0, 1},
    {18, "ADF frequency, thousands and tenths", "kHz", ValueForm::AdfHigh, 0, 0},
    {22, "ADF card setting", "deg", N, 0, 360},
    {23, "COM 1 active frequency", "MHz", ValueForm::Com, 0, 0},
    {24, "NAV 1 active frequency", "MHz", ValueForm::Nav, 0, 0},
    {26, "NAV 1 ident (knob pulled)", "", N, 0, 1},
    {27, "NAV 2 active frequency", "MHz", ValueForm::Nav, 0, 0},
    {29, "NAV 2 ident (knob pulled)", "", N, 0, 1},
    {31, "DME 1 distance", "NM", N, -1, 999.9},
    {32, "DME 1 ground speed", "kt", N, -1, 999},
    {35, "DME 2 distance", "NM", N, -1, 999.9},
    {36, "DME 2 ground speed", "kt", N, -1, 999},
    {38, "transponder code", "", ValueForm::Squawk, 0, 0},
    {39, "ADF relative bearing", "deg", N, -360, 360},
    {45, "course, nav 1", "deg", N, 0, 360},
    {50, "VOR 2 course deviation", "dots", N, -kAny, kAny},
    {52, "VOR 2 to/from (1 TO, 2 FROM)", "", N, 0, 2},
    {54, "VOR 2 selected course", "deg", N, 0, 360},
    {61, "indicated airspeed", "kt", N, 0, 400},
    {62, "true-airspeed ring setting", "", N, 0, 90},
    {65, "vertical speed", "host unit", N, -kAny, kAny},
    {69, "turn coordinator ball", "", N, -kAny, kAny},
    {70, "turn rate", "", N, -kAny, kAny},
    {74, "indicated altitude", "ft", N, -2000, 60000},
    {76, "altimeter setting", "inHg", N, 28.1, 31.5},
    {78, "pitch", "deg", N, -90, 90},
    {80, "bank", "deg", N, -180, 180},
    {83, "magnetic heading", "deg", N, 0, 360},
    {84, "heading", "deg", N, 0, 360},
    {103, "autopilot engaged", "", N, 0, 1},
    {105, "autopilot NAV mode", "", N, 0, 1},
    {106, "autopilot heading mode", "", N, 0, 1},
    {107, "heading bug", "deg", N, 0, 360},
    {108, "autopilot altitude hold", "", N, 0, 1},
    {109, "selected altitude", "ft", N, 0, 50000},
    {112, "autopilot approach mode", "", N, 0, 1},
    {113, "autopilot back-course mode", "", N, 0, 1},
    {120, "selected vertical speed", "ft/min", N, -9900, 9900},
    {128, "throttle lever", "0-16384", N, 0, 16384},
    {129, "propeller lever", "0-16384", N, 0, 16384},
    {130, "mixture lever", "0-16384", N, 0, 16384},
    {132, "magnetos (0 OFF, 1 R, 2 L, 3 BOTH, 4 START)", "", N, 0, 4},
    {146, "cylinder head temperature", "", N, -kAny, kAny},
    {148, "oil pressure (gauge)", "", N, -kAny, kAny},
    {152, "manifold pressure", "inHg", N, 0, 60},
    {279, "turn indicator flag", "", N, -kAny, kAny},
    {303, "right tank quantity", "", N, 0, kAny},
    {304, "left tank quantity", "", N, 0, kAny},
    {305, "trim switch (unused)", "", N, -kAny, kAny},
    {306, "fuel flow divisor", "", N, -kAny, kAny},
    {307, "fuel selector (0 OFF, 1 BOTH, 2 LEFT, 3 RIGHT)", "", N, 0, 3},
    {325, "speed brake switch", "", N, 0, 1},
    {326, "speed brakes", "", N, 0, 1},
    {328, "flap handle", "0-16383", N, 0, 16383},
    {329, "flap position", "0-16383", N, 0, 16383},
    {331, "gear lever down", "", N, 0, 1},
    {332, "gear extension", "0-16383", N, 0, 16383},
    {335, "temperature unit (0 F)", "", N, 0, 1},
    {341, "outside air temperature", "", N, -kAny, kAny},
    {350, "outside air temperature (x256)", "", N, -kAny, kAny},
    {353, "vacuum", "inHg", N, 0, 10},
    {354, "marker beacon (1 outer, 2 middle, 3 inner)", "", N, 0, 3},
    {355, "DME receiver (1 or 2)", "", N, 1, 2},
    {362, "cowl flaps", "0-1", N, 0, 1},
    {363, "alternator switch", "", N, 0, 1},
    {364, "battery switch", "", N, 0, 1},
    {367, "boost pump", "", N, 0, 1},
    {368, "rotating beacon", "", N, 0, 1},
    {369, "taxi lights", "", N, 0, 1},
    {372, "DME distance", "NM", N, -1, 999.9},
    {373, "DME ground speed", "kt", N, -1, 999},
    {374, "DME time to station", "min", N, -1, 999},
    {390, "engine speed", "RPM", N, 0, 4000},
    {397, "alternate air", "", N, 0, 1},
    {414, "turbine inlet temperature", "", N, -kAny, kAny},
    {416, "oil temperature", "", N, -kAny, kAny},
    {418, "oil pressure", "", N, -kAny, kAny},
    {421, "fuel flow", "host unit", N, -kAny, kAny},
    {425, "fuel pressure", "", N, -kAny, kAny},
    {563, "starter", "", N, 0, 1},
    {598, "COM 1 knob pulled", "", N, 0, 1},
    {599, "COM 2 knob pulled", "", N, 0, 1},
    {600, "COM 1 swap lamp", "", N, 0, 1},
    {601, "NAV 1 swap lamp", "", N, 0, 1},
    {602, "COM 2 swap lamp", "", N, 0, 1},
    {603, "NAV 2 swap lamp", "", N, 0, 1},
    {607, "engine running time", "s", N, 0, kAny},
    {612, "miniature aeroplane height", "", N, -100, 100},
    {617, "COM 1 standby frequency", "MHz", ValueForm::Com, 0, 0},
    {619, "navigation lights", "", N, 0, 1},
    {622, "recognition lights", "", N, 0, 1},
    {740, "avionics master", "", N, 0, 1},
    {751, "ammeter", "A", N, -kAny, kAny},
    {753, "bus voltage", "V", N, 0, 40},
    {761, "left alternator", "V", N, 0, 40},
    {763, "right alternator", "V", N, 0, 40},
    {778, "standby vacuum", "", N, 0, 1},
    {783, "elevator trim", "-0.34-0.34", N, -0.34, 0.34},
    {792, "flight director", "", N, 0, 1},
    {793, "flight director pitch", "deg", N, -90, 90},
    {794, "flight director bank", "deg", N, -180, 180},
    {848, "nav source GPS", "", N, 0, 1},
    {849, "nav 1 course deviation", "", N, -kAny, kAny},
    {850, "glideslope deviation", "", N, -kAny, kAny},
    {851, "nav 1 signal", "", N, 0, 1},
    {852, "glideslope signal", "", N, 0, 1},
    {853, "nav 1 to/from (+ TO, - FROM)", "", N, -kAny, kAny},
    {854, "nav 1 selected course", "deg", N, 0, 360},
    {855, "nav 1 selected heading", "deg", N, 0, 360},
    {870, "COM 2 active frequency", "MHz", ValueForm::Com, 0, 0},
    {871, "COM 2 standby frequency", "MHz", ValueForm::Com, 0, 0},
    {872, "NAV 1 standby frequency", "MHz", ValueForm::Nav, 0, 0},
    {873, "NAV 2 standby frequency", "MHz", ValueForm::Nav, 0, 0},
    {874, "audio COM 1", "", N, 0, 1},
    {875, "audio COM 2", "", N, 0, 1},
    {876, "audio BOTH", "", N, 0, 1},
    {877, "audio NAV 1", "", N, 0, 1},
    {878, "audio NAV 2", "", N, 0, 1},
    {879, "audio DME", "", N, 0, 1},
    {880, "audio ADF", "", N, 0, 1},
    {881, "audio marker", "", N, 0, 1},
    {904, "propeller de-ice", "", N, 0, 1},
    {911, "rudder trim", "-1-1", N, -1, 1},
};

// The words serve both as labels and as parts of the help text. describe_help drops repeated
// words, so two keys that do different things need different wording to show up separately.
const std::vector<KeyEventInfo> kKeyEvents = {
    {0x10018, "strobe lights on/off"},
    {0x10022, "gear lever up/down"},
    {0x1002C, "autopilot on/off"},
    {0x10035, "speed brake on/off"},
    {0x1003E, "throttle forward"},
    {0x10042, "throttle back"},
    {0x10047, "elevator trim down"},
    {0x1004F, "elevator trim up"},
    {0x10062, "magnetos back a position"},
    {0x10063, "magnetos on a position"},
    {0x10064, "COM 1 standby MHz down"},
    {0x10065, "COM 1 standby MHz up"},
    {0x10066, "COM 1 standby kHz down"},
    {0x10067, "COM 1 standby kHz up"},
    {0x10068, "NAV 1 standby MHz down"},
    {0x10069, "NAV 1 standby MHz up"},
    {0x1006A, "NAV 1 standby kHz down"},
    {0x1006B, "NAV 1 standby kHz up"},
    {0x1006C, "NAV 2 standby MHz down"},
    {0x1006D, "NAV 2 standby MHz up"},
    {0x1006E, "NAV 2 standby kHz down"},
    {0x1006F, "NAV 2 standby kHz up"},
    {0x10070, "ADF frequency up 100 kHz"},
    {0x10071, "ADF tens digit up"},
    {0x10072, "ADF units digit up"},
    {0x10073, "transponder first digit up"},
    {0x10074, "transponder second digit up"},
    {0x10075, "transponder third digit up"},
    {0x10076, "transponder fourth digit up"},
    {0x1007E, "course, nav 1, left"},
    {0x1007F, "course, nav 1, right"},
    {0x10080, "VOR 2 course right"},
    {0x10081, "VOR 2 course left"},
    {0x10082, "ADF frequency down 100 kHz"},
    {0x10083, "ADF tens digit down"},
    {0x10084, "ADF units digit down"},
    {0x100A1, "throttle lever set"},
    {0x100B3, "transponder code set"},
    {0x100BC, "autopilot approach mode"},
    {0x100C0, "autopilot back-course mode"},
    {0x100C1, "autopilot NAV mode"},
    {0x100D6, "panel lights on/off"},
    {0x100D7, "landing lights on/off"},
    {0x100DE, "flaps down a notch"},
    {0x100DF, "flaps up a notch"},
    {0x100E7, "propeller lever set"},
    {0x100E9, "propeller forward"},
    {0x100EB, "propeller back"},
    {0x100ED, "mixture lever set"},
    {0x100EF, "mixture richer"},
    {0x100F1, "mixture leaner"},
    {0x10106, "autopilot heading mode"},
    {0x10107, "autopilot altitude hold"},
    {0x10132, "NAV 1 ident on/off"},
    {0x10133, "NAV 2 ident on/off"},
    {0x10136, "audio ADF on/off"},
    {0x10142, "pitot heat on/off"},
    {0x10155, "heading indicator card right"},
    {0x10156, "heading indicator card left"},
    {0x10157, "heading bug right"},
    {0x10158, "heading bug left"},
    {0x10159, "ADF card right"},
    {0x1015A, "ADF card left"},
    {0x1015B, "altimeter setting up"},
    {0x1015C, "altimeter setting down"},
    {0x1015D, "true-airspeed ring up"},
    {0x1015E, "true-airspeed ring down"},
    {0x10164, "selected altitude up"},
    {0x10165, "selected altitude down"},
    {0x10166, "selected vertical speed up"},
    {0x10167, "selected vertical speed down"},
    {0x101A3, "fuel selector OFF"},
    {0x101A4, "fuel selector BOTH"},
    {0x101A5, "fuel selector LEFT"},
    {0x101A6, "fuel selector RIGHT"},
    {0x102BF, "rotating beacon on/off"},
    {0x102C0, "taxi lights on/off"},
    {0x102C1, "battery on/off"},
    {0x102C2, "alternator on/off"},
    {0x102C3, "cowl flaps open"},
    {0x102C4, "cowl flaps close"},
    {0x102E6, "rudder trim left"},
    {0x102E7, "rudder trim right"},
    {0x102E8, "COM 1 knob pull"},
    {0x102E9, "COM 2 knob pull"},
    {0x102EE, "DME receiver 1/2"},
    {0x102F0, "flight director on/off"},
    {0x102F2, "standby vacuum on/off"},
    {0x102F5, "avionics master on/off"},
    {0x1030E, "miniature aeroplane up"},
    {0x1030F, "miniature aeroplane down"},
    {0x10322, "propeller de-ice on/off"},
    {0x10323, "boost pump on/off"},
    {0x10344, "COM 1 swap"},
    {0x10347, "nav source NAV/GPS"},
    {0x10349, "recognition lights on/off"},
    {0x1034B, "navigation lights on/off"},
    {0x10382, "COM 1 standby kHz down (inner knob)"},
    {0x10383, "COM 1 standby kHz up (inner knob)"},
    {0x10384, "COM 2 standby MHz down"},
    {0x10385, "COM 2 standby MHz up"},
    {0x10386, "COM 2 standby kHz down"},
    {0x10387, "COM 2 standby kHz down (inner knob)"},
    {0x10388, "COM 2 standby kHz up"},
    {0x10389, "COM 2 standby kHz up (inner knob)"},
    {0x1038C, "COM 2 swap"},
    {0x1038D, "NAV 1 standby kHz down (inner knob)"},
    {0x1038E, "NAV 1 standby kHz up (inner knob)"},
    {0x10390, "NAV 1 swap"},
    {0x10391, "NAV 2 standby kHz down (inner knob)"},
    {0x10392, "NAV 2 standby kHz up (inner knob)"},
    {0x10394, "NAV 2 swap"},
    {0x10395, "ADF tenths down"},
    {0x10396, "ADF tenths up"},
    {0x10397, "transponder first digit down"},
    {0x10398, "transponder second digit down"},
    {0x10399, "transponder third digit down"},
    {0x1039A, "transponder fourth digit down"},
    {0x1039D, "ADF tuning down 1 kHz"},
    {0x1039E, "ADF tuning up 1 kHz"},
    {0x1039F, "audio COM 1 on/off"},
    {0x103A0, "audio COM 2 on/off"},
    {0x103A1, "audio BOTH on/off"},
    {0x103AD, "audio marker on/off"},
    {0x1046C, "audio DME on/off"},
};

// The last column names gauges separated by commas, so one key can cover several of them, as 10
// does for the left and right fuel gauges.
const std::vector<FailureInfo> kFailures = {
    {5, "ADF indicator", "ADF"},
    {6, "pitot-static: airspeed", "Airspeed"},
    {7, "static: altimeter", "Altimeter"},
    {8, "vacuum: attitude indicator", "Attitude"},
    {10, "fuel quantity", "Left Fuel, Right Fuel"},
    {11, "heading gyro", "HSI, Heading_Indicator"},
    {12, "magnetic compass", "Whiskey Compass, Norrel"},
    {14, "nav 1 indicator", "HSI"},
    {18, "turn coordinator", "Turn Coordinator, Turn_Indicator"},
    {19, "static: vertical speed", "Vertical Speed, Vertical_Speed"},
    {20, "electrical: the panel's lamps, engine gauges and digital displays",
     "annunciators, master caution, marker lights, engine gauges, DME, alerter, VOR, AP, indicators"},
    {21, "avionics: the radio stack's displays", "Ravelle Nav-Comm 1 and 2, ADF, DME, Xpndr, Audio"},
};

// One linear search serves all three tables, with the pointer to member choosing the column to
// compare. The result points into the table itself, so it stays valid as long as the table does,
// and callers must not free it. An unknown number gives null, which every caller has to test.
template <class T>
const T* find_by(const std::vector<T>& table, std::uint32_t n, std::uint32_t T::*field) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const T& e) { return e.*field == n; });
    return it == table.end() ? nullptr : &*it;
}

// Two decimal digits at a time: "122.70" is 122 and 70; "122.7" is 122 and 70; "122" 122 and 0.
bool split_decimal(std::string_view text, int& whole, int& hundredths) {
    // Without a dot, find returns npos, and the substr below then takes the whole text as the
    // whole part.
    const auto dot = text.find('.');
    const std::string_view w = text.substr(0, dot);
    // The test for npos matters: npos + 1 wraps to 0, so "122" would otherwise be read as its own
    // fraction.
    std::string_view f = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Four digits at most keep std::stoi within range. An empty whole part such as ".5" is
    // refused, but "122." passes and reads as 122 and 0. On any refusal both outputs keep the
    // values they had.
    if (w.empty() || w.size() > 4 || f.size() > 2) return false;
    // Checking each character also shuts out signs and spaces, which std::stoi would accept at the
    // front.
    for (const char c : w) if (c < '0' || c > '9') return false;
    for (const char c : f) if (c < '0' || c > '9') return false;
    whole = std::stoi(std::string(w));
    // A single digit means tenths, so "7" becomes 70, while "07" stays 7.
    hundredths = f.empty() ? 0 : std::stoi(std::string(f)) * (f.size() == 1 ? 10 : 1);
    return true;
}

// Packs decimal digits four bits each, with the units in the lowest group. For 1200 and four
// digits the loop takes 0, 0, 2 and 1, giving 0x1200. Digits beyond the count are dropped, and the
// value must not be negative, because the remainder would then be negative too.
std::uint32_t bcd_of(int value, int digits) {
    std::uint32_t bcd = 0;
    for (int i = 0; i < digits; ++i, value /= 10) bcd |= static_cast<std::uint32_t>(value % 10) << (4 * i);
    return bcd;
}

// The inverse of bcd_of for one digit, counting groups from the units: group 3 of 0x2270 is 2 and
// group 1 is 7. A group that holds no decimal digit can return up to 15.
int digit(std::uint32_t bcd, int group) { return static_cast<int>((bcd >> (group * 4)) & 15u); }

// Takes bits that are already packed and passes them on as they are, with no range check; the
// callers have done theirs.
VariableValue integer_value(std::uint32_t number, std::uint32_t bits) { return {number, bits}; }

}  // namespace

const std::vector<VariableInfo>& variable_catalogue() { return kVariables; }
const std::vector<KeyEventInfo>& key_event_catalogue() { return kKeyEvents; }
const std::vector<FailureInfo>& failure_catalogue() { return kFailures; }

// Null means the number is not in the catalogue. The labels then fall back to the bare number, and
// parse_pilot_value to the general parser.
const VariableInfo* variable_info(std::uint32_t n) { return find_by(kVariables, n, &VariableInfo::number); }
const KeyEventInfo* key_event_info(std::uint32_t k) { return find_by(kKeyEvents, k, &KeyEventInfo::key); }
const FailureInfo* failure_info(std::uint32_t k) { return find_by(kFailures, k, &FailureInfo::key); }

// Number 23 gives "23 COM 1 active frequency, MHz", and 10, which has no unit, gives "10 panel
// lights". An unlisted number gives just its digits, so the result is never empty.
std::string variable_label(std::uint32_t number) {
    const VariableInfo* v = variable_info(number);
    std::string label = std::to_string(number);
    if (!v) return label;
    label += std::string(" ") + v->name;
    if (*v->unit) label += std::string(", ") + v->unit;
    return label;
}

// Keys are shown in hexadecimal, unlike variables and failures, and an unlisted key shows its
// number alone.
std::string key_event_label(std::uint32_t key) {
    const KeyEventInfo* k = key_event_info(key);
    return k ? format_hex(key) + " " + k->words : format_hex(key);
}

std::string failure_label(std::uint32_t key) {
    const FailureInfo* f = failure_info(key);
    return f ? std::to_string(key) + " " + f->words : std::to_string(key);
}

// Builds the help line for one mouse level, where level is an index into map.items. It gathers the
// words of key events sent by the level's own areas, then the names of variables in its tooltips,
// and joins them after the gauge name. If there are none, it falls back to "knob" or "button" for
// areas with a handler, then to "part" for a nested level, and to the bare name for an outermost
// one.
std::string describe_help(const std::string& gauge, const MouseMap& map, int level) {
    std::string name = gauge;
    std::replace(name.begin(), name.end(), '_', ' ');
    // An index outside the map still yields a usable name instead of reading past the items.
    if (level < 0 || static_cast<std::size_t>(level) >= map.items.size()) return name;
    std::vector<std::string> parts;
    const char* handled = nullptr;  // what a level of handler areas is, by their cursor
    // Keeps the order of first appearance and skips repeats, so two areas that send the same event
    // are named once. The linear search is enough for so short a list.
    auto add = [&](std::string words) {
        if (std::find(parts.begin(), parts.end(), words) == parts.end()) parts.push_back(std::move(words));
    };
    // The items form a flat list in which the contents of a level follow it directly, so the scan
    // starts just behind the level.
    for (std::size_t i = static_cast<std::size_t>(level) + 1; i < map.items.size(); ++i) {
        const MouseItem& item = map.items[i];
        // The first item that is no deeper than the level lies outside it, and so does everything
        // after, hence break and not continue.
        if (item.depth <= map.items[static_cast<std::size_t>(level)].depth) break;
        // Deeper levels sit in the same run, and their areas name a different parent, so they are
        // left to their own help line.
        if (item.parent != level || item.rect->rect_kind != fw::kArea) continue;
        // A handler takes precedence: the key event of an area that has one is not looked up. An
        // area with neither a handler nor a listed event adds nothing. If several areas have
        // handlers, the last one's cursor decides the word.
        if (const KeyEventInfo* k = item.rect->mouse_handler ? nullptr : key_event_info(item.rect->key_event)) add(k->words);
        else if (item.rect->mouse_handler) handled = item.rect->cursor == 1 || item.rect->cursor == 2 ? "knob" : "button";
    }
    // The tooltips are indexed like the items, so map.tooltips must have an entry for this level.
    for (const auto* t : map.tooltips[static_cast<std::size_t>(level)]) {
        // In a tooltip record key_event is read as the number of arguments. The null test covers
        // records without arguments, and the limit of 16 caps the loop whatever the count says.
        for (std::uint32_t a = 0; t->tooltip_arguments && a < t->key_event && a < 16; ++a) {
            const VariableInfo* v = variable_info(t->tooltip_arguments[a].variable.number);
            if (v) add(v->name);
        }
    }
    // The handler word is used only when nothing more exact was found, since one listed event or
    // variable says more than "knob".
    if (parts.empty() && handled) return name + ", " + handled;
    if (parts.empty()) return map.items[static_cast<std::size_t>(level)].depth == 0 ? name : name + ", part";
    std::string out = name + ": ";
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " / " : "") + parts[i];
    return out;
}

// Compares against readiness_name, so the spelling lives in one place. The match is exact,
// including case, and a new state must be added to this list as well as to that function.
Readiness readiness_named(std::string_view word) {
    for (const Readiness r : {Readiness::ColdAndDark, Readiness::ReadyForTakeOff}) {
        if (word == readiness_name(r)) return r;
    }
    throw BadInput("initial state '" + std::string(word) + "' is neither cold-and-dark nor ready-for-take-off");
}

// Any value other than ColdAndDark is named as ready, so a third state would need its own branch
// here.
const char* readiness_name(Readiness r) { return r == Readiness::ColdAndDark ? "cold-and-dark" : "ready-for-take-off"; }

// Returns the start values in table order, each already in stored form. The flap rows use 5461,
// one third of the full 16383.
std::vector<VariableValue> initial_state(Readiness r) {
    struct Start {
        std::uint32_t number;
        const char* cold;
        const char* ready;
    };
    // Each value as a pilot writes it; the same for both where only one is given twice.
    static constexpr Start kStart[] = {
        {23, "122.80", "122.80"}, {617, "121.50", "121.50"}, {870, "119.10", "119.10"}, {871, "124.35", "124.35"},
        {24, "110.90", "110.90"}, {872, "113.30", "113.30"}, {27, "114.10", "114.10"}, {873, "108.80", "108.80"},
        {16, "350", "350"}, {18, "0.0", "0.0"}, {38, "1200", "1200"}, {355, "1", "1"}, {76, "29.92", "29.92"},
        {109, "3000", "3000"}, {303, "30", "30"}, {304, "30", "30"},
        {364, "0", "1"}, {363, "0", "1"}, {740, "0", "1"}, {132, "0", "3"}, {307, "0", "2"},
        {367, "0", "1"}, {368, "0", "1"}, {11, "0", "1"}, {619, "0", "1"}, {10, "0", "1"}, {14, "0", "1"}, {874, "0", "1"},
        {128, "0", "0"}, {129, "0", "16384"}, {130, "0", "16384"}, {328, "0", "5461"}, {329, "0", "5461"},
        {783, "0", "0"}, {911, "0", "0"}, {362, "0", "1"},
        {390, "0", "1000"}, {753, "0", "28"}, {761, "0", "28"}, {763, "0", "28"}, {353, "0", "5"},
    };
    std::vector<VariableValue> out;
    // Going through parse_pilot_value packs the radio digits, so "350" for the ADF becomes 0x350.
    // It also means a row outside its variable's limits throws BadInput on the call that uses it.
    for (const auto& s : kStart) out.push_back(parse_pilot_value(s.number, r == Readiness::ColdAndDark ? s.cold : s.ready));
    return out;
}

// Coded forms return from inside the switch with packed bits, while plain numbers leave it for the
// range check below. Refusals made here throw BadInput with the variable's label and the text as
// typed.
VariableValue parse_pilot_value(std::uint32_t number, std::string_view text) {
    const VariableInfo* v = variable_info(number);
    // An unlisted variable has no form or limits to check, so the general parser decides alone.
    if (!v) return parse_variable_value(number, text);
    const std::string what = variable_label(number);
    const std::string got = "'" + std::string(text) + "'";
    int whole = 0, hundredths = 0;
    switch (v->form) {
        case ValueForm::Com:
        case ValueForm::Nav: {
            const bool com = v->form == ValueForm::Com;
            // The limits apply to the whole megahertz, so every two-digit fraction is accepted, up
            // to 136.99 for COM and 117.99 for NAV.
            const int low = com ? 118 : 108, high = com ? 136 : 117;
            if (!split_decimal(text, whole, hundredths) || whole < low || whole > high) {
                throw BadInput(what + " takes a frequency from " + std::to_string(low) + ".00 to " + std::to_string(high) +
                               ".99, not " + got);
            }
            // The leading 1 is common to all these frequencies and is not stored. "122.70" gives
            // 22 and 70, packed as 0x22 << 8 | 0x70 = 0x2270, and "122.7" gives the same bits.
            return integer_value(number, bcd_of(whole % 100, 2) << 8 | bcd_of(hundredths, 2));
        }
        case ValueForm::Squawk: {
            bool ok = text.size() == 4;
            // Transponder digits are octal, so 8 and 9 are refused. The length is tested
            // separately, because every digit must be written out, leading zeros included.
            for (const char c : text) ok = ok && c >= '0' && c <= '7';
            if (!ok) throw BadInput(what + " takes four digits 0 to 7 (a code such as 1200), not " + got);
            // Leading zeros survive as zero groups: "0021" becomes 21 and then 0x0021.
            return integer_value(number, bcd_of(std::stoi(std::string(text)), 4));
        }
        case ValueForm::AdfLow: {
            // A fraction is accepted only if it is zero, so "350.0" passes and "350.5" does not;
            // the tenths belong to the AdfHigh variable.
            if (!split_decimal(text, whole, hundredths) || hundredths != 0 || whole > 999) {
                throw BadInput(what + " takes the hundreds, tens and units, 0 to 999, not " + got);
            }
            return integer_value(number, bcd_of(whole, 3));
        }
        case ValueForm::AdfHigh: {
            // Only one tenths digit is stored, so "1.50" passes and "1.55" is refused rather than
            // rounded.
            if (!split_decimal(text, whole, hundredths) || whole > 9 || hundredths % 10 != 0) {
                throw BadInput(what + " takes the thousands and tenths digits as 1.5, not " + got);
            }
            // The thousands go in group 2 and the tenths in group 0, with group 1 left zero: "1.5"
            // gives 0x105.
            return integer_value(number, static_cast<std::uint32_t>(whole) << 8 | static_cast<std::uint32_t>(hundredths / 10));
        }
        case ValueForm::Number: break;
    }
    double x = 0;
    // Replaces the message from parse_real with one in the same wording as the other refusals.
    try {
        x = parse_real(text, what);
    } catch (const BadInput&) {
        throw BadInput(what + " takes a number, not " + got);
    }
    // Written as a negated test so that a NaN, which fails both comparisons, is refused as well.
    // Both limits are allowed values.
    if (!(x >= v->low && x <= v->high)) {
        throw BadInput(what + " takes " + format_value(v->low) + " to " + format_value(v->high) + ", not " + got);
    }
    // A float variable gets the original text, so x serves only for the range check.
    if (variable_type(number) == VariableType::Float) return parse_variable_value(number, text);
    // For other types "2.5" is refused, while "2.0" passes and goes on as "2", the plain digits
    // that the next line makes. The range check above has to come first, as it keeps the cast to
    // long long within bounds.
    if (x != std::trunc(x)) throw BadInput(what + " takes a whole number, not " + got);
    return parse_variable_value(number, std::to_string(static_cast<long long>(x)));
}

// The reverse of parse_pilot_value for the coded forms. Unlisted variables and plain numbers use
// the store's own description.
std::string pilot_value_text(const VariableStore& vars, std::uint32_t number) {
    const VariableInfo* v = variable_info(number);
    if (!v || v->form == ValueForm::Number) return vars.describe(number);
    // The signed step gives a negative number a defined bit pattern, which a direct conversion
    // from floating point to unsigned would not.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(vars.numeric(number)));
    // Each group prints as two characters at most, so the longest form needs 10 characters and the
    // closing zero.
    char buf[32];
    switch (v->form) {
        case ValueForm::Com:
        case ValueForm::Nav:
            // Puts back the 1 that parsing dropped: 0x2270 prints as "122.70" and 0x1090 as
            // "110.90".
            std::snprintf(buf, sizeof buf, "1%d%d.%d%d", digit(bits, 3), digit(bits, 2), digit(bits, 1), digit(bits, 0));
            break;
        case ValueForm::Squawk:
            std::snprintf(buf, sizeof buf, "%d%d%d%d", digit(bits, 3), digit(bits, 2), digit(bits, 1), digit(bits, 0));
            break;
        // Three groups are printed with their leading zeros, so 0x50 reads "050".
        case ValueForm::AdfLow: std::snprintf(buf, sizeof buf, "%d%d%d", digit(bits, 2), digit(bits, 1), digit(bits, 0)); break;
        // Skips group 1, which parsing leaves zero, so 0x105 prints as "1.5".
        case ValueForm::AdfHigh: std::snprintf(buf, sizeof buf, "%d.%d", digit(bits, 2), digit(bits, 0)); break;
        // Number has already returned above; a new form needs a case that fills buf before the
        // return below.
        case ValueForm::Number: break;
    }
    return buf;
}

}  // namespace host

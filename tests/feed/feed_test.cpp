// Feed maps, flight tables and live feeds: what they read, how they interpolate, and how they refuse.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <cmath>
#include <string>
#include <thread>

#include "host/core/error.h"
#include "host/core/feed.h"
#include "host/core/files.h"
#include "host/core/live.h"

namespace feed_test {
namespace {

using namespace host::feed;
using host::BadInput;
using host::VariableStore;

std::string error_of(auto&& f) {
    try {
        f();
    } catch (const BadInput& e) {
        return e.what();
    }
    return "(no error)";
}

// Inputs that must be refused, each with a part of its message.
struct Refused {
    const char* input;
    const char* message;
};

void expect_refused(std::span<const Refused> cases, auto&& read) {
    for (const Refused& c : cases) {
        const std::string e = error_of([&] { read(c.input); });
        EXPECT_NE(e.find(c.message), std::string::npos) << c.input << "\n  gave: " << e;
    }
}

// ---- Maps ------------------------------------------------------------------------------------------

TEST(FeedMap, EachRowTurnsItsColumnIntoTheHostsUnitStepByStep) {
    struct Case {
        const char* line;
        double column, host;
    };
    const Case cases[] = {
        {"61 kts", 87.5, 87.5},
        {"65 fps * 78.0288", 10, 780.288},
        {"341 T-R - 491.67 / 1.8", 518.67, 15},
        {"416 oil + 459.7", 200, 659.7},
        {"69 ny * -512 clamp -128 127", -0.32, 127},
        {"69 ny * -512 clamp -128 127", 0.01, -5.12},
        {"\"80\" \"a column with blanks\" * 2   # quoted words and a comment", 3, 6},
    };
    for (const Case& c : cases) {
        const FeedMap m = parse_map(c.line, "m.map");
        ASSERT_EQ(m.rows.size(), 1u) << c.line;
        EXPECT_NEAR(m.rows[0].convert(c.column, host::VariableStore{}), c.host, 1e-9) << c.line;
    }
    const FeedMap constant = parse_map("\n# fuel weight\n306 = 6\n", "m.map");
    EXPECT_TRUE(constant.rows[0].column.empty());
    EXPECT_EQ(constant.rows[0].convert(123, host::VariableStore{}), 6);
    EXPECT_EQ(constant.rows[0].line, 3);
    EXPECT_EQ(parse_map("84 psi turn 360", "m.map").rows[0].period, 360);
}

TEST(FeedMap, RefusesWhatItCannotReadNamingFileAndLine) {
    const Refused cases[] = {
        {"", "m.map: the map names no variable"},
        {"# only a comment\n", "m.map: the map names no variable"},
        {"61\n", "m.map:1: expected: VARIABLE COLUMN [STEP ...] or VARIABLE = VALUE"},
        {"airspeed kts\n", "m.map:1: variable 'airspeed' is not a number"},
        {"0 kts\n", "m.map:1: variable '0' is out of range"},
        {"61 kts\n\n61 other\n", "m.map:3: variable 61 is mapped on line 1 already"},
        {"61 kts x 2\n", "m.map:1: unknown step 'x' (expected * / + - NUMBER, clamp LOW HIGH, setting VARIABLE or turn PERIOD)"},
        {"74 alt setting\n", "m.map:1: 'setting' needs the setting's host variable"},
        {"74 alt setting baro\n", "m.map:1: variable 'baro' is not a number"},
        {"128 -> throttle setting 76 range 0 1\n", "m.map:1: unknown step 'setting'"},
        {"61 kts knots\n", "m.map:1: unknown step 'knots'"},
        {"61 kts *\n", "m.map:1: '*' needs a number"},
        {"61 kts * two\n", "m.map:1: a number 'two' is not a finite number"},
        {"61 kts * nan\n", "m.map:1: a number 'nan' is not a finite number"},
        {"61 kts / 0\n", "m.map:1: division by 0"},
        {"61 kts clamp 5 1\n", "m.map:1: clamp's low bound is above its high bound"},
        {"61 kts clamp 5\n", "m.map:1: 'clamp' needs a low and a high bound"},
        {"84 psi turn -360\n", "m.map:1: the period of an angle must be more than 0"},
        {"306 = 6 7\n", "m.map:1: expected: VARIABLE = VALUE"},
        {"306 = inf\n", "m.map:1: value 'inf' is not a finite number"},
        {"61 \"kts\n", "m.map:1: a quoted text has no closing quote"},
    };
    expect_refused(cases, [](const char* text) { parse_map(text, "m.map"); });
}

// An altimeter reads its setting's standard-atmosphere altitude: the pressure altitude at the standard
// 29.92, about 900 ft an inch higher near sea level, the exact relation at any height (checked against
// the static pressure itself), and the pressure altitude when no setting is given.
TEST(FeedMap, TheAltimetersRowReadsPressureAltitudeCorrectedForItsSetting) {
    // The standard atmosphere: pressure (inHg) at a pressure altitude (ft), and the altitude an
    // altimeter whose sea level is at `setting` reads for that pressure.
    const auto pressure = [](double h) { return 29.92 * std::pow(1 - h / 145442.2, 1 / 0.190263); };
    const auto reads = [](double p, double setting) { return 145442.2 * (1 - std::pow(p / setting, 0.190263)); };
    struct Case {
        double pressure_altitude, setting, low, high;
    };
    const Case cases[] = {
        {1000, 29.92, 1000, 1000},      // the standard setting: pressure altitude itself
        {1000, 30.92, 1895, 1906},      // an inch above standard: about 900 ft higher
        {1000, 28.92, 60, 80},          // an inch below
        {0, 30.92, 900, 910},           // at sea level the first inch is 925 ft less its curve
        {12000, 30.12, 12160, 12180},   // higher up the same setting moves the hands less
        {1000, 0, 1000, 1000},          // no setting: pressure altitude
        {1000, -30, 1000, 1000},
        {1000, std::numeric_limits<double>::quiet_NaN(), 1000, 1000},
        {1000, std::numeric_limits<double>::infinity(), 1000, 1000},
    };
    const FeedMap m = parse_map("74 alt setting 76\n76 = 29.92\n", "m.map");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressure_altitude << " ft at " << c.setting);
        host::VariableStore v;
        v.set_float(76, c.setting);
        const double shown = m.rows[0].convert(c.pressure_altitude, v);
        EXPECT_GE(shown, c.low);
        EXPECT_LE(shown, c.high);
        if (c.setting > 0 && std::isfinite(c.setting)) {
            EXPECT_NEAR(shown, reads(pressure(c.pressure_altitude), c.setting), 1e-6);
        }
    }
    // Bound to a row: the setting's row is the map's default, set first; a setting the cockpit keeps
    // (held) is the one the hands read.
    const std::vector<std::string> columns = {"Time", "alt"};
    const Binding binding(m, columns, "rows");
    const double row[] = {0, 1000};
    host::VariableStore v;
    binding.apply(row, v);
    EXPECT_EQ(v.numeric(76), 29.92);
    EXPECT_DOUBLE_EQ(v.numeric(74), 1000);
    v.set_float(76, 30.92);
    binding.apply(row, v, {76});
    EXPECT_EQ(v.numeric(76), 30.92);
    EXPECT_NEAR(v.numeric(74), 1900.7, 0.1);
}

// ---- Flight tables ---------------------------------------------------------------------------------

TEST(FlightTable, ReadsTheHeaderAndTheRows) {
    const FlightTable t = parse_flight("Time, a,b\r\n0,1,2\r\n0.5, -1e-3 ,+4\n\n1,3,5\n", "f.csv");
    ASSERT_EQ(t.columns, (std::vector<std::string>{"Time", "a", "b"}));
    ASSERT_EQ(t.rows(), 3u);
    EXPECT_EQ(t.time(1), 0.5);
    EXPECT_EQ(t.row(1)[1], -1e-3);
    EXPECT_EQ(t.row(1)[2], 4);
    EXPECT_EQ(t.row(2)[2], 5);
}

TEST(FlightTable, RefusesBadInputNamingFileLineAndColumn) {
    const Refused cases[] = {
        {"", "f.csv: empty file (no header line)"},
        {"\n0,1\n", "f.csv:1: the header line is empty"},
        {"Time,a\n", "f.csv: no rows after the header line"},
        {"Time,,b\n0,1,2\n", "f.csv:1: column 2 has no name"},
        {"Time,a,a\n0,1,2\n", "f.csv:1: column 3 (a) repeats column 2"},
        {"Time,a,b\n0,1,2\n0.1,x1,2\n", "f.csv:3: column 2 (a): 'x1' is not a number"},
        {"Time,a,b\n0,1,\n", "f.csv:2: column 3 (b): '' is not a number"},
        {"Time,a,b\n0,1,nan\n", "f.csv:2: column 3 (b): 'nan' is not a number"},
        {"Time,a,b\n0,1,1e999\n", "f.csv:2: column 3 (b): '1e999' is not a number"},
        {"Time,a,b\n0,1,2,3\n", "f.csv:2: 4 cells, the header names 3 columns"},
        {"Time,a,b\n0,1\n", "f.csv:2: 2 cells, the header names 3 columns"},
        {"Time,a\n0,1\n0.2,1\n0.1,1\n", "f.csv:4: column 1 (Time): time 0.1 is before the row above (0.2)"},
    };
    expect_refused(cases, [](const char* text) { parse_flight(text, "f.csv"); });
}

TEST(FlightTable, AMessageShowsANulByteAndLeavesOutTheMiddleOfAHugeCell) {
    using namespace std::string_literals;
    EXPECT_EQ(error_of([] { parse_flight("Time,a\n0,1\0x\n"s, "f.csv"); }), "f.csv:2: column 2 (a): '1\\x00x' is not a number");
    const std::string huge = "Time,a\n0," + std::string(5 << 20, '7') + "x\n";
    const std::string e = error_of([&] { parse_flight(huge, "f.csv"); });
    EXPECT_LE(e.size(), 1100u);
    EXPECT_TRUE(e.starts_with("f.csv:2: column 2 (a): '777")) << e.substr(0, 100);
    EXPECT_NE(e.find("bytes left out"), std::string::npos);
    EXPECT_TRUE(e.ends_with("77x' is not a number")) << e.substr(e.size() - 100);
}

TEST(FlightTable, FilesThatAreNotRegularAreRefused) {
    EXPECT_NE(error_of([] { read_flight("/no/such/flight.csv"); }).find("/no/such/flight.csv: cannot read it (no such flight)"), std::string::npos);
    EXPECT_NE(error_of([] { read_map("/tmp"); }).find("/tmp: cannot read it: it is a directory, not a map"), std::string::npos);
}

// Maps and flights come through the host's one reader, which takes what the file holds: a bound far
// beyond any file costs nothing, and a file past its bound is still refused.
TEST(FlightTable, FilesAreReadByTheirSizeNotTheirBound) {
    const auto file = std::filesystem::path(testing::TempDir()) / "by_size.csv";
    std::ofstream(file, std::ios::binary) << "Time,kts\n0,40\n";
    EXPECT_EQ(host::read_input_file(file.string(), "flight", std::numeric_limits<std::uintmax_t>::max() / 2), "Time,kts\n0,40\n");
    EXPECT_NE(error_of([&] { host::read_input_file(file.string(), "flight", 4); }).find("a flight is at most 4 bytes"), std::string::npos);
    EXPECT_EQ(read_flight(file.string()).rows(), 1u);
}

// ---- Binding and interpolation ---------------------------------------------------------------------

TEST(Binding, AMapColumnTheFlightLacksNamesTheMapLine) {
    const FeedMap m = parse_map("61 kts\n74 alt-ft\n", "m.map");
    const FlightTable t = parse_flight("Time,kts\n0,1\n", "f.csv");
    EXPECT_EQ(error_of([&] { Binding(m, t.columns, t.file); }), "m.map:2: column alt-ft is not in f.csv");
}

TEST(Binding, ValuesAreInterpolatedInTimeAndHeldBeyondTheEnds) {
    const FeedMap m = parse_map("61 kts * 2\n84 psi turn 360\n132 switch\n306 = 6\n", "m.map");
    const FlightTable t = parse_flight("Time,kts,psi,switch\n10,100,350,1\n11,110,10,2\n13,110,30,4\n", "f.csv");
    const Binding b(m, t.columns, t.file);
    struct Case {
        double time, airspeed, heading;
        std::int32_t position;
    };
    const Case cases[] = {
        {5, 200, 350, 1},       // before the first row: the first row
        {10, 200, 350, 1},
        {10.25, 205, 355, 1},   // the heading goes the short way through north
        {10.5, 210, 0, 1},      // an integer variable takes its value rounded toward zero
        {10.75, 215, 5, 1},
        {11, 220, 10, 2},
        {12, 220, 20, 3},
        {99, 220, 30, 4},       // after the last row: the last row
    };
    for (const Case& c : cases) {
        VariableStore v;
        b.apply_at(t, c.time, v);
        EXPECT_NEAR(v.numeric(61), c.airspeed, 1e-9) << c.time;
        EXPECT_NEAR(v.numeric(84), c.heading, 1e-9) << c.time;
        EXPECT_EQ(v.numeric(132), c.position) << c.time;
        EXPECT_EQ(v.numeric(306), 6) << c.time;
    }
    // Variables the map does not name keep their values.
    VariableStore v;
    v.set_float(76, 29.92);
    b.apply_at(t, 10, v);
    EXPECT_EQ(v.numeric(76), 29.92);
}

TEST(Binding, AnIntegerVariableTakesAnyValueHeldWithinItsRangeAndNotANumberAsZero) {
    // Hostile steps overflow to infinity and then to not a number; two finite cells near the double's
    // limits interpolate through infinity.
    const FeedMap m = parse_map("132 a * 1e300 * 1e300\n279 a * 1e300 * 1e300 * 0\n307 a * -1e300 * 1e300\n355 b\n",
                                "m.map");
    const FlightTable t = parse_flight("Time,a,b\n0,1,-1.7e308\n1,1,1.7e308\n", "f.csv");
    const Binding b(m, t.columns, t.file);
    for (const double time : {0.0, 0.5}) {
        VariableStore v;
        b.apply_at(t, time, v);
        EXPECT_EQ(v.numeric(132), 2147483647) << time;
        EXPECT_EQ(v.numeric(279), 0) << time;
        EXPECT_EQ(v.numeric(307), -2147483648.0) << time;
        EXPECT_EQ(v.numeric(355), time == 0 ? 0 : 2147483647) << time;  // NaN at the row, then infinity
    }
}

// ---- Live feed -------------------------------------------------------------------------------------

TEST(LiveFeed, TakesTheHeaderThenRowsAndCountsEveryLineItCannotUse) {
    LiveFeed f(parse_map("61 kts\n74 alt * 2\n", "m.map"));
    VariableStore v;
    f.accept("0,50,100\n");  // before any header
    f.accept("Time,kts,other\n");  // no alt column: not taken
    EXPECT_FALSE(f.has_header());
    f.accept("<LABELS>Time,kts,alt\n0,50,100\n");  // a header that says it is one
    f.apply(v);
    EXPECT_EQ(v.numeric(61), 50);
    EXPECT_EQ(v.numeric(74), 200);
    f.accept("0.1,51,x\n");       // not a number
    f.accept("0.1,51\n");         // a cell short
    f.accept("0.2,52,104\r\n0.3,53,106\n");  // two rows in one datagram
    f.accept("0.25,99,99\n");     // older than the last row taken
    f.apply(v);
    EXPECT_EQ(v.numeric(61), 53);
    EXPECT_EQ(v.numeric(74), 212);
    EXPECT_EQ(f.rows_taken(), 3u);
    EXPECT_EQ(f.drops(), 5u);
    ASSERT_EQ(f.log().size(), 5u);
    EXPECT_EQ(f.log()[0], "feed line 1: a row before any header line");
    EXPECT_EQ(f.log()[1], "feed line 2: header not taken: m.map:2: column alt is not in the feed's header");
    EXPECT_EQ(f.log()[2], "feed line 5: column 3 (alt): 'x' is not a number");
    EXPECT_EQ(f.log()[3], "feed line 6: 2 cells, the header names 3");
    EXPECT_EQ(f.log()[4], "feed line 9: time before the last row taken");
    for (int i = 0; i < 100; ++i) f.accept("garbage\n1,2\n");
    EXPECT_EQ(f.log().size(), LiveFeed::kLogLines);
    EXPECT_EQ(f.rows_taken(), 3u);  // "garbage" is a header without the map's columns; the rows after it have none
}

// A sender on this machine, as a flight model's UDP output would be.
struct Sender {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ~Sender() { ::close(fd); }
    void send(std::uint16_t port, const std::string& text) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(text.size()));
    }
};

TEST(UdpSource, ValuesArriveOverLoopbackAndBadDatagramsAreCountedDrops) {
    const auto source = open_source("udp:0", parse_map("61 kts\n80 phi\n", "m.map"));
    auto& udp = dynamic_cast<UdpSource&>(*source);
    ASSERT_NE(udp.port(), 0);
    const Sender s;
    s.send(udp.port(), "Time,kts,phi\n");
    s.send(udp.port(), "0.1,61.5,-3\n");
    s.send(udp.port(), "\x01\x02 not a row\n");
    s.send(udp.port(), "0.2,62,-4,9\n");
    s.send(udp.port(), "0.3,63.25,-5\n");
    VariableStore v;
    // Loopback delivers at once; the wait only bounds a slow machine.
    for (int i = 0; i < 200 && udp.feed().rows_taken() + udp.feed().drops() < 4; ++i) {
        udp.update(v);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    udp.update(v);
    EXPECT_EQ(v.numeric(61), 63.25);
    EXPECT_EQ(v.numeric(80), -5);
    EXPECT_EQ(udp.feed().rows_taken(), 2u);
    EXPECT_EQ(udp.feed().drops(), 2u);
    EXPECT_EQ(udp.status().substr(0, udp.status().find(',')), "udp port " + std::to_string(udp.port()) + ": live");
    EXPECT_NE(udp.status().find(", t 0.30 s, last row "), std::string::npos) << udp.status();
    EXPECT_NE(udp.status().find(" s ago, 2 rows, 2 dropped (last: feed line 4: 4 cells, the header names 3)"), std::string::npos)
        << udp.status();
}

// ---- JSBSim's own datagrams --------------------------------------------------------------------------

// Datagrams JSBSim sent (the take-off script's first 3 s at 10 rows a second), one a line, a line end
// inside a datagram written as \n: once through a directive as a user writes it (short labels), once
// through the one `gaugehost directive` prints (labels in full).
std::vector<std::string> captured(const char* name) {
    std::ifstream in(std::string(GAUGES_FEED_DIR) + name, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        std::string d;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                d += line[i + 1] == 'n' ? '\n' : line[i + 1];
                ++i;
            } else {
                d += line[i];
            }
        }
        out.push_back(d);
    }
    return out;
}

// Sends the datagrams to the source and polls until each has been counted.
void deliver(UdpSource& udp, const std::vector<std::string>& datagrams, VariableStore& v) {
    const Sender s;
    for (const std::string& d : datagrams) s.send(udp.port(), d);
    for (int i = 0; i < 400 && udp.feed().rows_taken() + udp.feed().drops() + 1 < datagrams.size(); ++i) {
        udp.update(v);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    udp.update(v);
}

TEST(JsbsimDatagrams, AsJsbsimSendsThemShortLabelsOrFullOnesOrByPosition) {
    const FeedMap map = read_map(GAUGES_SOURCE_DIR "maps/jsbsim.map");
    const auto labels = captured("jsbsim-labels.datagrams");
    const auto captions = captured("jsbsim-captions.datagrams");
    ASSERT_EQ(labels.size(), 32u);
    ASSERT_TRUE(labels[0].starts_with("<LABELS> ,Time,vc-kts,pressure-altitude,"));
    struct Case {
        const char* what;
        const std::vector<std::string>& datagrams;
        bool by_position;
    };
    const Case cases[] = {{"short labels", labels, false}, {"full labels", captions, false}, {"by position", captions, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UdpSource udp = c.by_position ? UdpSource("127.0.0.1", 0, map, map.columns(), 10) : UdpSource("127.0.0.1", 0, map);
        VariableStore v;
        // By position the header is not needed: the rows come first here, then the header, checked only.
        std::vector<std::string> sent(c.datagrams.begin() + (c.by_position ? 1 : 0), c.datagrams.end());
        if (c.by_position) sent.push_back(c.datagrams[0]);
        deliver(udp, sent, v);
        EXPECT_EQ(udp.feed().rows_taken(), 31u);
        EXPECT_EQ(udp.feed().drops(), 0u) << (udp.feed().log().empty() ? "" : udp.feed().log().back());
        EXPECT_EQ(udp.feed().rows_lost(), 0u);
        // The last row, at 3 s: the numbers as JSBSim printed them.
        EXPECT_DOUBLE_EQ(v.numeric(61), 7.692233);     // airspeed
        EXPECT_DOUBLE_EQ(v.numeric(74), 4.463436);     // pressure altitude
        EXPECT_DOUBLE_EQ(v.numeric(76), 29.92);        // the altimeter's setting, the map's default
        EXPECT_DOUBLE_EQ(v.numeric(390), 2313.463);    // engine rpm
        EXPECT_DOUBLE_EQ(v.numeric(753), 28);          // bus volts, the alternator on
        EXPECT_DOUBLE_EQ(v.numeric(607), 4444203);     // hour meter, seconds
        EXPECT_DOUBLE_EQ(v.numeric(304), 21.66333);    // left tank
        EXPECT_EQ(v.numeric(132), 3);                  // the key at BOTH
    }
}

TEST(JsbsimDatagrams, LostRowsAreCountedFromTheFlightModelsTime) {
    const FeedMap map = read_map(GAUGES_SOURCE_DIR "maps/jsbsim.map");
    auto rows = captured("jsbsim-labels.datagrams");
    rows.erase(rows.begin() + 12, rows.begin() + 17);  // 1.0 to 1.4 s never come
    for (const bool by_position : {false, true}) {
        UdpSource udp = by_position ? UdpSource("127.0.0.1", 0, map, map.columns(), 10) : UdpSource("127.0.0.1", 0, map);
        VariableStore v;
        deliver(udp, rows, v);
        EXPECT_EQ(udp.feed().rows_taken(), 26u);
        EXPECT_EQ(udp.feed().rows_lost(), 5u) << by_position;
        EXPECT_NE(udp.status().find(", 5 lost"), std::string::npos) << udp.status();
    }
}

TEST(JsbsimDatagrams, AShortLabelTwoColumnsShareIsRefusedNamingTheMapLine) {
    // Two tanks' contents: JSBSim labels both "contents-volume-gal".
    LiveFeed f(parse_map("304 /fdm/jsbsim/propulsion/tank/contents-volume-gal\n303 /fdm/jsbsim/propulsion/tank[1]/contents-volume-gal\n", "m.map"));
    f.accept("<LABELS> ,Time,contents-volume-gal,contents-volume-gal\n");
    EXPECT_FALSE(f.has_header());
    ASSERT_EQ(f.log().size(), 1u);
    EXPECT_EQ(f.log()[0], "feed line 1: header not taken: m.map:1: column /fdm/jsbsim/propulsion/tank/contents-volume-gal is labelled "
                          "'contents-volume-gal', which 2 columns of the feed's header share (give each a caption)");
}

TEST(LiveFeed, StaleAfterASecondAndARestartedModelIsTakenAgain) {
    LiveFeed f(parse_map("61 kts\n", "m.map"), {"kts"}, 10);
    const auto t0 = Clock::now();
    f.accept("5.0,80\n", t0);
    f.accept("5.1,81\n", t0 + std::chrono::milliseconds(100));
    EXPECT_FALSE(f.status(t0 + std::chrono::milliseconds(1000)).stale);
    EXPECT_TRUE(f.status(t0 + std::chrono::milliseconds(1200)).stale);
    EXPECT_EQ(describe(f.status(t0 + std::chrono::milliseconds(1200))).substr(0, 5), "stale");
    f.accept("0.5,60\n", t0 + std::chrono::milliseconds(400));  // older, while live: a drop
    EXPECT_EQ(f.drops(), 1u);
    f.accept("0.0,30\n", t0 + std::chrono::milliseconds(1500));  // older after the silence: a new start
    f.accept("0.1,31\n", t0 + std::chrono::milliseconds(1600));
    EXPECT_EQ(f.rows_taken(), 4u);
    EXPECT_EQ(f.rows_lost(), 0u);
    VariableStore v;
    f.apply(v);
    EXPECT_EQ(v.numeric(61), 31);
    // A variable the cockpit holds keeps its value.
    v.set_float(61, 5);
    f.apply(v, {61});
    EXPECT_EQ(v.numeric(61), 5);
    EXPECT_FALSE(f.status(t0 + std::chrono::milliseconds(1700)).stale);
}

TEST(UdpListener, DatagramsTheSystemDroppedAreCountedWhereItSaysSo) {
    const FeedMap map = parse_map("61 kts\n", "m.map");
    UdpSource udp("127.0.0.1", 0, map, {"kts"}, 0);
    const Sender s;
    // Far more than the socket's buffer holds, sent before anything is read.
    constexpr int kSent = 20000;
    const std::string pad(900, ' ');
    for (int i = 0; i < kSent; ++i) s.send(udp.port(), std::to_string(i) + "," + std::to_string(i) + pad + "\n");
    VariableStore v;
    for (int i = 0; i < 50; ++i) udp.update(v);
    // The system tells with the next datagram it queues how many it dropped before.
    s.send(udp.port(), std::to_string(kSent) + ",1\n");
    for (int i = 0; i < 200 && udp.feed().status().kernel_lost == 0; ++i) {
        udp.update(v);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const LinkStatus st = udp.feed().status();
    EXPECT_GT(st.kernel_lost, 0u);
    EXPECT_EQ(st.taken + st.kernel_lost, static_cast<std::uint64_t>(kSent) + 1);
    EXPECT_NE(describe(st).find(" lost (" + std::to_string(st.kernel_lost) + " by the system)"), std::string::npos) << describe(st);
}

TEST(Sources, DescriptionsThatCannotBeOpenedAreRefused) {
    const FeedMap m = parse_map("61 kts\n", "m.map");
    const Refused cases[] = {
        {"udp:", "udp port '' is not a number"},
        {"udp:99999", "udp port '99999' is out of range"},
        {"udp:localhost:5000", "udp:localhost:5000: not a numeric IPv4 address"},
        {"/no/such/flight.csv", "/no/such/flight.csv: cannot read it (no such flight)"},
    };
    expect_refused(cases, [&](const char* description) { open_source(description, m); });
    EXPECT_NE(error_of([&] { open_source("udp:0", m, 0); }).find("speed"), std::string::npos);
    // A port taken already cannot be listened on twice.
    const auto first = open_source("udp:0", m);
    const std::string again = "udp:127.0.0.1:" + std::to_string(dynamic_cast<UdpSource&>(*first).port());
    EXPECT_NE(error_of([&] { open_source(again, m); }).find("cannot listen"), std::string::npos);
}

TEST(RecordedSource, PlaysTheFlightFromItsFirstRowAndHoldsTheLast) {
    const FeedMap m = parse_map("61 kts\n", "m.map");
    RecordedSource slow(parse_flight("Time,kts\n100,40\n1000100,90\n", "f.csv"), m, 1.0);
    VariableStore v;
    slow.update(v);
    EXPECT_GE(v.numeric(61), 40);
    EXPECT_LT(v.numeric(61), 40.01);  // the value rises 0.00005 a second
    EXPECT_GE(slow.flight_time(), 100);
    RecordedSource fast(parse_flight("Time,kts\n100,40\n101,90\n", "f.csv"), m, 1e9);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    fast.update(v);
    EXPECT_EQ(v.numeric(61), 90);
}

}  // namespace
}  // namespace feed_test

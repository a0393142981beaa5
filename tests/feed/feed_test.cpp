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
        EXPECT_NEAR(m.rows[0].convert(c.column), c.host, 1e-9) << c.line;
    }
    const FeedMap constant = parse_map("\n# fuel weight\n306 = 6\n", "m.map");
    EXPECT_TRUE(constant.rows[0].column.empty());
    EXPECT_EQ(constant.rows[0].convert(123), 6);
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
        {"61 kts x 2\n", "m.map:1: unknown step 'x' (expected * / + - NUMBER, clamp LOW HIGH or turn PERIOD)"},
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
    EXPECT_EQ(udp.status(), "udp port " + std::to_string(udp.port()) + ": 2 rows, 2 dropped");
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

// gaugehost serve over loopback: bad requests and traversal attempts refused with JSON errors and no
// change, bounded bodies and rates, clients clicking at once, tiles painted as the panel paints
// them, held knobs repeating, and a recorded session that replays.
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/core/error.h"
#include "host/core/scenario.h"
#include "host/render/panel.h"
#include "host/web/cockpit.h"
#include "host/web/json.h"
#include "host/web/server.h"

namespace {

using host::web::Cockpit;
using host::web::Json;
using host::web::Server;
using testing::HasSubstr;

const std::string kPanel = std::string(GAUGES_PANELS_DIR) + "cockpit.panel";

host::web::CockpitOptions options(double rate = 18) {
    return {.panel_files = {kPanel},
            .module_dir = GAUGES_MODULE_DIR,
            .rate = rate};
}

// A server on a free loopback port, serving the cockpit from a thread of its own.
struct Running {
    Server server;
    int port;
    std::thread thread;
    explicit Running(Cockpit& c, host::web::ServerLimits limits = {}, host::web::Edge edge = {})
        : server(c, limits, std::move(edge)), port(server.bind("127.0.0.1", 0)) {
        thread = std::thread([this] { server.run(); });
    }
    ~Running() {
        server.stop();
        thread.join();
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(10, 0);
        return c;
    }
};

Json post(httplib::Client& c, const std::string& path, const Json& body, int want = 200) {
    const auto r = c.Post(path.c_str(), body.dump(), "application/json");
    if (!r) {
        ADD_FAILURE() << path << ": no answer";
        return {};
    }
    EXPECT_EQ(r->status, want) << path << " " << body.dump() << " -> " << r->body;
    return Json::parse(r->body, nullptr, false);
}

// The placed gauge's id, by name.
std::size_t placed(const Cockpit& c, const std::string& gauge) {
    const Json layout = host::web::to_json(c.layout());
    for (const auto& p : layout["placements"]) {
        if (p["gauge"] == gauge) return p["id"].get<std::size_t>();
    }
    ADD_FAILURE() << "no placed gauge " << gauge;
    return 0;
}

// A point of a placed gauge, in the drawn pixels the page sends, that lies in the gauge's own pixel
// (x, y).
Json at(const Cockpit& c, std::size_t id, int x, int y) {
    const Json p = host::web::to_json(c.layout())["placements"][id];
    const int w = p["width"], h = p["height"], ow = p["own_width"], oh = p["own_height"];
    // The middle of the drawn pixels that map to (x, y).
    return {{"id", id}, {"x", (2 * x + 1) * w / (2 * ow)}, {"y", (2 * y + 1) * h / (2 * oh)}};
}

Json mouse(const Cockpit& c, const std::string& client, const char* action, std::size_t id, int x, int y) {
    Json r = at(c, id, x, y);
    r["client"] = client;
    r["action"] = action;
    return r;
}

std::string variable(httplib::Client& c, int number) {
    const auto r = c.Get("/api/state");
    if (!r) return "no answer";
    return Json::parse(r->body)["variables"][std::to_string(number)].get<std::string>();
}

TEST(Serve, BadRequestsGetAJsonErrorAndChangeNothing) {
    Cockpit cockpit(options());  // not started: every request is served at once, no frame runs between
    Running running(cockpit);
    auto c = running.client();
    const std::string before = cockpit.record();
    struct Case {
        const char* method;
        const char* path;
        const char* body;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"POST", "/api/mouse", "press", 400, "not JSON"},
        {"POST", "/api/mouse", "[1, 2]", 400, "not a JSON object"},
        {"POST", "/api/mouse", "{}", 400, "missing field 'client'"},
        {"POST", "/api/mouse", R"({"client":"a","action":"pinch","id":0,"x":1,"y":1})", 400, "not press, move or release"},
        {"POST", "/api/mouse", R"({"client":"a","action":"press","id":99999,"x":1,"y":1})", 400, "field 'id' is out of range"},
        {"POST", "/api/mouse", R"({"client":"a","action":"press","id":0,"x":1.5,"y":1})", 400, "'x' is not a whole number"},
        {"POST", "/api/mouse", R"({"client":"a","action":"press","id":"0","x":1,"y":1})", 400, "'id' is not a whole number"},
        {"POST", "/api/mouse", R"({"client":"","action":"press","id":0,"x":1,"y":1})", 400, "'client' is empty or too long"},
        {"POST", "/api/variable", R"({"number":0,"value":1})", 400, "field 'number' is out of range"},
        {"POST", "/api/variable", R"({"number":132,"value":"1.5"})", 400, "132"},
        {"POST", "/api/variable", R"({"number":61,"value":"fast"})", 400, "61 indicated airspeed, kt takes a number, not 'fast'"},
        {"POST", "/api/variable", R"({"number":61,"value":true})", 400, "not a number or a text"},
        {"POST", "/api/variable", R"({"number":617,"value":"2270"})", 400, "takes a frequency from 118.00 to 136.99, not '2270'"},
        {"POST", "/api/variable", R"({"number":107,"value":"400"})", 400, "107 heading bug, deg takes 0 to 360"},
        {"POST", "/api/failure", R"({"key":21})", 400, "missing field 'on'"},
        {"POST", "/api/failure", R"({"key":99999,"on":true})", 400, "failure key 99999 fails no gauge here"},
        {"POST", "/api/start", R"({"state":"airborne"})", 400, "neither cold-and-dark nor ready-for-take-off"},
        {"POST", "/api/failure", R"({"key":-4,"on":true})", 400, "field 'key' is out of range"},
        {"POST", "/api/look", "{}", 400, "expected 'night' or 'large'"},
        {"POST", "/api/look", R"({"night":"yes"})", 400, "not true or false"},
        {"POST", "/api/hover", R"({"id":0,"x":-1,"y":0})", 400, "field 'x' is out of range"},
        {"GET", "/api/tile/9999", nullptr, 404, "no placed gauge 9999"},
        {"GET", "/api/tile/0?night=2", nullptr, 400, "'night' is not 0 or 1"},
        {"GET", "/api/tile/zero", nullptr, 404, "no such page"},
        {"GET", "/api/state?since=soon", nullptr, 400, "'since' is not a whole number"},
        {"GET", "/api/state?wait=60000", nullptr, 400, "'wait' is not a whole number from 0 to 1000"},
        {"GET", "/api/frobnicate", nullptr, 404, "no such page"},
        {"DELETE", "/api/variable", nullptr, 404, "no such page"},
    };
    for (const auto& k : cases) {
        httplib::Result r = std::string(k.method) == "POST" ? c.Post(k.path, k.body, "application/json")
                            : std::string(k.method) == "GET" ? c.Get(k.path)
                                                             : c.Delete(k.path);
        ASSERT_TRUE(r) << k.path;
        EXPECT_EQ(r->status, k.status) << k.method << " " << k.path << " " << (k.body ? k.body : "");
        const Json body = Json::parse(r->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << r->body;
        EXPECT_THAT(body.value("error", ""), HasSubstr(k.error)) << k.path << " " << (k.body ? k.body : "");
    }
    EXPECT_EQ(cockpit.record(), before) << "no bad request changed anything";
}

TEST(Serve, NoPathOutsideThePagesOwnFilesIsServed) {
    Cockpit cockpit(options());
    Running running(cockpit);
    auto c = running.client();
    const char* const attempts[] = {
        "/../host/event_model.txt",      "/..%2f..%2fCMakeLists.txt",   "/%2e%2e/%2e%2e/etc/passwd",
        "/cockpit.js/../../README.md",   "//etc/passwd",                "/api/../../etc/passwd",
        "/page/index.html",              "/index.html",                 "/cockpit.js%00.png",
        "/etc/passwd",                   "/proc/self/environ",          "/api/tile/0/../../../../etc/passwd",
    };
    for (const char* path : attempts) {
        const auto r = c.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        EXPECT_THAT(r->body, HasSubstr("\"error\"")) << path;
        EXPECT_THAT(r->body, testing::Not(HasSubstr("root:"))) << path;
    }
    const auto page = c.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_THAT(page->body, HasSubstr("<script src=\"/cockpit.js\""));
}

TEST(Serve, BodiesAndRatesAreBounded) {
    Cockpit cockpit(options());
    Running running(cockpit, {.max_body = 1024, .changes_per_second = 1, .change_burst = 3});
    auto c = running.client();
    const std::string big = R"({"number":61,"value":")" + std::string(4096, '1') + "\"}";
    const auto r = c.Post("/api/variable", big, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_THAT(r->body, HasSubstr("too large"));
    // Three changes at once are taken; the fourth, straight after, is refused and changes nothing.
    for (int i = 1; i <= 3; ++i) post(c, "/api/variable", {{"number", 61}, {"value", i * 10}});
    post(c, "/api/variable", {{"number", 61}, {"value", 99}}, 429);
    EXPECT_EQ(variable(c, 61), "30");
}

// A click's picture does not wait for the next frame: the host runs that frame at once, and lets its
// slot pass, so that frames keep their rate. At a frame a second, the state a press made just after a
// frame names already shows the switch moved, by one frame; a second press in that slot waits for it.
TEST(Serve, AClickIsShownByTheFrameRightAfterItAndFramesKeepTheirRate) {
    Cockpit cockpit(options(1));
    const std::size_t id = placed(cockpit, "Landing Lights");
    const auto click = [&](const std::string& client) {
        std::uint64_t seq = 0;
        for (const char* action : {"press", "release"}) {
            const Json m = mouse(cockpit, client, action, id, 12, 19);
            const auto r = cockpit.mouse({.client = client,
                                          .action = std::string(action) == "press" ? host::MouseAction::Press : host::MouseAction::Release,
                                          .id = id, .x = m["x"].get<std::int64_t>(), .y = m["y"].get<std::int64_t>()});
            if (seq == 0) seq = r.seq;
        }
        return cockpit.state_after(seq - 1, std::chrono::seconds(10));
    };
    const auto image = [&](const host::web::CockpitState& s) {
        for (const auto& e : s.poses[id]) if (e.image >= 0) return e.image;
        return -1;
    };
    const std::uint64_t started = cockpit.state_after(0, std::chrono::seconds(0))->frame;
    cockpit.start();
    const auto before = cockpit.state(started, std::chrono::seconds(10));  // just after a frame
    const auto first = click("a");
    EXPECT_NE(image(*first), image(*before)) << "the press's state shows the switch moved";
    EXPECT_EQ(first->frame, before->frame + 1);
    const auto second = click("a");
    EXPECT_EQ(second->frame, first->frame) << "no second frame in one slot";
    EXPECT_EQ(image(*second), image(*first)) << "not shown before the slot's end";
    const auto next = cockpit.state(first->frame, std::chrono::seconds(10));
    EXPECT_EQ(next->frame, first->frame + 1);
    EXPECT_EQ(image(*next), image(*before)) << "the second press, at the next frame";
    cockpit.stop();
}

TEST(Serve, ClientsClickingAtOnceSeeOneStateWithEveryClickInIt) {
    Cockpit cockpit(options());
    cockpit.start();
    Running running(cockpit);
    auto setup = running.client();
    post(setup, "/api/variable", {{"number", 617}, {"value", "118.00"}});
    // The right half of Nav-Comm 1's standby whole digits: a key-event area, one step a press.
    const std::size_t id = placed(cockpit, "Ravelle Nav-Comm 1");
    constexpr int kClients = 4, kClicks = 10;
    std::vector<std::thread> clients;
    for (int k = 0; k < kClients; ++k) {
        clients.emplace_back([&, k] {
            auto c = running.client();
            const std::string name = "tab" + std::to_string(k);
            for (int i = 0; i < kClicks; ++i) {
                const Json down = post(c, "/api/mouse", mouse(cockpit, name, "press", id, 41 + 8 + 4, 7 + 8));
                EXPECT_THAT(down.value("outcome", ""), HasSubstr("key event 0x10065"));
                post(c, "/api/mouse", mouse(cockpit, name, "release", id, 41 + 8 + 4, 7 + 8));
            }
        });
    }
    for (auto& t : clients) t.join();
    // Each press is one step round the 19 whole megahertz 118 to 136; a press that a slow machine keeps
    // down past the repeat delay also repeats, and the log has every step the session took.
    auto a = running.client();
    auto b = running.client();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto sa = a.Get("/api/state?since=0");
    ASSERT_TRUE(sa);
    const Json state = Json::parse(sa->body);
    int steps = 0;
    for (const Json& entry : state["log"]) steps += entry["text"].get<std::string>().find("COM 1 standby MHz up") != std::string::npos;
    EXPECT_GE(steps, kClients * kClicks) << "every click is in the log";
    char want[16];
    std::snprintf(want, sizeof want, "%d.00", 118 + steps % 19);
    EXPECT_EQ(state["variables"]["617"], want) << steps << " steps";
    const auto sb = b.Get(("/api/state?since=" + std::to_string(state["frame"].get<std::uint64_t>() - 1)).c_str());
    ASSERT_TRUE(sb);
    EXPECT_EQ(Json::parse(sb->body)["variables"]["617"], want) << "the other tab sees the same";
    cockpit.stop();
}

TEST(Serve, TheLayoutNamesTheMouseWordsThePageReads) {
    Cockpit cockpit(options());
    Running running(cockpit);
    auto c = running.client();
    const auto r = c.Get("/api/layout");
    ASSERT_TRUE(r);
    const Json words = Json::parse(r->body)["mouse_words"];
    ASSERT_EQ(words.size(), std::size(fw::kMouseWords));
    for (const fw::MouseWord& w : fw::kMouseWords) EXPECT_EQ(words[w.name], w.bit) << w.name;
    EXPECT_EQ(words["drag"], 0x00800000) << "what the page's drag cursor reads";
}

// A page asks for the log entries after its last one and gets only those, not the whole log again.
TEST(Serve, TheStateCarriesOnlyTheLogEntriesAfterThePagesLastOne) {
    Cockpit cockpit(options());
    Running running(cockpit);
    auto c = running.client();
    const auto log_after = [&](std::uint64_t n) {
        const auto r = c.Get(("/api/state?log=" + std::to_string(n)).c_str());
        return r ? Json::parse(r->body)["log"] : Json();
    };
    post(c, "/api/window", {{"number", 50}, {"shown", true}});
    post(c, "/api/window", {{"number", 50}, {"shown", false}});
    const Json all = log_after(0);
    ASSERT_EQ(all.size(), 2u) << all.dump();
    EXPECT_EQ(all[0]["kind"], "window");
    EXPECT_EQ(all[1]["text"], "window 50 hidden from the page");
    const std::uint64_t first = all[0]["seq"];
    EXPECT_EQ(log_after(first), Json::array({all[1]}));
    EXPECT_EQ(log_after(all[1]["seq"]), Json::array()) << "nothing new, nothing sent";
}

TEST(Serve, ATooltipNamesTheHelpNumbersUnderThePoint) {
    Cockpit cockpit(options());
    Running running(cockpit);
    auto c = running.client();
    const std::size_t id = placed(cockpit, "Airspeed");
    // The knob's level carries its own help number inside the whole gauge's.
    const Json knob = post(c, "/api/hover", at(cockpit, id, 7 + 4, 78 + 4));
    EXPECT_EQ(knob["help"], Json::array({43881}));
    const Json face = post(c, "/api/hover", at(cockpit, id, 50, 20));
    EXPECT_EQ(face["help"], Json::array({43778}));
}

TEST(Serve, AHeldKnobRepeatsUntilLetGo) {
    Cockpit cockpit(options());
    cockpit.start();
    Running running(cockpit);
    auto c = running.client();
    post(c, "/api/variable", {{"number", 740}, {"value", 1}});  // the stack's power
    post(c, "/api/variable", {{"number", 617}, {"value", "118.00"}});
    // The right half of the COM inner knob: a powered handler area that asks for repeats.
    const std::size_t id = placed(cockpit, "Ravelle Nav-Comm 1");
    // Held until it has stepped four times, however slowly a loaded machine runs its frames: one step on
    // the press and one for each repeat from 400 ms on, every 100 ms.
    post(c, "/api/mouse", mouse(cockpit, "tab", "press", id, 51 + 13 + 4, 26 + 4 + 9));
    std::string held = variable(c, 617);
    for (int i = 0; i < 300 && held < "118.20"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held = variable(c, 617);
    }
    EXPECT_EQ(held.substr(0, 4), "118.") << held;
    EXPECT_GE(held, "118.20") << "held for 15 s without four steps";
    post(c, "/api/mouse", mouse(cockpit, "tab", "release", id, 51 + 13 + 4, 26 + 4 + 9));
    const std::string after = variable(c, 617);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(variable(c, 617), after) << "nothing more once let go";
    cockpit.stop();
}

// The tile of each placed gauge holds the pixels `gaugehost panel` draws there.
TEST(Serve, TilesArePaintedAsThePanelPaintsThem) {
    const auto panel = host::render::read_panel(kPanel);
    // Drawn first: a module is loaded by one session at a time. From the cockpit's own start.
    host::HostSetup start;
    start.variables = host::initial_state(host::Readiness::ColdAndDark);
    const host::render::Surface picture = host::render::draw_panel(panel, {.module_dir = GAUGES_MODULE_DIR, .setup = start});
    Cockpit cockpit(options());
    cairo_surface_t* whole = picture.get();
    const int stride = cairo_image_surface_get_stride(whole);
    const unsigned char* pixels = cairo_image_surface_get_data(whole);
    const Json layout = host::web::to_json(cockpit.layout());
    for (const auto& p : layout["placements"]) {
        const std::string png = cockpit.tile(p["id"], false, false);
        std::istringstream in(png);
        const auto read = [](void* closure, unsigned char* data, unsigned int length) {
            auto* s = static_cast<std::istringstream*>(closure);
            return s->read(reinterpret_cast<char*>(data), length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
        };
        const host::render::Surface tile(cairo_image_surface_create_from_png_stream(read, &in));
        ASSERT_EQ(cairo_surface_status(tile.get()), CAIRO_STATUS_SUCCESS);
        const int w = cairo_image_surface_get_width(tile.get()), h = cairo_image_surface_get_height(tile.get());
        EXPECT_EQ(w, p["tile_width"].get<int>());
        EXPECT_EQ(h, p["tile_height"].get<int>());
        const auto& win = layout["panels"][0]["windows"][p["window"].get<std::size_t>()];
        const int x0 = win["x"].get<int>() + p["x"].get<int>(), y0 = win["y"].get<int>() + p["y"].get<int>();
        const int tstride = cairo_image_surface_get_stride(tile.get());
        const unsigned char* tp = cairo_image_surface_get_data(tile.get());
        int differ = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t a, b;
                std::memcpy(&a, tp + y * tstride + x * 4, 4);
                std::memcpy(&b, pixels + (y0 + y) * stride + (x0 + x) * 4, 4);
                differ += a != b;
            }
        }
        EXPECT_EQ(differ, 0) << p["gauge"];
    }
}

TEST(Serve, ARecordedSessionReplaysAndPasses) {
    std::string scenario;
    {
        Cockpit cockpit(options());
        cockpit.start();
        Running running(cockpit);
        auto c = running.client();
        const std::size_t nav_comm = placed(cockpit, "Ravelle Nav-Comm 1");
        post(c, "/api/variable", {{"number", 740}, {"value", 1}});
        post(c, "/api/variable", {{"number", 617}, {"value", "118.00"}});
        post(c, "/api/variable", {{"number", 61}, {"value", 95.5}});
        post(c, "/api/failure", {{"key", 21}, {"on", true}});
        post(c, "/api/failure", {{"key", 21}, {"on", false}});
        for (const char* action : {"press", "release"}) {  // COM whole digits up, then the swap button
            post(c, "/api/mouse", mouse(cockpit, "tab", action, nav_comm, 41 + 12, 7 + 8));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        for (const char* action : {"press", "release"}) post(c, "/api/mouse", mouse(cockpit, "tab", action, nav_comm, 37 + 7, 32 + 5));
        post(c, "/api/mouse", mouse(cockpit, "tab", "press", nav_comm, 51 + 13 + 4, 26 + 4 + 9));  // held: repeats
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        post(c, "/api/mouse", mouse(cockpit, "tab", "move", nav_comm, 200, 200));
        post(c, "/api/mouse", mouse(cockpit, "tab", "release", nav_comm, 200, 200));
        post(c, "/api/mouse", mouse(cockpit, "tab", "press", nav_comm, 51 + 13 + 4, 26 + 4 + 9));  // held and let go there
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        post(c, "/api/mouse", mouse(cockpit, "tab", "release", nav_comm, 51 + 13 + 4, 26 + 4 + 9));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto r = c.Get("/api/record");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        scenario = r->body;
        EXPECT_EQ(variable(c, 23), "119.00") << "the swap took the stepped standby";
        cockpit.stop();
    }
    EXPECT_THAT(scenario, HasSubstr("load Tarrow Ravelle Norrel\n"));
    EXPECT_THAT(scenario, HasSubstr("set 617 0x1800\n"));
    EXPECT_THAT(scenario, HasSubstr("set failure 21\n"));
    EXPECT_THAT(scenario, HasSubstr("expect text 1 \"119.00 "));
    EXPECT_THAT(scenario, HasSubstr("load Tarrow Ravelle Norrel\nevents on\n")) << "the event model replays, not its effects";
    EXPECT_THAT(scenario, HasSubstr("\ndown 68 39\nframe ")) << "a button held over frames, then moved away";
    EXPECT_THAT(scenario, HasSubstr("\nhold 68 39 ")) << "a button held and let go where it was pressed";
    EXPECT_THAT(scenario, testing::Not(HasSubstr(" 0x00200000\n"))) << "repeats are the replay's own";
    EXPECT_THAT(scenario, HasSubstr("expect window 50 hidden\n"));
    const auto file = std::filesystem::path(testing::TempDir()) / "serve_recorded.scn";
    std::ofstream(file) << scenario;
    std::ostringstream out, err;
    EXPECT_EQ(host::run_scenarios({file.string()}, {GAUGES_MODULE_DIR}, out, err), host::kScenarioPassed) << out.str() << err.str();
}

TEST(Serve, AFlightModelsUdpLinesMoveTheAirspeedAndBadDatagramsAreCountedDrops) {
    const auto map = std::filesystem::path(testing::TempDir()) / "serve_feed.map";
    std::ofstream(map) << "61 /fdm/jsbsim/velocities/vc-kts\n";
    auto o = options();
    o.feed = "udp:0";
    o.map = map.string();
    Cockpit cockpit(o);
    const auto& udp = dynamic_cast<const host::feed::UdpSource&>(*cockpit.feed());
    const std::size_t airspeed = placed(cockpit, "Airspeed");
    const std::string resting = cockpit.tile(airspeed, false, false);
    cockpit.start();
    // A small sender on this machine, as the flight model's UDP output.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(udp.port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (const std::string line : {"<LABELS>Time,/fdm/jsbsim/velocities/vc-kts\n", "0.1,120\n", "0.2,not a speed\n"}) {
        ASSERT_EQ(::sendto(fd, line.data(), line.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(line.size()));
    }
    ::close(fd);
    Json state;
    for (int i = 0; i < 200; ++i) {  // a frame or two on a quiet machine; the bound is for a busy one
        state = host::web::to_json(*cockpit.state(state.is_null() ? 0 : state["frame"].get<std::uint64_t>(), std::chrono::milliseconds(50)));
        if (state["feed"].get<std::string>().find(" 1 rows, 1 dropped") != std::string::npos && state["variables"]["61"] == "120") break;
    }
    EXPECT_EQ(state["variables"]["61"], "120");
    EXPECT_TRUE(state["feed"].get<std::string>().starts_with("udp port " + std::to_string(udp.port()) + ": live, t 0.10 s, last row "))
        << state["feed"];
    EXPECT_NE(state["feed"].get<std::string>().find(" 1 rows, 1 dropped (last: feed line 3: column 2"), std::string::npos) << state["feed"];
    EXPECT_NE(cockpit.tile(airspeed, false, false), resting) << "the pointer moved";
    EXPECT_THAT(cockpit.record(), HasSubstr("# The session was fed from udp:0, whose data this recording does not hold"));
    cockpit.stop();
}

// ---- The edge: other sites and networks ---------------------------------------------------------

// A connection to the server from a loopback source address of our choice; -1 if there is none.
int connect_from(int port, const char* from) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &a.sin_addr);
    const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (!bound || ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// One request written as a browser or an attacker would, from a loopback source address of our choice,
// and the whole answer: status line, headers and body.
std::string raw(int port, const std::string& request, const char* from = "127.0.0.1") {
    const int s = connect_from(port, from);
    if (s < 0) return "cannot connect";
    timeval t{3, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::recv(s, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(s);
    return out;
}

int status_of(const std::string& answer) { return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0; }

std::string request(const std::string& method, const std::string& path, const std::string& host,
                    const std::vector<std::string>& headers, const std::string& body = "") {
    std::string r = method + " " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
    for (const auto& h : headers) r += h + "\r\n";
    if (method == "POST") r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

TEST(Serve, OnlyThePagesOwnOriginIsServed) {
    Cockpit cockpit(options());
    Running running(cockpit);
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    const std::string set = R"({"number":61,"value":777})";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"a form post from another site", request("POST", "/api/variable", self, {"Content-Type: text/plain", "Origin: http://evil.example"}, set), 415},
        {"a form post without an origin", request("POST", "/api/variable", self, {"Content-Type: application/x-www-form-urlencoded"}, set), 415},
        {"JSON from another origin", request("POST", "/api/variable", self, {"Content-Type: application/json", "Origin: http://evil.example"}, set), 403},
        {"JSON from another port of this host", request("POST", "/api/variable", self, {"Content-Type: application/json", "Origin: http://127.0.0.1:1"}, set), 403},
        {"a fetch another site makes", request("POST", "/api/variable", self, {"Content-Type: application/json", "Sec-Fetch-Site: cross-site"}, set), 403},
        {"a fetch from a page of another port", request("POST", "/api/variable", self, {"Content-Type: application/json", "Sec-Fetch-Site: same-site"}, set), 403},
        {"a name that points at loopback", request("POST", "/api/variable", "evil.example:" + std::to_string(running.port), {"Content-Type: application/json"}, set), 403},
        {"the state read through such a name", request("GET", "/api/state", "evil.example:" + std::to_string(running.port), {}), 403},
        {"this address on another port", request("GET", "/api/state", "127.0.0.1:1", {}), 403},
        {"no Host at all", "GET /api/state HTTP/1.1\r\nConnection: close\r\n\r\n", 403},
        {"the recording fetched by another site", request("GET", "/api/record", self, {"Sec-Fetch-Site: cross-site", "Sec-Fetch-Mode: no-cors"}), 403},
        {"the recording opened from another site", request("GET", "/api/record", self, {"Sec-Fetch-Site: cross-site", "Sec-Fetch-Mode: navigate"}), 403},
        {"a body in chunks", request("POST", "/api/variable", self, {"Content-Type: application/json", "Transfer-Encoding: chunked"}), 411},
        // What the page itself sends, and a link to the page from elsewhere.
        {"the page's own change", request("POST", "/api/variable", self, {"Content-Type: application/json; charset=utf-8", "Origin: http://" + self, "Sec-Fetch-Site: same-origin"}, R"({"number":61,"value":5})"), 200},
        {"the page opened from a link on another site", request("GET", "/", self, {"Sec-Fetch-Site: cross-site", "Sec-Fetch-Mode: navigate"}), 200},
        {"the page at localhost", request("GET", "/api/state", "localhost:" + std::to_string(running.port), {}), 200},
        {"a preflight from another site", request("OPTIONS", "/api/variable", self, {"Origin: http://evil.example", "Access-Control-Request-Method: POST"}), 404},
    };
    for (const Case& c : cases) {
        const std::string answer = raw(running.port, c.request);
        EXPECT_EQ(status_of(answer), c.status) << c.what << "\n" << answer.substr(0, 300);
        EXPECT_EQ(answer.find("Access-Control-"), std::string::npos) << c.what << ": an answer another origin may read";
    }
    auto client = running.client();
    EXPECT_EQ(variable(client, 61), "5") << "only the page's own change was made";
}

TEST(Serve, AServerBoundBeyondLoopbackNeedsItsKeyOnEveryRequest) {
    Cockpit cockpit(options());
    Running running(cockpit, {}, {.names = {"cockpit.lan"}, .address_literals = true, .key = "0123abcd"});
    const std::string port = std::to_string(running.port), self = "127.0.0.1:" + port;
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"the page without its key", request("GET", "/", self, {}), 403},
        {"the state without its key", request("GET", "/api/state", self, {}), 403},
        {"a change without its key", request("POST", "/api/variable", self, {"Content-Type: application/json"}, R"({"number":61,"value":1})"), 403},
        {"a wrong key", request("GET", "/api/state?key=0123abce", self, {}), 403},
        {"a key cut short", request("GET", "/api/state", self, {"X-Gaugehost-Key: 0123abc"}), 403},
        {"another server's cookie", request("GET", "/api/state", self, {"Cookie: gaugehost-key-1=0123abcd"}), 403},
        {"the key, through a name that is not this server's", request("GET", "/api/state?key=0123abcd", "evil.example:" + port, {}), 403},
        {"the key in the address", request("GET", "/?key=0123abcd", self, {}), 200},
        {"the key kept as a cookie", request("GET", "/api/tile/0", self, {"Cookie: other=1; gaugehost-key-" + port + "=0123abcd"}), 200},
        {"the key as a header", request("POST", "/api/variable", self, {"Content-Type: application/json", "X-Gaugehost-Key: 0123abcd"}, R"({"number":61,"value":2})"), 200},
        {"the key, at an address of this machine", request("GET", "/api/state?key=0123abcd", "10.1.2.3:" + port, {}), 200},
        {"the key, at the name it was given", request("GET", "/api/state?key=0123abcd", "cockpit.lan:" + port, {}), 200},
    };
    for (const Case& c : cases) {
        const std::string answer = raw(running.port, c.request);
        EXPECT_EQ(status_of(answer), c.status) << c.what << "\n" << answer.substr(0, 300);
    }
    const std::string opened = raw(running.port, request("GET", "/?key=0123abcd", self, {}));
    EXPECT_THAT(opened, HasSubstr("Set-Cookie: gaugehost-key-" + port + "=0123abcd; Path=/; HttpOnly; SameSite=Strict"));
}

TEST(Serve, TheRateLimitStaysFairUnderManyAddresses) {
    Cockpit cockpit(options());
    Running running(cockpit, {.changes_per_second = 0.001, .change_burst = 2});
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    const auto post_from = [&](const char* from, int value) {
        return status_of(raw(running.port, request("POST", "/api/variable", self, {"Content-Type: application/json"},
                                                   R"({"number":61,"value":)" + std::to_string(value) + "}"), from));
    };
    EXPECT_EQ(post_from("127.0.0.2", 1), 200);
    EXPECT_EQ(post_from("127.0.0.2", 2), 200);
    EXPECT_EQ(post_from("127.0.0.2", 3), 429);
    // More addresses than the limit keeps: they may fill the table, but not empty the bucket of one.
    int taken = 0;
    for (int i = 0; i < 1100; ++i) {
        const std::string from = "127.0." + std::to_string(10 + i / 250) + "." + std::to_string(1 + i % 250);
        taken += post_from(from.c_str(), 100) == 200;
    }
    EXPECT_LE(taken, 1023);
    EXPECT_EQ(post_from("127.0.0.2", 4), 429);
}

TEST(Serve, AClientMaySetSoManyDifferentVariablesAndFailureKeys) {
    Cockpit cockpit(options());
    Running running(cockpit, {.max_created = 3, .max_created_total = 5});
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    const auto post_from = [&](const char* from, const std::string& path, const std::string& body) {
        return status_of(raw(running.port, request("POST", path, self, {"Content-Type: application/json"}, body), from));
    };
    const auto set = [&](const char* from, int number) {
        return post_from(from, "/api/variable", R"({"number":)" + std::to_string(number) + R"(,"value":1})");
    };
    const auto fail = [&](const char* from, int key, bool on) {
        return post_from(from, "/api/failure", R"({"key":)" + std::to_string(key) + R"(,"on":)" + (on ? "true" : "false") + "}");
    };
    for (const int n : {5001, 5002, 5003}) EXPECT_EQ(set("127.0.0.2", n), 200) << n;
    EXPECT_EQ(set("127.0.0.2", 5004), 429) << "a fourth of one address";
    EXPECT_EQ(set("127.0.0.2", 5001), 200) << "one it has set already";
    EXPECT_EQ(set("127.0.0.3", 5001), 200) << "one another address has set";
    EXPECT_EQ(set("127.0.0.3", 6001), 200);
    EXPECT_EQ(set("127.0.0.3", 6002), 200);
    EXPECT_EQ(set("127.0.0.4", 7001), 429) << "a sixth of all addresses";
    // Keys the failure catalogue knows (the cockpit refuses any other).
    for (const int k : {5, 6, 7}) EXPECT_EQ(fail("127.0.0.2", k, true), 200) << k;
    EXPECT_EQ(fail("127.0.0.2", 8, true), 429);
    EXPECT_EQ(fail("127.0.0.2", 10, false), 200) << "clearing a key creates nothing";
}

// What one address's changes add to the recording is bounded; other addresses, and changes that
// journal nothing, go on, and the session stays recordable.
TEST(Serve, AClientMayJournalSoMuchOfTheRecording) {
    Cockpit cockpit(options());
    Running running(cockpit, {.max_journaled = 6});
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    const auto post_from = [&](const char* from, const std::string& path, const std::string& body) {
        return status_of(raw(running.port, request("POST", path, self, {"Content-Type: application/json"}, body), from));
    };
    const auto set = [&](const char* from, int value) {
        return post_from(from, "/api/variable", R"({"number":61,"value":)" + std::to_string(value) + "}");
    };
    int accepted = 0;
    while (accepted < 20 && set("127.0.0.2", accepted) == 200) ++accepted;
    EXPECT_GE(accepted, 3) << "each change journals a line or two";
    EXPECT_LE(accepted, 6);
    EXPECT_EQ(set("127.0.0.2", 100), 429) << "beyond its share";
    EXPECT_EQ(post_from("127.0.0.2", "/api/look", R"({"night":true})"), 200) << "a change the journal does not hold";
    EXPECT_EQ(set("127.0.0.3", 200), 200) << "another address";
    const std::string recording = raw(running.port, request("GET", "/api/record", self, {}));
    EXPECT_EQ(status_of(recording), 200);
    EXPECT_THAT(recording, HasSubstr("set 61 200"));
    EXPECT_THAT(recording, testing::Not(HasSubstr("set 61 100")));
}

// A connection that has sent the start of a request from the given loopback address, its socket.
int slow_connection(int port, const char* from) {
    const int s = connect_from(port, from);
    if (s < 0) ADD_FAILURE() << "cannot connect";
    const std::string start = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    ::send(s, start.data(), start.size(), MSG_NOSIGNAL);
    return s;
}

// Whether the server has closed the connection (or answered on it) within the time given.
bool answered_or_closed(int s, int ms) {
    pollfd p{s, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// Clients that send a request's headers a line at a time, as slowly as each read allows, from one
// address: they hold no more than their share of the server, and the rest is answered meanwhile.
TEST(Serve, SlowClientsDoNotStarveTheRest) {
    Cockpit cockpit(options());
    Running running(cockpit, {.max_connections = 16});
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) slow.push_back(slow_connection(running.port, "127.0.0.1"));
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            for (const int s : slow) ::send(s, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    const std::string other = raw(running.port, request("GET", "/api/layout", self, {}), "127.0.0.2");
    std::size_t refused = 0, held = 0;
    // A slow server (the sanitizer build) may take a moment to send its refusals: they are waited for up
    // to two seconds in all, while the held connections stay open.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (const int s : slow) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (!answered_or_closed(s, static_cast<int>(std::max<std::int64_t>(0, left)))) {
            ++held;
            continue;
        }
        char buf[256] = {};
        refused += ::recv(s, buf, sizeof buf - 1, 0) > 0 && std::string(buf).starts_with("HTTP/1.1 429");
    }
    done = true;
    trickle.join();
    for (const int s : slow) ::close(s);
    EXPECT_EQ(status_of(other), 200) << "another client is answered while the slow ones are open";
    EXPECT_EQ(held, 16u) << "one address holds so many connections";
    EXPECT_EQ(refused, 24u) << "and the rest are refused at once";
}

// A browser opens connections before it has requests to send: those count toward no bound, so that
// twenty browsers on one machine (one address) are answered however many they hold open.
TEST(Serve, ConnectionsThatHaveSentNothingAreNotRefused) {
    Cockpit cockpit(options());
    Running running(cockpit);
    std::vector<int> early;
    for (int i = 0; i < 40; ++i) early.push_back(connect_from(running.port, "127.0.0.1"));
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    EXPECT_EQ(status_of(raw(running.port, request("GET", "/api/layout", self, {}))), 200) << "refused beside the early connections";
    // Each of them then sends its request, one after another, and each is answered.
    const std::string get = request("GET", "/api/layout", self, {});
    int answered = 0;
    for (const int s : early) {
        ::send(s, get.data(), get.size(), MSG_NOSIGNAL);
        char head[16] = {};
        answered += answered_or_closed(s, 5000) && ::recv(s, head, sizeof head - 1, 0) > 0 && status_of(head) == 200;
        ::close(s);
    }
    EXPECT_EQ(answered, 40);
}

// However slowly its lines come, a request that has not arrived whole by the deadline is cut off (a
// 400, the connection closed); one that has, though a line of it waited, is answered.
TEST(Serve, ARequestMustArriveWholeByItsDeadline) {
    Cockpit cockpit(options());
    Running running(cockpit, {.request_deadline = std::chrono::milliseconds(1500)});
    const int slow = slow_connection(running.port, "127.0.0.1");
    const auto started = std::chrono::steady_clock::now();
    bool cut = false;
    while (!cut && std::chrono::steady_clock::now() - started < std::chrono::seconds(6)) {
        ::send(slow, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
        cut = answered_or_closed(slow, 300);
    }
    char buf[64] = {};
    ASSERT_TRUE(cut) << "the slow request was never cut off";
    const ssize_t got = ::recv(slow, buf, sizeof buf - 1, 0);
    EXPECT_GT(got, 0);
    EXPECT_EQ(status_of(buf), 400) << "the slow request was cut off, not served: " << buf;
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400)) << "not before its deadline";
    ::close(slow);
    // A request in time, after one line waited on: answered.
    const int s = slow_connection(running.port, "127.0.0.1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::send(s, "Connection: close\r\n\r\n", 21, MSG_NOSIGNAL);
    ASSERT_TRUE(answered_or_closed(s, 3000));
    char head[16] = {};
    EXPECT_GT(::recv(s, head, sizeof head - 1, 0), 0);
    EXPECT_EQ(status_of(head), 200);
    ::close(s);
}

TEST(Serve, AFeedNeedsItsMap) {
    auto o = options();
    o.feed = "udp:0";
    try {
        Cockpit cockpit(o);
        ADD_FAILURE() << "a feed without a map was taken";
    } catch (const host::BadInput& e) {
        EXPECT_THAT(e.what(), HasSubstr("--feed and --map go together"));
    }
}

}  // namespace

namespace {

// The JSON of each server-sent event in `text`, taking complete events off its front.
std::vector<Json> take_events(std::string& text) {
    std::vector<Json> out;
    for (std::size_t end; (end = text.find("\n\n")) != std::string::npos; text.erase(0, end + 2)) {
        const std::string block = text.substr(0, end);
        const std::size_t data = block.find("data: ");
        if (data != std::string::npos) out.push_back(Json::parse(block.substr(data + 6, block.find('\n', data) - data - 6)));
    }
    return out;
}

}  // namespace

TEST(Serve, JsonAnswersToABrowserAreNotCompressed) {
    Cockpit cockpit(options());
    Running running(cockpit);
    auto c = running.client();
    c.set_decompress(false);
    // What Chromium asks for with every request.
    const httplib::Headers browser = {{"Accept-Encoding", "gzip, deflate, br, zstd"}};
    for (const char* path : {"/api/state", "/api/layout"}) {
        const auto r = c.Get(path, browser);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 200) << path;
        EXPECT_FALSE(r->has_header("Content-Encoding")) << path << ": " << r->get_header_value("Content-Encoding");
        EXPECT_TRUE(Json::parse(r->body, nullptr, false).is_object()) << path;
    }
    const auto r = c.Post("/api/look", browser, R"({"night":true})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->has_header("Content-Encoding"));
}

TEST(Serve, TheElementStreamSendsEveryPoseOnceAndThenOnlyWhatChanged) {
    Cockpit cockpit(options(100));
    cockpit.start();
    Running running(cockpit);
    const std::size_t airspeed = placed(cockpit, "Airspeed");
    const std::size_t placements = cockpit.layout().placements.size();
    std::vector<Json> events;
    std::string text;
    Json poses;  // what the page holds: every event applied in turn
    double rest_angle = NAN, fast_angle = NAN;
    int needle = -1;
    auto c = running.client();
    c.Get("/api/elements", [&](const char* data, std::size_t size) {
        text.append(data, size);
        for (Json& e : take_events(text)) {
            if (events.empty()) {
                EXPECT_EQ(e["run"].get<std::string>().size(), 16u);
                poses = e["poses"];
                EXPECT_EQ(poses.size(), placements);  // every placement, every element
                auto poster = running.client();
                post(poster, "/api/variable", {{"number", 61}, {"value", 120}});
            } else {
                EXPECT_FALSE(e.contains("run"));
                EXPECT_GT(e["seq"].get<std::uint64_t>(), events.back()["seq"].get<std::uint64_t>());
                for (const auto& [g, elements] : e["poses"].items()) {
                    for (const auto& [k, pose] : elements.items()) {
                        EXPECT_NE(poses[g][k], pose) << "placement " << g << " element " << k << " sent again unchanged";
                        if (g == std::to_string(airspeed) && needle < 0) {
                            needle = std::stoi(k);
                            rest_angle = poses[g][k]["v"][0].get<double>();
                        }
                        poses[g][k] = pose;
                    }
                }
            }
            events.push_back(std::move(e));
        }
        if (needle >= 0) fast_angle = poses[std::to_string(airspeed)][std::to_string(needle)]["v"][0].get<double>();
        return events.size() < 400 && !(fast_angle > rest_angle + 90);
    });
    ASSERT_GE(needle, 0) << "the airspeed needle never moved in " << events.size() << " events";
    EXPECT_GT(fast_angle, rest_angle + 90) << "the needle turns clockwise as the airspeed rises";
}

namespace {

// What a page holds after taking in an event's state changes, as stream.js takes them.
void take_changes(Json& held, const Json& changes) {
    for (const auto& [key, value] : changes.items()) {
        if (key == "versions" || key == "texts") {
            for (const auto& [i, v] : value.items()) held[key][std::stoul(i)] = v;
        } else if (key == "windows" || key == "variables") {
            for (const auto& [n, v] : value.items()) held[key][n] = v;
        } else if (key == "log") {
            for (const auto& entry : value) held["log"].push_back(entry);
        } else {
            held[key] = value;
        }
    }
}

// The state as a page shows it: without the event's own numbers, and of the log the entries the
// server's state holds (the page keeps older ones too), by their numbers.
Json shown(Json s, std::size_t log_entries) {
    s.erase("seq");
    s.erase("frame");
    Json seqs = Json::array();
    const Json& log = s["log"];
    for (std::size_t k = log.size() - std::min(log.size(), log_entries); k < log.size(); ++k) seqs.push_back(log[k]["seq"]);
    s["log"] = seqs;
    return s;
}

void expect_held(const Json& held, const Json& state, const std::string& what) {
    EXPECT_EQ(shown(held, state["log"].size()), shown(state, state["log"].size())) << what;
}

host::web::CockpitState small_state() {
    host::web::CockpitState s;
    s.seq = 7;
    s.frame = 5;
    s.fps = 18;
    s.versions = {1, 1, 1};
    s.texts = {{"122.80"}, {}, {"1200", "ALT"}};
    s.windows = {{50, false}, {51, true}};
    s.variables = {{61, "0"}, {62, "10"}};
    s.feed = "udp port 5000: waiting";
    s.log = {{.seq = 1, .frame = 2, .kind = host::LogKind::Window, .text = "window 50 shown"}};
    return s;
}

}  // namespace

// An event holds what differs between two states and nothing else: of a list by placement or by number
// only the entries that differ, of the log only the entries after the last one the page has; taken into
// the state the page held, it gives the new state.
TEST(StreamState, AnEventCarriesOnlyWhatDiffers) {
    using State = host::web::CockpitState;
    struct Case {
        const char* what;
        std::function<void(State&)> change;
        Json changes;
    };
    const host::LiveNote two{.seq = 2, .frame = 9, .kind = host::LogKind::KeyEvent, .text = "landing lights on"};
    const host::LiveNote three{.seq = 3, .frame = 9, .kind = host::LogKind::Mouse, .text = "press"};
    const std::vector<Case> cases = {
        {"nothing but the frame", [](State& s) { s.frame += 1; }, Json::object()},
        {"one picture", [](State& s) { s.versions[2] = 2; }, {{"versions", {{"2", 2}}}}},
        {"a display's text", [](State& s) { s.texts[0] = {"122.85"}; }, {{"texts", {{"0", {"122.85"}}}}}},
        {"a window", [](State& s) { s.windows[0].second = true; }, {{"windows", {{"50", true}}}}},
        {"a variable", [](State& s) { s.variables[1].second = "11"; }, {{"variables", {{"62", "11"}}}}},
        {"a variable a module has just read",
         [](State& s) {
             s.variables.emplace_back(740, "1");
             s.read = {740};
         },
         {{"variables", {{"740", "1"}}}, {"read", {740}}}},
        {"a failure", [](State& s) { s.failures = {12}; }, {{"failures", {12}}}},
        {"the look",
         [](State& s) {
             s.night = true;
             s.large = true;
         },
         {{"night", true}, {"large", true}}},
        {"the feed and the frame rate",
         [](State& s) {
             s.feed = "udp port 5000: live";
             s.fps = 17;
         },
         {{"feed", "udp port 5000: live"}, {"fps", 17}}},
        {"a log entry", [&](State& s) { s.log.push_back(two); }, {{"log", {{{"seq", 2}, {"frame", 9}, {"kind", "key event"}, {"text", "landing lights on"}}}}}},
        {"log entries beyond what the log keeps (the oldest gone)",
         [&](State& s) { s.log = {two, three}; },
         {{"log", {{{"seq", 2}, {"frame", 9}, {"kind", "key event"}, {"text", "landing lights on"}},
                   {{"seq", 3}, {"frame", 9}, {"kind", "mouse"}, {"text", "press"}}}}}},
        {"a module reloaded",
         [](State& s) {
             s.modules = "Tarrow reloaded";
             s.reloads = 1;
             s.versions = {2, 2, 2};
         },
         {{"modules", "Tarrow reloaded"}, {"reloads", 1}, {"versions", {{"0", 2}, {"1", 2}, {"2", 2}}}}},
    };
    const State before = small_state();
    for (const Case& c : cases) {
        State now = before;
        now.seq += 1;
        c.change(now);
        const Json changes = host::web::state_changes(before, now);
        EXPECT_EQ(changes, c.changes) << c.what;
        Json held = host::web::to_json(before);
        take_changes(held, changes);
        expect_held(held, host::web::to_json(now), c.what);
    }
}

// The stream's first event holds the whole state and each after it what changed: taken in turn, they
// give the state the server published at the same number, and a change made meanwhile arrives alone.
TEST(Serve, TheStreamCarriesTheStateAsChanges) {
    Cockpit cockpit(options(100));
    cockpit.start();
    Running running(cockpit);
    std::string text;
    Json held;
    int events = 0, compared = 0;
    bool variable_seen = false;
    std::uint64_t after_post = 0;
    auto c = running.client();
    c.Get("/api/elements", [&](const char* data, std::size_t size) {
        text.append(data, size);
        for (Json& e : take_events(text)) {
            if (events++ == 0) {
                EXPECT_TRUE(e.contains("run"));
                held = e["state"];
                auto poster = running.client();
                after_post = post(poster, "/api/variable", {{"number", 61}, {"value", "95"}})["seq"].get<std::uint64_t>();
            } else {
                EXPECT_FALSE(e.contains("run"));
                if (e.contains("state")) {
                    EXPECT_FALSE(e["state"].contains("seq")) << "the event's own numbers stand beside its changes";
                    take_changes(held, e["state"]);
                    // The variable, once changed, is sent in the event that has it and in none after.
                    if (e["state"].contains("variables") && e["state"]["variables"].contains("61")) {
                        EXPECT_FALSE(variable_seen) << "variable 61 sent again unchanged: " << e.dump();
                        EXPECT_EQ(e["state"]["variables"]["61"], "95");
                        variable_seen = true;
                    }
                }
            }
            held["seq"] = e["seq"];
            held["frame"] = e["frame"];
            const auto now = cockpit.state_after(0, std::chrono::milliseconds(0));
            if (now->seq == e["seq"].get<std::uint64_t>()) {
                ++compared;
                expect_held(held, host::web::to_json(*now), "after event " + std::to_string(events));
            }
        }
        return events < 400 && !(variable_seen && compared >= 3 && held["seq"].get<std::uint64_t>() > after_post + 20);
    });
    EXPECT_TRUE(variable_seen) << "the variable set never came in " << events << " events";
    EXPECT_GE(compared, 3) << "the state held was never compared with the server's";
}

// Streams hold no server thread: more pages than the server has threads keep their streams open while
// requests are answered; beyond its streams the server refuses with 503, and a page that goes away
// gives its place back.
TEST(Serve, StreamsHoldNoThreadAndGiveTheirPlaceBack) {
    Cockpit cockpit(options(50));
    cockpit.start();
    constexpr int kStreams = 120;  // more than the server's threads
    Running running(cockpit, {.max_streams = kStreams});
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    const std::string get = "GET /api/elements HTTP/1.1\r\nHost: " + self + "\r\n\r\n";
    // A stream's answer so far on socket s, read until `want` is in it (or 10 s pass).
    const auto read_until = [](int s, const std::string& want) {
        std::string got;
        char buf[65536];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got.find(want) == std::string::npos && std::chrono::steady_clock::now() < until) {
            if (!answered_or_closed(s, 100)) continue;
            const ssize_t n = ::recv(s, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    };
    // Opened one after another, as pages come (requests arriving at once from one address are bounded).
    std::vector<int> streams;
    int started = 0;
    for (int i = 0; i < kStreams; ++i) {
        const int s = connect_from(running.port, "127.0.0.1");
        ASSERT_GE(s, 0);
        ::send(s, get.data(), get.size(), MSG_NOSIGNAL);
        streams.push_back(s);
        started += read_until(s, "\"run\"").find("HTTP/1.1 200") == 0;
    }
    EXPECT_EQ(started, kStreams) << "every stream began with its whole state";
    EXPECT_EQ(status_of(raw(running.port, request("GET", "/api/layout", self, {}))), 200) << "a request is answered meanwhile";
    EXPECT_EQ(status_of(raw(running.port, request("GET", "/api/elements", self, {}))), 503) << "one stream too many";
    // Every stream still receives the frames as they come.
    int moving = 0;
    for (const int s : streams) moving += read_until(s, "\"frame\"").find("\"frame\"") != std::string::npos;
    EXPECT_EQ(moving, kStreams);
    // Pages going away: their places come back, and a new page's stream begins.
    for (int i = 0; i < 10; ++i) {
        ::close(streams.back());
        streams.pop_back();
    }
    std::string again;
    for (int attempt = 0; attempt < 100 && status_of(again) != 200; ++attempt) {
        const int s = connect_from(running.port, "127.0.0.1");
        ::send(s, get.data(), get.size(), MSG_NOSIGNAL);
        again = read_until(s, "\"run\"");
        if (status_of(again) == 200) streams.push_back(s); else ::close(s);
        if (status_of(again) != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(status_of(again), 200) << "the places of closed streams were never given back: " << again.substr(0, 200);
    for (const int s : streams) ::close(s);
}

// A page that takes nothing from its stream is dropped once it has fallen far enough behind, so that
// it holds no growing backlog; the other pages' streams go on.
TEST(Serve, AStreamThatIsNotReadIsDropped) {
    Cockpit cockpit(options(1000));
    cockpit.start();
    Running running(cockpit, {.stream_backlog = 16 * 1024});
    const std::string self = "127.0.0.1:" + std::to_string(running.port);
    const std::string get = "GET /api/elements HTTP/1.1\r\nHost: " + self + "\r\n\r\n";
    const int stuck = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;  // a small window, so that the server's side fills soon
    ::setsockopt(stuck, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(running.port));
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    ASSERT_EQ(::connect(stuck, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::send(stuck, get.data(), get.size(), MSG_NOSIGNAL);
    // A reading page beside it, and a variable that changes every few milliseconds, so that there is
    // much to send.
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        auto poster = running.client();
        for (int v = 0; !stop; v = (v + 7) % 200) {
            poster.Post("/api/variable", Json{{"number", 61}, {"value", std::to_string(v)}}.dump(), "application/json");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    int read_events = 0;
    bool dropped = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto c = running.client();
    std::string text;
    c.Get("/api/elements", [&](const char* data, std::size_t size) {
        text.append(data, size);
        read_events += static_cast<int>(take_events(text).size());
        // The stuck stream is ended by the server once its backlog is full: the rest of what it was
        // sent, then the end.
        pollfd p{stuck, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR))) dropped = true;
        return !dropped && std::chrono::steady_clock::now() < until;
    });
    stop = true;
    changer.join();
    ::close(stuck);
    EXPECT_TRUE(dropped) << "the stream that is not read was never dropped";
    EXPECT_GT(read_events, 10) << "the reading page's stream went on";
}

// The HTTP side of `gaugehost serve`: the page's own files (built into the program, nothing read
// from disk), and a JSON interface to the cockpit (json.h). Every request is bounded: its body, the
// rate of changes one address may ask for, what one address may create and journal, the connections
// one address holds and the time a request may take to arrive, and how long and how many may wait
// for a frame. Bad requests get a 4xx answer with a JSON error and change nothing.
//
// Only the page's own origin is served, since any site the user visits may send requests to loopback:
// a request must name this server in its Host (its address, localhost, or, bound beyond loopback, an
// address literal), a request from another site (Sec-Fetch-Site) is refused but for a navigation to
// the page, and a change must be JSON (which another site cannot send without the browser asking
// first) with an Origin, if any, of this server. No answer lets another origin read it. A server
// bound beyond loopback also needs its key on every request: given once in the address to open
// (?key=), then kept by the browser as a cookie for this server alone, or sent as X-Gaugehost-Key.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cockpit.h"

namespace host::web {

struct ServerLimits {
    std::size_t max_body = 16 * 1024;   // bytes of a request body
    double changes_per_second = 200;    // POSTs one address may make, sustained
    double change_burst = 400;          // and at once
    int max_waiting = 8;                // requests waiting for a frame at the same time
    std::size_t max_addresses = 1024;   // addresses the rate limit keeps at once; beyond, new ones wait
    std::size_t max_created = 256;      // variable numbers, and failure keys, one address may set
    std::size_t max_created_total = 4096;  // and all addresses together
    std::size_t max_journaled = 50000;  // lines one address's changes may add to the recording (of 200,000)
    // Connections of one address whose request is arriving at once: twenty browsers on one machine are
    // one address and may send over a hundred requests at once; a third of the threads stay for others.
    std::size_t max_connections = 128;
    std::chrono::milliseconds request_deadline{10000};  // for a request to arrive whole: its line, headers and body
    int max_streams = 128;              // event streams open at once (they hold no thread; 503 beyond)
    std::size_t stream_backlog = 256 * 1024;  // bytes a stream's page may leave unread before it is dropped
};

// Who the server answers: the names a Host header may carry and the key, if it needs one.
struct Edge {
    std::vector<std::string> names;  // host names besides localhost and the loopback addresses
    bool address_literals = false;   // any address literal too (bound beyond loopback)
    std::string key;                 // empty: no key needed
};

// Whether an address given to --bind is a loopback one (127.0.0.0/8, ::1, localhost).
bool is_loopback(const std::string& address);

class Server {
public:
    Server(Cockpit& cockpit, ServerLimits limits = {}, Edge edge = {});
    ~Server();
    // Binds to the address and port (0: any free port); returns the port, throws BadInput if it cannot.
    int bind(const std::string& address, int port);
    // Serves until stop() is called (from any thread).
    void run();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// `gaugehost serve PANELFILE... [--port N] [--bind ADDRESS] [--rate HZ] [--modules DIR]`: serves until
// interrupted; prints the address to open. Throws BadInput for bad options or panels.
struct ServeOptions {
    std::vector<std::string> panel_files;
    std::string module_dir;
    std::string address = "127.0.0.1";
    int port = 8080;
    double rate = 18;
    std::string feed, map;  // flight data (CockpitOptions)
    std::optional<flight::FlightModelOptions> fly;
};
int serve(const ServeOptions& options);

// The page's files, by path ("/", "/cockpit.js", ...).
struct PageFile {
    const char* path;
    const char* type;
    std::string_view bytes;
};
const std::vector<PageFile>& page_files();

}  // namespace host::web

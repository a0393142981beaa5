// The HTTP side of `gaugehost serve`: the page's own files (built into the program, nothing read
// from disk), and a JSON interface to the cockpit (json.h). Every request is bounded: its body, the rate of
// changes one address may ask for, and how long and how many may wait for a frame. Bad requests get a
// 4xx answer with a JSON error and change nothing.
#pragma once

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
};

class Server {
public:
    Server(Cockpit& cockpit, ServerLimits limits = {});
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

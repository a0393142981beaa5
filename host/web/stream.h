// The element stream, GET /api/elements: server-sent events, one for every published state in which an
// element a page draws changed. The first names this run of the server (a page that meets another run
// knows the cockpit restarted) and holds every element's pose; each after it only what changed.
#pragma once

#include <atomic>
#include <string>

namespace httplib {
class Server;
}

namespace host::web {

class Cockpit;

// A name for this run of the server, different every time it starts.
const std::string& run_identity();

// The server's hold on its streams: at most `most` are open at once (each holds a server thread), the
// rest are refused with 503 and a page's event source tries again; all end soon once `stopping` is set.
struct StreamLimits {
    std::atomic<int>& open;
    const std::atomic<bool>& stopping;
    int most;
};

void add_element_stream(httplib::Server& http, Cockpit& cockpit, StreamLimits limits);

}  // namespace host::web

// The page's event stream, GET /api/elements: server-sent events carrying everything a page shows as
// it changes. The first event names this run of the server (a page that meets another run knows the
// cockpit restarted) and holds the whole state and every element's pose; each after it, one for every
// published state, only what changed since the one before (state_changes, pose_changes).
//
// Streams hold no server thread: once its response head is sent, a stream's connection is handed to
// one hub thread that encodes each published state's changes once and writes the same bytes to every
// open stream without blocking. A page that cannot keep up (its unsent bytes beyond a bound) or that
// went away is dropped; its event source opens a new stream, which starts with the whole state again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sockets.h"  // socket_t

namespace httplib {
class Server;
}

namespace host::web {

class Cockpit;
struct CockpitState;

// A name for this run of the server, different every time it starts.
const std::string& run_identity();

// The first event of a stream (`before` null: the run, the whole state and every pose) or the changes
// from `before` to `now`, as the text of one server-sent event.
std::string stream_event(const CockpitState* before, const CockpitState& now);

// The server's bounds on its streams (ServerLimits holds their values).
struct StreamLimits {
    int most;                 // streams open at once; beyond, 503
    std::size_t most_unsent;  // bytes a stream may fall behind by before it is dropped
};

class StreamHub {
public:
    StreamHub(Cockpit& cockpit, StreamLimits limits);
    ~StreamHub();
    StreamHub(const StreamHub&) = delete;
    StreamHub& operator=(const StreamHub&) = delete;

    // A place for one more stream, or false when `most` are open or promised.
    bool reserve();
    // Takes a connection (its response head sent, chunked) into a reserved place: the hub owns the
    // socket from now on and closes it when the stream ends.
    void adopt(socket_t socket);
    // Gives back a place reserved and never adopted.
    void release();
    // Ends every stream soon.
    void stop();
    int open() const;

private:
    struct Reader;
    void loop();

    Cockpit& cockpit_;
    StreamLimits limits_;
    std::size_t listener_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    int places_ = 0;              // reserved or adopted
    std::vector<socket_t> arriving_;   // adopted, not yet sent their first event
    std::uint64_t published_ = 0;  // states the cockpit has published since the hub started
    bool stopping_ = false;
    std::thread thread_;
};

// GET /api/elements: a stream the hub takes over. `take_socket` gives the hub its own handle on the
// connection being answered, and tells the server to leave the connection open when the request ends.
void add_element_stream(httplib::Server& http, StreamHub& hub, std::function<socket_t()> take_socket);

}  // namespace host::web

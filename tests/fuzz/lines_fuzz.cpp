// JSBSim's socket lines: any bytes are datagrams (split at each NUL byte) to a live feed with the
// project's JSBSim map, which takes a header and rows and counts the rest as drops; after each the
// variables are set from the last row taken.
#include <string>
#include <string_view>

#include "fuzz.h"
#include "host/core/error.h"
#include "host/core/feed.h"
#include "host/core/live.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace host::feed;
    static const FeedMap map = read_map(fuzz::source_dir() + "maps/jsbsim.map");
    LiveFeed feed(map);
    host::VariableStore v;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        const std::size_t end = rest.find('\0');
        feed.accept(rest.substr(0, end));
        feed.apply(v);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}

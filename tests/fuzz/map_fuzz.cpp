// The feed map: any text is read as a map; a map that parses is bound to a flight of its own columns
// whose cells reach the double's limits, and set the variables at times before, between and past the
// rows (where an integer variable takes whatever its steps make of them).
#include <limits>
#include <set>
#include <string>

#include "fuzz.h"
#include "host/core/error.h"
#include "host/core/feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace host::feed;
    try {
        const FeedMap map = parse_map(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.map");
        FlightTable t{.file = "fuzz.csv", .columns = {"Time"}};
        std::set<std::string> seen;
        for (const MapRow& r : map.rows) {
            if (!r.column.empty() && seen.insert(r.column).second) t.columns.push_back(r.column);
        }
        constexpr double big = std::numeric_limits<double>::max();
        const double rows[][3] = {{0, -big, 1}, {1, big, -1}, {2, 0.5, -big}};
        for (const auto& row : rows) {
            for (std::size_t c = 0; c < t.columns.size(); ++c) t.cells.push_back(c == 0 ? row[0] : row[1 + c % 2]);
        }
        const Binding b(map, t.columns, t.file);
        host::VariableStore v;
        for (const double time : {-1.0, 0.0, 0.5, 1.25, 2.0, 9.0}) b.apply_at(t, time, v);
        b.apply(t.row(1), v);
    } catch (const host::BadInput&) {
    }
    return 0;
}

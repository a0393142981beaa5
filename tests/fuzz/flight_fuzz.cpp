// The flight CSV: any text is read as a flight; one that parses drives a map of a float, an integer,
// a BCD and an angle variable from its first columns, at its rows' times and between and past them.
#include <string>

#include "fuzz.h"
#include "host/core/error.h"
#include "host/core/feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace host::feed;
    try {
        const FlightTable t = parse_flight(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.csv");
        FeedMap map{.file = "fuzz.map"};
        const std::uint32_t variables[] = {61, 132, 23, 84};
        for (std::size_t c = 1; c < t.columns.size() && c <= 4; ++c) {
            map.rows.push_back({.variable = variables[c - 1], .column = t.columns[c], .period = c == 4 ? 360.0 : 0.0});
        }
        const Binding b(map, t.columns, t.file);
        host::VariableStore v;
        const double first = t.time(0), last = t.time(t.rows() - 1);
        for (const double time : {first - 1, first, (first + last) / 2, last, last + 1}) b.apply_at(t, time, v);
        for (std::size_t i = 0; i < t.rows() && i < 64; ++i) b.apply(t.row(i), v);
    } catch (const host::BadInput&) {
    }
    return 0;
}

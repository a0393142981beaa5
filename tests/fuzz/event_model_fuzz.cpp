// The event-model file: any text is read as one; a model that parses performs each of its key events
// on variables that hold the extremes of their types, with parameters of every sign and size.
#include <limits>
#include <string>

#include "fuzz.h"
#include "host/core/error.h"
#include "host/core/event_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const host::EventModel model =
            host::EventModel::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        for (const double start : {0.0, -1.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
            host::VariableStore v;
            for (const auto& [key, row] : model.rows()) {
                for (const std::uint32_t n : {row.variable, row.other}) {
                    if (n == 0) continue;
                    if (host::variable_type(n) == host::VariableType::Float) v.set_float(n, start);
                    else v.set_integer(n, start == 0 ? 0 : start < 0 ? -1 : std::numeric_limits<std::int32_t>::max());
                }
            }
            for (const auto& [key, row] : model.rows()) {
                for (const std::uint32_t parameter : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) model.apply(key, parameter, v);
            }
        }
    } catch (const host::BadInput&) {
    }
    return 0;
}

// The JSON bodies of every request the cockpit takes: the first byte chooses the request (mouse, hover,
// variable, failure, look, window, start, hand), the rest is its body, parsed and decoded as the server does, and a
// request that decodes is served by a cockpit with the cockpit panel (made once, not started, so that
// each request is served at once). A refusal is a RequestError or a BadInput; anything else escaping
// is a fault.
#include <string>

#include "fuzz.h"
#include "host/core/error.h"
#include "host/web/cockpit.h"
#include "host/web/json.h"
#include "host/web/server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace host::web;
    if (size < 1) return 0;
    static Cockpit cockpit({.panel_files = {fuzz::source_dir() + "panels/cockpit.panel"},
                            .module_dir = fuzz::module_dir()});
    const Json body = Json::parse(std::string(reinterpret_cast<const char*>(data + 1), size - 1), nullptr, false);
    if (body.is_discarded() || !body.is_object()) return 0;
    try {
        switch (data[0] % 8) {
            case 0: to_json(cockpit.mouse(decode_mouse(body))); break;
            case 1: to_json(cockpit.hover(decode_hover(body))); break;
            case 2: to_json(cockpit.set_variable(decode_variable(body))); break;
            case 3: failure_json(cockpit.set_failure(decode_failure(body))); break;
            case 4: to_json(cockpit.set_look(decode_look(body))); break;
            case 5: window_json(cockpit.set_window(decode_window(body))); break;
            case 6: cockpit.start_from(decode_start(body)); break;
            case 7: to_json(cockpit.hand(decode_hand(body))); break;
        }
    } catch (const RequestError&) {
    } catch (const host::BadInput&) {
    }
    return 0;
}

// The cockpit's requests and answers as JSON: each request body decoded into its typed struct (every
// field checked for its type and range, a RequestError naming the field otherwise), and each answer,
// the layout and the state encoded. The only place that knows the JSON shapes the page uses.
#pragma once

#include <nlohmann/json.hpp>

#include "cockpit.h"

namespace host::web {

using Json = nlohmann::json;

MouseRequest decode_mouse(const Json& body);
HoverRequest decode_hover(const Json& body);
VariableRequest decode_variable(const Json& body);
FailureRequest decode_failure(const Json& body);
Readiness decode_start(const Json& body);  // {"state": "cold-and-dark"}
LookRequest decode_look(const Json& body);
WindowRequest decode_window(const Json& body);
HandRequest decode_hand(const Json& body);
Json to_json(const HandReply& r);

Json to_json(const MouseReply& r);
Json to_json(const HoverReply& r);
Json to_json(const VariableReply& r);
Json to_json(const LookReply& r);
// A failure's answer names its key, a window's its number.
Json failure_json(const Switched& r);
Json window_json(const Switched& r);
Json to_json(const Layout& layout);
// The state with only the log entries after `log_after` (the page's last one).
Json to_json(const CockpitState& state, std::uint64_t log_after = 0);
// What a page holding `before` lacks of `now`: only the fields that differ, and of the per-placement
// and per-number ones only the entries that differ (`versions` and `texts` keyed by placement,
// `windows` and `variables` by number), the log entries after `before`'s; empty if nothing differs.
// `seq` and `frame` are the event's own.
Json state_changes(const CockpitState& before, const CockpitState& now);

}  // namespace host::web

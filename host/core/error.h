// The one error the host reports for bad input: a missing or malformed module, an unknown gauge, a
// scenario line that does not parse. The front end prints it and exits with status 2.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

struct BadInput : std::runtime_error {
    explicit BadInput(std::string_view message) : std::runtime_error(readable(message)) {}

    // Messages quote what they refuse. A NUL byte is written \x00, so that the message is not cut
    // short where it is read as a C string; a message longer than kMaxMessage (a cell of megabytes)
    // keeps its beginning and its end, where the reason is, and says how much is left out.
    static constexpr std::size_t kMaxMessage = 1024;
    static std::string readable(std::string_view message) {
        std::string out;
        if (message.size() > kMaxMessage) {
            constexpr std::size_t head = kMaxMessage / 2, tail = kMaxMessage / 4;
            out.append(message.substr(0, head));
            out += " [... " + std::to_string(message.size() - head - tail) + " bytes left out ...] ";
            out.append(message.substr(message.size() - tail));
        } else {
            out.assign(message);
        }
        for (std::size_t at = out.find('\0'); at != std::string::npos; at = out.find('\0', at + 4)) out.replace(at, 1, "\\x00");
        return out;
    }
};

}  // namespace host

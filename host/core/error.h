// The one error the host reports for bad input: a missing or malformed module, an unknown gauge, a
// scenario line that does not parse. The front end prints it and exits with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace host

// The state files: any bytes after the first as a saved state restored into a gauge with state
// routines (the first byte chooses Tarrow's altitude alerter or Ravelle's transponder), then frames
// run and the state is saved again.
#include <fstream>
#include <string>

#include "fuzz.h"
#include "host/core/error.h"
#include "host/core/host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool transponder = data[0] & 1;
    const std::string in = fuzz::scratch_dir() + "in.state", out = fuzz::scratch_dir() + "out.state";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    host::Session session;
    host::GaugeView& g = session.load(fuzz::module_dir() + (transponder ? "Ravelle.so" : "Tarrow.so"))
                             .gauge(transponder ? "Ravelle Xpndr" : "Altitude Alerter");
    try {
        session.load_state(g, in);
        for (int i = 0; i < 3; ++i) session.frame();
        session.save_state(g, out);
    } catch (const host::BadInput&) {
    }
    return 0;
}

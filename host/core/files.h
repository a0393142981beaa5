// The host's files: what it reads (scenarios, panels, saved states) is a regular file of a bounded
// size, read whole; what it writes (pictures, saved states) goes to a new file beside its destination
// and replaces the destination only when written whole, and only where the destination is a regular
// file or nothing yet. Every refusal is a BadInput naming the file and saying why.
//
// A temporary beside an output is named OUTPUT.tmp-PID-N. It is removed when the write fails, when the
// run is interrupted (SIGINT, SIGTERM, SIGHUP: removed, then the signal does what it did before), and,
// if a killed run left it, by the next write to the same output once process PID is gone.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace host {

inline constexpr std::uintmax_t kMaxScenarioBytes = 1u << 20;  // 1 MiB
inline constexpr std::uintmax_t kMaxPanelBytes = 1u << 20;     // 1 MiB
inline constexpr std::uintmax_t kMaxStateBytes = 1u << 20;     // 1 MiB

// The whole of a regular file of at most `max_bytes` bytes; `what` names it in messages ("scenario
// file").
std::string read_input_file(const std::string& path, const char* what, std::uintmax_t max_bytes);

// Writes `bytes` to `path` through a temporary file beside it, renamed over it when complete.
void write_output_file(const std::string& path, std::span<const std::uint8_t> bytes, const char* what);

// A folder written file by file and put in place whole: made empty beside `folder` (which must be
// missing or an empty folder), renamed over it by `commit`, removed if never committed.
class OutputFolder {
public:
    OutputFolder(std::string folder, const char* what);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::string& temporary() const { return tmp_; }  // where the files go until the commit
    void commit();

private:
    std::string folder_, tmp_, what_;
    int slot_ = -1;
};

}  // namespace host

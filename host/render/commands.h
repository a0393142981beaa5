// The host's picture commands:
//   render MODULE GAUGE [options] -o FILE.png    one gauge
//   panel PANELFILE [options] -o FILE.png        a panel layout of gauges of several modules
// Options: --set VAR=VALUE (repeatable), --fail KEY (repeatable), --select STATE, --frames N,
// --night, --modules DIR, and for render --large.
#pragma once

#include <string>
#include <vector>

namespace host::render {

inline constexpr const char* kCommandUsage =
    "       gaugehost render MODULE GAUGE [--set VAR=VALUE ...] [--fail KEY ...] [--select STATE]\n"
    "                        [--large] [--night] [--frames N] [--modules DIR] -o FILE.png\n"
    "       gaugehost panel PANELFILE [--set VAR=VALUE ...] [--fail KEY ...] [--select STATE]\n"
    "                       [--night] [--frames N] [--modules DIR] -o FILE.png\n";

// `args` are the words after the command's name. Both return the exit status and throw BadInput for
// anything they cannot do, leaving no output file.
int render_command(const std::vector<std::string>& args, const std::string& module_dir);
int panel_command(const std::vector<std::string>& args, const std::string& module_dir);

}  // namespace host::render

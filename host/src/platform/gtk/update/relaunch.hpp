#pragma once

#include <string>
#include <vector>

#include "lib/core/result.hpp"
#include "lib/platform/services.hpp"

namespace tessil::update {

/// The arguments this process was started with, after the program's name (/proc/self/cmdline).
std::vector<std::string> original_arguments();

/// The shell's relaunch (`plugin:process|restart`): flushes standard output and error, starts
/// the same executable with `args`, the same working folder and environment and the restart
/// hand-over, and ends this process with code 0 at once. Returns only when the new process could
/// not be started: "Failed to relaunch: " + reason, with this process still running.
Status relaunch(Process& process, const std::vector<std::string>& args);

}  // namespace tessil::update

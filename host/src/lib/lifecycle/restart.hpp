#pragma once

#include <string>

#include "lib/bridge/dispatcher.hpp"

namespace tessil {

class App;

/// Starts a fresh copy of the executable half a second after the call and ends this process
/// with code 0 (no window is closed and the call is never answered). Fails, leaving the process
/// running, with "Failed to get executable path: " or "Failed to spawn new process: " + reason.
CommandOutcome restart_application(App& app);

/// The four-line self-test report of what the update path needs from the host.
std::string debug_update_system(App& app);

}  // namespace tessil

#pragma once

#include <chrono>

namespace tessil::gtk {

/// A copy started by a restart finds here the number of the read end of a pipe whose write end
/// only the old process holds; end of file on it means the old process is gone.
inline constexpr const char* kRestartHandoverVariable = "TESSIL_RESTART_HANDOVER_FD";
inline constexpr std::chrono::milliseconds kRestartHandoverLimit{10000};

/// In a copy started by a restart: removes the hand-over variable from the environment and waits
/// until the old process has ended (at most `limit`), so that the old copy's single-instance
/// guard does not turn this one away. A variable that is not a number, or names no open pipe, is
/// ignored. Returns at once when the variable is not set. Call before any other thread reads
/// the environment. Returns whether the old process was seen to end.
bool await_restart_handover(std::chrono::milliseconds limit = kRestartHandoverLimit);

}  // namespace tessil::gtk

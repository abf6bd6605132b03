#pragma once

#include <string_view>

#include "lib/platform/services.hpp"

namespace tessil {

/// Where start-up spends its time: the builds that measure start-up turn this on, and each phase
/// then writes one line to standard error,
///   "⏱ startup <monotonic ms> <wall-clock ms> <phase>",
/// so a benchmark can set the phases beside its own clock (the monotonic one) and beside the
/// page's timeline (the wall clock, as `performance.timeOrigin` counts). Off, a mark costs one
/// atomic load and writes nothing; the program's own lines are never changed.
class StartupTrace {
 public:
  /// Turns the trace on, writing to `log` (which must outlive it), or off with null.
  static void write_to(LogSink* log);
  static bool enabled();
  static void mark(std::string_view phase);
};

}  // namespace tessil

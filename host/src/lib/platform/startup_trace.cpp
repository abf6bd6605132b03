/*
 * Writes timestamped start-up marks to a log sink held in one atomic pointer, where null means
 * off.
 */
#include "lib/platform/startup_trace.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

namespace tessil {

namespace {

std::atomic<LogSink*> sink{nullptr};

template <class Clock>
double now_ms() {
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

}  // namespace

// Release pairs with the acquire in mark, so a thread that sees the pointer also sees the sink
// fully built.
void StartupTrace::write_to(LogSink* log) { sink.store(log, std::memory_order_release); }

// Relaxed is enough because the pointer is only tested, not followed.
bool StartupTrace::enabled() { return sink.load(std::memory_order_relaxed) != nullptr; }

void StartupTrace::mark(std::string_view phase) {
  LogSink* log = sink.load(std::memory_order_acquire);
  if (log == nullptr) return;
  char times[64];
  std::snprintf(times, sizeof times, "%.3f %.3f ", now_ms<std::chrono::steady_clock>(),
                now_ms<std::chrono::system_clock>());
  log->err("⏱ startup " + std::string(times) + std::string(phase));
}

}  // namespace tessil

#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "lib/platform/services.hpp"

namespace tessil::headless {

/// A clock whose sleeps return at once: each sleep is recorded and advances virtual time by its
/// length. Ordinary threads share one timeline; a thread started through the
/// QueuedThreadLauncher gets its own, beginning at its launcher's time, so a delayed follow-up
/// does not move the time its launcher sees. A closed gate holds every sleeper until it opens.
class VirtualClock : public Clock {
 public:
  using ms = std::chrono::milliseconds;

  /// Virtual time starts at 2026-01-01T00:00:00Z.
  static std::chrono::system_clock::time_point epoch();

  void sleep_for(ms duration) override;
  std::chrono::system_clock::time_point now_utc() override;

  /// Virtual time elapsed on the calling thread's timeline.
  ms elapsed();
  /// Every sleep so far, in the order they began.
  std::vector<ms> sleeps();

  void close_gate();
  void open_gate();
  /// Waits (really) until `count` sleepers are held at the closed gate.
  void wait_for_held(std::size_t count);

  /// Gives the calling thread its own timeline from `start`, until `end_own_timeline`.
  void begin_own_timeline(ms start);
  void end_own_timeline();

 private:
  ms& timeline();  // caller holds mutex_

  std::mutex mutex_;
  std::condition_variable changed_;
  ms shared_{0};
  std::map<std::thread::id, ms> own_;
  std::vector<ms> sleeps_;
  bool gate_closed_ = false;
  std::size_t held_ = 0;
};

}  // namespace tessil::headless

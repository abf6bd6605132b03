#pragma once

#include <thread>

#include "lib/platform/services.hpp"

namespace tessil {

/// The real clock: wall time in UTC and real sleeps.
class SystemClock : public Clock {
 public:
  void sleep_for(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
  std::chrono::system_clock::time_point now_utc() override { return std::chrono::system_clock::now(); }
};

}  // namespace tessil

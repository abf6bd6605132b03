#pragma once

#include "lib/platform/services.hpp"

namespace tessil {

/// The wall clock; pauses really block the calling thread.
class SystemClock : public Clock {
 public:
  void sleep_for(std::chrono::milliseconds duration) override;
  std::chrono::system_clock::time_point now_utc() override;
};

/// Starts each body on a detached thread of its own. The bodies are short follow-ups that
/// hold no more than copies and the application handle, which lives for the whole process.
class DetachedThreadLauncher : public ThreadLauncher {
 public:
  Status start(std::string name, std::function<void()> body) override;
};

}  // namespace tessil

#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lib/platform/services.hpp"
#include "platform/headless/virtual_clock.hpp"

namespace tessil::headless {

/// Keeps started threads in a queue until the test runs them, so a command's follow-up work can
/// be observed after the command has answered. Each queued thread runs on a real thread of its
/// own, on its own virtual timeline that begins at its launcher's time.
class QueuedThreadLauncher : public ThreadLauncher {
 public:
  explicit QueuedThreadLauncher(VirtualClock& clock) : clock_(clock) {}

  Status start(std::string name, std::function<void()> body) override;

  /// The next start fails with `reason`.
  void refuse_next_start(std::string reason = "Resource temporarily unavailable (os error 11)");
  /// Runs every queued thread, and the threads those start, until none is left. Returns how
  /// many ran.
  std::size_t run_all();
  std::size_t queued();
  /// Names of every thread started so far, in start order.
  std::vector<std::string> started_names();

 private:
  struct Queued {
    std::string name;
    std::function<void()> body;
    VirtualClock::ms launched_at;
  };

  VirtualClock& clock_;
  std::mutex mutex_;
  std::vector<Queued> queue_;
  std::vector<std::string> names_;
  std::optional<std::string> refusal_;
};

}  // namespace tessil::headless

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

namespace tessil::update {

/// Gathers received byte counts into few progress reports: each page evaluation costs far more
/// than a network read, so a report goes out once 64 KiB have gathered, or once bytes have waited
/// 50 ms. The reported counts always add up to exactly the bytes added.
class ProgressCoalescer {
 public:
  using Clock = std::chrono::steady_clock;
  using Report = std::function<void(std::size_t bytes)>;

  static constexpr std::size_t kThreshold = 64 * 1024;
  static constexpr std::chrono::milliseconds kMaxWait{50};

  explicit ProgressCoalescer(Report report) : report_(std::move(report)) {}

  void add(std::size_t bytes, Clock::time_point now);
  /// Reports pending bytes that have waited long enough; called while waiting for the network.
  void tick(Clock::time_point now);
  /// Reports whatever is pending.
  void flush();
  /// How long until pending bytes are due; none when nothing is pending.
  std::optional<Clock::duration> due_in(Clock::time_point now) const;

 private:
  Report report_;
  std::size_t pending_ = 0;
  Clock::time_point pending_since_{};
};

}  // namespace tessil::update

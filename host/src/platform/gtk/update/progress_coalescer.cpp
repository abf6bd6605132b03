/*
 * Turns many small byte counts into fewer callbacks: `add` grows one pending sum, which leaves
 * through `flush` when it is large enough or has waited long enough. There is no timer here, so a
 * waiting caller has to keep calling `tick`.
 */
#include "platform/gtk/update/progress_coalescer.hpp"

namespace tessil::update {

void ProgressCoalescer::add(std::size_t bytes, Clock::time_point now) {
  if (bytes == 0) return;
  if (pending_ == 0) pending_since_ = now;
  pending_ += bytes;
  if (pending_ >= kThreshold) {
    flush();
  } else {
    tick(now);
  }
}

void ProgressCoalescer::tick(Clock::time_point now) {
  if (pending_ > 0 && now - pending_since_ >= kMaxWait) flush();
}

void ProgressCoalescer::flush() {
  if (pending_ == 0) return;
  const std::size_t bytes = pending_;
  // Cleared before the callback runs, so a callback that adds bytes starts a fresh sum.
  pending_ = 0;
  report_(bytes);
}

std::optional<ProgressCoalescer::Clock::duration> ProgressCoalescer::due_in(Clock::time_point now) const {
  if (pending_ == 0) return std::nullopt;
  auto left = pending_since_ + kMaxWait - now;
  return left < Clock::duration::zero() ? Clock::duration::zero() : left;
}

}  // namespace tessil::update

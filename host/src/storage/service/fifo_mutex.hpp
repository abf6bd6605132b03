#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tessil {

/// A lock that serves its waiters in the order they asked: the store promises that operations
/// run in the order in which they requested it.
class FifoMutex {
 public:
  void lock() {
    std::unique_lock guard(mutex_);
    const std::uint64_t ticket = next_ticket_++;
    turn_.wait(guard, [&] { return serving_ == ticket; });
  }

  void unlock() {
    std::lock_guard guard(mutex_);
    ++serving_;
    turn_.notify_all();
  }

  /// How many callers wait for the lock (not counting its holder).
  std::uint64_t waiting() const {
    std::lock_guard guard(mutex_);
    const std::uint64_t queued = next_ticket_ - serving_;
    return queued == 0 ? 0 : queued - 1;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable turn_;
  std::uint64_t next_ticket_ = 0;
  std::uint64_t serving_ = 0;
};

}  // namespace tessil

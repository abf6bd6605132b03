#pragma once

#include <mutex>
#include <utility>

namespace tessil {

/// A value that is only reached under its own lock. Callers pass a function that sees the value
/// while the lock is held, so no reference to it can escape the critical section by accident.
template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  template <class Fn>
  decltype(auto) with(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(value_);
  }

  T copy() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace tessil

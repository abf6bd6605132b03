/*
 * One mutex guards the timelines, the sleep log and the gate. The condition variable works both
 * ways: a sleeper signals that it is held, and `open_gate` wakes it.
 */
#include "platform/headless/virtual_clock.hpp"

namespace tessil::headless {

std::chrono::system_clock::time_point VirtualClock::epoch() {
  return std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
}

VirtualClock::ms& VirtualClock::timeline() {
  auto found = own_.find(std::this_thread::get_id());
  return found == own_.end() ? shared_ : found->second;
}

void VirtualClock::sleep_for(ms duration) {
  std::unique_lock lock(mutex_);
  // Logged before the gate, so a held sleep is already visible in `sleeps` while its time has not
  // yet passed.
  sleeps_.push_back(duration);
  if (gate_closed_) {
    ++held_;
    changed_.notify_all();
    // The wait gives up the mutex, which lets `open_gate` and `wait_for_held` in.
    changed_.wait(lock, [this] { return !gate_closed_; });
    --held_;
  }
  timeline() += duration;
}

std::chrono::system_clock::time_point VirtualClock::now_utc() {
  std::lock_guard lock(mutex_);
  return epoch() + timeline();
}

VirtualClock::ms VirtualClock::elapsed() {
  std::lock_guard lock(mutex_);
  return timeline();
}

std::vector<VirtualClock::ms> VirtualClock::sleeps() {
  std::lock_guard lock(mutex_);
  return sleeps_;
}

void VirtualClock::close_gate() {
  std::lock_guard lock(mutex_);
  gate_closed_ = true;
}

void VirtualClock::open_gate() {
  std::lock_guard lock(mutex_);
  gate_closed_ = false;
  changed_.notify_all();
}

void VirtualClock::wait_for_held(std::size_t count) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return held_ >= count; });
}

void VirtualClock::begin_own_timeline(ms start) {
  std::lock_guard lock(mutex_);
  own_[std::this_thread::get_id()] = start;
}

void VirtualClock::end_own_timeline() {
  std::lock_guard lock(mutex_);
  // A thread id can be reused after its thread ends, so a leftover entry would put a later thread
  // on this timeline.
  own_.erase(std::this_thread::get_id());
}

}  // namespace tessil::headless

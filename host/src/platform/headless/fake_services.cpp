/*
 * Stands in for the platform services with plain members that a test can set and read back. Each
 * fake guards its state with its own mutex, since calls may come from pool threads as well as the
 * test. Failures are injected as optional reasons, which the matching call checks before it
 * changes anything. Stored callbacks are copied under the lock and run after it is released.
 */
#include "platform/headless/fake_services.hpp"

#include <algorithm>

namespace tessil::headless {

// FakeHotKeys

void FakeHotKeys::set_handler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

Status FakeHotKeys::register_shortcut(const Combination& combination) {
  std::lock_guard lock(mutex_);
  auto taken = [&](const std::vector<Combination>& set) {
    return std::find(set.begin(), set.end(), combination) != set.end();
  };
  // Both sources of conflict give the same refusal, so a caller cannot tell its own duplicate from
  // another program's hold.
  if (taken(registered_) || taken(held_elsewhere_)) {
    return fail(std::string(kHotKeyTakenPrefix) + to_string(combination));
  }
  registered_.push_back(combination);
  return {};
}

Status FakeHotKeys::unregister_all() {
  std::lock_guard lock(mutex_);
  // The reason is used up: the first call fails and keeps registered_, the second clears it.
  // Combinations held elsewhere stay held either way.
  if (unregister_failure_) {
    auto reason = std::move(*unregister_failure_);
    unregister_failure_.reset();
    return fail(std::move(reason));
  }
  registered_.clear();
  return {};
}

void FakeHotKeys::hold_elsewhere(const Combination& combination) {
  std::lock_guard lock(mutex_);
  held_elsewhere_.push_back(combination);
}

void FakeHotKeys::fail_next_unregister(std::string reason) {
  std::lock_guard lock(mutex_);
  unregister_failure_ = std::move(reason);
}

void FakeHotKeys::press(const Combination& combination) {
  // The handler runs outside the lock because it may register or unregister, and locking this
  // mutex twice on one thread would deadlock. Whether the combination is registered is not
  // checked.
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    handler = handler_;
  }
  if (handler) handler(Shortcut::of(combination), KeyState::Pressed);
}

void FakeHotKeys::release(const Combination& combination) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    handler = handler_;
  }
  if (handler) handler(Shortcut::of(combination), KeyState::Released);
}

std::vector<Combination> FakeHotKeys::registered() {
  std::lock_guard lock(mutex_);
  return registered_;
}

bool FakeHotKeys::has_handler() {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(handler_);
}

// FakeAutostart

Status FakeAutostart::enable() {
  std::lock_guard lock(mutex_);
  // Unlike the unregister failure, this reason is copied and stays, so repeated calls keep failing
  // and enabled_ keeps its value.
  if (enable_failure_) return fail(*enable_failure_);
  enabled_ = true;
  return {};
}

Result<bool> FakeAutostart::is_enabled() {
  std::lock_guard lock(mutex_);
  // Only this query is affected; enabled() still shows the real flag to a test.
  if (query_failure_) return fail(*query_failure_);
  return enabled_;
}

Status FakeAutostart::disable() {
  std::lock_guard lock(mutex_);
  enabled_ = false;
  return {};
}

void FakeAutostart::set_launch_args(std::vector<std::string> args) {
  std::lock_guard lock(mutex_);
  launch_args_ = std::move(args);
}

std::vector<std::string> FakeAutostart::launch_args() {
  std::lock_guard lock(mutex_);
  return launch_args_;
}

void FakeAutostart::fail_enable(std::string reason) {
  std::lock_guard lock(mutex_);
  enable_failure_ = std::move(reason);
}

void FakeAutostart::fail_query(std::string reason) {
  std::lock_guard lock(mutex_);
  query_failure_ = std::move(reason);
}

bool FakeAutostart::enabled() {
  std::lock_guard lock(mutex_);
  return enabled_;
}

// FakeSingleInstance

Result<SingleInstance::Role> FakeSingleInstance::acquire(SecondStart on_second_start) {
  std::lock_guard lock(mutex_);
  // The callback is kept for either role, and a later acquire replaces it.
  callback_ = std::move(on_second_start);
  return role_;
}

void FakeSingleInstance::release() {
  std::lock_guard lock(mutex_);
  released_ = true;
}

void FakeSingleInstance::make_secondary() {
  std::lock_guard lock(mutex_);
  role_ = Role::Secondary;
}

void FakeSingleInstance::simulate_second_start(std::vector<std::string> args, std::string cwd) {
  // Called without the lock, so the callback may use this object, for instance to release it.
  // Without an earlier acquire nothing happens.
  SecondStart callback;
  {
    std::lock_guard lock(mutex_);
    callback = callback_;
  }
  if (callback) callback(std::move(args), std::move(cwd));
}

bool FakeSingleInstance::released() {
  std::lock_guard lock(mutex_);
  return released_;
}

// FakeProcess

Result<std::filesystem::path> FakeProcess::current_exe() {
  std::lock_guard lock(mutex_);
  return exe_;
}

Status FakeProcess::spawn(const std::filesystem::path& path, const std::vector<std::string>& args,
                          const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) {
  std::lock_guard lock(mutex_);
  // A refused spawn is not recorded, so spawned() lists only the successful ones. The reason stays
  // for later calls.
  if (spawn_failure_) return fail(*spawn_failure_);
  spawned_.push_back(Spawned{path, args, cwd, env});
  return {};
}

void FakeProcess::exit(int code) {
  std::lock_guard lock(mutex_);
  // Code after the call still runs, so one test may collect several codes, kept in call order.
  exits_.push_back(code);
}

void FakeProcess::set_exe(Result<std::filesystem::path> exe) {
  std::lock_guard lock(mutex_);
  exe_ = std::move(exe);
}

void FakeProcess::fail_spawn(std::string reason) {
  std::lock_guard lock(mutex_);
  spawn_failure_ = std::move(reason);
}

std::vector<FakeProcess::Spawned> FakeProcess::spawned() {
  std::lock_guard lock(mutex_);
  return spawned_;
}

std::vector<int> FakeProcess::exits() {
  std::lock_guard lock(mutex_);
  return exits_;
}

}  // namespace tessil::headless

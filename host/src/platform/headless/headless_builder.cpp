/*
 * Logs each builder step as text and keeps or forwards what the step carries. The add and set
 * calls come first; build then claims the single-instance role and, for a primary, queues the
 * setup hook on the shell.
 */
#include "platform/headless/headless_builder.hpp"

namespace tessil::headless {

HeadlessBuilder::HeadlessBuilder(HeadlessShell& shell, FakeHotKeys& hot_keys, FakeAutostart& autostart,
                                 FakeSingleInstance& single_instance)
    : shell_(shell), hot_keys_(hot_keys), autostart_(autostart), single_instance_(single_instance) {}

void HeadlessBuilder::record(std::string step) {
  std::lock_guard lock(mutex_);
  steps_.push_back(std::move(step));
}

void HeadlessBuilder::add_hot_keys(HotKeyService::Handler handler) {
  // record takes mutex_ itself, so it must be called before a method locks, not while it holds the
  // lock.
  record("hot-keys");
  hot_keys_.set_handler(std::move(handler));
}

void HeadlessBuilder::add_single_instance(SingleInstance::SecondStart callback) {
  record("single-instance");
  std::lock_guard lock(mutex_);
  second_start_ = std::move(callback);
}

void HeadlessBuilder::add_autostart(std::vector<std::string> launch_args) {
  std::string step = "autostart";
  // Arguments `a` and `b` give the step "autostart a b". The text is built before the list is
  // moved away.
  for (const auto& arg : launch_args) step += " " + arg;
  record(std::move(step));
  autostart_.set_launch_args(std::move(launch_args));
}

void HeadlessBuilder::set_command_handler(CommandHandler handler) {
  record("invoke_handler");
  std::lock_guard lock(mutex_);
  command_handler_ = std::move(handler);
}

void HeadlessBuilder::set_setup_hook(std::function<void()> hook) {
  record("setup");
  std::lock_guard lock(mutex_);
  setup_hook_ = std::move(hook);
}

Result<SingleInstance::Role> HeadlessBuilder::build() {
  SingleInstance::SecondStart second_start;
  std::function<void()> setup_hook;
  {
    std::lock_guard lock(mutex_);
    // Fails before the guard is asked, so it receives no callback.
    if (build_failure_) return fail(*build_failure_);
    second_start = second_start_;
    setup_hook = setup_hook_;
  }
  // Runs on copies, outside the lock, so no other object is called while mutex_ is held.
  auto role = single_instance_.acquire(std::move(second_start));
  if (!role) return role;
  // A secondary start must not run the setup, so its hook is not queued.
  if (*role == SingleInstance::Role::Primary && setup_hook) shell_.on_ready(std::move(setup_hook));
  return role;
}

void HeadlessBuilder::fail_build(std::string reason) {
  std::lock_guard lock(mutex_);
  build_failure_ = std::move(reason);
}

std::vector<std::string> HeadlessBuilder::steps() {
  std::lock_guard lock(mutex_);
  return steps_;
}

CommandHandler HeadlessBuilder::command_handler() {
  std::lock_guard lock(mutex_);
  return command_handler_;
}

}  // namespace tessil::headless

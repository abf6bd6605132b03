#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lib/platform/shell_builder.hpp"
#include "platform/headless/fake_services.hpp"
#include "platform/headless/headless_shell.hpp"

namespace tessil::headless {

/// Records the builder steps in the order they come and wires them to the fakes: the hot-key
/// handler into FakeHotKeys, the launch arguments into FakeAutostart, the second-start callback
/// into FakeSingleInstance (at build, like a real guard), the setup hook into the shell's ready
/// callbacks.
class HeadlessBuilder : public ShellBuilder {
 public:
  HeadlessBuilder(HeadlessShell& shell, FakeHotKeys& hot_keys, FakeAutostart& autostart,
                  FakeSingleInstance& single_instance);

  void add_shell_open() override { record("shell-open"); }
  void add_updater() override { record("updater"); }
  void add_process_service() override { record("process"); }
  void add_hot_keys(HotKeyService::Handler handler) override;
  void add_single_instance(SingleInstance::SecondStart callback) override;
  void add_autostart(std::vector<std::string> launch_args) override;
  void manage(std::string_view state_name) override { record("manage " + std::string(state_name)); }
  void set_command_handler(CommandHandler handler) override;
  void add_clipboard() override { record("clipboard"); }
  void add_dialog() override { record("dialog"); }
  void add_file_system() override { record("file-system"); }
  void set_setup_hook(std::function<void()> hook) override;
  Result<SingleInstance::Role> build() override;

  /// The next build fails with `reason`.
  void fail_build(std::string reason);
  std::vector<std::string> steps();
  CommandHandler command_handler();

 private:
  void record(std::string step);

  HeadlessShell& shell_;
  FakeHotKeys& hot_keys_;
  FakeAutostart& autostart_;
  FakeSingleInstance& single_instance_;
  std::mutex mutex_;
  std::vector<std::string> steps_;
  SingleInstance::SecondStart second_start_;
  CommandHandler command_handler_;
  std::function<void()> setup_hook_;
  std::optional<std::string> build_failure_;
};

}  // namespace tessil::headless

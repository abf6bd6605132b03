#pragma once

#include <functional>

#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"
#include "lib/platform/shell_builder.hpp"
#include "platform/gtk/desktop_shell.hpp"

namespace tessil::gtk {

/// Applies the builder steps to the GTK shell and its services as they come; `build` opens the
/// display (X11 only: the key grabs and window-manager hints need it), runs the
/// single-instance guard and queues the setup hook for when the loop runs.
class AppBuilder : public ShellBuilder {
 public:
  AppBuilder(DesktopShell& shell, HotKeyService& hot_keys, SingleInstance& single_instance)
      : shell_(shell), hot_keys_(hot_keys), single_instance_(single_instance) {}

  void add_shell_open() override {}
  void add_updater() override {}
  void add_process_service() override {}
  void add_hot_keys(HotKeyService::Handler handler) override { hot_keys_.set_handler(std::move(handler)); }
  void add_single_instance(SingleInstance::SecondStart callback) override { second_start_ = std::move(callback); }
  void add_autostart(std::vector<std::string>) override {}
  void manage(std::string_view) override {}
  void set_command_handler(CommandHandler handler) override { shell_.set_command_handler(std::move(handler)); }
  void add_clipboard() override {}
  void add_dialog() override {}
  void add_file_system() override {}
  void set_setup_hook(std::function<void()> hook) override { setup_hook_ = std::move(hook); }
  Result<SingleInstance::Role> build() override;

 private:
  DesktopShell& shell_;
  HotKeyService& hot_keys_;
  SingleInstance& single_instance_;
  SingleInstance::SecondStart second_start_;
  std::function<void()> setup_hook_;
};

}  // namespace tessil::gtk

#pragma once

#include <functional>

#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"
#include "lib/platform/shell_builder.hpp"
#include "platform/gtk/desktop_shell.hpp"
#include "platform/gtk/linux_services/autostart_xdg.hpp"
#include "platform/gtk/x11_hot_keys.hpp"

namespace tessil::gtk {

/// Applies the builder steps to the GTK shell and its services as they come; `build` runs the
/// single-instance guard (before GTK, so a second copy never touches the display), opens the
/// display (X11 only: the key grabs and window-manager hints need it), lets the hot-key service
/// listen on it and queues the setup hook for when the loop runs.
class AppBuilder : public ShellBuilder {
 public:
  AppBuilder(DesktopShell& shell, X11HotKeys& hot_keys, SingleInstance& single_instance, XdgAutostart& autostart)
      : shell_(shell), hot_keys_(hot_keys), single_instance_(single_instance), autostart_(autostart) {}

  void add_shell_open() override {}
  void add_updater() override {}
  void add_process_service() override {}
  void add_hot_keys(HotKeyService::Handler handler) override { hot_keys_.set_handler(std::move(handler)); }
  void add_single_instance(SingleInstance::SecondStart callback) override { second_start_ = std::move(callback); }
  void add_autostart(std::vector<std::string> launch_args) override { autostart_.set_launch_args(std::move(launch_args)); }
  void manage(std::string_view) override {}
  void set_command_handler(CommandHandler handler) override { shell_.set_command_handler(std::move(handler)); }
  void add_clipboard() override {}
  void add_dialog() override {}
  void add_file_system() override {}
  void set_setup_hook(std::function<void()> hook) override { setup_hook_ = std::move(hook); }
  Result<SingleInstance::Role> build() override;

 private:
  DesktopShell& shell_;
  X11HotKeys& hot_keys_;
  SingleInstance& single_instance_;
  XdgAutostart& autostart_;
  SingleInstance::SecondStart second_start_;
  std::function<void()> setup_hook_;
};

}  // namespace tessil::gtk

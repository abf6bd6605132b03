#include "lib/windows/close_all.hpp"

#include <string>

#include "lib/app/app.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/shortcuts/registration.hpp"
#include "lib/windows/window_manager.hpp"
#include "lib/windows/window_spec.hpp"

namespace tessil {

void close_all_windows_except_current(App& app, const WindowRef& caller) {
  LogSink& log = app.log();
  WindowShell& shell = app.shell();
  const std::string& label = caller.label;
  log.out("🔄 Closing all windows except '" + label + "'");

  // A snapshot: windows opened while this runs are left alone. Labels compare byte for byte, so
  // only the exact splash label is spared.
  for (const WindowRef& window : shell.list()) {
    if (window.label == label || window.label == window_label::kSplashscreen) continue;
    log.out("🔄 Closing window: " + window.label);
    (void)shell.close(window);
  }

  if (auto reregistered = reregister_global_shortcuts(app); !reregistered) {
    log.out("⚠️ Failed to update global shortcuts: " + reregistered.error());
  }

  if (label == window_label::kMain) return;
  log.out("🔄 Replacing '" + label + "' with new main window");
  // The shell's close returns once the window is gone and its label is free, so a `main` closed
  // above cannot be found here and brought forward: this always builds a fresh one.
  manage_window(app, window_spec(window_label::kMain, "Tessil", window_kind::kMain, std::nullopt));
  (void)shell.close(caller);
}

void install_close_all_command(Dispatcher& dispatcher) {
  dispatcher.set_body("close_all_windows_except_current", [](const CommandCall& call) {
    // The bridge always hands this command its calling window.
    if (call.caller) close_all_windows_except_current(call.app, *call.caller);
    return CommandOutcome::done();
  });
}

}  // namespace tessil

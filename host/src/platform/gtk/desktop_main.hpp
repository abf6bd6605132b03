#pragma once

#include <functional>
#include <memory>

#include "lib/app/app.hpp"
#include "platform/gtk/assets/asset_source.hpp"
#include "platform/gtk/desktop_shell.hpp"

namespace tessil::gtk {

struct DesktopOptions {
  AssetSource assets;
  UrlOpener* url_opener = nullptr;
  /// Called once everything is built, right before the run sequence starts; what it returns
  /// is kept until the event loop has ended, and let go before the shell.
  std::function<std::shared_ptr<void>(DesktopShell&, App&)> before_run;
};

/// The desktop program: the GTK platform, the application and the run sequence. Returns the
/// process's exit code.
int run_desktop(const DesktopOptions& options);

}  // namespace tessil::gtk

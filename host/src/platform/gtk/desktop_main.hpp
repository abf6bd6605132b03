#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/app_context.hpp"
#include "lib/app/app.hpp"
#include "platform/gtk/desktop_shell.hpp"

namespace tessil::gtk {

struct DesktopOptions {
  /// Takes the place of the default browser (test builds record the addresses); either way
  /// only checked addresses reach it.
  UrlOpener* url_opener = nullptr;
  /// Test builds only: the update endpoint and public key in place of the built-in ones.
  std::optional<std::string> update_endpoint;
  std::optional<std::string> update_pubkey;
  /// Test builds only: the service addresses the pages use, a JSON object given to every page
  /// as `window.__TESSIL_SERVICE_URLS__` before its scripts run.
  std::optional<std::string> service_urls;
  /// Called once everything is built, right before the run sequence starts; what it returns
  /// is kept until the event loop has ended, and let go before the shell.
  std::function<std::shared_ptr<void>(DesktopShell&, App&)> before_run;
  /// Builds that measure start-up: each phase writes a timed line to standard error.
  bool trace_startup = false;
};

/// The desktop program: the GTK platform, the application built from `context` (its windows,
/// assets and permission check) and the run sequence. Returns the process's exit code.
int run_desktop(const AppContext& context, const DesktopOptions& options);

}  // namespace tessil::gtk

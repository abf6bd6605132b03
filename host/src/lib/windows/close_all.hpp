#pragma once

#include "lib/platform/window_shell.hpp"

namespace tessil {

class App;
class Dispatcher;

/// Reduces the application to its main window, as sign-out needs: closes every window but
/// `caller` and the splash window, registers the global shortcuts again from the stored record,
/// and, when `caller` is not `main`, opens a new `main` and closes `caller`. Nothing here fails:
/// a refused close is dropped and a failed re-registration is only logged.
void close_all_windows_except_current(App& app, const WindowRef& caller);

/// Installs `close_all_windows_except_current`, which answers null on every call.
void install_close_all_command(Dispatcher& dispatcher);

}  // namespace tessil

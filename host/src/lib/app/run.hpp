#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/app/app.hpp"

namespace tessil {

/// A window the shell creates when the event loop is ready, before the setup hook runs.
struct WindowRow {
  std::string label;
  std::string route;
  std::string title;
  WindowOptions options;
};

/// What the application's configuration gives the run sequence.
struct RunConfig {
  std::vector<WindowRow> windows;  ///< in creation order: `splashscreen`, then `main`
};

/// The lifecycle functions `run` plugs into the shell. Empty ones are skipped.
struct LifecycleHooks {
  std::function<void(App&, const Shortcut&, KeyState)> on_global_shortcut;
  std::function<void(App&, std::vector<std::string> args, std::string cwd)> on_second_instance;
  std::function<void(App&)> setup_app;
};

/// The arguments the login autostart entry starts the executable with.
inline const std::vector<std::string> kAutostartArgs = {"--flag1", "--flag2"};

/// The run sequence: announces the start, applies the twelve builder steps in their fixed order,
/// builds the application and hands the calling (main) thread to the event loop. Returns the
/// process's exit code: the loop's, 1 when building fails, 0 for a second copy.
int run(App& app, const RunConfig& config, const LifecycleHooks& hooks);

}  // namespace tessil

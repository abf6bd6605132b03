/*
 * Drives the application from builder set-up to the end of the event loop. The steps before build
 * only register handlers and hooks; windows are created later, in the setup hook, and the caller's
 * setup function runs after them. Calls from pages go through the command handler to the App's
 * bridge. Because the callbacks refer to app and config, both must outlive the event loop.
 */
#include "lib/app/run.hpp"

#include "lib/platform/startup_trace.hpp"

namespace tessil {

namespace {

// Creates the configured windows; the setup hook must not run without them.
bool create_configured_windows(App& app, const RunConfig& config) {
  // Stops at the first failure: if the second window fails, the first already exists, and the
  // shell is asked to quit with code 101.
  for (const auto& row : config.windows) {
    auto created = app.shell().create(row.label, row.route, row.title, row.options);
    StartupTrace::mark("window " + row.label + " created");
    if (!created) {
      app.log().err("❌ Failed to create window `" + row.label + "`: " + created.error());
      app.shell().quit(101);
      return false;
    }
  }
  return true;
}

}  // namespace

int run(App& app, const RunConfig& config, const LifecycleHooks& hooks) {
  app.log().out("Application starting...");
  ShellBuilder& builder = app.platform().builder;

  builder.add_shell_open();
  builder.add_updater();
  builder.add_process_service();
  // The hook is copied into the callback, so it does not depend on hooks staying alive; an empty
  // one is skipped when called.
  builder.add_hot_keys([&app, handler = hooks.on_global_shortcut](const Shortcut& shortcut, KeyState state) {
    if (handler) handler(app, shortcut, state);
  });
  builder.add_single_instance([&app, handler = hooks.on_second_instance](std::vector<std::string> args, std::string cwd) {
    if (handler) handler(app, std::move(args), std::move(cwd));
  });
  builder.add_autostart(kAutostartArgs);
  // The managed values live in the App, created before this sequence started.
  builder.manage("SetupState");
  builder.manage("StorageService");
  builder.set_command_handler([&app](const WindowRef& caller, bool local_origin, std::string command, ArgPayload args,
                                     AnswerFn answer) {
    app.bridge().handle(caller, local_origin, command, args, answer);
  });
  builder.add_clipboard();
  builder.add_dialog();
  builder.add_file_system();
  builder.set_setup_hook([&app, &config, setup = hooks.setup_app] {
    StartupTrace::mark("event loop ready");
    // On failure the quit is already requested, so setup must not run.
    if (!create_configured_windows(app, config)) return;
    if (setup) setup(app);
  });

  app.log().out("Running application...");
  StartupTrace::mark("builder set up");
  auto role = builder.build();
  StartupTrace::mark("application built");
  if (!role) {
    app.log().err("❌ Application failed to run: " + role.error());
    return 1;
  }
  // A second copy leaves here without entering the event loop, so it creates no windows of its
  // own.
  if (*role == SingleInstance::Role::Secondary) return 0;
  return app.shell().run_event_loop();
}

}  // namespace tessil

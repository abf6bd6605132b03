/*
 * Runs the host's start-up work on a spawned task, so `setup_app` returns without waiting for it.
 * The task waits, reports the backend half of the handshake, probes the main window and then sets
 * up the desktop features. Failures along the way are logged or passed over, and none stops the
 * later steps.
 */
#include "lib/lifecycle/setup.hpp"

#include <chrono>

#include "lib/app/app.hpp"
#include "lib/lifecycle/desktop_features.hpp"
#include "lib/lifecycle/handshake.hpp"

namespace tessil {

namespace {

constexpr std::chrono::milliseconds kBackendDelay{2000};
constexpr std::string_view kWindowTestScript = "console.log('Window JavaScript test')";

// A probe for the log only: it changes no setup state, and a missing window or failing script does
// not stop start-up.
void check_main_window(App& app) {
  LogSink& log = app.log();
  auto main = app.shell().find("main");
  if (!main) {
    log.out("⚠️ Main window not found during setup");
    return;
  }
  log.out("Main window found, configuring...");
  if (auto url = app.shell().url(*main)) log.out("Initial Window URL: " + *url);
  if (auto ran = app.shell().eval(*main, std::string(kWindowTestScript)); !ran) {
    log.out("⚠️ Failed to execute window test script: " + ran.error());
  }
}

}  // namespace

void setup_app(App& app) {
  app.log().out("Builder setup starting...");
  // The task holds `app` by reference, so the app must outlive it.
  app.spawn([&app] { async_setup(app); });
  app.log().out("Builder setup complete");
}

void async_setup(App& app) {
  app.log().out("🔄 Starting async setup...");
  setup_application(app);
  app.log().out("✅ Setup completed successfully");
}

void setup_application(App& app) {
  LogSink& log = app.log();
  log.out("🚀 DEBUG: Starting application setup...");
  app.clock().sleep_for(kBackendDelay);  // holds no lock: commands go on meanwhile

  // Reported before the desktop features are set up, so once the frontend has reported too, the
  // main window is shown without waiting for storage or shortcuts.
  log.out("🔧 DEBUG: Setting backend complete...");
  (void)set_task_complete(app, "backend");  // "backend" is always a valid task

  log.out("🔧 DEBUG: Setting up windows...");
  check_main_window(app);

  log.out("🔧 DEBUG: Setting up desktop features...");
  // A storage failure ends up here as a log line, and the application carries on without the
  // shortcuts and autostart.
  if (auto features = setup_desktop_features(app); !features) {
    log.err("⚠️ DEBUG: Desktop features setup failed: " + features.error());
  }
  log.out("Setup complete");
}

}  // namespace tessil

/*
 * Follows the application's startup on a headless host, mostly through the order of its log lines.
 * async_setup runs the whole sequence: a two-second wait, the host's report to the handshake, the
 * check of `main`, then the desktop features. setup_app starts that work in the background and
 * returns, while setup_desktop_features is the last stage and is also called alone for the repeat
 * and autostart tests. Faults are planted before the call, since each stage runs through without
 * stopping for the test.
 */
#include "lib/lifecycle/setup.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "lib/lifecycle/desktop_features.hpp"
#include "lifecycle/lifecycle_fixture.hpp"
#include "storage/manager/storage_error.hpp"

namespace tessil {
namespace {

using namespace std::chrono_literals;
using headless::VirtualClock;
using testing::LifecycleTest;

// The parser's and the loader's own trace lines are theirs to test; these tests follow the setup.
std::vector<std::string> without_lookups(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    // Matching is by prefix, so "✅ DEBUG: Successfully parsed" lines are dropped while "✅ DEBUG:
    // Successfully registered" lines stay.
    if (line.starts_with("🔍") || line.starts_with("  📝") || line.starts_with("✅ DEBUG: Successfully parsed")) continue;
    kept.push_back(line);
  }
  return kept;
}

// Builds the three log lines of one successful registration. The first and last repeat the
// shortcut as it was written, and the middle one shows the parsed form with the modifiers spelled
// out.
std::vector<std::string> registration_lines(const std::string& name, const std::string& text,
                                            const std::string& parsed) {
  return {"🔧 DEBUG: Attempting to register global shortcut: " + name + " = " + text,
          "🔧 DEBUG: Parsed shortcut " + name + ": " + parsed,
          "✅ DEBUG: Successfully registered " + name + ": " + text};
}

Combination combo(std::uint8_t modifiers, KeyCode code) { return Combination{Modifiers{modifiers}, code}; }

// The defaults are written with `mod`, which resolves to Control here: `mod+shift+KeyP` is
// expected as Control and Shift with KeyP.
constexpr std::uint8_t kCtrlShift = Modifiers::kControl | Modifiers::kShift;
constexpr std::uint8_t kCtrlAltShift = Modifiers::kControl | Modifiers::kAlt | Modifiers::kShift;

TEST_F(LifecycleTest, TheSetupTaskRunsItsStepsInOrderWithTheDefaultShortcuts) {
  create_windows();
  // Runs on the test's own thread and returns when the sequence is done. The clock's gate is open,
  // so the two seconds pass in virtual time.
  async_setup(host->app);

  // The whole list is compared, so a step added, dropped or moved fails the test. The storage is
  // new and holds no shortcuts, which is why loading reports an error and the defaults step in.
  // The handler is marked as set up twice, once before registration begins and once after it.
  std::vector<std::string> expected = {
      "🔄 Starting async setup...",
      "🚀 DEBUG: Starting application setup...",
      "🔧 DEBUG: Setting backend complete...",
      "Task completed: backend",
      "🔧 DEBUG: Setting up windows...",
      "Main window found, configuring...",
      "Initial Window URL: tessil://localhost/index.html",
      "🔧 DEBUG: Setting up desktop features...",
      "🚀 DEBUG: Starting setup_desktop_features",
      "🔧 DEBUG: Setting up global shortcut handler plugin",
      "🔧 DEBUG: Initializing storage before setting up shortcuts...",
      "✅ DEBUG: Storage initialized successfully",
      "⚠️ DEBUG: No shortcuts found in storage, returning error",
      "⚠️ DEBUG: Failed to load shortcuts from storage: No shortcuts found in storage, using defaults",
      "✅ DEBUG: Created default shortcut config with 4 global shortcuts",
      "🔧 DEBUG: Setting up global shortcut handler",
      "✅ DEBUG: Marked shortcut handler as set up",
      "🔧 DEBUG: Setting up global shortcut handler with direct callbacks",
      "🔧 DEBUG: Registering shortcuts with global shortcut manager",
      "🔧 DEBUG: Unregistering all existing shortcuts...",
      "✅ DEBUG: All shortcuts unregistered",
      "🔧 DEBUG: Found 4 global shortcuts to register",
  };
  auto add = [&](std::vector<std::string> lines) { expected.insert(expected.end(), lines.begin(), lines.end()); };
  // These four blocks stand in registration order, and registered() below must return the
  // combinations in the same order: KeyS, KeyD, KeyT, KeyP.
  add(registration_lines("Focus Last Map", "mod+alt+shift+KeyS", "(Modifiers(ALT | CONTROL | SHIFT), KeyS)"));
  add(registration_lines("Open Current Daily Notes", "mod+alt+shift+KeyD", "(Modifiers(ALT | CONTROL | SHIFT), KeyD)"));
  add(registration_lines("Open Current Tasks", "mod+alt+shift+KeyT", "(Modifiers(ALT | CONTROL | SHIFT), KeyT)"));
  add(registration_lines("Open Overview Page", "mod+shift+KeyP", "(Modifiers(CONTROL | SHIFT), KeyP)"));
  add({
      "✅ DEBUG: Finished registering shortcuts. Total registered: 4",
      "✅ DEBUG: Marked shortcut handler as set up",
      "✅ DEBUG: Global shortcut handler plugin is ready - shortcuts will be handled automatically",
      "✅ Autostart enabled: true",
      "Desktop features setup complete",
      "Setup complete",
      "✅ Setup completed successfully",
  });
  EXPECT_EQ(without_lookups(host->log.out_lines()), expected);
  EXPECT_TRUE(host->log.err_lines().empty());

  // The host reports after exactly two seconds, then tests the page's scripting in `main`.
  EXPECT_EQ(host->clock.sleeps(), std::vector<VirtualClock::ms>{2000ms});
  auto ops = host->shell.ops();
  // Guards the calls to back() below, which are undefined on an empty vector.
  ASSERT_FALSE(ops.empty());
  // The front end never reports in this test, so no window is closed or shown after the script.
  EXPECT_EQ(ops.back().op, "eval");
  EXPECT_EQ(ops.back().at, 2000ms);
  EXPECT_EQ(host->shell.window("main")->scripts, std::vector<std::string>{"console.log('Window JavaScript test')"});

  EXPECT_EQ(host->hot_keys.registered(),
            (std::vector<Combination>{combo(kCtrlAltShift, KeyCode::KeyS), combo(kCtrlAltShift, KeyCode::KeyD),
                                      combo(kCtrlAltShift, KeyCode::KeyT), combo(kCtrlShift, KeyCode::KeyP)}));
  EXPECT_TRUE(host->autostart.enabled());
  EXPECT_TRUE(host->app.shortcut_flags().shortcut_handler_set_up.copy());
  // The defaults are used once and never stored.
  auto storage = home() / "data" / "Tessil" / "Maps";
  // The folder is created when setup initializes the storage. It has to exist for the emptiness
  // check to mean anything.
  ASSERT_TRUE(std::filesystem::is_directory(storage));
  EXPECT_TRUE(std::filesystem::is_empty(storage));
}

TEST_F(LifecycleTest, TheSetupHookReturnsWithoutWaitingForTheTask) {
  create_windows();
  host->clock.close_gate();
  setup_app(host->app);  // would never return if it waited for the task held at the gate
  // Once the task is held in its wait, the log stands still on that side and the checks below do
  // not race with it.
  host->clock.wait_for_held(1);
  auto lines = host->log.out_lines();
  // Stops the test before front() is used on an empty list.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "Builder setup starting...");
  EXPECT_TRUE(host->log.has_out("Builder setup complete"));
  // The host's report comes after the wait, so it cannot be there while the gate is closed.
  EXPECT_FALSE(host->log.has_out("Task completed: backend"));

  host->clock.open_gate();
  // The test has no handle to join the background task, so it polls the log. The limit is ten real
  // seconds on the steady clock, not virtual time.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!host->log.has_out("✅ Setup completed successfully") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  // Tells the two ways out of the loop apart: the line arrived, or the time ran out. Waiting for
  // the last line also lets the task get through its steps before TearDown resets the host.
  EXPECT_TRUE(host->log.has_out("✅ Setup completed successfully"));
}

// One state of `main` during setup: missing, or present with a web view that refuses the test
// script.
struct WindowCase {
  const char* name;
  bool with_main;
  bool eval_fails;
  std::vector<std::string> expected;  // lines from "Setting up windows" to "Setting up desktop features"
};

class SetupWindowTest : public LifecycleTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SetupWindowTest, AMissingOrFailingMainWindowIsReportedAndSetupGoesOn) {
  const WindowCase& c = GetParam();
  create_windows(c.with_main);
  if (c.eval_fails) host->shell.fail_request("main", headless::HeadlessShell::Request::Eval, "web view crashed");
  async_setup(host->app);

  auto lines = host->log.out_lines();
  auto from = std::find(lines.begin(), lines.end(), "🔧 DEBUG: Setting up windows...");
  auto to = std::find(lines.begin(), lines.end(), "🔧 DEBUG: Setting up desktop features...");
  // Both markers must be found before the slice is taken, because stepping past end() is
  // undefined.
  ASSERT_TRUE(from != lines.end() && to != lines.end());
  // Starting at from + 1 and stopping at `to` leaves out both marker lines, so a case lists just
  // what lies between them.
  EXPECT_EQ(std::vector<std::string>(from + 1, to), c.expected);
  EXPECT_EQ(lines.back(), "✅ Setup completed successfully");
  // Autostart is switched on in the stage after the windows, so this proves that setup went on.
  EXPECT_TRUE(host->autostart.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupWindowTest,
    ::testing::Values(
        WindowCase{"MainMissing", false, false, {"⚠️ Main window not found during setup"}},
        WindowCase{"ScriptFails",
                   true,
                   true,
                   {"Main window found, configuring...", "Initial Window URL: tessil://localhost/index.html",
                    "⚠️ Failed to execute window test script: web view crashed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AStorageFailureSkipsShortcutsAndAutostartButSetupCompletes) {
  // The storage folder cannot be created under a file.
  auto data = home() / "data";
  // The folder has to go first: a file cannot be opened for writing where a directory stands.
  std::filesystem::remove_all(data);
  // The temporary stream is closed at the end of this statement, so the file is in place before
  // setup runs. Creating `data/Tessil/Maps` then fails with ENOTDIR, because `data` is no
  // directory.
  std::ofstream(data) << "not a folder";
  create_windows();
  async_setup(host->app);

  // Each layer puts its own words in front of the cause. The last part comes from describe_errno,
  // so the expected text follows the platform's wording.
  EXPECT_EQ(host->log.err_lines(),
            std::vector<std::string>{"⚠️ DEBUG: Desktop features setup failed: Failed to initialize storage: Storage "
                                     "error: Failed to create storage directory: " +
                                     describe_errno(ENOTDIR)});
  EXPECT_TRUE(host->hot_keys.registered().empty());
  EXPECT_FALSE(host->autostart.enabled());
  // Storage is initialized before the handler is marked, so this failure leaves the flag unset and
  // a later call is not skipped.
  EXPECT_FALSE(host->app.shortcut_flags().shortcut_handler_set_up.copy());
  EXPECT_FALSE(host->app.storage().is_initialized());
  auto lines = host->log.out_lines();
  // The size is unsigned, so size() - 2 would wrap around on a shorter list.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Setup complete");
  EXPECT_FALSE(host->log.has_out("Desktop features setup complete"));
}

TEST_F(LifecycleTest, ASecondRunOfTheDesktopFeaturesOnlyNotesThatItIsDone) {
  ASSERT_TRUE(setup_desktop_features(host->app));
  // Undoes what the first run did. If the second run did the work again, hot keys and autostart
  // would come back and the checks below would fail.
  ASSERT_TRUE(host->hot_keys.unregister_all());
  ASSERT_TRUE(host->autostart.disable());
  // Leaves only the second run's lines to compare.
  host->log.clear();

  ASSERT_TRUE(setup_desktop_features(host->app));
  // The starting line is written before the flag is looked at, so a skipped run still logs it.
  EXPECT_EQ(host->log.out_lines(), (std::vector<std::string>{"🚀 DEBUG: Starting setup_desktop_features",
                                                              "🔄 DEBUG: Shortcut handler already set up, skipping"}));
  EXPECT_TRUE(host->hot_keys.registered().empty());
  EXPECT_FALSE(host->autostart.enabled());
}

struct AutostartCase {
  const char* name;
  const char* enable_failure;
  const char* query_failure;
  std::vector<std::string> expected;  // lines between the shortcut lines and the closing line
};

class SetupAutostartTest : public LifecycleTest, public ::testing::WithParamInterface<AutostartCase> {};

TEST_P(SetupAutostartTest, AutostartFailuresAreReportedOrPassedOver) {
  const AutostartCase& c = GetParam();
  // The first character is tested, so the pointer must not be null. Text with at least one
  // character plants the fault.
  if (*c.enable_failure) host->autostart.fail_enable(c.enable_failure);
  if (*c.query_failure) host->autostart.fail_query(c.query_failure);
  // Neither autostart fault may fail the call: the shortcuts are already registered by then.
  ASSERT_TRUE(setup_desktop_features(host->app));

  auto lines = host->log.out_lines();
  auto ready = std::find(lines.begin(), lines.end(),
                         "✅ DEBUG: Global shortcut handler plugin is ready - shortcuts will be handled automatically");
  ASSERT_NE(ready, lines.end());
  ASSERT_EQ(lines.back(), "Desktop features setup complete");
  // Takes the lines after the "ready" marker and before the closing line, both checked just above.
  // With autostart working, that is the one line "✅ Autostart enabled: true".
  EXPECT_EQ(std::vector<std::string>(ready + 1, lines.end() - 1), c.expected);
}

// A failed enable is logged as a warning. A failed query after a successful enable is passed over,
// so nothing is expected between the two markers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupAutostartTest,
    ::testing::Values(AutostartCase{"Enabled", "", "", {"✅ Autostart enabled: true"}},
                      AutostartCase{"EnableFails", "Permission denied", "", {"⚠️ Failed to enable autostart: Permission denied"}},
                      AutostartCase{"QueryFails", "", "Input/output error", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessil

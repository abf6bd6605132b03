/*
 * Runs the whole application start against a headless platform and checks it from outside, through
 * recorded builder steps, log lines, windows and exit codes. The fixture's hooks write what they
 * receive into its members, so a test can tell if a hook ran and with what. Failure tests prepare
 * the fake platform first and then call run(), expecting 1 for a failed build and 101 for a window
 * that cannot be created.
 */
#include "lib/app/run.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_app.hpp"
#include "support/temp_home.hpp"

namespace tessil {
namespace {

using headless::HeadlessApp;

// The two windows share size and placement but have opposite resizable and visible flags, so a
// test can see that each one got its own options.
RunConfig two_windows() {
  WindowOptions splash{.resizable = false, .visible = true, .maximized = true, .centered = true, .width = 800, .height = 600};
  WindowOptions main = splash;
  main.resizable = true;
  main.visible = false;
  return RunConfig{{{"splashscreen", "splash.html", "Tessil", splash}, {"main", "index.html", "Tessil", main}}};
}

class RunTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    host = std::make_unique<HeadlessApp>();
    hooks.setup_app = [this](App& app) {
      // Counting inside the hook shows which windows existed at that moment. The optional stays
      // empty when the hook never runs, which the failure tests rely on.
      windows_at_setup = app.shell().list().size();
      app.log().out("Builder setup starting...");
    };
    hooks.on_global_shortcut = [this](App&, const Shortcut& shortcut, KeyState state) {
      pressed.emplace_back(shortcut.combination(), state);
    };
    hooks.on_second_instance = [this](App&, std::vector<std::string> args, std::string cwd) {
      second_starts.emplace_back(std::move(args), std::move(cwd));
    };
  }
  void TearDown() override {
    // Undoes SetUp in reverse, so the app is gone before the base class tears down what it set up.
    host.reset();
    TempHome::TearDown();
  }

  std::unique_ptr<HeadlessApp> host;
  LifecycleHooks hooks;
  std::optional<std::size_t> windows_at_setup;
  std::vector<std::pair<Combination, KeyState>> pressed;
  std::vector<std::pair<std::vector<std::string>, std::string>> second_starts;
};

TEST_F(RunTest, AppliesTheBuilderStepsInOrderThenRunsTheLoop) {
  auto config = two_windows();
  EXPECT_EQ(run(host->app, config, hooks), 0);

  // The list is compared as a whole, so an added, missing or reordered step fails the test.
  EXPECT_EQ(host->builder.steps(),
            (std::vector<std::string>{"shell-open", "updater", "process", "hot-keys", "single-instance",
                                      "autostart --flag1 --flag2", "manage SetupState", "manage StorageService",
                                      "invoke_handler", "clipboard", "dialog", "file-system", "setup"}));
  EXPECT_EQ(host->autostart.launch_args(), (std::vector<std::string>{"--flag1", "--flag2"}));
  // The third line comes from the fixture's own setup hook; its place shows that the hook runs
  // after "Running application..." is logged.
  EXPECT_EQ(host->log.out_lines(),
            (std::vector<std::string>{"Application starting...", "Running application...", "Builder setup starting..."}));
  EXPECT_TRUE(host->log.err_lines().empty());
}

TEST_F(RunTest, CreatesTheConfiguredWindowsBeforeTheSetupHook) {
  auto config = two_windows();
  ASSERT_EQ(run(host->app, config, hooks), 0);
  EXPECT_EQ(windows_at_setup, 2u);

  auto ops = host->shell.ops();
  // Asserted because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].label, "splashscreen");
  EXPECT_EQ(ops[1].label, "main");
  auto splash = host->shell.window("splashscreen");
  auto main = host->shell.window("main");
  ASSERT_TRUE(splash && main);
  EXPECT_TRUE(splash->visible);
  EXPECT_FALSE(main->visible);
  EXPECT_EQ(main->url, "tessil://localhost/index.html");
  // A finished start leaves both task flags false and the storage slot empty: managing the service
  // does not initialise it.
  EXPECT_TRUE(host->app.setup_state().copy().frontend_task == false && !host->app.setup_state().copy().backend_task);
  EXPECT_FALSE(host->app.storage().is_initialized());
}

TEST_F(RunTest, PlugsTheLifecycleHooksIntoThePlatform) {
  auto config = two_windows();
  ASSERT_EQ(run(host->app, config, hooks), 0);

  Combination combination{Modifiers{Modifiers::kControl}, KeyCode::KeyP};
  host->hot_keys.press(combination);
  host->hot_keys.release(combination);
  // Press and release arrive as two separate events, in that order.
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_EQ(pressed[0], std::make_pair(combination, KeyState::Pressed));
  EXPECT_EQ(pressed[1].second, KeyState::Released);

  host->single_instance.simulate_second_start({"--flag1", "--flag2"}, "/home/u");
  ASSERT_EQ(second_starts.size(), 1u);
  EXPECT_EQ(second_starts[0].second, "/home/u");

  // The installed command handler is the bridge.
  host->app.dispatcher().set_body("activate_app", [](const CommandCall&) { return CommandOutcome::of(7); });
  // The answer comes through a callback, so a promise carries it back; get() below blocks until it
  // arrives, and a second answer would make set_value throw.
  std::promise<Answer> answered;
  host->builder.command_handler()(host->window("main"), true, "activate_app", ArgPayload{},
                                  [&](Answer answer) { answered.set_value(std::move(answer)); });
  EXPECT_EQ(*answered.get_future().get(), nlohmann::json(7));
}

TEST_F(RunTest, ABuildFailureWritesOneLineAndExitsWithOne) {
  host->builder.fail_build("no display");
  auto config = two_windows();
  EXPECT_EQ(run(host->app, config, hooks), 1);
  EXPECT_EQ(host->log.err_lines(), std::vector<std::string>{"❌ Application failed to run: no display"});
  // Both lines precede the failure, and the setup hook's line is absent.
  EXPECT_EQ(host->log.out_lines(), (std::vector<std::string>{"Application starting...", "Running application..."}));
  EXPECT_TRUE(host->shell.list().empty());
  EXPECT_FALSE(windows_at_setup);
}

TEST_F(RunTest, ASecondCopyEndsWhileBuildingWithoutWindows) {
  host->single_instance.make_secondary();
  auto config = two_windows();
  // Being the second copy is a normal ending, so the code is 0 and not the 1 of a failed build.
  EXPECT_EQ(run(host->app, config, hooks), 0);
  EXPECT_TRUE(host->shell.list().empty());
  EXPECT_FALSE(windows_at_setup);
}

TEST_F(RunTest, AWindowThatCannotBeCreatedStopsTheStart) {
  // The prepared failure hits the first window in the configuration, `splashscreen`, and the setup
  // hook is then not run.
  host->shell.fail_next_create("out of memory");
  auto config = two_windows();
  EXPECT_EQ(run(host->app, config, hooks), 101);
  EXPECT_FALSE(windows_at_setup);
  EXPECT_EQ(host->log.err_lines(), std::vector<std::string>{"❌ Failed to create window `splashscreen`: out of memory"});
}

}  // namespace
}  // namespace tessil

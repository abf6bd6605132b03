/*
 * Exercises the handshake that ends the splash screen: the front end and the host each report a
 * task, and the second report closes the splash window and shows `main`. The tests send the
 * reports in both orders and at once, either through the `set_complete` command, by calling
 * set_task_complete directly, or by running setup_application on a thread. Results are read from
 * the window requests the headless shell recorded, the log and the flags in setup_state.
 */
#include "lib/lifecycle/handshake.hpp"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "lib/lifecycle/setup.hpp"
#include "lifecycle/lifecycle_fixture.hpp"

namespace tessil {
namespace {

using namespace std::chrono_literals;
using headless::VirtualClock;
using testing::LifecycleTest;

TEST_F(LifecycleTest, FrontEndFirstTheHostsReportClosesTheSplashAndShowsMain) {
  create_windows();
  // The gate has to close before the thread starts. Otherwise the two-second wait could end before
  // the front end reports, and the order under test would be lost.
  host->clock.close_gate();
  std::thread setup([&] { setup_application(host->app); });
  host->clock.wait_for_held(1);  // the setup task is in its two-second wait

  // The front end reports while the host is still waiting: nothing changes yet.
  EXPECT_EQ(*host->invoke(host->window("splashscreen"), "set_complete", {{"task", "frontend"}}), nullptr);
  EXPECT_TRUE(window_ops().empty());

  host->clock.open_gate();
  setup.join();
  auto ops = host->shell.ops();
  std::vector<std::pair<std::string, VirtualClock::ms>> changes;
  // Focus requests are kept as well, although none is expected, so that an unwanted one breaks the
  // comparison below.
  for (const auto& op : ops) {
    if (op.op == "close" || op.op == "show" || op.op == "focus") changes.emplace_back(op.op + " " + op.label, op.at);
  }
  // Both changes carry the virtual time at which the host's wait ended, which shows that the
  // second report triggered them.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, VirtualClock::ms>>{{"close splashscreen", 2000ms},
                                                                            {"show main", 2000ms}}));
  EXPECT_FALSE(host->shell.window("main")->focused);
  EXPECT_FALSE(host->shell.find("splashscreen"));
}

TEST_F(LifecycleTest, HostFirstNothingChangesUntilTheFirstFrontEndReport) {
  create_windows();
  // Calling this directly sets the host's flag without the two-second wait. One flag of two must
  // not touch the windows.
  ASSERT_TRUE(set_task_complete(host->app, "backend"));
  EXPECT_TRUE(window_ops().empty());
  EXPECT_FALSE(host->shell.window("main")->visible);

  EXPECT_EQ(*host->invoke(host->window("main"), "set_complete", {{"task", "frontend"}}), nullptr);
  EXPECT_EQ(window_ops(), (std::vector<std::string>{"close splashscreen", "show main"}));

  // Every later page (a new window's included) shows `main` again and closes nothing.
  ASSERT_TRUE(host->shell.hide(host->window("main")));
  // Both flags are already set, so this report runs the completion step again. `main` was hidden
  // first so that the repeated show has a visible effect.
  EXPECT_EQ(*host->invoke(host->window("main"), "set_complete", {{"task", "frontend"}}), nullptr);
  EXPECT_EQ(window_ops(), (std::vector<std::string>{"close splashscreen", "show main", "hide main", "show main"}));
  EXPECT_TRUE(host->shell.window("main")->visible);
  EXPECT_FALSE(host->shell.window("main")->focused);
}

TEST_F(LifecycleTest, WindowFailuresLeaveTheFlagsSet) {
  create_windows();
  // The faults are planted before the reports because the window requests are made during the
  // second one. Both reports must still succeed.
  host->shell.fail_request("splashscreen", headless::HeadlessShell::Request::Close, "busy");
  host->shell.fail_request("main", headless::HeadlessShell::Request::Show, "busy");
  ASSERT_TRUE(set_task_complete(host->app, "frontend"));
  ASSERT_TRUE(set_task_complete(host->app, "backend"));
  auto state = host->app.setup_state().copy();
  EXPECT_TRUE(state.frontend_task && state.backend_task);
}

TEST_F(LifecycleTest, ReportsArrivingTogetherCloseAndShowExactlyOnce) {
  for (int round = 0; round < 25; ++round) {
    // Flags stay set once reported, so each round needs a new host; a reused one would record a
    // further show. SetUp installed the commands on its own host, which is why the threads call
    // set_task_complete directly.
    host = std::make_unique<headless::HeadlessApp>();
    create_windows();
    // The barrier releases both threads together, to make the two reports overlap as closely as
    // possible.
    std::barrier start(2);
    auto report = [&](const char* task) {
      start.arrive_and_wait();
      ASSERT_TRUE(set_task_complete(host->app, task));
    };
    std::thread front(report, "frontend");
    std::thread back(report, "backend");
    front.join();
    back.join();
    ASSERT_EQ(window_ops(), (std::vector<std::string>{"close splashscreen", "show main"})) << "round " << round;
  }
}

TEST_F(LifecycleTest, AnUnknownTaskIsLoggedAndRefused) {
  create_windows();
  // Task names are matched by case: `Frontend` is not `frontend`.
  auto answer = host->invoke(host->window("main"), "set_complete", {{"task", "Frontend"}});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Invalid task type");
  // The line is logged before the name is checked, so even a refused task leaves it.
  EXPECT_EQ(host->log.out_lines(), std::vector<std::string>{"Task completed: Frontend"});
  auto state = host->app.setup_state().copy();
  EXPECT_FALSE(state.frontend_task || state.backend_task);
}

TEST_F(LifecycleTest, AMissingOrNullTaskIsAnArgumentErrorAndWritesNothing) {
  create_windows();
  // The two argument objects are one without the key and one holding null under it.
  for (const auto& args : {nlohmann::json::object(), nlohmann::json{{"task", nullptr}}}) {
    auto answer = host->invoke(host->window("main"), "set_complete", args);
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.error().find("`task`"), std::string::npos) << answer.error();
  }
  // An empty log shows that the arguments are refused before the handler writes its "Task
  // completed" line.
  EXPECT_TRUE(host->log.out_lines().empty());
}

}  // namespace
}  // namespace tessil

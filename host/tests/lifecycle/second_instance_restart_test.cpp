/*
 * Covers what the running application does when it is started a second time, when it is told to
 * restart, and when it is asked for its update debug report. The parameterised cases plant a fault
 * in the headless shell or process service, run the function or its command, then compare log
 * lines, window requests, spawned processes and exits. A fault must change the answer or drop one
 * step without ending the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/lifecycle/restart.hpp"
#include "lib/lifecycle/second_instance.hpp"
#include "lifecycle/lifecycle_fixture.hpp"

extern char** environ;

namespace tessil {
namespace {

using namespace std::chrono_literals;
using headless::HeadlessShell;
using headless::VirtualClock;
using testing::LifecycleTest;

struct ForwardCase {
  // GoogleTest uses this as the suffix of the test's name, so it may hold letters, digits and
  // underscores but no spaces.
  const char* name;
  std::optional<HeadlessShell::Request> failing;
  // Requests that succeed, in order; the refused one is absent because it leaves no entry.
  std::vector<std::string> expected_ops;
};

// LifecycleTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SecondInstanceTest : public LifecycleTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(SecondInstanceTest, BringsMainForwardTryingEveryStep) {
  const ForwardCase& c = GetParam();
  create_windows();
  // This leaves no entry in window_ops, unlike hide: the expected lists start at the first request
  // made by on_second_instance.
  host->shell.minimize("main");
  // Set before the call, so that the steps after the refused one prove they are still tried.
  if (c.failing) host->shell.fail_request("main", *c.failing, "refused");

  on_second_instance(host->app, {"--flag1", "--flag2"}, "/somewhere");
  EXPECT_EQ(host->log.out_lines(), std::vector<std::string>{"🔄 Single instance detected, focusing existing window"});
  EXPECT_EQ(window_ops(), c.expected_ops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondInstanceTest,
    ::testing::Values(ForwardCase{"AllSucceed", std::nullopt, {"unminimize main", "show main", "focus main"}},
                      ForwardCase{"UnminimizeFails", HeadlessShell::Request::Unminimize, {"show main", "focus main"}},
                      ForwardCase{"ShowFails", HeadlessShell::Request::Show, {"unminimize main", "focus main"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ASecondStartWithoutMainOnlyWritesTheLine) {
  create_windows(/*with_main=*/false);
  on_second_instance(host->app, {}, "/");
  EXPECT_EQ(host->log.out_lines(), std::vector<std::string>{"🔄 Single instance detected, focusing existing window"});
  EXPECT_TRUE(window_ops().empty());
}

TEST_F(LifecycleTest, RestartSpawnsACopyAfterHalfASecondAndEnds) {
  // Called directly rather than through invoke so that the kind of outcome can be checked. The
  // headless process service notes the exit, which lets the test go on.
  auto outcome = restart_application(host->app);
  EXPECT_EQ(outcome.kind, CommandOutcome::Kind::ProcessEnded);
  EXPECT_EQ(host->log.out_lines(), std::vector<std::string>{"🔄 Attempting to restart application"});
  EXPECT_EQ(host->clock.sleeps(), std::vector<VirtualClock::ms>{500ms});

  auto spawned = host->process.spawned();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0].path, "/opt/tessil/tessil");
  EXPECT_TRUE(spawned[0].args.empty());
  // The copy starts in the same working directory, and below in an environment with the same HOME.
  EXPECT_EQ(spawned[0].cwd, std::filesystem::current_path());
  EXPECT_EQ(spawned[0].env.at("HOME"), home().string());
  EXPECT_EQ(host->process.exits(), std::vector<int>{0});
}

struct RestartFailure {
  const char* name;
  // Picks the fault: true makes the lookup of the executable's path fail, false lets it succeed
  // and makes the spawn fail.
  bool exe_fails;
  std::string answer;
};

class RestartFailureTest : public LifecycleTest, public ::testing::WithParamInterface<RestartFailure> {};

TEST_P(RestartFailureTest, IsAnsweredAndTheProcessKeepsRunning) {
  const RestartFailure& c = GetParam();
  create_windows();
  if (c.exe_fails) {
    host->process.set_exe(fail("No such file or directory (os error 2)"));
  } else {
    host->process.fail_spawn("Permission denied (os error 13)");
  }
  auto answer = host->invoke(host->window("main"), "restart_application");
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), c.answer);
  // No exit may be recorded: the process ends after a successful spawn, so a failed restart leaves
  // the user with a running application.
  EXPECT_TRUE(host->process.exits().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestartFailureTest,
    ::testing::Values(RestartFailure{"NoPath", true, "Failed to get executable path: No such file or directory (os error 2)"},
                      RestartFailure{"NoSpawn", false, "Failed to spawn new process: Permission denied (os error 13)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DebugCase {
  const char* name;
  bool exe_fails;
  // The one report line that depends on the case; the other three are fixed.
  std::string second_line;
};

class DebugUpdateTest : public LifecycleTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugUpdateTest, AnswersFourLines) {
  const DebugCase& c = GetParam();
  create_windows();
  if (c.exe_fails) host->process.set_exe(fail("No such file or directory (os error 2)"));
  auto answer = host->invoke(host->window("main"), "debug_update_system");
  // An unknown path is a line in the report, not an error of the command, so both cases succeed.
  ASSERT_TRUE(answer);
  const std::string report = "✅ Update system debug started\n" + c.second_line +
                             "\n✅ Process permissions appear to be available\n🧪 Debug complete";
  EXPECT_EQ(*answer, report);
  // The report is logged as a single entry with its line breaks inside, hence three entries rather
  // than six.
  EXPECT_EQ(host->log.out_lines(),
            (std::vector<std::string>{"🧪 Debug: Testing update system components", "Debug results:", report}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebugUpdateTest,
    ::testing::Values(DebugCase{"PathKnown", false, "✅ Current executable: /opt/tessil/tessil"},
                      DebugCase{"PathUnknown", true, "❌ Failed to get executable path: No such file or directory (os error 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessil

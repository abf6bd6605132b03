/*
 * Drives the command dispatcher through a headless app: a test installs small bodies with
 * set_body, sends calls from the main window and checks the answers, the log or which bodies ran.
 * Calls pass through the bridge, which reads the declared arguments, runs the body on a pool
 * thread and hands back either a value or an error text. Because bodies run on other threads and
 * capture locals by reference, a test must wait for its answers, or destroy the host, before it
 * reads those locals or returns. Each test gets its own app, so bodies set in one do not reach
 * another.
 */
#include "lib/bridge/dispatcher.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "lib/bridge/answer.hpp"
#include "lib/bridge/command_table.hpp"
#include "platform/headless/headless_app.hpp"
#include "support/temp_home.hpp"

namespace tessil {
namespace {

using headless::HeadlessApp;
using nlohmann::json;

class DispatcherTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    // Built after the base set-up and destroyed before the base tear-down, so the app lives only
    // while the base fixture is set up.
    host = std::make_unique<HeadlessApp>();
    auto created = host->shell.create("main", "index.html", "Tessil", {});
    ASSERT_TRUE(created);
    main = *created;
  }
  void TearDown() override {
    host.reset();
    TempHome::TearDown();
  }

  Dispatcher& dispatcher() { return host->app.dispatcher(); }

  std::unique_ptr<HeadlessApp> host;
  WindowRef main;
};

TEST_F(DispatcherTest, TakesEveryTableNameThatHasABody) {
  for (const auto& row : command_table()) {
    // Each body answers with its own row's name, so a call that reached another row's body would
    // give the wrong value, not just some success.
    dispatcher().set_body(row.name, [name = std::string(row.name)](const CommandCall&) {
      return CommandOutcome::of(name);
    });
  }
  // Every argument the table declares, so each call reads its arguments successfully.
  json args = {{"task", "frontend"}, {"key", "k"}, {"value", 1}, {"windowLabel", "main"},
               {"mapId", "m"}, {"windowTitle", "t"}};
  for (const auto& row : command_table()) {
    auto answer = host->invoke(main, std::string(row.name), args);
    ASSERT_TRUE(answer) << row.name << ": " << answer.error();
    EXPECT_EQ(*answer, json(std::string(row.name)));
  }
}

TEST_F(DispatcherTest, AnswersNotFoundForNamesItDoesNotTake) {
  std::atomic<int> ran = 0;
  dispatcher().set_body("set_complete", [&](const CommandCall&) {
    ++ran;
    return CommandOutcome::done();
  });
  // Names match exactly, so a change of case or an added character misses. A row that has no body
  // gets the same answer as an unknown name. The empty name gives "Command  not found" with two
  // spaces, because nothing stands between the fixed parts.
  for (std::string name : {"Set_complete", "SET_COMPLETE", "set_complete2", "", "plugin:window|set_title",
                           "activate_app" /* a row without a body */}) {
    auto answer = host->invoke(main, name, {{"task", "frontend"}});
    ASSERT_FALSE(answer) << name;
    EXPECT_EQ(answer.error(), "Command " + name + " not found");
  }
  EXPECT_EQ(ran, 0);
}

TEST_F(DispatcherTest, RoutesPluginNamesToTheServiceRouter) {
  host->app.bridge().set_plugin_router([](const PluginCall& call) {
    // Returning false declines the call, and the caller then gets the usual not found error;
    // returning true means the router has taken the call and answers it itself.
    if (call.command != "plugin:clipboard-manager|read_text") return false;
    call.answer(json("copied"));
    return true;
  });
  EXPECT_EQ(*host->invoke(main, "plugin:clipboard-manager|read_text"), json("copied"));
  EXPECT_EQ(host->invoke(main, "plugin:os|platform").error(), "Command plugin:os|platform not found");
}

TEST_F(DispatcherTest, ReturnsBeforeTheBodyRunsAndNeverSerialisesCalls) {
  std::promise<void> release_first;
  // Shared so that the body can capture its own copy; a plain std::future cannot be copied.
  auto gate = release_first.get_future().share();
  std::atomic<bool> first_finished = false;
  dispatcher().set_body("set_complete", [&, gate](const CommandCall& call) {
    if (call.args.text("task") == "first") {
      gate.wait();
      first_finished = true;
    }
    return CommandOutcome::of(call.args.text("task"));
  });

  auto first = host->invoke_async(main, "set_complete", ArgPayload::of_json({{"task", "first"}}));
  EXPECT_FALSE(first_finished);  // handle returned while the body is held
  // This blocks until the second call is answered while the first body is still waiting on the
  // gate. If calls ran one after another it would never return, so a regression here shows up as a
  // hang, not as a failed check.
  auto second = host->invoke(main, "set_complete", {{"task", "second"}});
  EXPECT_EQ(*second, json("second"));
  // A wait of zero seconds only polls: timeout means the first call is still unanswered.
  EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  // Must come before first.get(), which would otherwise wait forever on a body that is itself
  // waiting for the gate.
  release_first.set_value();
  EXPECT_EQ(*first.get(), json("first"));
}

TEST_F(DispatcherTest, WritesAnswersAsEnvelopes) {
  dispatcher().set_body("activate_app", [](const CommandCall&) { return CommandOutcome::done(); });
  dispatcher().set_body("debug_shortcuts", [](const CommandCall&) { return CommandOutcome::of("line 1\nline 2"); });
  dispatcher().set_body("set_complete", [](const CommandCall&) { return CommandOutcome::failed("Invalid task type"); });

  // done() becomes a null value, of() carries its value and failed() turns into ok:false with the
  // error text. In the raw string below, \n is a backslash and an n, so the line break must arrive
  // escaped.
  EXPECT_EQ(answer_envelope(host->invoke(main, "activate_app")), R"({"ok":true,"value":null})");
  EXPECT_EQ(answer_envelope(host->invoke(main, "debug_shortcuts")), R"({"ok":true,"value":"line 1\nline 2"})");
  EXPECT_EQ(answer_envelope(host->invoke(main, "set_complete", {{"task", "x"}})),
            R"({"ok":false,"error":"Invalid task type"})");
}

TEST_F(DispatcherTest, ArgumentErrorsStopTheCallBeforeTheBodyOrAnyLine) {
  std::atomic<int> ran = 0;
  dispatcher().set_body("open_daily_notes_map", [&](const CommandCall& call) {
    ++ran;
    call.app.log().out("🧪 opening");
    return CommandOutcome::done();
  });
  // Only mapId is given, so reading windowTitle fails before the body starts: the counter stays at
  // 0 and the log stays empty.
  auto answer = host->invoke(main, "open_daily_notes_map", {{"mapId", "m"}});
  EXPECT_EQ(answer.error(),
            "invalid args `windowTitle` for command `open_daily_notes_map`: command open_daily_notes_map missing "
            "required key windowTitle");
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(host->log.lines().empty());
}

TEST_F(DispatcherTest, AFailingBodyAffectsOnlyItsOwnCall) {
  // The return type is spelled out because the body only throws; without it the lambda would be
  // deduced to return void.
  dispatcher().set_body("storage_get_json", [](const CommandCall&) -> CommandOutcome {
    throw std::runtime_error("disk on fire");
  });
  dispatcher().set_body("activate_app", [](const CommandCall&) { return CommandOutcome::done(); });

  auto answer = host->invoke(main, "storage_get_json", {{"key", "k"}});
  EXPECT_EQ(answer.error(), "Command storage_get_json failed: disk on fire");
  // The exception text goes to the caller and, with a mark in front, to the log as its single out
  // line.
  EXPECT_EQ(host->log.out_lines(), std::vector<std::string>{"❌ Command storage_get_json failed: disk on fire"});
  EXPECT_TRUE(host->invoke(main, "activate_app"));
}

TEST_F(DispatcherTest, OnlyCloseAllWindowsReceivesTheCallingWindow) {
  // The start values are the opposite of what is expected: one begins empty and must be filled,
  // the other begins set and must be cleared. A body that never ran would therefore fail the
  // checks.
  std::optional<WindowRef> close_caller, focus_caller = WindowRef{};
  dispatcher().set_body("close_all_windows_except_current", [&](const CommandCall& call) {
    close_caller = call.caller;
    return CommandOutcome::done();
  });
  dispatcher().set_body("focus_window", [&](const CommandCall& call) {
    focus_caller = call.caller;
    return CommandOutcome::done();
  });
  ASSERT_TRUE(host->invoke(main, "close_all_windows_except_current"));
  ASSERT_TRUE(host->invoke(main, "focus_window", {{"windowLabel", "main"}}));
  EXPECT_EQ(close_caller, main);
  EXPECT_FALSE(focus_caller);
}

TEST_F(DispatcherTest, ACallWhoseBodyEndsTheProcessIsNeverAnswered) {
  std::atomic<int> answers = 0;
  std::promise<void> body_ran;
  dispatcher().set_body("restart_application", [&](const CommandCall& call) {
    call.app.process().exit(0);
    body_ran.set_value();
    return CommandOutcome::process_ended();
  });
  // Calls the bridge directly with a counting callback, since waiting for an answer, as the other
  // tests do, would never end here.
  host->app.bridge().handle(main, true, "restart_application", ArgPayload{}, [&](Answer) { ++answers; });
  // The promise is set before the body returns, so this alone does not show that no answer
  // follows. Destroying the host afterwards lets the task finish before the counter is read.
  body_ran.get_future().wait();
  host.reset();  // joins the pool: the task has finished
  EXPECT_EQ(answers, 0);
}

TEST_F(DispatcherTest, RejectsInstallingABodyOutsideTheTable) {
  // A body can be installed only under a name in the command table; any other name throws at once,
  // so a mistyped name shows up at installation and not at the first call.
  EXPECT_THROW(dispatcher().set_body("plugin:shell|open", [](const CommandCall&) { return CommandOutcome::done(); }),
               std::invalid_argument);
}

}  // namespace
}  // namespace tessil

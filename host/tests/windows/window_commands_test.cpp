/*
 * Calls the window commands by name with JSON arguments and checks the answer, the log lines and
 * the window requests. The fixture opens main first and uses it as the calling window. The tables
 * cover refused arguments and the windows built by the open commands; the tests after them cover
 * reuse, the pause before the focus, and the focus commands. An open command answers only after
 * that pause, while a refused call leaves no trace.
 */
#include "lib/windows/window_commands.hpp"

#include <future>

#include "lib/windows/map_windows.hpp"
#include "windows/windows_fixture.hpp"

namespace tessil::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using nlohmann::json;

class WindowCommandsTest : public WindowsTest {
 protected:
  // Main belongs to the starting state of each test here, so counts of open windows include it.
  void SetUp() override {
    WindowsTest::SetUp();
    caller = open({.label = "main"});
  }
  // Gives back either the command's JSON value or its error. A call without arguments passes an
  // empty object, not null.
  Answer invoke(const std::string& command, json args = json::object()) { return host->invoke(caller, command, std::move(args)); }

  // Main's window, also handed to the shell when a test hides or closes it.
  WindowRef caller;
};

// ---------------------------------------------------------------- argument errors

struct BadArgsCase {
  std::string name;
  std::string command;
  json args;
  std::string error;
};

class WindowCommandArguments : public WindowCommandsTest, public ::testing::WithParamInterface<BadArgsCase> {};

// Bad arguments must be refused while they are being read: no line, no request and no record of a
// map.
TEST_P(WindowCommandArguments, AreRefusedBeforeAnythingHappens) {
  const auto& c = GetParam();
  // An open window keeps its title, so the daily notes command would have no use for windowTitle
  // here; leaving the key out is refused all the same.
  open({.label = "daily-notes", .route = "/map/old"});
  mark();
  auto answer = invoke(c.command, c.args);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), c.error);
  EXPECT_THAT(lines(), IsEmpty());
  EXPECT_THAT(ops(), IsEmpty());
  EXPECT_EQ(last_normal_map(app()), std::nullopt);
}

// A missing key and a key holding null give different errors, and the text "yes" is not turned
// into a boolean. Keys are read in a fixed order: with windowTitle 5 and no mapId, the error names
// mapId, and the wrong type of the title is never reached.
INSTANTIATE_TEST_SUITE_P(
    Refusals, WindowCommandArguments,
    ::testing::Values(
        BadArgsCase{"ForceNewWindowAsText", "open_tasks_map", {{"mapId", "t"}, {"windowTitle", "T"}, {"forceNewWindow", "yes"}},
                    "invalid args `forceNewWindow` for command `open_tasks_map`: invalid type: string \"yes\", expected a "
                    "boolean"},
        BadArgsCase{"TitleMissingEvenWhenUnused", "open_daily_notes_map", {{"mapId", "d"}},
                    "invalid args `windowTitle` for command `open_daily_notes_map`: command open_daily_notes_map missing "
                    "required key windowTitle"},
        BadArgsCase{"MapIdNull", "open_last_map", {{"mapId", nullptr}, {"windowTitle", "T"}},
                    "invalid args `mapId` for command `open_last_map`: invalid type: null, expected a string"},
        BadArgsCase{"MapIdReadFirst", "open_last_map", {{"windowTitle", 5}},
                    "invalid args `mapId` for command `open_last_map`: command open_last_map missing required key mapId"},
        BadArgsCase{"WindowLabelMissing", "focus_window", json::object(),
                    "invalid args `windowLabel` for command `focus_window`: command focus_window missing required key "
                    "windowLabel"}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- open commands

struct OpenCase {
  std::string name;
  std::string command;
  json args;
  // The first line logged; the lines after it come from the window code and are not compared here.
  std::string line;
  std::string label;
  std::string route;
  std::string title;
  // The type told to the page, which need not equal the label: open_last_map fills map-window-1
  // but tells last-map.
  std::string window_type;
};

class OpenCommands : public WindowCommandsTest, public ::testing::WithParamInterface<OpenCase> {};

// Only main is open at the start, so the command has to build its window, and address, title and
// type all result from this one call.
TEST_P(OpenCommands, LogAndCreateTheirWindow) {
  const auto& c = GetParam();
  mark();
  auto answer = invoke(c.command, c.args);
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, json(nullptr));
  auto logged = lines();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), c.line);
  auto window = shell().window(c.label);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->route, c.route);
  EXPECT_EQ(window->title, c.title);
  // Exactly one script is expected: a new window gets its map through its address, so no content
  // update follows.
  EXPECT_THAT(window->scripts, ElementsAre("window.dispatchEvent(new CustomEvent('window-type-set', { detail: '" +
                                           c.window_type + "' }));"));
  // The other open commands must leave the record of the last normal map unset.
  if (c.command != "open_last_map") {
    EXPECT_EQ(last_normal_map(app()), std::nullopt);
  }
}

const json kMapArgs = {{"mapId", "m-1"}, {"windowTitle", "My map"}};

// Works on a copy, so kMapArgs stays without the key for the cases that need it missing.
json with_force(json value) {
  json args = kMapArgs;
  args["forceNewWindow"] = std::move(value);
  return args;
}

// Only open_last_map heeds forceNewWindow: true leads to the map's own window, map-m-1, while
// false, null and a missing key all lead to map-window-1. An empty mapId is accepted and gives the
// address "/map/".
INSTANTIATE_TEST_SUITE_P(
    Commands, OpenCommands,
    ::testing::Values(
        OpenCase{"DailyNotes", "open_daily_notes_map", kMapArgs, "🧪 Opening daily notes map: m-1", "daily-notes",
                 "/map/m-1", "My map", "daily-notes"},
        OpenCase{"DailyNotesIgnoresForce", "open_daily_notes_map", with_force(true), "🧪 Opening daily notes map: m-1",
                 "daily-notes", "/map/m-1", "My map", "daily-notes"},
        OpenCase{"Tasks", "open_tasks_map", kMapArgs, "🧪 Opening tasks map: m-1", "tasks", "/map/m-1", "My map", "tasks"},
        OpenCase{"TasksEmptyMapId", "open_tasks_map", {{"mapId", ""}, {"windowTitle", "T"}}, "🧪 Opening tasks map: ",
                 "tasks", "/map/", "T", "tasks"},
        OpenCase{"Overview", "open_overview_page", json::object(), "🧪 Opening overview page", "overview", "/", "Overview",
                 "overview"},
        OpenCase{"OverviewIgnoresArguments", "open_overview_page", kMapArgs, "🧪 Opening overview page", "overview", "/",
                 "Overview", "overview"},
        OpenCase{"LastMap", "open_last_map", kMapArgs, "🧪 Opening last map: m-1", "map-window-1", "/map/m-1", "My map",
                 "last-map"},
        OpenCase{"LastMapForceFalse", "open_last_map", with_force(false), "🧪 Opening last map: m-1", "map-window-1",
                 "/map/m-1", "My map", "last-map"},
        OpenCase{"LastMapForceNull", "open_last_map", with_force(nullptr), "🧪 Opening last map: m-1", "map-window-1",
                 "/map/m-1", "My map", "last-map"},
        OpenCase{"LastMapForceTrue", "open_last_map", with_force(true), "🧪 Opening last map: m-1", "map-m-1", "/map/m-1",
                 "My map", "last-map"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WindowCommandsTest, LastMapIsRecordedByOpenLastMap) {
  ASSERT_TRUE(invoke("open_last_map", kMapArgs));
  EXPECT_EQ(last_normal_map(app()), "m-1");
}

// The open window is switched by an event, so its address and title keep their old values while
// the page is told m-1.
TEST_F(WindowCommandsTest, DailyNotesReusesItsSingleWindowEvenWhenForced) {
  open({.label = "daily-notes", .route = "/map/old"});
  mark();
  ASSERT_TRUE(invoke("open_daily_notes_map", with_force(true)));
  EXPECT_EQ(shell().list().size(), 2u);  // main and daily-notes
  EXPECT_THAT(scripts_in("daily-notes"),
              ElementsAre(R"(window.dispatchEvent(new CustomEvent('window-content-update', { detail: { "type": "daily-notes-map", "id": "m-1" } }));)"));
  EXPECT_EQ(shell().window("daily-notes")->title, "daily-notes title");
  EXPECT_EQ(shell().window("daily-notes")->route, "/map/old");
}

// The overview has no map, so the second call only restores and focuses the window; neither a
// content update nor a creation appears.
TEST_F(WindowCommandsTest, SecondOverviewCallBringsTheFirstWindowForward) {
  ASSERT_TRUE(invoke("open_overview_page"));
  mark();
  ASSERT_TRUE(invoke("open_overview_page"));
  EXPECT_THAT(lines(), ElementsAre("🧪 Opening overview page", "🔍 Managing window: 'overview' with title: 'Overview'",
                                   "✅ Focusing existing window: 'overview'",
                                   "✅ Preserving existing window title for 'overview'",
                                   "🎯 Applying enhanced focus to window: 'overview'"));
  EXPECT_THAT(ops_on("overview"), ElementsAre("unminimize", "show", "always_on_top true", "focus"));
}

// Holds the test clock to catch the command in its pause, shows that no answer has come yet, and
// then lets it finish.
TEST_F(WindowCommandsTest, AnswerWaitsForTheFocusPause) {
  // Closed before the call starts, or the pause could be over before it is looked at.
  host->clock.close_gate();
  auto pending = host->invoke_async(caller, "open_overview_page", ArgPayload::of_json(json::object()));
  host->clock.wait_for_held(1);  // the 100 ms pause before the focus
  // This waits 20 ms of real time, since the test clock is being held.
  EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  EXPECT_FALSE(shell().window("overview")->focused);
  // Has to come before get, which would otherwise wait for a command that cannot finish.
  host->clock.open_gate();
  auto answer = pending.get();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(shell().window("overview")->focused);
}

// ---------------------------------------------------------------- focus commands

TEST_F(WindowCommandsTest, FocusWindowRestoresShowsAndFocuses) {
  // Main is made both minimised and hidden, so that the first two requests each have something to
  // undo.
  shell().minimize("main");
  (void)shell().hide(caller);
  mark();
  auto answer = invoke("focus_window", {{"windowLabel", "main"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, json(nullptr));
  EXPECT_THAT(lines(), ElementsAre("Focusing window: main", "Focus attempt completed for: main"));
  // This is a plain focus without always_on_top, and no follow-up thread is started.
  EXPECT_THAT(ops(), ElementsAre("unminimize main", "show main", "focus main"));
  EXPECT_THAT(host->threads.started_names(), IsEmpty());
}

// The label is looked up directly, so the command reaches even the splash, which the map search
// leaves out.
TEST_F(WindowCommandsTest, FocusWindowBringsForwardTheSplashToo) {
  open({.label = "splashscreen", .visible = false});
  ASSERT_TRUE(invoke("focus_window", {{"windowLabel", "splashscreen"}}));
  EXPECT_TRUE(shell().window("splashscreen")->focused);
}

// A refused focus changes neither the successful answer nor the closing line.
TEST_F(WindowCommandsTest, FocusWindowIgnoresFailedRequests) {
  shell().fail_request("main", headless::HeadlessShell::Request::Focus, "denied");
  auto answer = invoke("focus_window", {{"windowLabel", "main"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(lines().back(), "Focus attempt completed for: main");
}

class FocusWindowNotFound : public WindowCommandsTest, public ::testing::WithParamInterface<std::string> {};

// The line is logged before the lookup, so it appears even though no window is found.
TEST_P(FocusWindowNotFound, AnswersTheErrorAfterOneLine) {
  mark();
  auto answer = invoke("focus_window", {{"windowLabel", GetParam()}});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Window '" + GetParam() + "' not found");
  EXPECT_THAT(lines(), ElementsAre("Focusing window: " + GetParam()));
  EXPECT_THAT(ops(), IsEmpty());
}

// None of these is open. "Main" differs from main by letter case, and the empty label gets the
// same error as the others.
INSTANTIATE_TEST_SUITE_P(Labels, FocusWindowNotFound, ::testing::Values("tasks", "Main", ""));

// Unlike focus_window, this sends a single request: main is minimised and hidden here, yet it is
// neither restored nor shown.
TEST_F(WindowCommandsTest, ActivateAppOnlyFocusesMain) {
  shell().minimize("main");
  (void)shell().hide(caller);
  mark();
  auto answer = invoke("activate_app");
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, json(nullptr));
  EXPECT_THAT(lines(), ElementsAre("Activating app to foreground"));
  EXPECT_THAT(ops(), ElementsAre("focus main"));
}

// A missing main is not an error. The open tasks window shows that no other window is focused in
// its place.
TEST_F(WindowCommandsTest, ActivateAppWithoutMainOnlyLogs) {
  ASSERT_TRUE(shell().close(caller));
  open({.label = "tasks"});
  mark();
  auto answer = invoke("activate_app");
  ASSERT_TRUE(answer);
  EXPECT_THAT(lines(), ElementsAre("Activating app to foreground"));
  EXPECT_THAT(ops(), IsEmpty());
}

}  // namespace
}  // namespace tessil::testing

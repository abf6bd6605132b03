/*
 * Checks the commands `focus_last_map_smart` and `focus_last_map_with_id`, and the thread body
 * that performs the smart focus. The smart one starts from the recorded last map: it focuses a
 * visible window showing it, hands the map to the window manager if there is none, or turns to
 * `main` when nothing is recorded. The other takes the map id as an argument and prefers a fitting
 * `daily-notes` or `tasks` window over a general map window. Tests set the record and windows
 * first, call mark(), and then compare log lines, window requests and the record.
 */
#include "lib/windows/last_map_focus.hpp"

#include "lib/app/command_bodies.hpp"
#include "lib/windows/map_windows.hpp"
#include "windows/windows_fixture.hpp"

namespace tessil::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Request = headless::HeadlessShell::Request;

/// The window commands and these two, as the host installs them.
class LastMapFocus : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    install_command_bodies(app().dispatcher());
  }

  /// This module's own lines since the mark, without those of the window operations it calls.
  std::vector<std::string> own_lines() {
    // Lines are kept by prefix, so the variable rest, such as a map id, stays in the text for the
    // tests to compare. A new kind of line from the module stays invisible to own_lines() until
    // its prefix is added here.
    static const std::vector<std::string> kinds = {
        "🎯 Smart focus",         "🎯 No last normal map", "🎯 Found last normal map", "✅ Focused main window",
        "✅ Successfully focused", "⚠️ Last normal map",    "🎯 Focus last map with ID"};
    std::vector<std::string> kept;
    for (const auto& line : lines()) {
      if (std::any_of(kinds.begin(), kinds.end(), [&](const std::string& k) { return line.starts_with(k); })) {
        kept.push_back(line);
      }
    }
    return kept;
  }
  /// The "Managing window" line of every window operation since the mark.
  std::vector<std::string> managed() {
    std::vector<std::string> kept;
    for (const auto& line : lines()) {
      // Cutting the prefix off leaves just the label and title, for example "'map-m1' with title:
      // 'Tessil - m1'", which is the form the case tables use.
      if (line.starts_with("🔍 Managing window: ")) kept.push_back(line.substr(std::string("🔍 Managing window: ").size()));
    }
    return kept;
  }
};

// ---------------------------------------------------------------- smart focus

struct SmartCase {
  std::string name;
  // Empty means that nothing is tracked before the command runs, which is what sends the focus to
  // `main`.
  std::optional<std::string> recorded;
  std::vector<WindowSetup> windows;
  std::vector<std::string> own_lines;
  std::vector<std::string> main_ops;  ///< requests made of `main`
  std::vector<std::string> managed;   ///< windows handed to the window manager
};

class SmartFocus : public LastMapFocus, public ::testing::WithParamInterface<SmartCase> {};

TEST_P(SmartFocus, FocusesTheRecordedMapOrMain) {
  const auto& c = GetParam();
  if (c.recorded) track_last_normal_map(app(), *c.recorded);
  open_all(c.windows);
  mark();
  auto answer = host->invoke(host->window("main"), "focus_last_map_smart");
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_TRUE(answer.value().is_null());
  EXPECT_THAT(own_lines(), ElementsAreArray(c.own_lines));
  EXPECT_THAT(ops_on("main"), ElementsAreArray(c.main_ops));
  EXPECT_THAT(managed(), ElementsAreArray(c.managed));
  // Smart focus only reads the record: it must come out unchanged, still empty if it was empty,
  // even when the map had to be opened in a new window.
  EXPECT_EQ(last_normal_map(app()), c.recorded);
}

const std::string kTriggered = "🎯 Smart focus last map triggered";
const std::string kNoRecord = "🎯 No last normal map tracked - focusing main window";

// A recorded "m1" is looked for at the route "/map/m1". A visible `map-window-2` there is focused
// directly, so the window manager is not involved. `main` at the same route does not count, and a
// new `map-m1` is requested. A hidden `map-window-1` does not count as showing the map either, but
// the manager is then given that window's own label, so it is reused. With no record, `main` is
// unminimised, shown and focused in that order, and a refused focus leaves the log lines the same.
INSTANTIATE_TEST_SUITE_P(
    Records, SmartFocus,
    ::testing::Values(
        SmartCase{"NothingRecordedMainHiddenAndMinimised",
                  std::nullopt,
                  {{.label = "main", .visible = false, .minimized = true}},
                  {kTriggered, kNoRecord, "✅ Focused main window"},
                  {"unminimize", "show", "focus"},
                  {}},
        SmartCase{"NothingRecordedMainRefusingFocus",
                  std::nullopt,
                  {{.label = "main", .failing = Request::Focus}},
                  {kTriggered, kNoRecord, "✅ Focused main window"},
                  {"unminimize", "show"},  // the refused focus never reaches the window
                  {}},
        SmartCase{"RecordedMapShownByAVisibleWindow",
                  "m1",
                  {{.label = "main"}, {.label = "map-window-2", .route = "/map/m1"}},
                  {kTriggered, "🎯 Found last normal map: m1", "✅ Successfully focused last normal map: m1"},
                  {},
                  {}},
        SmartCase{"RecordedMapShownOnlyByMain",
                  "m1",
                  {{.label = "main", .route = "/map/m1"}},
                  {kTriggered, "🎯 Found last normal map: m1", "⚠️ Last normal map not found, opening it"},
                  {},
                  {"'map-m1' with title: 'Tessil - m1'"}},
        SmartCase{"RecordedMapShownOnlyByAHiddenWindow",
                  "m1",
                  {{.label = "main"}, {.label = "map-window-1", .route = "/map/m1", .visible = false}},
                  {kTriggered, "🎯 Found last normal map: m1", "⚠️ Last normal map not found, opening it"},
                  {},
                  {"'map-window-1' with title: 'Tessil - m1'"}}),
    [](const auto& info) { return info.param.name; });

// Without a `main` to fall back on, the command ends quietly: it creates no window and leaves the
// calling `tasks` window alone, so the line reporting a focused main window is absent.
TEST_F(LastMapFocus, NothingRecordedAndNoMainWritesTwoLinesOnly) {
  open({.label = "tasks"});
  mark();
  auto answer = host->invoke(host->window("tasks"), "focus_last_map_smart");
  EXPECT_TRUE(answer.value().is_null());
  EXPECT_THAT(lines(), ElementsAre(kTriggered, kNoRecord));
  EXPECT_THAT(ops(), IsEmpty());
}

// The log and the new window are read as soon as the call returns, so the body has to finish its
// work before returning. No window is open here, which forces the path that opens the map.
TEST_F(LastMapFocus, TheThreadBodyRunsTheSameFocus) {
  track_last_normal_map(app(), "m1");
  mark();
  focus_last_map_thread(app());
  EXPECT_THAT(own_lines(), ElementsAre(kTriggered, "🎯 Found last normal map: m1",
                                       "⚠️ Last normal map not found, opening it"));
  ASSERT_TRUE(shell().window("map-m1"));
  EXPECT_EQ(shell().window("map-m1")->title, "Tessil - m1");
}

// ---------------------------------------------------------------- focus_last_map_with_id

struct WithIdCase {
  std::string name;
  // Opened after `main`, which the test body opens for every case, so the table does not list it.
  std::vector<WindowSetup> windows;
  std::vector<std::string> managed;  ///< windows handed to the window manager
  std::string record_after;          ///< the last-map record starts as "before"
};

class FocusWithId : public LastMapFocus, public ::testing::WithParamInterface<WithIdCase> {};

TEST_P(FocusWithId, ReusesTheRightWindow) {
  const auto& c = GetParam();
  // A starting value unlike "m1" makes a rewrite of the record visible. It changes in the cases
  // that end in `map-window-1`; reusing `daily-notes` or `tasks`, or finding the map already
  // visible, leaves "before" in place.
  track_last_normal_map(app(), "before");
  open({.label = "main"});
  open_all(c.windows);
  mark();
  // The JSON library turns a braced list of pairs with string keys into an object, so this passes
  // {"mapId": "m1"}.
  auto answer = host->invoke(host->window("main"), "focus_last_map_with_id", {{"mapId", "m1"}});
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_TRUE(answer.value().is_null());
  EXPECT_EQ(lines().front(), "🎯 Focus last map with ID: m1");
  EXPECT_THAT(managed(), ElementsAreArray(c.managed));
  EXPECT_EQ(last_normal_map(app()), c.record_after);
}

// `daily-notes` is tried before `tasks`, and either fits if it shows the map itself or a route of
// its own kind: "/map/daily-2026-01" counts as daily, "/Daily" does not, and "/task" is enough for
// tasks. If neither fits, `map-window-1` is requested with the title "Tessil - Recent Map". A
// window whose address cannot be read is skipped, so a hidden `tasks` at "/map/m1" wins over a
// `daily-notes` at "/daily". An unreadable title only swaps in a fixed one, such as "Daily Notes".
INSTANTIATE_TEST_SUITE_P(
    Windows, FocusWithId,
    ::testing::Values(
        WithIdCase{"AlreadyShownByAVisibleWindow", {{.label = "map-window-3", .route = "/map/m1"}}, {}, "before"},
        WithIdCase{"DailyNotesShowingTheMapHidden",
                   {{.label = "daily-notes", .route = "/map/m1", .visible = false}},
                   {"'daily-notes' with title: 'daily-notes title'"},
                   "before"},
        WithIdCase{"DailyNotesShowingADailyMap",
                   {{.label = "daily-notes", .route = "/map/daily-2026-01"}},
                   {"'daily-notes' with title: 'daily-notes title'"},
                   "before"},
        WithIdCase{"BothMatchDailyNotesWins",
                   {{.label = "tasks", .route = "/dashboard/tasks"}, {.label = "daily-notes", .route = "/daily"}},
                   {"'daily-notes' with title: 'daily-notes title'"},
                   "before"},
        WithIdCase{"DailyIsCaseSensitive",
                   {{.label = "daily-notes", .route = "/Daily"}},
                   {"'map-window-1' with title: 'Tessil - Recent Map'"},
                   "m1"},
        WithIdCase{"TaskMatchesTasks",
                   {{.label = "daily-notes", .route = "/map/other"}, {.label = "tasks", .route = "/tasks"}},
                   {"'tasks' with title: 'tasks title'"},
                   "before"},
        WithIdCase{"UnreadableAddressIsPassedOver",
                   {{.label = "daily-notes", .route = "/daily", .failing = Request::Url},
                    {.label = "tasks", .route = "/map/m1", .visible = false}},
                   {"'tasks' with title: 'tasks title'"},
                   "before"},
        WithIdCase{"UnreadableTitleFallsBack",
                   {{.label = "daily-notes", .route = "/daily", .failing = Request::Title}},
                   {"'daily-notes' with title: 'Daily Notes'"},
                   "before"},
        WithIdCase{"UnreadableTasksTitleFallsBack",
                   {{.label = "tasks", .route = "/task", .failing = Request::Title}},
                   {"'tasks' with title: 'Tasks'"},
                   "before"},
        WithIdCase{"NeitherMatches",
                   {{.label = "daily-notes", .route = "/map/m2"}, {.label = "tasks", .route = "/map/m3"}},
                   {"'map-window-1' with title: 'Tessil - Recent Map'"},
                   "m1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LastMapFocus, AReusedDailyNotesWindowIsToldTheMap) {
  open({.label = "daily-notes", .route = "/daily", .visible = false});
  mark();
  focus_last_map_with_id(app(), "m1");
  // The two raw literals join into one script that is compared character for character, spacing
  // included. The event is how a window that is already loaded learns which map to show, so reuse
  // needs it as well as being made visible.
  EXPECT_THAT(scripts_in("daily-notes"),
              ElementsAre(R"(window.dispatchEvent(new CustomEvent('window-content-update', { detail: { "type": )"
                          R"("daily-notes-map", "id": "m1" } }));)"));
  EXPECT_TRUE(shell().window("daily-notes")->visible);
}

struct BadArgCase {
  std::string name;
  nlohmann::json args;
  std::string error;
};

class FocusWithIdArguments : public LastMapFocus, public ::testing::WithParamInterface<BadArgCase> {};

TEST_P(FocusWithIdArguments, AreRefusedBeforeAnyLine) {
  open({.label = "main"});
  mark();
  auto answer = host->invoke(host->window("main"), "focus_last_map_with_id", GetParam().args);
  ASSERT_FALSE(answer.ok());
  // Only the start of the message is compared, which leaves room for further text after the part
  // listed in the table.
  EXPECT_THAT(answer.error(), ::testing::StartsWith(GetParam().error));
  EXPECT_THAT(lines(), IsEmpty());
  EXPECT_THAT(ops(), IsEmpty());
  // The record was never set in this test, so an empty one shows that the refused call did not
  // store anything either.
  EXPECT_EQ(last_normal_map(app()), std::nullopt);
}

// A missing key and a value of the wrong type are both reported against `mapId`, but the text
// after the colon differs: the number 5 is named in the message and not converted to a string.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FocusWithIdArguments,
    ::testing::Values(BadArgCase{"Missing", nlohmann::json::object(),
                                 "invalid args `mapId` for command `focus_last_map_with_id`: command "
                                 "focus_last_map_with_id missing required key mapId"},
                      BadArgCase{"Number", {{"mapId", 5}},
                                 "invalid args `mapId` for command `focus_last_map_with_id`: invalid type: integer `5`"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessil::testing

/*
 * Runs the search for a window showing a map, and the two ways of opening a general map, against a
 * headless shell. Each table case lists the windows to open; the test opens them, sets a mark,
 * makes one call, and then compares the log lines and window requests made after the mark. The
 * tables thus describe rules of choice: which window is taken, which are passed over, and when a
 * new one is built. The last tests cover the single record of the last normal map, which opening a
 * general map writes.
 */
#include "lib/windows/map_windows.hpp"

#include "windows/windows_fixture.hpp"

namespace tessil::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Request = headless::HeadlessShell::Request;

// ---------------------------------------------------------------- find_window_with_map

struct FindCase {
  std::string name;
  // Opened in this order, which need not be the order in which they are searched.
  std::vector<WindowSetup> windows;
  std::string map_id;
  std::optional<std::string> found;  ///< the window brought forward, none when the search fails
};

class FindWindowWithMap : public WindowsTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindWindowWithMap, BringsForwardTheFirstVisibleWindowShowingTheMap) {
  const auto& c = GetParam();
  open_all(c.windows);
  // Set once the windows are open, so that opening them counts neither in the lines nor in the
  // requests checked below.
  mark();
  const bool answer = find_window_with_map(app(), c.map_id);

  auto logged = lines();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), "🔍 Searching for window with map: " + c.map_id);
  if (c.found) {
    EXPECT_TRUE(answer);
    // The first line was compared above and stands in for itself here; the matcher then fixes the
    // remaining lines and their number.
    EXPECT_THAT(logged, ElementsAre(logged.front(), "✅ Found map " + c.map_id + " in window '" + *c.found + "'",
                                    "🎯 Applying enhanced focus to window: '" + *c.found + "'"));
    // The order is part of the rule: the window is restored, shown and raised before it gets the
    // focus.
    EXPECT_THAT(ops(), ElementsAre("unminimize " + *c.found, "show " + *c.found, "always_on_top " + *c.found + " true",
                                   "focus " + *c.found));
  } else {
    EXPECT_FALSE(answer);
    EXPECT_THAT(logged, ElementsAre(logged.front(), "🔍 No existing window found for map: " + c.map_id));
    // A failed search sends no request, so the windows it passed over stay as they were.
    EXPECT_THAT(ops(), IsEmpty());
  }
}

// The cases describe a containment match on "/map/" plus the identifier, with letter case. So "ab"
// is found in "/map/abc", the empty identifier in "/map/zzz" but not in "/", and "m" in the query
// "/?from=/map/m". A window whose visibility or address cannot be read is passed over, while a
// minimised one still counts. Search order is not opening order: tasks, opened last, wins over
// map-window-1.
INSTANTIATE_TEST_SUITE_P(
    Searches, FindWindowWithMap,
    ::testing::Values(
        FindCase{"NoWindows", {}, "m", std::nullopt},
        FindCase{"VisibleGeneralWindow", {{.label = "map-window-1", .route = "/map/m"}}, "m", "map-window-1"},
        FindCase{"PerMapWindow", {{.label = "map-m", .route = "/map/m"}}, "m", "map-m"},
        FindCase{"OtherMapsPerMapWindowIsNotSearched", {{.label = "map-other", .route = "/map/m"}}, "m", std::nullopt},
        FindCase{"MainAndSplashAreNeverSearched",
                 {{.label = "main", .route = "/map/m"}, {.label = "splashscreen", .route = "/map/m"}},
                 "m",
                 std::nullopt},
        FindCase{"FirstInSearchOrderWins",
                 {{.label = "map-m", .route = "/map/m"},
                  {.label = "map-window-1", .route = "/map/m"},
                  {.label = "tasks", .route = "/map/m"}},
                 "m",
                 "tasks"},
        FindCase{"HiddenIsPassedOver",
                 {{.label = "daily-notes", .route = "/map/m", .visible = false},
                  {.label = "map-window-3", .route = "/map/m"}},
                 "m",
                 "map-window-3"},
        FindCase{"MinimisedCountsAsVisible", {{.label = "overview", .route = "/map/m", .minimized = true}}, "m", "overview"},
        FindCase{"UnreadableVisibilityIsPassedOver",
                 {{.label = "tasks", .route = "/map/m", .failing = Request::Visibility}},
                 "m",
                 std::nullopt},
        FindCase{"UnreadableAddressIsPassedOver",
                 {{.label = "tasks", .route = "/map/m", .failing = Request::Url},
                  {.label = "map-window-2", .route = "/map/m"}},
                 "m",
                 "map-window-2"},
        FindCase{"CaseMatters", {{.label = "map-window-1", .route = "/map/M"}}, "m", std::nullopt},
        FindCase{"PrefixOfAnotherIdentifierMatches", {{.label = "map-window-1", .route = "/map/abc"}}, "ab", "map-window-1"},
        FindCase{"EmptyIdentifierMatchesAnyMap", {{.label = "map-window-2", .route = "/map/zzz"}}, "", "map-window-2"},
        FindCase{"EmptyIdentifierNeedsAMap", {{.label = "overview", .route = "/"}}, "", std::nullopt},
        FindCase{"QueryAndFragmentCount", {{.label = "tasks", .route = "/?from=/map/m"}}, "m", "tasks"}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- general map windows

enum class Road { Found, Reused, Created };

// A starting state and the road it must lead to. Found means the map is already on show, Reused
// that an open window is told to change, Created that a new window is built.
struct GeneralCase {
  std::string name;
  std::vector<WindowSetup> windows;
  // Selects manage_general_map_with_focus; the two functions can choose different windows from the
  // same state.
  bool with_focus;
  std::string target;  ///< the window that ends up showing (or told about) the map
  Road road;
  std::string map_id = "m";
};

class GeneralMapWindows : public WindowsTest, public ::testing::WithParamInterface<GeneralCase> {};

// Checks first what the roads share, which is the opening line, the closing record and a visible,
// focused target, and then what sets each road apart.
TEST_P(GeneralMapWindows, ChoosesTheWindowAndRecordsTheMap) {
  const auto& c = GetParam();
  open_all(c.windows);
  mark();
  if (c.with_focus) {
    manage_general_map_with_focus(app(), c.map_id, "Title");
  } else {
    manage_general_map(app(), c.map_id, "Title");
  }

  auto logged = lines();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), (c.with_focus ? "🔍 Managing general map with focus management: " : "🔍 Managing general map: ") +
                                c.map_id);
  // Recording is the last step on each road, even when the map was already on show.
  EXPECT_EQ(logged.back(), "📝 Tracked last normal map: " + c.map_id);
  EXPECT_EQ(last_normal_map(app()), c.map_id);

  auto target = shell().window(c.target);
  ASSERT_TRUE(target) << c.target;
  EXPECT_TRUE(target->visible);
  EXPECT_TRUE(target->focused);
  // Counts the creation of any window, so Found and Reused also prove that no other window was
  // built.
  const bool created = std::ranges::count_if(raw_ops(), [](const auto& op) { return op.op == "create"; }) > 0;
  switch (c.road) {
    case Road::Found:
      EXPECT_THAT(logged, Contains("✅ Found map " + c.map_id + " in window '" + c.target + "'"));
      // The page shows the map already, so it is told nothing.
      EXPECT_THAT(scripts_in(c.target), IsEmpty());
      EXPECT_FALSE(created);
      break;
    case Road::Reused:
      // The page learns of the new map through exactly one event, which carries the identifier.
      EXPECT_THAT(scripts_in(c.target),
                  ElementsAre(R"(window.dispatchEvent(new CustomEvent('window-content-update', { detail: { "type": "general-map", "id": ")" +
                              c.map_id + R"(" } }));)"));
      EXPECT_NE(target->title, "Title");  // a reused window keeps its title
      EXPECT_FALSE(created);
      break;
    case Road::Created:
      EXPECT_THAT(ops_on(c.target).front(), "create /map/" + c.map_id);
      EXPECT_EQ(target->title, "Title");
      EXPECT_THAT(scripts_in(c.target),
                  ElementsAre("window.dispatchEvent(new CustomEvent('window-type-set', { detail: 'last-map' }));"));
      break;
  }
}

// Visible and busy with another map. A plain call reuses it because it is map-window-1; a call
// with focus leaves it alone and builds map-m.
const WindowSetup kShowingOther{.label = "map-window-1", .route = "/map/other"};

// The map is searched for first, and a window is chosen only when that fails. The plain call
// prefers a hidden general window: with map-window-1 visible and map-window-2 hidden, map-window-2
// is reused. With only a visible map-window-2 showing "x", map-window-1 is created. With focus,
// the fallback is the map's own window, map-m. Unreadable visibility counts as not visible, so the
// search skips such a window but reuse accepts it.
INSTANTIATE_TEST_SUITE_P(
    Roads, GeneralMapWindows,
    ::testing::Values(
        GeneralCase{"NothingOpenCreatesTheFirstGeneralWindow", {}, false, "map-window-1", Road::Created},
        GeneralCase{"NothingOpenWithFocusCreatesTheMapsOwnWindow", {}, true, "map-m", Road::Created},
        GeneralCase{"VisibleWindowShowingTheMapIsFound", {{.label = "map-window-1", .route = "/map/m"}}, false,
                    "map-window-1", Road::Found},
        GeneralCase{"MinimisedDailyNotesShowingTheMapIsFound",
                    {{.label = "daily-notes", .route = "/map/m", .minimized = true}}, false, "daily-notes", Road::Found},
        GeneralCase{"WithFocusFindsTheMapInTasks", {{.label = "tasks", .route = "/map/m"}}, true, "tasks", Road::Found},
        GeneralCase{"VisibleFirstWindowShowingAnotherMapIsReused", {kShowingOther}, false, "map-window-1", Road::Reused},
        GeneralCase{"WithFocusLeavesAVisibleGeneralWindowAlone", {kShowingOther}, true, "map-m", Road::Created},
        GeneralCase{"HiddenWindowShowingTheMapIsReusedNotFound",
                    {{.label = "map-window-1", .route = "/map/m", .visible = false}}, false, "map-window-1",
                    Road::Reused},
        GeneralCase{"HiddenSecondWindowIsReused",
                    {kShowingOther, {.label = "map-window-2", .route = "/map/x", .visible = false}}, false,
                    "map-window-2", Road::Reused},
        GeneralCase{"WithFocusReusesAHiddenGeneralWindow",
                    {{.label = "map-window-3", .route = "/map/x", .visible = false}}, true, "map-window-3",
                    Road::Reused},
        GeneralCase{"UnreadableVisibilityMakesAWindowReusable",
                    {{.label = "map-window-2", .route = "/map/x", .failing = Request::Visibility}}, false,
                    "map-window-2", Road::Reused},
        GeneralCase{"VisibleSecondWindowIsNeverTakenFirstIsCreated",
                    {{.label = "map-window-2", .route = "/map/x"}}, false, "map-window-1", Road::Created},
        GeneralCase{"MapOnlyInMainOpensAGeneralWindow", {{.label = "main", .route = "/map/m"}}, false, "map-window-1",
                    Road::Created},
        GeneralCase{"WithFocusReusesTheMapsOwnHiddenWindow",
                    {{.label = "map-m", .route = "/map/m", .visible = false}}, true, "map-m", Road::Reused},
        GeneralCase{"PrefixIdentifierIsFoundInAnotherMapsWindow", {{.label = "map-window-1", .route = "/map/mx"}}, false,
                    "map-window-1", Road::Found},
        GeneralCase{"EmptyIdentifierIsFoundInAnyMapWindow", {{.label = "tasks", .route = "/map/x"}}, false, "tasks",
                    Road::Found, ""}),
    [](const auto& info) { return info.param.name; });

// The record follows the attempt, not its success: map-window-1 is never built, yet "m" is stored
// and its line is still the last.
TEST_F(WindowsTest, GeneralMapIsRecordedEvenWhenTheBuildFails) {
  shell().fail_next_create("no display");
  manage_general_map(app(), "m", "Title");
  EXPECT_FALSE(shell().find("map-window-1"));
  EXPECT_EQ(last_normal_map(app()), "m");
  EXPECT_EQ(lines().back(), "📝 Tracked last normal map: m");
}

// The record holds one value: none before the first call, then "second" replaces "first", though
// both calls log a line.
TEST_F(WindowsTest, LastNormalMapKeepsOnlyTheLatestRecord) {
  EXPECT_EQ(last_normal_map(app()), std::nullopt);
  track_last_normal_map(app(), "first");
  track_last_normal_map(app(), "second");
  EXPECT_EQ(last_normal_map(app()), "second");
  EXPECT_THAT(lines(), ElementsAre("📝 Tracked last normal map: first", "📝 Tracked last normal map: second"));
}

}  // namespace
}  // namespace tessil::testing

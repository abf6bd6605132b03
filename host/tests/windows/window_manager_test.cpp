/*
 * Checks how a window request is carried out: a window already open under the label is brought
 * forward and told its new map, otherwise one is built and told its type. Both roads end in the
 * same focus steps, with a pause before the focus. What comes seconds later, releasing
 * always_on_top, focusing again and showing a hidden main, is done by follow-up threads. These
 * stay queued until a test calls run_all, so most tests see the state right after the call. A test
 * clock gives the requests exact times.
 */
#include "lib/windows/window_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "lib/windows/window_spec.hpp"
#include "windows/windows_fixture.hpp"

namespace tessil::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Request = headless::HeadlessShell::Request;
using std::chrono::milliseconds;

class ManageWindowTest : public WindowsTest {
 protected:
  // The time of each request on `label` since the mark, counted from the mark.
  std::vector<std::pair<milliseconds, std::string>> timeline_of(const std::string& label, milliseconds t0) {
    std::vector<std::pair<milliseconds, std::string>> out;
    for (const auto& op : raw_ops()) {
      // Joins a request and its detail with a space, as in "always_on_top true"; without a detail
      // the request stands alone.
      if (op.label == label) out.emplace_back(op.at - t0, op.op + (op.detail.empty() ? "" : " " + op.detail));
    }
    return out;
  }
};

TEST_F(ManageWindowTest, ExistingWindowIsBroughtForwardAndToldTheNewMap) {
  open({.label = "map-window-1", .route = "/map/old"});
  mark();
  // The label alone decides. A window under it is open, so the title "T" is only logged, and "abc"
  // goes out as an event.
  manage_window(app(), window_spec("map-window-1", "T", "general-map", "abc"));

  EXPECT_THAT(lines(), ElementsAre("🔍 Managing window: 'map-window-1' with title: 'T'",
                                   "✅ Focusing existing window: 'map-window-1'",
                                   "✅ Preserving existing window title for 'map-window-1'",
                                   "🎯 Applying enhanced focus to window: 'map-window-1'"));
  EXPECT_THAT(scripts_in("map-window-1"),
              ElementsAre(R"(window.dispatchEvent(new CustomEvent('window-content-update', { detail: { "type": "general-map", "id": "abc" } }));)"));
  auto window = shell().window("map-window-1");
  EXPECT_EQ(window->title, "map-window-1 title");
  // The map change travels as an event and not as a navigation, so the address stays the old one.
  EXPECT_EQ(window->route, "/map/old");
  // An existing window starts one follow-up; a new one starts two.
  EXPECT_THAT(host->threads.started_names(), ElementsAre("enhanced-focus-follow-up"));
}

// Without a map there is nothing to tell the page, so the content event is left out and only the
// focus steps remain.
TEST_F(ManageWindowTest, ExistingWindowWithoutMapGetsNoEvent) {
  open({.label = "overview"});
  mark();
  manage_window(app(), overview_window_spec());
  EXPECT_THAT(scripts_in("overview"), IsEmpty());
  EXPECT_THAT(ops_on("overview"), ElementsAre("unminimize", "show", "always_on_top true", "focus"));
}

TEST_F(ManageWindowTest, HiddenMinimisedWindowIsRestoredAndShown) {
  open({.label = "tasks", .visible = false, .minimized = true});
  manage_window(app(), window_spec("tasks", "T", "tasks-map", "t"));
  auto window = shell().window("tasks");
  EXPECT_TRUE(window->visible);
  EXPECT_FALSE(window->minimized);
  EXPECT_TRUE(window->focused);
  // Still raised, because the release belongs to a follow-up that is not run here.
  EXPECT_TRUE(window->above);
}

TEST_F(ManageWindowTest, FailedContentUpdateIsLoggedAndFocusGoesOn) {
  // Scripts fail on this window. The failed update costs one log line, and the focus steps do not
  // depend on it.
  open({.label = "tasks", .failing = Request::Eval});
  mark();
  manage_window(app(), window_spec("tasks", "T", "tasks-map", "t"));
  EXPECT_THAT(lines(), ElementsAre("🔍 Managing window: 'tasks' with title: 'T'", "✅ Focusing existing window: 'tasks'",
                                   "✅ Preserving existing window title for 'tasks'",
                                   "❌ Failed to send content update: unreadable",
                                   "🎯 Applying enhanced focus to window: 'tasks'"));
  EXPECT_TRUE(shell().window("tasks")->focused);
}

TEST_F(ManageWindowTest, NewWindowIsBuiltToldItsTypeAndFocused) {
  mark();
  // Taken just before the call, so that the times below are offsets from its start.
  const auto t0 = host->clock.elapsed();
  manage_window(app(), window_spec("daily-notes", "Daily", "daily-notes-map", "d-1"));

  EXPECT_THAT(lines(), ElementsAre("🔍 Managing window: 'daily-notes' with title: 'Daily'",
                                   "➕ Creating new window: 'daily-notes'",
                                   "✅ Successfully created window: 'daily-notes'",
                                   "🎯 Applying enhanced focus to window: 'daily-notes'"));
  auto window = shell().window("daily-notes");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->route, "/map/d-1");
  EXPECT_EQ(window->title, "Daily");
  const auto& o = window->options;
  EXPECT_TRUE(o.resizable && o.decorated && o.visible && o.maximized && o.centered && o.always_on_top);
  // The window is built maximised, so no width or height is given.
  EXPECT_FALSE(o.width || o.height);
  // Everything happens at once except the focus, which comes after a pause of 100 ms. The type
  // event goes out right after the creation, before the window is raised.
  EXPECT_THAT(timeline_of("daily-notes", t0),
              ElementsAre(std::pair{milliseconds(0), std::string("create /map/d-1")},
                          std::pair{milliseconds(0),
                                    std::string("eval window.dispatchEvent(new CustomEvent('window-type-set', { detail: "
                                                "'daily-notes' }));")},
                          std::pair{milliseconds(0), std::string("unminimize")},
                          std::pair{milliseconds(0), std::string("show")},
                          std::pair{milliseconds(0), std::string("always_on_top true")},
                          std::pair{milliseconds(100), std::string("focus")}));
  EXPECT_THAT(host->threads.started_names(), ElementsAre("enhanced-focus-follow-up", "new-window-follow-up"));
}

// The kind "main" is told as last-map, and without a map the address is "/".
TEST_F(ManageWindowTest, MainKindTellsLastMap) {
  manage_window(app(), window_spec("main", "Tessil", "main", std::nullopt));
  EXPECT_THAT(shell().window("main")->scripts,
              ElementsAre("window.dispatchEvent(new CustomEvent('window-type-set', { detail: 'last-map' }));"));
  EXPECT_EQ(shell().window("main")->route, "/");
}

// A failed build stops before the focus steps: no request, no pause and no follow-up thread, as
// there is no window for them to act on.
TEST_F(ManageWindowTest, FailedBuildEndsTheRoad) {
  shell().fail_next_create("no display");
  mark();
  manage_window(app(), window_spec("tasks", "T", "tasks-map", "t"));
  EXPECT_THAT(lines(), ElementsAre("🔍 Managing window: 'tasks' with title: 'T'", "➕ Creating new window: 'tasks'",
                                   "❌ Failed to create window 'tasks': no display"));
  EXPECT_THAT(ops(), IsEmpty());
  EXPECT_EQ(host->threads.queued(), 0u);
  EXPECT_THAT(host->clock.sleeps(), IsEmpty());
}

TEST_F(ManageWindowTest, FailedTypeEventIsLoggedAndFocusGoesOn) {
  // Set by label before the window exists, so that it meets the first script the new window is
  // sent.
  shell().fail_request("tasks", Request::Eval, "page gone");
  mark();
  manage_window(app(), window_spec("tasks", "T", "tasks-map", "t"));
  EXPECT_THAT(lines(), ElementsAre("🔍 Managing window: 'tasks' with title: 'T'", "➕ Creating new window: 'tasks'",
                                   "✅ Successfully created window: 'tasks'",
                                   "❌ Failed to send window type event: page gone",
                                   "🎯 Applying enhanced focus to window: 'tasks'"));
  EXPECT_TRUE(shell().window("tasks")->focused);
}

// Runs both follow-ups of a new window. The first focus comes at 100 ms; always_on_top is released
// 3000 and 3500 ms after that, each release is followed by a focus 100 ms later, and main is shown
// at 4200 ms, which is 500 ms after the last focus.
TEST_F(ManageWindowTest, FollowUpsReleaseRefocusAndRestoreMainOnTime) {
  open({.label = "main", .visible = false});
  mark();
  const auto t0 = host->clock.elapsed();
  manage_window(app(), overview_window_spec());
  // Remembers where the lines of the follow-ups begin, since lines() returns the earlier ones as
  // well.
  const auto lines_before_follow_ups = lines().size();
  host->threads.run_all();

  auto overview = timeline_of("overview", t0);
  // Skips the six requests made by the call itself: create, eval, unminimize, show, always_on_top
  // and focus.
  std::vector<std::pair<milliseconds, std::string>> later(overview.begin() + 6, overview.end());
  // The two follow-ups run side by side on their own timelines: order their requests by time.
  std::ranges::stable_sort(later, {}, [](const auto& entry) { return entry.first; });
  EXPECT_THAT(later, ElementsAre(std::pair{milliseconds(3100), std::string("always_on_top false")},
                                 std::pair{milliseconds(3200), std::string("focus")},
                                 std::pair{milliseconds(3600), std::string("always_on_top false")},
                                 std::pair{milliseconds(3700), std::string("focus")}));
  // Main is shown but not focused, so the focus stays with the new window.
  EXPECT_THAT(timeline_of("main", t0), ElementsAre(std::pair{milliseconds(4200), std::string("show")}));
  auto all = lines();
  // The lines come from two follow-ups, so their order in the log is left open.
  EXPECT_THAT(std::vector(all.begin() + static_cast<std::ptrdiff_t>(lines_before_follow_ups), all.end()),
              ::testing::UnorderedElementsAre("🎯 Removing always_on_top for window: 'overview'",
                                              "✅ Window focus maintained successfully",
                                              "🔼 Restoring main window visibility"));
  EXPECT_TRUE(shell().window("main")->visible);
  EXPECT_FALSE(shell().window("overview")->above);
}

TEST_F(ManageWindowTest, WindowClosedWhileFollowUpsWaitOnlyLogsTheFinalFocus) {
  open({.label = "main"});
  manage_window(app(), window_spec("tasks", "T", "tasks-map", "t"));
  // Closed after the call but before the follow-ups run, so they wake up holding a window that is
  // gone.
  ASSERT_TRUE(shell().close(host->window("tasks")));
  // A new window under the same label is another window: the follow-ups must not touch it.
  open({.label = "tasks"});
  mark();
  // Both follow-ups still run, although their window is closed.
  EXPECT_EQ(host->threads.run_all(), 2u);
  // The releases that could not be made are silent; just one final focus reports its failure. Main
  // is visible, so no restore line appears.
  EXPECT_THAT(lines(), ElementsAre("🎯 Removing always_on_top for window: 'tasks'",
                                   "⚠️ Final focus attempt failed: window closed"));
  EXPECT_THAT(ops(), IsEmpty());
}

// The focus fails both during the call and in the follow-up, yet only the last attempt is logged.
// The window was already open and no map is given, so there is one follow-up and no content
// update.
TEST_F(ManageWindowTest, OnlyTheFinalFocusReportsItsFailure) {
  open({.label = "tasks", .failing = Request::Focus});
  mark();
  manage_window(app(), window_spec("tasks", "T", "tasks-map", std::nullopt));
  host->threads.run_all();
  EXPECT_THAT(lines(), ElementsAre("🔍 Managing window: 'tasks' with title: 'T'", "✅ Focusing existing window: 'tasks'",
                                   "✅ Preserving existing window title for 'tasks'",
                                   "🎯 Applying enhanced focus to window: 'tasks'",
                                   "🎯 Removing always_on_top for window: 'tasks'",
                                   "⚠️ Final focus attempt failed: unreadable"));
}

// The refusal hits the first thread started, the enhanced focus follow-up. The window is focused
// by the call itself, so it does not suffer, and the second follow-up still starts.
TEST_F(ManageWindowTest, RefusedFollowUpThreadIsLoggedAndTheWindowStaysFocused) {
  host->threads.refuse_next_start("Resource temporarily unavailable (os error 11)");
  mark();
  manage_window(app(), window_spec("tasks", "T", "tasks-map", "t"));
  EXPECT_THAT(lines(), ::testing::Contains("⚠️ Failed to start follow-up thread for window: 'tasks': Resource "
                                           "temporarily unavailable (os error 11)"));
  EXPECT_TRUE(shell().window("tasks")->focused);
  EXPECT_THAT(host->threads.started_names(), ElementsAre("new-window-follow-up"));
}

struct RestoreCase {
  std::string name;
  // No value means that main is not open at all.
  std::optional<WindowSetup> main;
  bool restored;
};

class RestoreMainWindow : public WindowsTest, public ::testing::WithParamInterface<RestoreCase> {};

// Both outcomes are exact: either one line and one show request, or nothing whatever.
TEST_P(RestoreMainWindow, ShowsMainOnlyWhenItIsHidden) {
  if (GetParam().main) open(*GetParam().main);
  mark();
  restore_main_window(app());
  if (GetParam().restored) {
    EXPECT_THAT(lines(), ElementsAre("🔼 Restoring main window visibility"));
    EXPECT_THAT(ops(), ElementsAre("show main"));
  } else {
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_THAT(ops(), IsEmpty());
  }
}

// Main is shown only when it reports itself hidden. A minimised main counts as visible, and one
// whose visibility cannot be read is left alone, whereas the map search treats that same failure
// as not visible.
INSTANTIATE_TEST_SUITE_P(
    MainStates, RestoreMainWindow,
    ::testing::Values(RestoreCase{"Hidden", WindowSetup{.label = "main", .visible = false}, true},
                      RestoreCase{"Visible", WindowSetup{.label = "main"}, false},
                      RestoreCase{"Minimised", WindowSetup{.label = "main", .minimized = true}, false},
                      RestoreCase{"Closed", std::nullopt, false},
                      RestoreCase{"Unreadable",
                                  WindowSetup{.label = "main", .visible = false, .failing = Request::Visibility}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessil::testing

/*
 * Checks what happens when a shortcut's action is executed by its display name. The name is turned
 * into an identifier, which selects a script for a page, a window operation or work on a thread of
 * its own; an unknown identifier only writes a line. Each test opens its windows, calls mark,
 * executes the action and then compares the log lines and shell operations recorded since the
 * mark. Threads are queued by the headless host, so their work happens only when a test calls
 * run_all.
 */
#include "lib/shortcuts/backend_actions.hpp"

#include "windows/windows_fixture.hpp"

namespace tessil::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using Request = headless::HeadlessShell::Request;

const std::string kTasks = "window.dispatchEvent(new CustomEvent('open-current-tasks'))";
const std::string kDailyNotes = "window.dispatchEvent(new CustomEvent('open-current-daily-notes'))";

using BackendActions = WindowsTest;

// ---------------------------------------------------------------- identifiers

struct NameCase {
  // Used as the suffix of the test's name, so the action name, which may hold blanks or be empty,
  // has a field of its own.
  std::string test;
  std::string name;
  std::optional<std::string> unknown_id;  ///< none: the name runs `open_current_tasks`
};

class ActionNames : public WindowsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ActionNames, DeriveTheIdentifierFromTheNameAlone) {
  const auto& c = GetParam();
  open({.label = "main"});
  // Comes after the window is opened, so that the operations of opening it are not counted below.
  mark();
  execute_backend_action(app(), c.name);
  if (c.unknown_id) {
    EXPECT_THAT(lines(), ElementsAre("Unknown backend action: " + *c.unknown_id + " (original: " + c.name + ")"));
    EXPECT_THAT(ops(), IsEmpty());
  } else {
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_THAT(scripts_in("main"), ElementsAre(kTasks));
  }
}

// The name is put in lower case and each blank becomes one underscore, so two blanks give two
// underscores and a trailing blank gives a trailing one. Tabs and hyphens stay as they are.
// Lower-casing goes beyond ASCII: Ö becomes ö, and the Kelvin sign becomes a plain k, which yields
// open_current_kasks and so matches no action.
INSTANTIATE_TEST_SUITE_P(
    Names, ActionNames,
    ::testing::Values(NameCase{"AnyLetterCase", "OPEN CURRENT TASKS", std::nullopt},
                      NameCase{"MixedCase", "open Current tASKS", std::nullopt},
                      NameCase{"DoubleBlank", "Open  Overview Page", "open__overview_page"},
                      NameCase{"Hyphens", "Open-Overview-Page", "open-overview-page"},
                      NameCase{"Tab", "Open\tCurrent Tasks", "open\tcurrent_tasks"},
                      NameCase{"GeneralCategoryName", "Show Quick Access Modal", "show_quick_access_modal"},
                      NameCase{"NonAsciiLetters", "Öffne Übersicht", "öffne_übersicht"},
                      NameCase{"KelvinSignIsNotAK", "Open Current \u212Aasks", "open_current_kasks"},
                      NameCase{"TrailingBlank", "Open Current Tasks ", "open_current_tasks_"},
                      NameCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.test; });

// ---------------------------------------------------------------- target window

struct TargetCase {
  std::string name;
  std::vector<WindowSetup> windows;
  // The order in which the shell lists the windows, set apart from the order in which they are
  // opened.
  std::vector<std::string> list_order;
  // None when no window can take the script, in which case no operation is expected.
  std::optional<std::string> target;
};

class ActionTarget : public WindowsTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ActionTarget, PageActionsGoToTheChosenWindow) {
  const auto& c = GetParam();
  open_all(c.windows);
  shell().set_list_order(c.list_order);
  mark();
  execute_backend_action(app(), "Open Current Daily Notes");
  EXPECT_THAT(lines(), IsEmpty());
  std::vector<std::string> expected;
  if (c.target) expected.push_back("eval " + *c.target + " " + kDailyNotes);
  EXPECT_THAT(ops(), ::testing::ElementsAreArray(expected));
}

// A window labelled main is chosen whatever its visibility, even when asking for it fails. Without
// main, the first listed window that reports itself visible is taken, and a failed query counts as
// not visible. If none is visible, the first listed one is used: in AllHiddenTakesTheFirstListed,
// overview is opened first but tasks is listed first, so tasks gets the script. With no windows at
// all, the action ends without an operation or a line.
INSTANTIATE_TEST_SUITE_P(
    Windows, ActionTarget,
    ::testing::Values(
        TargetCase{"HiddenMain", {{.label = "main", .visible = false}, {.label = "tasks"}}, {"tasks", "main"}, "main"},
        TargetCase{"MainWhoseVisibilityFails",
                   {{.label = "tasks"}, {.label = "main", .failing = Request::Visibility}},
                   {"tasks", "main"},
                   "main"},
        TargetCase{"FirstVisibleWithoutMain",
                   {{.label = "overview", .visible = false}, {.label = "tasks"}},
                   {"overview", "tasks"},
                   "tasks"},
        TargetCase{"MinimisedCountsAsVisible",
                   {{.label = "overview", .visible = false}, {.label = "tasks", .minimized = true}},
                   {"overview", "tasks"},
                   "tasks"},
        TargetCase{"AllHiddenTakesTheFirstListed",
                   {{.label = "overview", .visible = false}, {.label = "tasks", .visible = false}},
                   {"tasks", "overview"},
                   "tasks"},
        TargetCase{"FailedVisibilityIsPassedOver",
                   {{.label = "overview", .failing = Request::Visibility}, {.label = "tasks"}},
                   {"overview", "tasks"},
                   "tasks"},
        TargetCase{"OnlyUnreadableWindowsTakesTheFirstListed",
                   {{.label = "overview", .failing = Request::Visibility},
                    {.label = "tasks", .failing = Request::Visibility}},
                   {"overview", "tasks"},
                   "overview"},
        TargetCase{"NoWindows", {}, {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct ScriptCase {
  std::string name;
  std::string script;
};

class PageActions : public WindowsTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(PageActions, EvaluateTheirScriptInTheTargetWindowWithoutALine) {
  open({.label = "main", .visible = false});
  mark();
  execute_backend_action(app(), GetParam().name);
  EXPECT_THAT(lines(), IsEmpty());
  // The exact list shows that the hidden window is neither shown nor focused; the script is the
  // only operation.
  EXPECT_THAT(ops(), ElementsAre("eval main " + GetParam().script));
}

// These names contain blanks, which a test name may not, so the cases are left to be numbered.
INSTANTIATE_TEST_SUITE_P(Scripts, PageActions,
                         ::testing::Values(ScriptCase{"Navigate Back", "window.history.back()"},
                                           ScriptCase{"Navigate Forward", "window.history.forward()"},
                                           ScriptCase{"Open Current Tasks", kTasks},
                                           ScriptCase{"Open Current Daily Notes", kDailyNotes}));

TEST_F(BackendActions, AFailedEvaluationIsSilent) {
  // The window exists and is chosen, but its evaluation returns an error. The action drops that
  // error without logging it.
  open({.label = "main", .failing = Request::Eval});
  mark();
  execute_backend_action(app(), "Navigate Back");
  EXPECT_THAT(lines(), IsEmpty());
}

// ---------------------------------------------------------------- window actions

TEST_F(BackendActions, OverviewIsCreatedEvenWithoutAnyWindow) {
  mark();
  // Page actions do nothing when there is no window to run in, but this one creates the window it
  // needs.
  execute_backend_action(app(), "Open Overview Page");
  auto logged = lines();
  // Stops here on an empty list, since front() needs an element.
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), "🔍 Managing window: 'overview' with title: 'Overview'");
  for (const auto& line : logged) EXPECT_THAT(line, ::testing::Not(StartsWith("🧪")));
  auto overview = shell().window("overview");
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->title, "Overview");
  EXPECT_EQ(overview->route, "/");
  EXPECT_THAT(overview->scripts, ElementsAre("window.dispatchEvent(new CustomEvent('window-type-set', { detail: "
                                             "'overview' }));"));
}

TEST_F(BackendActions, AnExistingOverviewIsBroughtForwardNotDoubled) {
  open({.label = "overview", .visible = false});
  mark();
  execute_backend_action(app(), "open overview page");
  // The hidden window is found by its label and reused. The order is part of the check: it is
  // restored and shown before it is raised and given focus.
  EXPECT_THAT(ops_on("overview"), ElementsAre("unminimize", "show", "always_on_top true", "focus"));
  EXPECT_EQ(shell().list().size(), 1u);
}

TEST_F(BackendActions, FocusLastMapRunsTheSmartFocusOnAThreadOfItsOwn) {
  open({.label = "main", .visible = false});
  mark();
  execute_backend_action(app(), "Focus Last Map");
  // Returned at once: the focus waits on its own thread.
  EXPECT_THAT(lines(), IsEmpty());
  // The work is queued but has not run, which shows that the action returns without waiting for
  // it.
  EXPECT_EQ(host->threads.queued(), 1u);
  EXPECT_THAT(host->threads.started_names(), ElementsAre("focus-last-map"));

  host->threads.run_all();
  // No map has been tracked in this test, so the focus falls back to the main window.
  EXPECT_THAT(lines(), ElementsAre("🎯 Smart focus last map triggered",
                                   "🎯 No last normal map tracked - focusing main window", "✅ Focused main window"));
  // Unlike opening the overview, this path does not put the window on top.
  EXPECT_THAT(ops_on("main"), ElementsAre("unminimize", "show", "focus"));
}

TEST_F(BackendActions, ARefusedFocusThreadWritesOneLine) {
  open({.label = "main", .visible = false});
  host->threads.refuse_next_start("no threads left");
  mark();
  execute_backend_action(app(), "Focus Last Map");
  EXPECT_THAT(lines(), ElementsAre("❌ DEBUG: Failed to start shortcut thread: no threads left"));
  // Refused work is not queued for later, so there is nothing to run and the window stays as it
  // was.
  EXPECT_EQ(host->threads.run_all(), 0u);
  EXPECT_THAT(ops(), IsEmpty());
}

}  // namespace
}  // namespace tessil::testing

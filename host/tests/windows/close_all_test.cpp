/*
 * Runs the `close_all_windows_except_current` command against a test host and checks which windows
 * get a close request, in what order, and what stays open. The command closes the others,
 * re-registers the global shortcuts and, for a caller that is not `main`, creates a fresh `main`
 * before closing the caller. Most tests open their windows first and then call mark(), so that the
 * recorded requests and log lines they read come from the command alone.
 */
#include "lib/windows/close_all.hpp"

#include <algorithm>
#include <set>

#include "lib/shortcuts/registration.hpp"
#include "shortcuts/registration_support.hpp"
#include "windows/windows_fixture.hpp"

namespace tessil::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using nlohmann::json;

class CloseAllTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    install_close_all_command(app().dispatcher());
  }

  Answer close_all_from(const WindowRef& caller, json args = json::object()) {
    return host->invoke(caller, "close_all_windows_except_current", std::move(args));
  }
  // Labels that got a close request since the mark.
  std::multiset<std::string> closed() {
    // A multiset keeps repeats, so a window asked to close twice shows up as two entries and fails
    // the comparison.
    std::multiset<std::string> labels;
    for (const auto& op : raw_ops()) {
      if (op.op == "close") labels.insert(op.label);
    }
    return labels;
  }
  // Reads the shell's window list instead of the recorded requests, so a close that was asked for
  // but had no effect still shows here.
  std::set<std::string> open_labels() {
    std::set<std::string> labels;
    for (const auto& window : shell().list()) labels.insert(window.label);
    return labels;
  }
  // This command's own lines, without the re-registration's.
  std::vector<std::string> own_lines() {
    std::vector<std::string> kept;
    for (const auto& line : lines()) {
      // The emoji alone would not do as a filter: the re-registration's "🔄 Updating global
      // shortcuts immediately..." starts with it too, so each prefix takes in the words that
      // follow.
      if (line.starts_with("🔄 Closing") || line.starts_with("🔄 Replacing") || line.starts_with("⚠️ Failed to update")) kept.push_back(line);
    }
    return kept;
  }
};

// ---------------------------------------------------------------- which windows go

struct CloseAllCase {
  std::string name;
  std::string caller;
  std::vector<WindowSetup> others;
  std::multiset<std::string> closed;  ///< the caller's own close included
  // True for the cases whose caller is not `main`, even if a `main` was open at the start, because
  // that one is closed with the others.
  bool new_main;
  std::set<std::string> left;
};

void PrintTo(const CloseAllCase& c, std::ostream* os) { *os << c.name; }

class CloseAllWindows : public CloseAllTest, public ::testing::WithParamInterface<CloseAllCase> {};

TEST_P(CloseAllWindows, ClosesAllButTheCallerAndTheSplash) {
  const auto& c = GetParam();
  store_shortcut_record(*host, default_shortcut_record());
  const WindowRef caller = open({.label = c.caller});
  open_all(c.others);
  mark();

  auto answer = close_all_from(caller);
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, nullptr);
  EXPECT_EQ(closed(), c.closed);
  EXPECT_EQ(open_labels(), c.left);
  EXPECT_EQ(registered(*host), default_global_combinations());

  const auto ops = raw_ops();
  const auto creates = std::count_if(ops.begin(), ops.end(), [](const auto& op) { return op.op == "create"; });
  EXPECT_EQ(creates, c.new_main ? 1 : 0);
  if (c.new_main) {
    auto main = shell().window("main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->route, "/");
    EXPECT_EQ(main->title, "Tessil");
    EXPECT_THAT(main->scripts, Contains(::testing::HasSubstr("last-map")));
  }
}

// In FromDailyNotesWithMainOpen, `main` and `tasks` are closed, a new `main` is created and
// `daily-notes` goes last, so three closes and one create leave just {"main"}. The case name
// becomes part of the test name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseAllWindows,
    ::testing::Values(
        CloseAllCase{"FromMain", "main", {{"daily-notes"}, {"overview"}, {"map-window-1"}},
                     {"daily-notes", "overview", "map-window-1"}, false, {"main"}},
        // The old `main` is gone before the replacement is asked for, so a fresh one is built.
        CloseAllCase{"FromDailyNotesWithMainOpen", "daily-notes", {{"main"}, {"tasks"}},
                     {"main", "tasks", "daily-notes"}, true, {"main"}},
        CloseAllCase{"FromTheOnlyWindowWhichIsNotMain", "tasks", {}, {"tasks"}, true, {"main"}},
        CloseAllCase{"FromMainAlone", "main", {}, {}, false, {"main"}},
        CloseAllCase{"SparesOnlyTheExactSplashLabel", "main", {{"splashscreen"}, {"Splashscreen"}, {"splashscreen "}},
                     {"Splashscreen", "splashscreen "}, false, {"main", "splashscreen"}},
        CloseAllCase{"ClosesHiddenAndMinimisedWindows", "overview",
                     {{.label = "map-window-2", .visible = false}, {.label = "main", .visible = false},
                      {.label = "tasks", .minimized = true}},
                     {"map-window-2", "main", "tasks", "overview"}, true, {"main"}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- order and lines

TEST_F(CloseAllTest, ReplacesANonMainCallerAfterTheOthersHaveGone) {
  store_shortcut_record(*host, default_shortcut_record());
  const WindowRef caller = open({.label = "daily-notes"});
  const WindowRef old_main = open({.label = "main"});
  open({.label = "tasks"});
  mark();

  ASSERT_TRUE(close_all_from(caller));
  auto own = own_lines();
  ASSERT_EQ(own.size(), 4u);
  EXPECT_EQ(own[0], "🔄 Closing all windows except 'daily-notes'");
  // Compared as a set because the order in which the other windows are closed is left open; only
  // their place between the first and last line is fixed.
  EXPECT_EQ(std::set<std::string>(own.begin() + 1, own.begin() + 3),
            (std::set<std::string>{"🔄 Closing window: main", "🔄 Closing window: tasks"}));
  EXPECT_EQ(own[3], "🔄 Replacing 'daily-notes' with new main window");

  // Closes of the others, the re-registration, then the new main, and the caller last.
  std::vector<std::string> sequence;
  for (const auto& op : raw_ops()) {
    if (op.op == "close" || op.op == "create") sequence.push_back(op.op + " " + op.label);
  }
  ASSERT_EQ(sequence.size(), 4u);
  EXPECT_THAT(std::vector(sequence.begin() + 2, sequence.end()), ElementsAre("create main", "close daily-notes"));
  // Both windows carry the label `main`, so only the differing id proves that the old one was
  // replaced and not kept.
  EXPECT_NE(shell().window("main")->ref.id, old_main.id);

  auto all = lines();
  // Gives the index of the first match, or all.size() for a line that was not written, so a
  // missing left-hand line fails the comparisons below. It searches the full log because
  // own_lines() drops the re-registration's lines.
  auto position = [&](const std::string& line) { return std::find(all.begin(), all.end(), line) - all.begin(); };
  EXPECT_LT(position("🔄 Closing window: tasks"), position("🔄 Updating global shortcuts immediately..."));
  EXPECT_LT(position("✅ Global shortcuts updated successfully. Total registered: 4"),
            position("🔄 Replacing 'daily-notes' with new main window"));
}

// With no other window and `main` itself as the caller there is nothing to close or create, hence
// no window requests at all, yet the shortcuts are still registered again.
TEST_F(CloseAllTest, FromMainAloneLogsOnlyItsStartAndReregisters) {
  store_shortcut_record(*host, default_shortcut_record());
  const WindowRef main = open({.label = "main"});
  mark();
  ASSERT_TRUE(close_all_from(main));
  EXPECT_THAT(own_lines(), ElementsAre("🔄 Closing all windows except 'main'"));
  EXPECT_EQ(lines().back(), "✅ Global shortcuts updated successfully. Total registered: 4");
  EXPECT_THAT(ops(), IsEmpty());
}

TEST_F(CloseAllTest, AFailedReregistrationStillReplacesAndAnswersNull) {
  ASSERT_TRUE(app().storage().initialize());  // nothing stored
  // Registered directly, without a stored record, so that the empty result at the end shows the
  // old registration being dropped even though loading the new ones failed. The failure reaches
  // the log as a warning, while the caller still gets null.
  ASSERT_TRUE(host->hot_keys.register_shortcut(Combination{Modifiers{}.with(Modifiers::kControl), KeyCode::KeyA}));
  const WindowRef caller = open({.label = "map-window-1"});
  open({.label = "main"});
  mark();

  auto answer = close_all_from(caller);
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, nullptr);
  EXPECT_THAT(own_lines(), ElementsAre("🔄 Closing all windows except 'map-window-1'", "🔄 Closing window: main",
                                       "⚠️ Failed to update global shortcuts: Failed to load shortcuts: No shortcuts found in storage",
                                       "🔄 Replacing 'map-window-1' with new main window"));
  EXPECT_THAT(registered(*host), IsEmpty());
  EXPECT_EQ(open_labels(), (std::set<std::string>{"main"}));
}

TEST_F(CloseAllTest, ACallerAlreadyGoneIsDroppedSilently) {
  store_shortcut_record(*host, default_shortcut_record());
  const WindowRef caller = open({.label = "tasks"});
  // Leaves `caller` as a reference to a window that no longer exists. The command must still
  // answer null and build the new `main`.
  ASSERT_TRUE(shell().close(caller));
  mark();

  auto answer = close_all_from(caller);
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, nullptr);
  EXPECT_EQ(open_labels(), (std::set<std::string>{"main"}));
  EXPECT_THAT(lines(), Not(Contains(::testing::HasSubstr("window closed"))));
}

TEST_F(CloseAllTest, IgnoresArguments) {
  store_shortcut_record(*host, default_shortcut_record());
  const WindowRef main = open({.label = "main"});
  open({.label = "overview"});
  // Both arguments name `overview` as if to spare it; it is closed all the same, since only the
  // calling window decides what is kept.
  auto answer = close_all_from(main, {{"windowLabel", "overview"}, {"keep", json::array({"overview"})}});
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(open_labels(), (std::set<std::string>{"main"}));
}

}  // namespace
}  // namespace tessil::testing

/*
 * Checks the path from a hot-key press to the action it runs. The handler writes two lines and
 * starts one thread; that thread loads the stored record, compares the pressed combination with
 * the primary and alternative shortcuts of the global entries, and executes the action of the
 * first match. The tests follow this path with valid, broken and missing records. They store the
 * record and open the windows before calling mark, because only lines and operations after the
 * mark are compared.
 */
#include "lib/shortcuts/press.hpp"

#include <algorithm>
#include <fstream>

#include "shortcuts/press_fixture.hpp"

namespace tessil::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;
using nlohmann::json;

const Combination kCtrlShiftP = combo(kCtrlShift, KeyCode::KeyP);
const Combination kCtrlAltShiftP = combo(kCtrlAltShift, KeyCode::KeyP);
const std::string kTasksScript = "window.dispatchEvent(new CustomEvent('open-current-tasks'))";

// ---------------------------------------------------------------- press entry

TEST_F(PressTest, AReleaseWritesNothingAndStartsNoThread) {
  mark();
  // The handler is called for releases too and has to ignore them, or each use of a shortcut would
  // run its action twice.
  host->hot_keys.release(kCtrlShiftP);
  EXPECT_THAT(lines(), IsEmpty());
  EXPECT_EQ(host->threads.queued(), 0u);
}

TEST_F(PressTest, APressWritesTwoLinesAndHandsTheCombinationToOneThread) {
  store(record_with_global({{"Open Current Tasks", entry("mod+shift+KeyP")}}));
  open({.label = "main"});
  mark();
  host->hot_keys.press(kCtrlShiftP);
  // The release adds no line and no thread to what the press has already caused.
  host->hot_keys.release(kCtrlShiftP);
  // The handler has returned with the work still queued: it waits for nothing.
  EXPECT_THAT(lines(), ElementsAre("🎯 DEBUG: SHORTCUT HANDLER TRIGGERED!",
                                   "   DEBUG: Received shortcut: (Modifiers(CONTROL | SHIFT), KeyP)"));
  EXPECT_EQ(host->threads.queued(), 1u);
  EXPECT_THAT(scripts_in("main"), IsEmpty());

  // Loading, matching and the action all happen here, on the queued thread.
  host->threads.run_all();
  EXPECT_THAT(handling_lines(), ElementsAre("🔍 DEBUG: Checking primary shortcut Open Current Tasks: (Modifiers(CONTROL "
                                            "| SHIFT), KeyP) vs (Modifiers(CONTROL | SHIFT), KeyP) = true",
                                            "🎯 DEBUG: Executing action: Open Current Tasks"));
  EXPECT_THAT(scripts_in("main"), ElementsAre(kTasksScript));
}

TEST_F(PressTest, TwoQuickPressesAreHandledOnTwoThreadsEachRunningItsActionOnce) {
  store(record_with_global({{"Open Current Tasks", entry("mod+shift+KeyP")}}));
  open({.label = "main"});
  mark();
  host->hot_keys.press(kCtrlShiftP);
  host->hot_keys.press(kCtrlShiftP);
  // Two lines for each press. The second is not merged with the first, although the first has not
  // been handled yet.
  EXPECT_THAT(lines(), SizeIs(4));
  EXPECT_EQ(host->threads.queued(), 2u);
  host->threads.run_all();
  EXPECT_THAT(scripts_in("main"), ElementsAre(kTasksScript, kTasksScript));
}

TEST_F(PressTest, ARefusedThreadDropsThePressWithOneLine) {
  store(record_with_global({{"Open Current Tasks", entry("mod+shift+KeyP")}}));
  open({.label = "main"});
  host->threads.refuse_next_start("Resource temporarily unavailable (os error 11)");
  mark();
  host->hot_keys.press(kCtrlShiftP);
  EXPECT_THAT(lines(), ElementsAre(StartsWith("🎯 DEBUG: SHORTCUT HANDLER"), StartsWith("   DEBUG: Received"),
                                   "❌ DEBUG: Failed to start shortcut thread: Resource temporarily unavailable (os "
                                   "error 11)"));
  // The refused work was never queued, so running the queue cannot bring the press back.
  EXPECT_EQ(host->threads.run_all(), 0u);
  EXPECT_THAT(scripts_in("main"), IsEmpty());

  // The next press is handled as usual.
  press_and_handle(kCtrlShiftP);
  EXPECT_THAT(scripts_in("main"), ElementsAre(kTasksScript));
}

// ---------------------------------------------------------------- matching

struct MatchCase {
  std::string name;
  json global;  ///< the stored `global` category
  Combination pressed;
  std::vector<std::string> handling;  ///< the handling lines, in order
  bool tasks_script_sent;             ///< whether "Open Current Tasks" ran
};

// Each case stores its own global category, sends one press and compares the handling lines in
// full, so an extra check or a missing one fails the test.
class PressMatching : public PressTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(PressMatching, RunsTheActionOfTheMatchingEntryOnly) {
  const auto& c = GetParam();
  store(record_with_global(c.global));
  // The tasks action needs a window to run its script in; without one, a match would leave no
  // script to look for.
  open({.label = "main"});
  mark();
  press_and_handle(c.pressed);
  EXPECT_THAT(handling_lines(), ::testing::ElementsAreArray(c.handling));
  EXPECT_EQ(scripts_in("main"), c.tasks_script_sent ? std::vector<std::string>{kTasksScript} : std::vector<std::string>{});
}

// The tail shared by the check lines in these cases. They all press Ctrl+Shift+P, and the result,
// true or false, follows it.
const std::string kPressed = " vs (Modifiers(CONTROL | SHIFT), KeyP) = ";

// An entry takes part only when isGlobal is true; false, null and a missing member all skip it
// without a line. Both shortcuts of an entry are looked at even if the first one matches:
// BothMatchOneAction writes two checks ending in true, yet runs the action once. An alternative of
// null is absent and writes nothing, whereas an empty text is parsed and fails with an empty key
// name. The comparison is between parsed keys, so "ctrl+shift+p" equals "mod+shift+KeyP", and
// Ctrl+Alt+Shift does not match a press of Ctrl+Shift.
INSTANTIATE_TEST_SUITE_P(
    Entries, PressMatching,
    ::testing::Values(
        MatchCase{"OtherWritingOfTheSameKeys",
                  {{"Open Current Tasks", PressTest::entry("ctrl+shift+p")}},
                  kCtrlShiftP,
                  {"🔍 DEBUG: Checking primary shortcut Open Current Tasks: (Modifiers(CONTROL | SHIFT), KeyP)" + kPressed +
                       "true",
                   "🎯 DEBUG: Executing action: Open Current Tasks"},
                  true},
        MatchCase{"NotMarkedGlobal",
                  {{"Open Current Tasks", PressTest::entry("mod+shift+KeyP", nullptr, false)},
                   {"Open Current Daily Notes", PressTest::entry("mod+shift+KeyP", nullptr, nullptr)},
                   {"Open Overview Page", PressTest::entry("mod+shift+KeyP", nullptr, json(json::value_t::discarded))}},
                  kCtrlShiftP,
                  {},
                  false},
        MatchCase{"EmptyPrimaryMatchingAlternative",
                  {{"Open Current Tasks", PressTest::entry("", "shift+ctrl+KeyP")}},
                  kCtrlShiftP,
                  {"❌ DEBUG: Failed to parse primary shortcut Open Current Tasks: Unknown key: ",
                   "🔍 DEBUG: Checking alternative shortcut Open Current Tasks: (Modifiers(CONTROL | SHIFT), KeyP)" +
                       kPressed + "true",
                   "🎯 DEBUG: Executing action: Open Current Tasks"},
                  true},
        MatchCase{"BothMatchOneAction",
                  {{"Open Current Tasks", PressTest::entry("mod+shift+KeyP", "ctrl+shift+p")}},
                  kCtrlShiftP,
                  {"🔍 DEBUG: Checking primary shortcut Open Current Tasks: (Modifiers(CONTROL | SHIFT), KeyP)" + kPressed +
                       "true",
                   "🔍 DEBUG: Checking alternative shortcut Open Current Tasks: (Modifiers(CONTROL | SHIFT), KeyP)" +
                       kPressed + "true",
                   "🎯 DEBUG: Executing action: Open Current Tasks"},
                  true},
        MatchCase{"EmptyAlternativeIsPresentAndFails",
                  {{"Open Current Tasks", PressTest::entry("mod+shift+KeyT", "")}},
                  kCtrlShiftP,
                  {"🔍 DEBUG: Checking primary shortcut Open Current Tasks: (Modifiers(CONTROL | SHIFT), KeyT)" + kPressed +
                       "false",
                   "❌ DEBUG: Failed to parse alternative shortcut Open Current Tasks: Unknown key: "},
                  false},
        MatchCase{"ModifiersMustBeEqualAsAWhole",
                  {{"Open Current Tasks", PressTest::entry("mod+alt+shift+KeyP")}},
                  kCtrlShiftP,
                  {"🔍 DEBUG: Checking primary shortcut Open Current Tasks: (Modifiers(ALT | CONTROL | SHIFT), KeyP)" +
                       kPressed + "false"},
                  false},
        MatchCase{"EmptyGlobalCategory", json::object(), kCtrlShiftP, {}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(PressTest, TheDefaultOverviewShortcutOpensTheOverviewWindow) {
  // No window is opened first, so the overview found at the end was created by the action.
  store(default_record());
  mark();
  press_and_handle(kCtrlShiftP);
  auto handled = handling_lines();
  // The lines below index from the end and need at least two elements.
  ASSERT_THAT(handled, SizeIs(::testing::Ge(2u)));
  // The check that matches comes directly before the action line, so no entry is checked after a
  // match.
  EXPECT_EQ(handled[handled.size() - 2],
            "🔍 DEBUG: Checking primary shortcut Open Overview Page: (Modifiers(CONTROL | SHIFT), KeyP)" + kPressed +
                "true");
  EXPECT_EQ(handled.back(), "🎯 DEBUG: Executing action: Open Overview Page");
  // How many entries come before the match is left open; they only have to be misses.
  EXPECT_THAT(std::vector<std::string>(handled.begin(), handled.end() - 2), Each(EndsWith(" = false")));
  auto overview = shell().window("overview");
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->title, "Overview");
  EXPECT_EQ(overview->route, "/");
}

TEST_F(PressTest, AnUnstoredCombinationChecksEveryGlobalEntryAndRunsNothing) {
  store(default_record());
  open({.label = "main"});
  mark();
  press_and_handle(kCtrlAltShiftP);
  const std::string vs = " vs (Modifiers(ALT | CONTROL | SHIFT), KeyP) = false";
  // Nothing matches, so the search goes through all four global entries. Their order is not part
  // of the check. The Focus Last Map entry has the same modifiers as the press and differs only in
  // its key, which is enough to rule it out.
  EXPECT_THAT(handling_lines(),
              UnorderedElementsAre(
                  "🔍 DEBUG: Checking primary shortcut Open Overview Page: (Modifiers(CONTROL | SHIFT), KeyP)" + vs,
                  "🔍 DEBUG: Checking primary shortcut Focus Last Map: (Modifiers(ALT | CONTROL | SHIFT), KeyS)" + vs,
                  "🔍 DEBUG: Checking primary shortcut Open Current Daily Notes: (Modifiers(ALT | CONTROL | SHIFT), KeyD)" +
                      vs,
                  "🔍 DEBUG: Checking primary shortcut Open Current Tasks: (Modifiers(ALT | CONTROL | SHIFT), KeyT)" + vs));
  // Nothing is left in the queue, so no action started a thread of its own.
  EXPECT_EQ(host->threads.run_all(), 0u);
  EXPECT_THAT(ops(), IsEmpty());
}

TEST_F(PressTest, OtherCategoriesNeverMatch) {
  json record = record_with_global(json::object());
  for (const char* category : {"general", "map", "style"}) {
    // These entries are marked global and hold the pressed combination, so only the category they
    // are stored under keeps them out.
    record["config"][category] = {{"Open Current Tasks", entry("mod+shift+KeyP", nullptr, true, category)}};
  }
  store(record);
  open({.label = "main"});
  mark();
  press_and_handle(kCtrlShiftP);
  EXPECT_THAT(handling_lines(), IsEmpty());
  EXPECT_THAT(ops(), IsEmpty());
}

TEST_F(PressTest, AnEntryThatDoesNotParseLeavesTheOthersToBeTried) {
  // Neither "1" nor "F5" is a key the parser knows, so both shortcuts of the first entry fail. The
  // alternative is still tried after the primary has failed, and the other entry is still checked
  // after both.
  store(record_with_global({{"Broken", entry("mod+1", "mod+F5")}, {"Open Current Tasks", entry("mod+shift+KeyT")}}));
  mark();
  press_and_handle(kCtrlShiftP);
  EXPECT_THAT(handling_lines(),
              UnorderedElementsAre("❌ DEBUG: Failed to parse primary shortcut Broken: Unknown key: 1",
                                   "❌ DEBUG: Failed to parse alternative shortcut Broken: Unknown key: F5",
                                   "🔍 DEBUG: Checking primary shortcut Open Current Tasks: (Modifiers(CONTROL | SHIFT), "
                                   "KeyT)" + kPressed + "false"));
}

TEST_F(PressTest, TwoEntriesWithOneCombinationRunExactlyOneAction) {
  // The two texts are written differently but parse to the same combination.
  store(record_with_global({{"Open Current Tasks", entry("mod+shift+KeyP")},
                            {"Open Current Daily Notes", entry("ctrl+shift+KeyP")}}));
  open({.label = "main"});
  mark();
  press_and_handle(kCtrlShiftP);
  // Only the number of actions is fixed, not which entry wins, so the test does not depend on the
  // order of the entries.
  EXPECT_THAT(scripts_in("main"), SizeIs(1));
  const auto logged = lines();
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.starts_with("🎯 DEBUG: Executing action: "); }),
            1);
}

// ---------------------------------------------------------------- records that cannot be used

enum class Stored { StorageNotInitialised, NoRecord, UnreadableFile, RefusedByTheReaders, NothingMarkedGlobal };

struct UnusableCase {
  // The state of the storage to set up before the presses.
  Stored stored;
  std::string handler_line_start;  ///< empty: the load succeeds and no entry is checked
};

// Adds a step that puts the storage into one of the unusable states. Three of them return early
// with no record stored through the service; the other two change the default record and store it.
class PressWithUnusableRecord : public PressTest, public ::testing::WithParamInterface<UnusableCase> {
 protected:
  void arrange(Stored stored) {
    json record = default_record();
    switch (stored) {
      case Stored::StorageNotInitialised:
        // Leaves the storage as the start-up left it, so the load itself has to fail.
        return;
      case Stored::NoRecord:
        ASSERT_TRUE(app().storage().initialize());
        return;
      case Stored::UnreadableFile: {
        ASSERT_TRUE(app().storage().initialize());
        const auto folder = home() / "data" / "Tessil" / "Maps" / "shortcuts";
        std::filesystem::create_directories(folder);
        // Cut-off JSON is written directly to the file, since storing through the service would
        // produce a readable one. The temporary stream closes at the end of the statement, so the
        // bytes are in the file before a press reads it.
        std::ofstream(folder / "shortcut_configuration.json") << "{\"data\": [";
        return;
      }
      case Stored::RefusedByTheReaders:
        // A floating-point number where the readers refuse one. The storage accepts it, so the
        // failure appears only when the record is parsed.
        record["timestamp"] = 2.0;
        break;
      case Stored::NothingMarkedGlobal:
        // The record still loads, but none of its entries may be checked, so the handler stays
        // silent.
        for (auto& [name, data] : record["config"]["global"].items()) data["isGlobal"] = nullptr;
        break;
    }
    store(record);
  }
};

TEST_P(PressWithUnusableRecord, WritesTheFailureRunsNothingAndKeepsTheRecord) {
  const auto& c = GetParam();
  arrange(c.stored);
  open({.label = "main"});
  // Empty when there is no file, so the comparison at the end also shows that a failed load does
  // not create one.
  const std::string before = record_file_text();
  mark();
  // The four combinations the start-up registers when nothing usable is stored.
  for (KeyCode key : {KeyCode::KeyS, KeyCode::KeyD, KeyCode::KeyT}) press_and_handle(combo(kCtrlAltShift, key));
  press_and_handle(kCtrlShiftP);
  auto handled = handling_lines();
  if (c.handler_line_start.empty()) {
    EXPECT_THAT(handled, IsEmpty());
  } else {
    // One failure line for each of the four presses: the record is loaded anew each time, and an
    // earlier failure does not silence later ones.
    EXPECT_THAT(handled, SizeIs(4));
    EXPECT_THAT(handled, Each(StartsWith(c.handler_line_start)));
  }
  // There is no fallback to the default shortcuts: although these combinations are registered, a
  // press runs nothing without a usable record.
  EXPECT_THAT(ops(), IsEmpty());
  EXPECT_EQ(record_file_text(), before);
}

const std::string kLoadFailed = "❌ DEBUG: Failed to load shortcuts in handler: ";

// Only the start of each line is compared, so the details that follow a message are left open. For
// the unreadable file the text stops before the parser's own words. The last case has no expected
// start because its load succeeds.
INSTANTIATE_TEST_SUITE_P(
    Records, PressWithUnusableRecord,
    ::testing::Values(
        UnusableCase{Stored::StorageNotInitialised, kLoadFailed + "Failed to load shortcuts: Storage not initialized"},
        UnusableCase{Stored::NoRecord, kLoadFailed + "No shortcuts found in storage"},
        UnusableCase{Stored::UnreadableFile,
                     kLoadFailed + "Failed to load shortcuts: Storage error: Failed to deserialize data: "},
        UnusableCase{Stored::RefusedByTheReaders,
                     kLoadFailed + "Failed to parse shortcuts: invalid type: floating point `2.0`"},
        UnusableCase{Stored::NothingMarkedGlobal, ""}));

}  // namespace
}  // namespace tessil::testing

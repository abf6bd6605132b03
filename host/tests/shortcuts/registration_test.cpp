/*
 * Runs the `update_global_shortcuts` command on a headless host and checks its answer, its log and
 * the combinations held afterwards. The command first unregisters everything, then loads the
 * stored record, then registers each enabled global entry and its alternative, logging every
 * attempt. A single refused or unparseable shortcut leaves the answer successful, whereas a record
 * that cannot be loaded makes the command fail after the old registrations are already gone. Two
 * tables of cases cover the contents of the global category and the load failures.
 */
#include "lib/shortcuts/registration.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "shortcuts/registration_support.hpp"
#include "support/temp_home.hpp"

namespace tessil::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using nlohmann::json;

// Stands for an earlier registration. The default record does not contain it, so its absence after
// an update shows that the old set was removed.
const Combination kControlA{Modifiers{}.with(Modifiers::kControl), KeyCode::KeyA};

class Reregistration : public TempHome {
 protected:
  // The window is created after the commands are installed on the dispatcher and serves as the
  // caller in `update()`.
  void SetUp() override {
    TempHome::SetUp();
    host = std::make_unique<headless::HeadlessApp>();
    install_shortcut_commands(host->app.dispatcher());
    main = *host->shell.create("main", "/", "Tessil", WindowOptions{});
  }
  void TearDown() override {
    // The host goes before the base tear-down, while the temporary home is still set up.
    host.reset();
    TempHome::TearDown();
  }

  // Hands back the raw answer instead of throwing, because the tests check failures as well as
  // successes.
  Answer update(json args = json::object()) { return host->invoke(main, "update_global_shortcuts", std::move(args)); }
  // Leaves out debug lines, so the exact comparisons below do not depend on how much the loader
  // and the parser trace.
  std::vector<std::string> lines() { return without_debug(host->log.out_lines()); }

  std::unique_ptr<headless::HeadlessApp> host;
  WindowRef main;
};

TEST_F(Reregistration, ReplacesWhatWasRegisteredWithTheDefaultRecord) {
  store_shortcut_record(*host, default_shortcut_record());
  // Registered directly with the service, bypassing the command, so the update has something to
  // replace.
  ASSERT_TRUE(host->hot_keys.register_shortcut(kControlA));

  auto answer = update();
  ASSERT_TRUE(answer) << answer.error();
  // Success carries no data: the answer is JSON null.
  EXPECT_EQ(*answer, nullptr);
  EXPECT_EQ(registered(*host), default_global_combinations());

  auto all = host->log.out_lines();
  ASSERT_GE(all.size(), 3u);
  // Uses the unfiltered log, since the loader's first debug line is what proves that unregistering
  // comes before loading.
  EXPECT_EQ(all[0], "🔄 Updating global shortcuts immediately...");
  EXPECT_EQ(all[1], "✅ Unregistered all existing shortcuts");
  EXPECT_EQ(all[2], "🔍 DEBUG: Starting to load shortcuts from storage");
  // Entries are handled in name order, each with a line before the attempt and one after it. The
  // order in the stored record plays no part.
  EXPECT_THAT(lines(), ElementsAre("🔄 Updating global shortcuts immediately...",
                                   "✅ Unregistered all existing shortcuts",
                                   "🔧 Re-registering global shortcut: Focus Last Map = mod+alt+shift+KeyS",
                                   "✅ Successfully re-registered Focus Last Map: mod+alt+shift+KeyS",
                                   "🔧 Re-registering global shortcut: Open Current Daily Notes = mod+alt+shift+KeyD",
                                   "✅ Successfully re-registered Open Current Daily Notes: mod+alt+shift+KeyD",
                                   "🔧 Re-registering global shortcut: Open Current Tasks = mod+alt+shift+KeyT",
                                   "✅ Successfully re-registered Open Current Tasks: mod+alt+shift+KeyT",
                                   "🔧 Re-registering global shortcut: Open Overview Page = mod+shift+KeyP",
                                   "✅ Successfully re-registered Open Overview Page: mod+shift+KeyP",
                                   "✅ Global shortcuts updated successfully. Total registered: 4"));
  EXPECT_THAT(host->log.err_lines(), IsEmpty());
}

// ---------------------------------------------------------------- the global category, case by case

struct CategoryCase {
  std::string name;
  // Becomes the `global` part of an otherwise empty record.
  json global;
  std::vector<std::string> lines;  ///< between the unregister line and the closing line
  // Also supplies the expected total in the closing line, so a case states its count just once.
  std::set<std::string> registered;
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class ReregistrationOfCategory : public Reregistration, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(ReregistrationOfCategory, LogsEachAttemptAndCountsOnlyAcceptedOnes) {
  const auto& c = GetParam();
  store_shortcut_record(*host, record_with_global(c.global));

  auto answer = update();
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, nullptr);

  // Frames the case's own lines with the two opening lines and the closing line that every
  // successful update logs.
  std::vector<std::string> expected = {"🔄 Updating global shortcuts immediately...", "✅ Unregistered all existing shortcuts"};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  // The size of the set equals the number of accepted registrations because the service starts
  // empty and refuses duplicates. For "AlternativeAddsOne" that is Control+A plus Control+B, so 2
  // from a single entry.
  expected.push_back("✅ Global shortcuts updated successfully. Total registered: " + std::to_string(c.registered.size()));
  EXPECT_THAT(lines(), ElementsAreArray(expected));
  EXPECT_EQ(registered(*host), c.registered);
}

const std::string kCtrlA = "(Modifiers(CONTROL), KeyA)";
const std::string kCtrlB = "(Modifiers(CONTROL), KeyB)";
// Modifiers print in a fixed order, so `mod+alt+s` gives ALT before CONTROL although `mod` is
// written first.
const std::string kCtrlAltS = "(Modifiers(ALT | CONTROL), KeyS)";

// An entry counts as enabled only with a true flag; false, absent and null all skip it without a
// log line. The alternative is tried independently of the primary, so `mod+F5` fails to parse
// while its `mod+KeyB` still registers. Duplicates are judged by the parsed combination and not by
// the text: `mod+alt+s` and `mod+alt+KeyS` are the same, as are `mod+KeyA` and `ctrl+a`, and the
// later one is refused. Log lines repeat the text as stored, while the service's error shows the
// parsed form.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReregistrationOfCategory,
    ::testing::Values(
        CategoryCase{"Empty", json::object(), {}, {}},
        CategoryCase{"OnlyDisabledEntries",
                     {{"False", shortcut_entry("mod+KeyA", false)},
                      {"Absent", shortcut_entry("mod+KeyB", std::nullopt)},
                      {"Null", json{{"shortcut", "mod+KeyC"}, {"isGlobal", nullptr}, {"category", "global"}}}},
                     {},
                     {}},
        CategoryCase{"AlternativeAddsOne",
                     {{"A", shortcut_entry("mod+KeyA", true, "mod+KeyB")}},
                     {"🔧 Re-registering global shortcut: A = mod+KeyA", "✅ Successfully re-registered A: mod+KeyA",
                      "✅ Successfully re-registered alternative A: mod+KeyB"},
                     {kCtrlA, kCtrlB}},
        CategoryCase{"NullAlternativeIsSkipped",
                     {{"A", json{{"shortcut", "mod+KeyA"}, {"alternativeShortcut", nullptr}, {"isGlobal", true}, {"category", "global"}}}},
                     {"🔧 Re-registering global shortcut: A = mod+KeyA", "✅ Successfully re-registered A: mod+KeyA"},
                     {kCtrlA}},
        CategoryCase{"EmptyAlternativeFailsToParse",
                     {{"A", shortcut_entry("mod+KeyA", true, "")}},
                     {"🔧 Re-registering global shortcut: A = mod+KeyA", "✅ Successfully re-registered A: mod+KeyA",
                      "❌ Failed to parse alternative shortcut A: "},
                     {kCtrlA}},
        CategoryCase{"UnparseablePrimaryShowsTheTextAndStillTriesTheAlternative",
                     {{"A", shortcut_entry("mod+F5", true, "mod+KeyB")}},
                     {"🔧 Re-registering global shortcut: A = mod+F5", "❌ Failed to parse shortcut A: mod+F5",
                      "✅ Successfully re-registered alternative A: mod+KeyB"},
                     {kCtrlB}},
        CategoryCase{"TwoTextsOfOneCombination",
                     {{"A", shortcut_entry("mod+alt+s")}, {"B", shortcut_entry("mod+alt+KeyS")}},
                     {"🔧 Re-registering global shortcut: A = mod+alt+s", "✅ Successfully re-registered A: mod+alt+s",
                      "🔧 Re-registering global shortcut: B = mod+alt+KeyS",
                      "❌ Failed to re-register B: Hot key already registerd: " + kCtrlAltS},
                     {kCtrlAltS}},
        CategoryCase{"AlternativeEqualToItsPrimary",
                     {{"A", shortcut_entry("mod+KeyA", true, "ctrl+a")}},
                     {"🔧 Re-registering global shortcut: A = mod+KeyA", "✅ Successfully re-registered A: mod+KeyA",
                      "❌ Failed to re-register alternative A: Hot key already registerd: " + kCtrlA},
                     {kCtrlA}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Reregistration, ReadsOnlyTheGlobalCategory) {
  json record = record_with_global(json::object());
  for (const char* category : {"general", "map", "style"}) {
    // Each of the other categories gets an enabled entry with valid shortcuts, so reading any of
    // them would add log lines and registrations.
    record["config"][category]["Enabled"] = shortcut_entry("mod+KeyA", true, "mod+KeyB");
  }
  store_shortcut_record(*host, record);
  ASSERT_TRUE(update());
  EXPECT_THAT(lines(), ElementsAre("🔄 Updating global shortcuts immediately...", "✅ Unregistered all existing shortcuts",
                                   "✅ Global shortcuts updated successfully. Total registered: 0"));
  EXPECT_THAT(registered(*host), IsEmpty());
}

TEST_F(Reregistration, GoesOnPastACombinationHeldByAnotherProgram) {
  store_shortcut_record(*host, default_shortcut_record());
  const Combination overview{Modifiers{}.with(Modifiers::kControl).with(Modifiers::kShift), KeyCode::KeyP};
  // The foreign holder blocks one of the four defaults. The other three must register, which gives
  // the total of 3.
  host->hot_keys.hold_elsewhere(overview);

  ASSERT_TRUE(update());
  auto expected = default_global_combinations();
  // Uses the same text conversion as `registered()`, so the erased string matches the set's entry
  // exactly.
  expected.erase(to_string(overview));
  EXPECT_EQ(registered(*host), expected);
  EXPECT_TRUE(host->log.has_out(
      "❌ Failed to re-register Open Overview Page: Hot key already registerd: (Modifiers(CONTROL | SHIFT), KeyP)"));
  EXPECT_EQ(host->log.out_lines().back(), "✅ Global shortcuts updated successfully. Total registered: 3");
}

TEST_F(Reregistration, IgnoresAFailedUnregisterAndCountsWhatItStillHolds) {
  store_shortcut_record(*host, record_with_global({{"A", shortcut_entry("mod+KeyA")}, {"B", shortcut_entry("mod+KeyB")}}));
  ASSERT_TRUE(host->hot_keys.register_shortcut(kControlA));
  // Only the next unregister fails, so Control+A outlives the update's first step.
  host->hot_keys.fail_next_unregister("the display went away");

  auto answer = update();
  ASSERT_TRUE(answer) << answer.error();
  // The opening lines are the same as after a real unregister. A then collides with the surviving
  // Control+A and is not counted, while B is accepted, so the total is 1.
  EXPECT_THAT(lines(), ElementsAre("🔄 Updating global shortcuts immediately...", "✅ Unregistered all existing shortcuts",
                                   "🔧 Re-registering global shortcut: A = mod+KeyA",
                                   "❌ Failed to re-register A: Hot key already registerd: " + kCtrlA,
                                   "🔧 Re-registering global shortcut: B = mod+KeyB",
                                   "✅ Successfully re-registered B: mod+KeyB",
                                   "✅ Global shortcuts updated successfully. Total registered: 1"));
  // Two combinations are held against a total of 1, because the total counts registrations made by
  // this update and not what the service holds.
  EXPECT_EQ(registered(*host), (std::set<std::string>{kCtrlA, kCtrlB}));
}

TEST_F(Reregistration, SucceedsEvenWhenEveryRegistrationFails) {
  // Nothing in this entry can be registered, yet the command succeeds with a total of 0. Failed
  // shortcuts are reported in the log alone.
  store_shortcut_record(*host, record_with_global({{"A", shortcut_entry("mod+F5", true, "")}}));
  auto answer = update();
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(host->log.out_lines().back(), "✅ Global shortcuts updated successfully. Total registered: 0");
}

// ---------------------------------------------------------------- a record that cannot be loaded

struct LoadFailureCase {
  std::string name;
  // Selects how far the storage is prepared: left untouched, initialised without a record, or
  // holding `record`. The first two ignore `record`, so their cases pass null.
  enum class Storage { NotInitialised, Empty, Record } storage;
  json record;
  std::string reason;  ///< the loader's error
};

void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.name; }

class ReregistrationLoadFailure : public Reregistration, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(ReregistrationLoadFailure, FailsWithTheReasonAndLeavesNothingRegistered) {
  const auto& c = GetParam();
  using Storage = LoadFailureCase::Storage;
  // `NotInitialised` deliberately matches neither branch; initialising here would turn it into the
  // missing-record case.
  if (c.storage == Storage::Empty) {
    ASSERT_TRUE(host->app.storage().initialize());
  } else if (c.storage == Storage::Record) {
    store_shortcut_record(*host, c.record);
  }
  // Gives the command something to lose. Unregistering happens before the load, so this is gone
  // even though the update fails, and nothing is put back.
  ASSERT_TRUE(host->hot_keys.register_shortcut(kControlA));

  auto answer = update();
  ASSERT_FALSE(answer);
  // The answer and the log word the same failure differently: the log line says "for update" and
  // the answer does not. The loader's reason follows unchanged in both.
  EXPECT_EQ(answer.error(), "Failed to load shortcuts: " + c.reason);
  EXPECT_THAT(registered(*host), IsEmpty());
  EXPECT_THAT(lines(), ElementsAre("🔄 Updating global shortcuts immediately...", "✅ Unregistered all existing shortcuts",
                                   "❌ Failed to load shortcuts for update: " + c.reason));
}

// Takes the record by value, so the change stays in the returned copy.
json with_timestamp(json record, json timestamp) {
  record["timestamp"] = std::move(timestamp);
  return record;
}

// The record is parsed as a whole before anything is registered. A timestamp of 2.0 is refused
// even though it has no fraction, because it is stored as a floating point number and an integer
// is expected. A wrong type in the `map` category fails the load too, although that category is
// not registered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReregistrationLoadFailure,
    ::testing::Values(
        LoadFailureCase{"NoRecord", LoadFailureCase::Storage::Empty, nullptr, "No shortcuts found in storage"},
        // The loader's own text already starts with the prefix, so it appears twice.
        LoadFailureCase{"StorageNotInitialised", LoadFailureCase::Storage::NotInitialised, nullptr,
                        "Failed to load shortcuts: Storage not initialized"},
        LoadFailureCase{"FractionalTimestamp", LoadFailureCase::Storage::Record,
                        with_timestamp(default_shortcut_record(), 2.0),
                        "Failed to parse shortcuts: invalid type: floating point `2.0`, expected i64"},
        LoadFailureCase{"OneBadEntryInAnotherCategory", LoadFailureCase::Storage::Record,
                        [] {
                          auto record = default_shortcut_record();
                          // Replaces a string with an integer in one entry and leaves the
                          // remaining record valid, so the error can come from this value alone.
                          record["config"]["map"]["Undo"]["shortcut"] = 7;
                          return record;
                        }(),
                        "Failed to parse shortcuts: invalid type: integer `7`, expected a string"}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the command's arguments

TEST_F(Reregistration, IgnoresWhateverThePageSends) {
  store_shortcut_record(*host, default_shortcut_record());
  // Covers an object with unrelated members, an array and a binary payload. The rounds share one
  // host, so the second and third also show that an update can follow another: the four
  // combinations are released first and would otherwise be refused as duplicates.
  for (const auto& payload : {ArgPayload::of_json({{"shortcuts", 5}, {"force", true}}), ArgPayload::of_json(json::array()),
                              ArgPayload::bytes()}) {
    // Calls the host directly because `update()` accepts JSON arguments only.
    auto answer = host->invoke(main, "update_global_shortcuts", payload);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(*answer, nullptr);
    EXPECT_EQ(registered(*host), default_global_combinations());
  }
}

TEST_F(Reregistration, DoesNotLookAtTheCallingWindow) {
  store_shortcut_record(*host, default_shortcut_record());
  // A second window with another label makes the call. The result must equal that of a call from
  // the main window.
  auto tasks = *host->shell.create("tasks", "/", "Tasks", WindowOptions{});
  ASSERT_TRUE(host->invoke(tasks, "update_global_shortcuts"));
  EXPECT_EQ(registered(*host), default_global_combinations());
}

}  // namespace
}  // namespace tessil::testing

/*
 * Runs the `debug_shortcuts` command on a headless host and checks the multi-line text report it
 * answers with. A test usually arranges storage, hot-key service or environment first, then calls
 * `run()` and compares report lines, either as a block or by fixed index. Where the trial
 * registration of Control+A matters, the combinations held by the hot-key service are checked as
 * well, because a successful trial ends by unregistering everything. The loading step has its own
 * table of cases, cut out of the report by `loading_lines()`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "lib/shortcuts/registration.hpp"
#include "shortcuts/registration_support.hpp"
#include "support/temp_home.hpp"

namespace tessil::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using nlohmann::json;
namespace fs = std::filesystem;

// The combination the command tries out. A stored `mod+KeyA` parses to the same value, so either a
// stored entry or a foreign holder can make the trial fail.
const Combination kControlA{Modifiers{}.with(Modifiers::kControl), KeyCode::KeyA};

// Splits at each line break and keeps empty pieces, so "a\nb" gives two lines and "a\n" gives "a"
// and "". The result has at least one element, even for empty text.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

class ShortcutSelfTest : public TempHome {
 protected:
  // The host is created after the base set-up and destroyed before the base tear-down, so it lives
  // entirely within the temporary home.
  void SetUp() override {
    TempHome::SetUp();
    host = std::make_unique<headless::HeadlessApp>();
    install_shortcut_commands(host->app.dispatcher());
    main = *host->shell.create("main", "/", "Tessil", WindowOptions{});
  }
  void TearDown() override {
    host.reset();
    TempHome::TearDown();
  }

  // The report through the command, as a page gets it.
  std::string run(json args = json::object()) {
    auto answer = host->invoke(main, "debug_shortcuts", std::move(args));
    // Throws because the fatal ASSERT macros need a function returning void; GoogleTest turns the
    // exception into a failure of the running test.
    if (!answer) throw std::runtime_error(answer.error());
    return answer->get<std::string>();
  }
  // The report lines of the loading step.
  std::vector<std::string> loading_lines(const std::string& report) {
    // Returns what lies strictly between the two marker lines. If either marker is absent, a
    // placeholder line comes back instead, which matches no expected list and so shows up in the
    // failure message.
    auto lines = split_lines(report);
    auto first = std::find(lines.begin(), lines.end(), "🔧 Testing shortcut loading from storage...");
    auto last = std::find(lines.begin(), lines.end(), "✅ Global shortcut manager available");
    if (first == lines.end() || last == lines.end()) return {"(steps missing)"};
    return {first + 1, last};
  }

  std::unique_ptr<headless::HeadlessApp> host;
  WindowRef main;
};

TEST_F(ShortcutSelfTest, ReportsEveryStepAndLeavesNothingRegistered) {
  store_shortcut_record(*host, default_shortcut_record());
  ASSERT_TRUE(reregister_global_shortcuts(host->app));
  // Drops the output of the re-registration, so that the first logged line below is the command's
  // own.
  host->log.clear();

  const std::string report = run();
  // The order is fixed: entries appear sorted by name, each followed by its parse, and `mod` reads
  // as CONTROL. Other tests rely on the positions, with index 4 holding the storage result and
  // index 6 the first loading result.
  EXPECT_THAT(split_lines(report),
              ElementsAre("✅ Shortcut debug started", "✅ Shortcut handler setup: false", "✅ Shortcuts initialized: false",
                          "🔧 Testing storage initialization...", "✅ Storage initialized successfully",
                          "🔧 Testing shortcut loading from storage...", "✅ Loaded 4 global shortcuts",
                          "  - Focus Last Map: mod+alt+shift+KeyS", "    ✅ Parsed: (Modifiers(ALT | CONTROL | SHIFT), KeyS)",
                          "  - Open Current Daily Notes: mod+alt+shift+KeyD",
                          "    ✅ Parsed: (Modifiers(ALT | CONTROL | SHIFT), KeyD)",
                          "  - Open Current Tasks: mod+alt+shift+KeyT",
                          "    ✅ Parsed: (Modifiers(ALT | CONTROL | SHIFT), KeyT)",
                          "  - Open Overview Page: mod+shift+KeyP", "    ✅ Parsed: (Modifiers(CONTROL | SHIFT), KeyP)",
                          "✅ Global shortcut manager available", "🔧 Testing shortcut registration...",
                          "✅ Test shortcut registration successful", "✅ Test shortcut unregistered",
                          "🧪 Shortcut debug complete"));
  // The trial's unregister-all takes the user's shortcuts with it.
  EXPECT_THAT(registered(*host), IsEmpty());

  auto out = host->log.out_lines();
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out.front(), "🧪 DEBUG: Testing shortcut system");
  // The report is logged as one entry despite its line breaks, so the heading is the last entry
  // but one.
  EXPECT_EQ(out[out.size() - 2], "Shortcut debug results:");
  EXPECT_EQ(out.back(), report);
  EXPECT_THAT(host->log.err_lines(), IsEmpty());
}

TEST_F(ShortcutSelfTest, ReportsTheHandlerFlagAsItIs) {
  store_shortcut_record(*host, default_shortcut_record());
  EXPECT_EQ(split_lines(run())[1], "✅ Shortcut handler setup: false");
  // Only the handler flag changes between the two runs. The initialised flag staying false shows
  // that the two lines are reported independently.
  host->app.shortcut_flags().shortcut_handler_set_up.with([](bool& set_up) { set_up = true; });
  auto lines = split_lines(run());
  EXPECT_EQ(lines[1], "✅ Shortcut handler setup: true");
  EXPECT_EQ(lines[2], "✅ Shortcuts initialized: false");
}

TEST_F(ShortcutSelfTest, KeepsRegistrationsWhenControlAIsTaken) {
  // `mod+KeyA` is Control+A, so after the re-registration the host itself already holds what the
  // trial wants.
  store_shortcut_record(*host, record_with_global({{"Select", shortcut_entry("mod+KeyA")},
                                                   {"Other", shortcut_entry("mod+KeyB")}}));
  ASSERT_TRUE(reregister_global_shortcuts(host->app));
  const auto before = registered(*host);
  ASSERT_EQ(before.size(), 2u);

  auto lines = split_lines(run());
  ASSERT_GE(lines.size(), 3u);
  // A refused trial has no "unregistered" line: the failure is followed directly by the closing
  // line. That skipped unregister-all is why both combinations survive.
  EXPECT_THAT(std::vector(lines.end() - 3, lines.end()),
              ElementsAre("🔧 Testing shortcut registration...",
                          "❌ Test shortcut registration failed: Hot key already registerd: (Modifiers(CONTROL), KeyA)",
                          "🧪 Shortcut debug complete"));
  EXPECT_EQ(registered(*host), before);
}

TEST_F(ShortcutSelfTest, ReportsAControlAHeldByAnotherProgram) {
  store_shortcut_record(*host, default_shortcut_record());
  // None of the default shortcuts uses Control+A, so all four still register and only the trial is
  // refused.
  host->hot_keys.hold_elsewhere(kControlA);
  ASSERT_TRUE(reregister_global_shortcuts(host->app));
  const std::string report = run();
  EXPECT_NE(report.find("❌ Test shortcut registration failed: Hot key already registerd: (Modifiers(CONTROL), KeyA)"),
            std::string::npos);
  EXPECT_EQ(registered(*host), default_global_combinations());
}

TEST_F(ShortcutSelfTest, IgnoresAFailedUnregisterAfterTheTrial) {
  store_shortcut_record(*host, default_shortcut_record());
  // Makes the unregister after the trial fail. The failure does not reach the report, whose last
  // three lines are the same as after a successful one.
  host->hot_keys.fail_next_unregister("the display went away");
  auto lines = split_lines(run());
  EXPECT_THAT(std::vector(lines.end() - 3, lines.end()),
              ElementsAre("✅ Test shortcut registration successful", "✅ Test shortcut unregistered",
                          "🧪 Shortcut debug complete"));
}

TEST_F(ShortcutSelfTest, AnswersWithoutHeadingOrTrailingBreakAndIgnoresArguments) {
  store_shortcut_record(*host, default_shortcut_record());
  const std::string report = run({{"verbose", true}});
  EXPECT_TRUE(report.starts_with("✅ Shortcut debug started\n"));
  // The heading seen in the log is not part of the answer, and the text stops right after the
  // closing line without a final line break.
  EXPECT_TRUE(report.ends_with("\n🧪 Shortcut debug complete"));
}

// ---------------------------------------------------------------- the loading step, case by case

struct LoadingCase {
  std::string name;
  std::optional<json> record;  ///< none: nothing stored
  std::vector<std::string> lines;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// `LoadingCase`. Failures then show the case name instead of a dump of the struct.
void PrintTo(const LoadingCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class ShortcutSelfTestLoading : public ShortcutSelfTest, public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(ShortcutSelfTestLoading, ListsEnabledEntriesWithTheirParse) {
  const auto& c = GetParam();
  if (c.record) {
    store_shortcut_record(*host, *c.record);
  } else {
    // Without a record the storage is still made ready, so the expected error is about the missing
    // record and not about the storage.
    ASSERT_TRUE(host->app.storage().initialize());
  }
  EXPECT_THAT(loading_lines(run()), ElementsAreArray(c.lines));
}

// The loaded count covers all global entries, while the listing shows just the enabled ones: of A
// to D, A and D are false and B has no flag, so four are counted and only C is listed. C's
// alternative `mod+F5` does not appear, although F5 would fail to parse. Entries are sorted, so
// Bare comes before Reload. A shortcut without modifiers prints them as 0x0. The last string of
// each case doubles as the whole expected step when the load fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutSelfTestLoading,
    ::testing::Values(
        LoadingCase{"EmptyGlobal", record_with_global(json::object()), {"✅ Loaded 0 global shortcuts"}},
        LoadingCase{"FourEntriesOneEnabled",
                    record_with_global({{"A", shortcut_entry("mod+KeyA", false)},
                                        {"B", shortcut_entry("mod+KeyB", std::nullopt)},
                                        {"C", shortcut_entry("shift+tab", true, "mod+F5")},
                                        {"D", shortcut_entry("mod+KeyD", false)}}),
                    {"✅ Loaded 4 global shortcuts", "  - C: shift+tab", "    ✅ Parsed: (Modifiers(SHIFT), Tab)"}},
        LoadingCase{"UnknownKey",
                    record_with_global({{"Reload", shortcut_entry("mod+F5")}, {"Bare", shortcut_entry("KeyA")}}),
                    {"✅ Loaded 2 global shortcuts", "  - Bare: KeyA", "    ✅ Parsed: (Modifiers(0x0), KeyA)",
                     "  - Reload: mod+F5", "    ❌ Parse failed: Unknown key: F5"}},
        LoadingCase{"NoKey", record_with_global({{"Mods", shortcut_entry("mod+shift")}}),
                    {"✅ Loaded 1 global shortcuts", "  - Mods: mod+shift", "    ❌ Parse failed: No key code found in shortcut"}},
        LoadingCase{"NoRecord", std::nullopt, {"❌ Failed to load shortcuts: No shortcuts found in storage"}},
        LoadingCase{"BadRecord", json{{"version", 1}},
                    {"❌ Failed to load shortcuts: Failed to parse shortcuts: invalid type: integer `1`, expected a string"}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the storage step

TEST_F(ShortcutSelfTest, InitialisesTheStorageBeforeLoading) {
  // The record is on disk, but the storage has not been initialised by anyone yet.
  const fs::path file = home() / "data" / "Tessil" / "Maps" / "shortcuts" / "shortcut_configuration.json";
  fs::create_directories(file.parent_path());
  // Written by hand because `store_shortcut_record()` would initialise the storage. The record
  // sits under `data` beside its metadata, and the temporary stream closes at the end of the
  // statement, so the file is complete before the command reads it.
  std::ofstream(file) << json{{"data", default_shortcut_record()},
                              {"metadata", {{"last_modified", "2026-01-01T00:00:00Z"}, {"version", 1}}}}
                             .dump();
  // Guards the premise: creating the host and the window must not have initialised the storage.
  ASSERT_FALSE(host->app.storage().is_initialized());

  auto lines = split_lines(run());
  EXPECT_EQ(lines[4], "✅ Storage initialized successfully");
  EXPECT_EQ(lines[6], "✅ Loaded 4 global shortcuts");
  EXPECT_TRUE(host->app.storage().is_initialized());
}

TEST_F(ShortcutSelfTest, ReportsAStorageReadErrorWithTheWordsTwice) {
  const fs::path file = home() / "data" / "Tessil" / "Maps" / "shortcuts" / "shortcut_configuration.json";
  fs::create_directories(file.parent_path());
  // The JSON breaks off after the key, so the file can be opened but not parsed. Both the loader
  // and the reporting step put "Failed to load shortcuts: " in front, hence the doubled words. The
  // parser's own text after them is left unchecked.
  std::ofstream(file) << "{\"data\":";
  auto lines = loading_lines(run());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with(
      "❌ Failed to load shortcuts: Failed to load shortcuts: Storage error: Failed to deserialize data: "))
      << lines[0];
}

// HOME and XDG_DATA_HOME unusable: no data folder can be determined.
class WithoutDataFolder {
 public:
  // Both values are copied in the initialiser list, before the body changes them. A relative XDG
  // path counts as invalid under the base directory convention, and without HOME there is no
  // default to derive.
  WithoutDataFolder() : home_(save("HOME")), data_(save("XDG_DATA_HOME")) {
    ::unsetenv("HOME");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
  }
  // The environment belongs to the whole process. As a local of the test body, the object restores
  // it before `TearDown()` runs and before later tests start.
  ~WithoutDataFolder() {
    restore("HOME", home_);
    restore("XDG_DATA_HOME", data_);
  }

 private:
  // Copies the value, since the pointer from `getenv` may not survive a later `setenv`. An unset
  // variable stays distinct from an empty one.
  static std::optional<std::string> save(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  std::optional<std::string> home_;
  std::optional<std::string> data_;
};

TEST_F(ShortcutSelfTest, GoesOnToLoadingWhenTheStorageCannotBeInitialised) {
  // Takes effect after `SetUp()` has built the host, so the failure arises when the command
  // initialises the storage.
  WithoutDataFolder no_folder;
  auto lines = split_lines(run());
  EXPECT_EQ(lines[4], "❌ Storage initialization failed: Storage error: Could not determine app data directory");
  EXPECT_EQ(lines[5], "🔧 Testing shortcut loading from storage...");
  EXPECT_EQ(lines[6], "❌ Failed to load shortcuts: Failed to load shortcuts: Storage not initialized");
  EXPECT_EQ(lines.back(), "🧪 Shortcut debug complete");
}

TEST_F(ShortcutSelfTest, LoadsThroughTheEarlierManagerWhenReinitialisingFails) {
  // Has to come before the environment changes: it initialises the storage while a data folder can
  // still be found. The later failed attempt leaves that storage usable, so loading still finds
  // four entries.
  store_shortcut_record(*host, default_shortcut_record());
  WithoutDataFolder no_folder;
  auto lines = split_lines(run());
  EXPECT_EQ(lines[4], "❌ Storage initialization failed: Storage error: Could not determine app data directory");
  EXPECT_EQ(lines[6], "✅ Loaded 4 global shortcuts");
}

}  // namespace
}  // namespace tessil::testing

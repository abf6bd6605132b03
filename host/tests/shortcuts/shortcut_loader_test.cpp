/*
 * Runs load_shortcut_config against a headless app in a temporary home and compares the returned
 * value or error, and the debug lines, with exact texts. The fixture places a record through the
 * app's own storage, or a test writes broken bytes straight to the record file, and then the load
 * runs. Storage has to be initialised before a load can get further than its first error. The log
 * is cleared after storing, so line numbers count from the load's own first line.
 */
#include "lib/shortcuts/shortcut_loader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "lib/platform/std_log_sink.hpp"
#include "lib/shortcuts/shortcut_parser.hpp"
#include "platform/headless/headless_app.hpp"
#include "support/fixtures.hpp"
#include "support/temp_home.hpp"

namespace tessil {
namespace {

using headless::HeadlessApp;
using nlohmann::json;
namespace fs = std::filesystem;

class LoadShortcutConfig : public testing::TempHome {
 protected:
  void SetUp() override {
    // The base class goes first because home() is needed below for the record path.
    TempHome::SetUp();
    host = std::make_unique<HeadlessApp>();
    // Storage files a value under its subfolder and key, so key shortcut_configuration in
    // shortcuts ends up at this path.
    record_file = home() / "data" / "Tessil" / "Maps" / "shortcuts" / "shortcut_configuration.json";
  }
  void TearDown() override {
    // The app is dropped before the base class tears down the home it works in, the reverse of
    // SetUp.
    host.reset();
    TempHome::TearDown();
  }

  // A failed ASSERT here leaves only this helper, not the calling test, so the failure is recorded
  // but the test runs on.
  void store(const json& value) {
    ASSERT_TRUE(host->app.storage().initialize());
    ASSERT_TRUE(host->app.storage().set("shortcut_configuration", value, "shortcuts"));
    // Drops lines from initialising and writing, so that out_lines() afterwards holds just what
    // the load wrote.
    host->log.clear();
  }
  // Reads the raw bytes, so a rewrite with the same meaning but other text would show up. A file
  // that cannot be opened gives an empty string.
  std::string file_text() {
    std::ifstream file(record_file, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::unique_ptr<HeadlessApp> host;
  fs::path record_file;
};

TEST_F(LoadShortcutConfig, ReportsAStorageThatIsNotInitialised) {
  auto config = load_shortcut_config(host->app);
  EXPECT_EQ(config.error(), "Failed to load shortcuts: Storage not initialized");
  EXPECT_EQ(host->log.out_lines(), (std::vector<std::string>{
                                       "🔍 DEBUG: Starting to load shortcuts from storage",
                                       "❌ DEBUG: Failed to load shortcuts from storage: Storage not initialized"}));
}

TEST_F(LoadShortcutConfig, ReportsAnUnreadableFile) {
  ASSERT_TRUE(host->app.storage().initialize());
  // Initialising does not create the shortcuts subfolder, so it is made by hand before the file
  // can be written.
  fs::create_directories(record_file.parent_path());
  // The JSON stops after the colon. The temporary stream closes at the end of this statement, so
  // the bytes are on disk before the load.
  std::ofstream(record_file) << "{\"data\":";
  auto config = load_shortcut_config(host->app);
  EXPECT_TRUE(config.error().starts_with("Failed to load shortcuts: Storage error: Failed to deserialize data: "))
      << config.error();
  EXPECT_TRUE(host->log.has_out("❌ DEBUG: Failed to load shortcuts from storage: Storage error: "));
}

TEST_F(LoadShortcutConfig, ReportsNothingStoredAndCreatesNothing) {
  ASSERT_TRUE(host->app.storage().initialize());
  auto config = load_shortcut_config(host->app);
  EXPECT_EQ(config.error(), "No shortcuts found in storage");
  EXPECT_EQ(host->log.out_lines().back(), "⚠️ DEBUG: No shortcuts found in storage, returning error");
  // Looking for an absent record must not leave even an empty subfolder behind.
  EXPECT_FALSE(fs::exists(record_file.parent_path()));
}

TEST_F(LoadShortcutConfig, CountsAStoredNullAsFoundButUnreadable) {
  // A stored null leaves a file, so the load gets past the not-found answer and fails in the
  // parser instead.
  store(nullptr);
  const auto before = file_text();
  auto config = load_shortcut_config(host->app);
  EXPECT_EQ(config.error(), "Failed to parse shortcuts: invalid type: null, expected struct StoredShortcuts");
  EXPECT_EQ(host->log.out_lines(), (std::vector<std::string>{
                                       "🔍 DEBUG: Starting to load shortcuts from storage",
                                       "✅ DEBUG: Found shortcut configuration in storage",
                                       "❌ DEBUG: Failed to parse shortcuts JSON: invalid type: null, expected struct StoredShortcuts"}));
  EXPECT_EQ(file_text(), before);
}

TEST_F(LoadShortcutConfig, FailsWholeOnOneBadEntryInAnyCategory) {
  auto record = json::parse(testing::read_fixture("default_shortcuts.json"));
  // One wrong type in the style category is enough to lose the whole configuration, and the error
  // names neither category nor entry.
  record["config"]["style"]["Task"]["isGlobal"] = "yes";
  store(record);
  EXPECT_EQ(load_shortcut_config(host->app).error(),
            "Failed to parse shortcuts: invalid type: string \"yes\", expected a boolean");
}

TEST_F(LoadShortcutConfig, CountsEveryGlobalEntryButListsOnlyGlobalOnes) {
  // The entry has no isGlobal. A keeps it so, B gets true and C false, which covers the three
  // states of the flag.
  json entry = {{"shortcut", "mod+KeyA"}, {"category", "global"}};
  json record = {{"version", "1.0.0"}, {"timestamp", 1},
                 {"config", {{"global", {{"A", entry}, {"B", entry}, {"C", entry}}}, {"general", json::object()},
                             {"map", json::object()}, {"style", json::object()}}}};
  record["config"]["global"]["B"]["isGlobal"] = true;
  record["config"]["global"]["C"]["isGlobal"] = false;
  store(record);
  auto config = load_shortcut_config(host->app);
  ASSERT_TRUE(config) << config.error();
  auto lines = host->log.out_lines();
  // Four lines are start, found, the count and one entry line. The count takes in A, B and C, but
  // only B gets a line of its own.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "✅ DEBUG: Successfully parsed 3 global shortcuts");
  EXPECT_EQ(lines[3], "  📝 DEBUG: Global shortcut - B: mod+KeyA");
}

TEST_F(LoadShortcutConfig, ReadsTheFrontEndsDefaultRecord) {
  store(json::parse(testing::read_fixture("default_shortcuts.json")));
  const auto before = file_text();
  auto config = load_shortcut_config(host->app);
  ASSERT_TRUE(config) << config.error();
  EXPECT_EQ(config->global.size(), 4u);
  EXPECT_EQ(config->general.size(), 6u);
  EXPECT_EQ(config->map.size(), 22u);
  EXPECT_EQ(config->style.size(), 17u);

  auto lines = host->log.out_lines();
  // Three fixed lines plus one for each of the four global entries.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "✅ DEBUG: Successfully parsed 4 global shortcuts");
  // The entry lines are sorted before comparing, so the test does not depend on the order in which
  // the load walks the entries.
  std::vector<std::string> entry_lines(lines.begin() + 3, lines.end());
  std::sort(entry_lines.begin(), entry_lines.end());
  EXPECT_EQ(entry_lines, (std::vector<std::string>{
                             "  📝 DEBUG: Global shortcut - Focus Last Map: mod+alt+shift+KeyS",
                             "  📝 DEBUG: Global shortcut - Open Current Daily Notes: mod+alt+shift+KeyD",
                             "  📝 DEBUG: Global shortcut - Open Current Tasks: mod+alt+shift+KeyT",
                             "  📝 DEBUG: Global shortcut - Open Overview Page: mod+shift+KeyP"}));
  DiscardingLogSink quiet;
  // The texts in the default record must also be accepted by parse_shortcut, or a configuration
  // could load and still give unusable global shortcuts.
  for (const auto& [name, entry] : config->global) EXPECT_TRUE(parse_shortcut(entry.shortcut, quiet)) << name;
  EXPECT_EQ(file_text(), before);
}

}  // namespace
}  // namespace tessil

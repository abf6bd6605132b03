/*
 * Checks how a shortcut configuration kept in storage becomes hot-key registrations at startup.
 * Each test initializes the storage, writes a record under `shortcut_configuration`, runs
 * setup_desktop_features, then reads the log and the hot-key service. That order matters: the
 * features read the record once, and a second run on the same host would be skipped. The
 * parameterised cases follow the two numbers in the log, entries found and shortcuts registered,
 * which often differ.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lib/lifecycle/desktop_features.hpp"
#include "lifecycle/lifecycle_fixture.hpp"

namespace tessil {
namespace {

using nlohmann::json;
using testing::LifecycleTest;

// Builds one stored shortcut entry. `is_global` has three states: true, false, or the discarded
// value from unset(), which leaves the key out. A null `alternative` also leaves its key out.
json entry(const char* shortcut, json is_global, json alternative = nullptr) {
  json value = {{"shortcut", shortcut}, {"isCustomizable", true}, {"hostOnly", true}, {"category", "global"}};
  if (!is_global.is_discarded()) value["isGlobal"] = is_global;
  if (!alternative.is_null()) value["alternativeShortcut"] = alternative;
  return value;
}

// Discarded is a kind that no stored JSON value has, so it can stand for "no key" without being
// mixed up with false.
json unset() { return json(json::value_t::discarded); }

struct CountCase {
  const char* name;
  json global;
  // Combinations another program already holds; they are set up before the features run.
  std::vector<Combination> held_elsewhere;
  std::vector<std::string> expected_lines;  // these lines appear, in this order
  // Counts the entries in the `global` section, whether or not they are marked as global.
  int found;
  // Counts primary and alternative shortcuts apart. One that is already registered still counts;
  // one that fails to parse does not.
  int total;
};

class StartupShortcutsTest : public LifecycleTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StartupShortcutsTest, CountsWhatItRegisters) {
  const CountCase& c = GetParam();
  ASSERT_TRUE(host->app.storage().initialize());
  // The shape of a complete record: version, timestamp and the four config sections. The three
  // sections not under test are empty objects rather than left out.
  json record = {{"version", "1.0.0"},
                 {"timestamp", 1760000000000},
                 {"config", {{"global", c.global}, {"general", json::object()}, {"map", json::object()}, {"style", json::object()}}}};
  ASSERT_TRUE(host->app.storage().set("shortcut_configuration", record, "shortcuts"));
  for (const auto& held : c.held_elsewhere) host->hot_keys.hold_elsewhere(held);

  ASSERT_TRUE(setup_desktop_features(host->app));
  auto lines = host->log.out_lines();
  EXPECT_TRUE(host->log.has_out("✅ DEBUG: Loaded shortcut config from storage for plugin"));
  EXPECT_TRUE(host->log.has_out("🔧 DEBUG: Found " + std::to_string(c.found) + " global shortcuts to register"));
  auto at = lines.begin();
  for (const auto& expected : c.expected_lines) {
    // Each search starts where the last one matched, so the lines must come in this order while
    // others may lie between them.
    at = std::find(at, lines.end(), expected);
    // Must be an ASSERT: the next search cannot start from a failed one.
    ASSERT_NE(at, lines.end()) << "missing, or out of order: " << expected;
  }
  EXPECT_TRUE(host->log.has_out("✅ DEBUG: Finished registering shortcuts. Total registered: " + std::to_string(c.total)));
}

constexpr std::uint8_t kCtrl = Modifiers::kControl;

// In AlternativeSameAsPrimary, `mod+KeyL` and `ctrl+l` both parse to Control with KeyL. The second
// is skipped as already registered but still counted, giving 1 found and 2 in total.
// OnlyGlobalEntriesRegister finds 3 entries, but A is marked false and B has no mark, so the total
// is 1. In ParseFailuresGiveTheParsersError the primary `mod+1` names an unknown key, yet the
// alternative is still tried; it has no key at all, so the total stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupShortcutsTest,
    ::testing::Values(
        CountCase{"PrimaryAndAlternative",
                  {{"Open Overview Page", entry("mod+KeyO", true, "mod+shift+KeyO")}},
                  {},
                  {"✅ DEBUG: Successfully registered Open Overview Page: mod+KeyO",
                   "🔧 DEBUG: Attempting to register alternative shortcut: Open Overview Page = mod+shift+KeyO",
                   "🔧 DEBUG: Parsed alternative shortcut Open Overview Page: (Modifiers(CONTROL | SHIFT), KeyO)",
                   "✅ DEBUG: Successfully registered alternative Open Overview Page: mod+shift+KeyO"},
                  1,
                  2},
        CountCase{"TakenElsewhereStillCounts",
                  {{"Focus Last Map", entry("mod+KeyL", true)}},
                  {Combination{Modifiers{kCtrl}, KeyCode::KeyL}},
                  {"🔧 DEBUG: Parsed shortcut Focus Last Map: (Modifiers(CONTROL), KeyL)",
                   "⚠️ DEBUG: Shortcut Focus Last Map already registered, skipping"},
                  1,
                  1},
        CountCase{"AlternativeSameAsPrimary",
                  {{"Focus Last Map", entry("mod+KeyL", true, "ctrl+l")}},
                  {},
                  {"✅ DEBUG: Successfully registered Focus Last Map: mod+KeyL",
                   "⚠️ DEBUG: Alternative shortcut Focus Last Map already registered, skipping"},
                  1,
                  2},
        CountCase{"OnlyGlobalEntriesRegister",
                  {{"A", entry("mod+KeyA", false)}, {"B", entry("mod+KeyB", unset())}, {"C", entry("mod+KeyC", true)}},
                  {},
                  {"🔧 DEBUG: Attempting to register global shortcut: C = mod+KeyC"},
                  3,
                  1},
        CountCase{"ParseFailuresGiveTheParsersError",
                  {{"Open Current Tasks", entry("mod+1", true, "mod+shift")}},
                  {},
                  {"❌ DEBUG: Failed to parse shortcut Open Current Tasks: Unknown key: 1",
                   "❌ DEBUG: Failed to parse alternative shortcut Open Current Tasks: No key code found in shortcut"},
                  1,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, OnlyEntriesMarkedGlobalReachTheHotKeyService) {
  ASSERT_TRUE(host->app.storage().initialize());
  // An entry marked false and one without the mark are treated alike.
  json global = {{"A", entry("mod+KeyA", false)}, {"B", entry("mod+KeyB", unset())}};
  json record = {{"version", "1.0.0"},
                 {"timestamp", 1},
                 {"config", {{"global", global}, {"general", json::object()}, {"map", json::object()}, {"style", json::object()}}}};
  ASSERT_TRUE(host->app.storage().set("shortcut_configuration", record, "shortcuts"));
  ASSERT_TRUE(setup_desktop_features(host->app));
  // Asks the service itself, since the log alone would not show a stray registration.
  EXPECT_TRUE(host->hot_keys.registered().empty());
  EXPECT_TRUE(host->log.has_out("✅ DEBUG: Finished registering shortcuts. Total registered: 0"));
}

TEST_F(LifecycleTest, AnUnreadableRecordFallsBackToTheDefaults) {
  ASSERT_TRUE(host->app.storage().initialize());
  // The storage accepts this record, but it has no `config` and its version is a number, not text.
  // The fault therefore shows when the shortcuts are loaded, and setup still succeeds.
  ASSERT_TRUE(host->app.storage().set("shortcut_configuration", json{{"version", 1}}, "shortcuts"));
  ASSERT_TRUE(setup_desktop_features(host->app));
  EXPECT_TRUE(host->log.has_out("✅ DEBUG: Created default shortcut config with 4 global shortcuts"));
  // The count comes from the service, so the defaults were really registered and not just
  // announced in the log.
  EXPECT_EQ(host->hot_keys.registered().size(), 4u);
}

}  // namespace
}  // namespace tessil

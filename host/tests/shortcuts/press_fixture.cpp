/*
 * Starts the headless host through the real run sequence and gives the press tests their helpers.
 * A test stores a record, opens windows, sets a mark and sends a press; the fake hot-key service
 * calls the handler, which starts a thread that run_all then runs to its end. The log is
 * afterwards cut down to the lines about handling the press.
 */
#include "shortcuts/press_fixture.hpp"

#include <fstream>
#include <sstream>

#include "lib/app/run.hpp"
#include "lib/shortcuts/press.hpp"
#include "support/fixtures.hpp"

namespace tessil::testing {

using nlohmann::json;

void PressTest::SetUp() {
  WindowsTest::SetUp();
  LifecycleHooks hooks;
  hooks.on_global_shortcut = on_global_shortcut;
  // The host starts before a test stores its record, so the handler has to read the record at the
  // time of the press. A failed assertion here keeps the test body from running.
  ASSERT_EQ(run(app(), RunConfig{}, hooks), 0);
  ASSERT_TRUE(host->hot_keys.has_handler());
}

void PressTest::store(const json& record) {
  ASSERT_TRUE(app().storage().initialize());
  ASSERT_TRUE(app().storage().set("shortcut_configuration", record, "shortcuts"));
}

json PressTest::default_record() { return json::parse(read_fixture("default_shortcuts.json")); }

json PressTest::record_with_global(json global) {
  json record = default_record();
  // Replaces the whole config but keeps the record's other members.
  record["config"] = {{"global", std::move(global)}, {"general", json::object()}, {"map", json::object()},
                      {"style", json::object()}};
  return record;
}

json PressTest::entry(json shortcut, json alternative, json is_global, std::string category) {
  json data = {{"shortcut", std::move(shortcut)}, {"alternativeShortcut", std::move(alternative)},
               {"category", std::move(category)}};
  // A null and a missing member are different cases, so a discarded value stands for "leave it
  // out".
  if (!is_global.is_discarded()) data["isGlobal"] = std::move(is_global);
  return data;
}

std::string PressTest::record_file_text() {
  // Opened as binary so that two readings can be compared byte for byte.
  std::ifstream file(home() / "data" / "Tessil" / "Maps" / "shortcuts" / "shortcut_configuration.json",
                     std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void PressTest::press_and_handle(const Combination& combination) {
  host->hot_keys.press(combination);
  host->threads.run_all();
}

std::vector<std::string> PressTest::handling_lines() {
  static const std::vector<std::string> kinds = {
      "🔍 DEBUG: Checking ",        "❌ DEBUG: Failed to parse primary ", "❌ DEBUG: Failed to parse alternative ",
      "🎯 DEBUG: Executing action", "❌ DEBUG: Failed to load shortcuts in handler"};
  std::vector<std::string> kept;
  for (const auto& line : lines()) {
    for (const auto& kind : kinds) {
      if (line.starts_with(kind)) {
        kept.push_back(line);
        // Keeps a line once, even if it matched several prefixes.
        break;
      }
    }
  }
  return kept;
}

}  // namespace tessil::testing

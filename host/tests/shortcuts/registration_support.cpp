/*
 * Builds shortcut records, puts them into a host's storage and turns the host's registrations and
 * log into values that tests can compare. Storage failures are thrown, which fails the calling
 * test.
 */
#include "shortcuts/registration_support.hpp"

#include <stdexcept>

#include "support/fixtures.hpp"

namespace tessil::testing {

using nlohmann::json;

json shortcut_entry(const std::string& shortcut, std::optional<bool> is_global, std::optional<std::string> alternative) {
  json entry = {{"shortcut", shortcut}, {"isCustomizable", true}, {"category", "global"}};
  // An absent flag and a false one are separate cases for the tests, so nothing is written when it
  // is unset.
  if (is_global) entry["isGlobal"] = *is_global;
  if (alternative) entry["alternativeShortcut"] = *alternative;
  return entry;
}

json record_with_global(json global) {
  return {{"version", "1.0.0"},
          {"timestamp", 1765965600000},
          {"config",
           {{"global", std::move(global)}, {"general", json::object()}, {"map", json::object()}, {"style", json::object()}}}};
}

json default_shortcut_record() { return json::parse(read_fixture("default_shortcuts.json")); }

void store_shortcut_record(headless::HeadlessApp& host, const json& record) {
  if (auto initialized = host.app.storage().initialize(); !initialized) throw std::runtime_error(initialized.error());
  if (auto stored = host.app.storage().set("shortcut_configuration", record, "shortcuts"); !stored) {
    throw std::runtime_error(stored.error());
  }
  // Lets a test expect the command's own output from the first line on.
  host.log.clear();
}

// A set, so comparisons ignore the order of registration.
std::set<std::string> registered(headless::HeadlessApp& host) {
  std::set<std::string> texts;
  for (const auto& combination : host.hot_keys.registered()) texts.insert(to_string(combination));
  return texts;
}

// Matches the marker with its surrounding spaces anywhere in a line and keeps the remaining lines
// in order.
std::vector<std::string> without_debug(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    if (line.find(" DEBUG: ") == std::string::npos) kept.push_back(line);
  }
  return kept;
}

// Written out by hand, so it must change together with the fixture's global entries.
std::set<std::string> default_global_combinations() {
  return {"(Modifiers(CONTROL | SHIFT), KeyP)", "(Modifiers(ALT | CONTROL | SHIFT), KeyS)",
          "(Modifiers(ALT | CONTROL | SHIFT), KeyD)", "(Modifiers(ALT | CONTROL | SHIFT), KeyT)"};
}

}  // namespace tessil::testing

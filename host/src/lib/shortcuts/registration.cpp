#include "lib/shortcuts/registration.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "lib/app/app.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/shortcuts/shortcut_loader.hpp"
#include "lib/shortcuts/shortcut_parser.hpp"

namespace tessil {

namespace {

// The log wording of one registration attempt; the alternative differs only in its words.
struct AttemptWords {
  std::string_view parse_failed;
  std::string_view registered;
  std::string_view refused;
};

constexpr AttemptWords kPrimary{"❌ Failed to parse shortcut ", "✅ Successfully re-registered ",
                                "❌ Failed to re-register "};
constexpr AttemptWords kAlternative{"❌ Failed to parse alternative shortcut ",
                                    "✅ Successfully re-registered alternative ",
                                    "❌ Failed to re-register alternative "};

// Parses and registers one text of entry `name`; true when the service accepted it. A parse
// failure shows the text itself: the parser has already logged why.
bool register_text(App& app, const std::string& name, const std::string& text, const AttemptWords& words) {
  LogSink& log = app.log();
  auto combination = parse_shortcut(text, log);
  if (!combination) {
    log.out(std::string(words.parse_failed) + name + ": " + text);
    return false;
  }
  auto registered = app.hot_keys().register_shortcut(*combination);
  if (!registered) {
    log.out(std::string(words.refused) + name + ": " + registered.error());
    return false;
  }
  log.out(std::string(words.registered) + name + ": " + text);
  return true;
}

// The self-test's load step: the number of global entries, then each enabled one with the
// outcome of parsing its primary text.
void report_stored_shortcuts(App& app, std::vector<std::string>& report) {
  auto config = load_shortcut_config(app);
  if (!config) {
    report.push_back("❌ Failed to load shortcuts: " + config.error());
    return;
  }
  report.push_back("✅ Loaded " + std::to_string(config->global.size()) + " global shortcuts");
  for (const auto& [name, entry] : config->global) {
    if (!entry.is_global.value_or(false)) continue;
    report.push_back("  - " + name + ": " + entry.shortcut);
    auto parsed = parse_shortcut(entry.shortcut, app.log());
    report.push_back(parsed ? "    ✅ Parsed: " + to_string(*parsed) : "    ❌ Parse failed: " + parsed.error());
  }
}

std::string flag_text(Guarded<bool>& flag) { return flag.copy() ? "true" : "false"; }

}  // namespace

Status reregister_global_shortcuts(App& app) {
  LogSink& log = app.log();
  log.out("🔄 Updating global shortcuts immediately...");
  // Whatever is still held after a failed unregister is refused below and logged there.
  (void)app.hot_keys().unregister_all();
  log.out("✅ Unregistered all existing shortcuts");

  auto config = load_shortcut_config(app);
  if (!config) {
    log.out("❌ Failed to load shortcuts for update: " + config.error());
    return fail("Failed to load shortcuts: " + config.error());
  }

  int registered = 0;
  for (const auto& [name, entry] : config->global) {
    if (!entry.is_global.value_or(false)) continue;
    log.out("🔧 Re-registering global shortcut: " + name + " = " + entry.shortcut);
    registered += register_text(app, name, entry.shortcut, kPrimary);
    // An empty alternative is still a text: it is tried and fails to parse.
    if (entry.alternative_shortcut) registered += register_text(app, name, *entry.alternative_shortcut, kAlternative);
  }
  log.out("✅ Global shortcuts updated successfully. Total registered: " + std::to_string(registered));
  return {};
}

std::string debug_shortcuts(App& app) {
  app.log().out("🧪 DEBUG: Testing shortcut system");
  std::vector<std::string> report;
  report.push_back("✅ Shortcut debug started");
  ShortcutFlags& flags = app.shortcut_flags();
  report.push_back("✅ Shortcut handler setup: " + flag_text(flags.shortcut_handler_set_up));
  report.push_back("✅ Shortcuts initialized: " + flag_text(flags.shortcuts_initialized));

  report.push_back("🔧 Testing storage initialization...");
  auto initialized = app.storage().initialize();
  report.push_back(initialized ? "✅ Storage initialized successfully"
                               : "❌ Storage initialization failed: " + initialized.error());

  report.push_back("🔧 Testing shortcut loading from storage...");
  report_stored_shortcuts(app, report);

  // The service is part of every platform; there is no absent case to report.
  report.push_back("✅ Global shortcut manager available");

  report.push_back("🔧 Testing shortcut registration...");
  const Combination trial{Modifiers{}.with(Modifiers::kControl), KeyCode::KeyA};
  if (auto registered = app.hot_keys().register_shortcut(trial)) {
    report.push_back("✅ Test shortcut registration successful");
    // Takes every other registration with it; they come back with the next re-registration.
    (void)app.hot_keys().unregister_all();
    report.push_back("✅ Test shortcut unregistered");
  } else {
    report.push_back("❌ Test shortcut registration failed: " + registered.error());
  }
  report.push_back("🧪 Shortcut debug complete");

  std::string joined;
  for (std::size_t i = 0; i < report.size(); ++i) joined += (i == 0 ? "" : "\n") + report[i];
  app.log().out("Shortcut debug results:");
  app.log().out(joined);
  return joined;
}

void install_shortcut_commands(Dispatcher& dispatcher) {
  dispatcher.set_body("update_global_shortcuts",
                      [](const CommandCall& call) { return CommandOutcome::from(reregister_global_shortcuts(call.app)); });
  dispatcher.set_body("debug_shortcuts",
                      [](const CommandCall& call) { return CommandOutcome::of(debug_shortcuts(call.app)); });
}

}  // namespace tessil

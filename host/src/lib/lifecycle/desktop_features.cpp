/*
 * Brings up storage, global shortcuts and autostart in that order, with a flag in the app's shared
 * shortcut state guarding against a second run. The configuration, stored or default, goes to
 * `register_startup_shortcuts`, which clears the existing hot keys and then passes each shortcut
 * text through `register_startup_shortcut` for parsing and registration. Only a storage failure
 * reaches the caller; shortcut and autostart failures end up in the log.
 */
#include "lib/lifecycle/desktop_features.hpp"

#include "lib/app/app.hpp"
#include "lib/lifecycle/default_shortcuts.hpp"
#include "lib/shortcuts/shortcut_loader.hpp"
#include "lib/shortcuts/shortcut_parser.hpp"

namespace tessil {

namespace {

// The start-up registration's own wording for a primary and an alternative shortcut. It differs
// from the re-registration's on purpose (it counts "already registered" refusals as registered).
struct Wording {
  std::string attempt;     // "Attempting to register <attempt>: "
  std::string parse;       // "Failed to parse <parse> N", "Parsed <parse> N"
  std::string registered;  // "Successfully registered <registered>N"
  std::string taken;       // "<taken> N already registered, skipping"
};

// The `registered` text carries its own trailing space, so the empty one for primaries leaves no
// double space: "registered Focus Last Map" against "registered alternative Focus Last Map".
const Wording kPrimary{"global shortcut", "shortcut", "", "Shortcut"};
const Wording kAlternative{"alternative shortcut", "alternative shortcut", "alternative ", "Alternative shortcut"};

// Parses and registers one shortcut text; returns how many registrations it counts (0 or 1).
int register_startup_shortcut(App& app, const std::string& name, const std::string& text, const Wording& words) {
  LogSink& log = app.log();
  log.out("🔧 DEBUG: Attempting to register " + words.attempt + ": " + name + " = " + text);
  // A text that does not parse is logged and counts 0, leaving the remaining shortcuts to be
  // tried.
  auto combination = parse_shortcut(text, log);
  if (!combination) {
    log.out("❌ DEBUG: Failed to parse " + words.parse + " " + name + ": " + combination.error());
    return 0;
  }
  log.out("🔧 DEBUG: Parsed " + words.parse + " " + name + ": " + app.hot_keys().describe(Shortcut::of(*combination)));
  auto registered = app.hot_keys().register_shortcut(*combination);
  if (registered) {
    log.out("✅ DEBUG: Successfully registered " + words.registered + name + ": " + text);
    return 1;
  }
  // The refusal is recognised by its text, so this branch depends on the error containing
  // `kAlreadyRegistered`; any other wording is logged as a failure and counts 0.
  if (registered.error().find(kAlreadyRegistered) != std::string::npos) {
    log.out("⚠️ DEBUG: " + words.taken + " " + name + " already registered, skipping");
    return 1;
  }
  log.out("❌ DEBUG: Failed to register " + words.registered + name + ": " + registered.error());
  return 0;
}

// Sets the flag that `setup_desktop_features` tests on entry. Nothing in this code clears it
// again.
void mark_handler_set_up(App& app) {
  app.shortcut_flags().shortcut_handler_set_up.with([](bool& set_up) { set_up = true; });
  app.log().out("✅ DEBUG: Marked shortcut handler as set up");
}

void register_startup_shortcuts(App& app, const ShortcutConfig& config) {
  LogSink& log = app.log();
  log.out("🔧 DEBUG: Setting up global shortcut handler with direct callbacks");
  log.out("🔧 DEBUG: Registering shortcuts with global shortcut manager");
  log.out("🔧 DEBUG: Unregistering all existing shortcuts...");
  (void)app.hot_keys().unregister_all();  // a failure changes nothing below
  log.out("✅ DEBUG: All shortcuts unregistered");

  // Counts shortcut texts, not entries: an entry whose primary and alternative both register adds
  // 2.
  int registered = 0;
  log.out("🔧 DEBUG: Found " + std::to_string(config.global.size()) + " global shortcuts to register");
  for (const auto& [name, entry] : config.global) {
    // An entry that does not say whether it is global is treated as not global.
    if (!entry.is_global.value_or(false)) continue;
    registered += register_startup_shortcut(app, name, entry.shortcut, kPrimary);
    // The alternative is tried whatever happened to the primary, so one unusable text does not
    // cost the entry its other one.
    if (entry.alternative_shortcut) {
      registered += register_startup_shortcut(app, name, *entry.alternative_shortcut, kAlternative);
    }
  }
  log.out("✅ DEBUG: Finished registering shortcuts. Total registered: " + std::to_string(registered));
}

void enable_autostart(App& app) {
  // A failure here is only logged, and the query that follows is skipped.
  auto enabled = app.autostart().enable();
  if (!enabled) {
    app.log().out("⚠️ Failed to enable autostart: " + enabled.error());
    return;
  }
  // The confirmation is informative only; a failed query is passed over.
  if (auto state = app.autostart().is_enabled()) {
    app.log().out(std::string("✅ Autostart enabled: ") + (*state ? "true" : "false"));
  }
}

}  // namespace

Status setup_desktop_features(App& app) {
  LogSink& log = app.log();
  log.out("🚀 DEBUG: Starting setup_desktop_features");
  // The early return comes before storage and autostart too, so a repeated call touches neither.
  if (app.shortcut_flags().shortcut_handler_set_up.copy()) {
    log.out("🔄 DEBUG: Shortcut handler already set up, skipping");
    return {};
  }
  log.out("🔧 DEBUG: Setting up global shortcut handler plugin");
  log.out("🔧 DEBUG: Initializing storage before setting up shortcuts...");
  // Returns before the flag is set, so a later call after a storage failure goes through the whole
  // sequence again.
  if (auto initialized = app.storage().initialize(); !initialized) {
    return fail("Failed to initialize storage: " + initialized.error());
  }
  log.out("✅ DEBUG: Storage initialized successfully");

  ShortcutConfig config;
  // Needs the storage initialised above. A failed load is not fatal: the defaults take its place
  // for this run.
  if (auto loaded = load_shortcut_config(app)) {
    log.out("✅ DEBUG: Loaded shortcut config from storage for plugin");
    config = std::move(*loaded);
  } else {
    log.out("⚠️ DEBUG: Failed to load shortcuts from storage: " + loaded.error() + ", using defaults");
    config = default_shortcut_config();
    log.out("✅ DEBUG: Created default shortcut config with " + std::to_string(config.global.size()) +
            " global shortcuts");
  }

  log.out("🔧 DEBUG: Setting up global shortcut handler");
  // Set before registration starts, so a call arriving during it takes the early return instead of
  // unregistering the keys being set up. The flag stays set even when no shortcut could be
  // registered.
  mark_handler_set_up(app);
  register_startup_shortcuts(app, config);
  mark_handler_set_up(app);
  log.out("✅ DEBUG: Global shortcut handler plugin is ready - shortcuts will be handled automatically");

  // Runs after registration and has no effect on the returned status.
  enable_autostart(app);
  log.out("Desktop features setup complete");
  return {};
}

}  // namespace tessil

#include "lib/shortcuts/press.hpp"

#include <string>
#include <string_view>

#include "lib/app/app.hpp"
#include "lib/shortcuts/backend_actions.hpp"
#include "lib/shortcuts/shortcut_loader.hpp"
#include "lib/shortcuts/shortcut_parser.hpp"

namespace tessil {

namespace {

// Parses one stored text and compares it with the press, writing the check or the parse
// failure. A text that does not parse only rules itself out.
bool stored_text_matches(App& app, std::string_view which, const std::string& name, const std::string& text,
                         const Combination& pressed) {
  auto parsed = parse_shortcut(text, app.log());
  if (!parsed) {
    app.log().out("❌ DEBUG: Failed to parse " + std::string(which) + " shortcut " + name + ": " + parsed.error());
    return false;
  }
  const bool matches = *parsed == pressed;
  app.log().out("🔍 DEBUG: Checking " + std::string(which) + " shortcut " + name + ": " + to_string(*parsed) + " vs " +
                to_string(pressed) + " = " + (matches ? "true" : "false"));
  return matches;
}

}  // namespace

void on_global_shortcut(App& app, const Shortcut& shortcut, KeyState state) {
  if (state == KeyState::Released) return;
  app.log().out("🎯 DEBUG: SHORTCUT HANDLER TRIGGERED!");
  app.log().out("   DEBUG: Received shortcut: " + app.hot_keys().describe(shortcut));
  // Only the combination travels on; the service's identifiers play no part in matching.
  start_shortcut_thread(app, "shortcut-press", [&app, modifiers = shortcut.modifiers, key = shortcut.code] {
    global_shortcut_thread(app, modifiers, key);
  });
}

void start_shortcut_thread(App& app, std::string name, std::function<void()> body) {
  auto started = app.threads().start(std::move(name), std::move(body));
  if (!started) app.log().out("❌ DEBUG: Failed to start shortcut thread: " + started.error());
}

void global_shortcut_thread(App& app, Modifiers modifiers, KeyCode key) { handle_global_shortcut(app, modifiers, key); }

void handle_global_shortcut(App& app, Modifiers modifiers, KeyCode key) {
  // No fallback to the built-in defaults: a press acts only on what the user has stored.
  auto config = load_shortcut_config(app);
  if (!config) {
    app.log().out("❌ DEBUG: Failed to load shortcuts in handler: " + config.error());
    return;
  }
  const Combination pressed{modifiers, key};
  for (const auto& [name, entry] : config->global) {
    if (!entry.is_global.value_or(false)) continue;
    const bool primary = stored_text_matches(app, "primary", name, entry.shortcut, pressed);
    // The alternative is checked and reported even when the primary already matched.
    const bool alternative = entry.alternative_shortcut &&
                             stored_text_matches(app, "alternative", name, *entry.alternative_shortcut, pressed);
    if (primary || alternative) {
      app.log().out("🎯 DEBUG: Executing action: " + name);
      execute_backend_action(app, name);
      return;
    }
  }
}

}  // namespace tessil

/*
 * Fetches the stored shortcut record through the application's storage, has the record reader
 * check it and hands over its configuration. A failing step is logged and returned at once, with
 * the underlying error text kept behind a prefix.
 */
#include "lib/shortcuts/shortcut_loader.hpp"

#include "lib/app/app.hpp"

namespace tessil {

Result<ShortcutConfig> load_shortcut_config(App& app) {
  LogSink& log = app.log();
  log.out("🔍 DEBUG: Starting to load shortcuts from storage");
  auto stored = app.storage().get_json("shortcut_configuration", "shortcuts");
  if (!stored) {
    log.out("❌ DEBUG: Failed to load shortcuts from storage: " + stored.error());
    return fail("Failed to load shortcuts: " + stored.error());
  }
  // Two layers are unwrapped: the result above covers a storage error, the optional here an absent
  // record.
  if (!*stored) {
    log.out("⚠️ DEBUG: No shortcuts found in storage, returning error");
    return fail("No shortcuts found in storage");
  }
  log.out("✅ DEBUG: Found shortcut configuration in storage");
  auto record = StoredShortcuts::deserialize(**stored);
  if (!record) {
    log.out("❌ DEBUG: Failed to parse shortcuts JSON: " + record.error());
    return fail("Failed to parse shortcuts: " + record.error());
  }
  ShortcutConfig& config = record->config;
  log.out("✅ DEBUG: Successfully parsed " + std::to_string(config.global.size()) + " global shortcuts");
  for (const auto& [name, entry] : config.global) {
    if (entry.is_global.value_or(false)) log.out("  📝 DEBUG: Global shortcut - " + name + ": " + entry.shortcut);
  }
  // `config` refers into the local record, so without the move its four maps would be copied.
  return std::move(config);
}

}  // namespace tessil

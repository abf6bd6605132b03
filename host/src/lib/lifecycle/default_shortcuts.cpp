/*
 * Builds the fallback shortcut configuration in memory; only its `global` category is filled.
 */
#include "lib/lifecycle/default_shortcuts.hpp"

namespace tessil {

ShortcutConfig default_shortcut_config() {
  // Gives the entries everything but their key text. `is_global` has to be true here, because
  // start-up registration skips entries where it is false or unset.
  auto entry = [](std::string shortcut) {
    return ShortcutData{.shortcut = std::move(shortcut),
                        .alternative_shortcut = std::nullopt,
                        .is_customizable = true,
                        .description = std::nullopt,
                        .host_only = true,
                        .is_global = true,
                        .category = "global"};
  };
  ShortcutConfig config;
  config.global = {
      {"Open Overview Page", entry("mod+shift+KeyP")},
      {"Focus Last Map", entry("mod+alt+shift+KeyS")},
      {"Open Current Daily Notes", entry("mod+alt+shift+KeyD")},
      {"Open Current Tasks", entry("mod+alt+shift+KeyT")},
  };
  return config;
}

}  // namespace tessil

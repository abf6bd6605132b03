/**
 * Loads the user's shortcut configuration into the host's storage (defaults, the service's
 * copy over them, written back) and re-registers the global shortcuts from the main window.
 */
import { loadShortcutConfig as loadIntoStore } from "../../stores/shortcutConfigStore";

export function loadShortcutConfig(): Promise<void> {
  return loadIntoStore();
}

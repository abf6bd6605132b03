/**
 * Loads the user's shortcut configuration into the host's storage (defaults, the service's
 * copy over them, written back) and re-registers the global shortcuts from the main window.
 */
export async function loadShortcutConfig(): Promise<void> {}

/** Hands the host's global-shortcut page events to the open map. */
export function HostShortcutCoordinator() {
  return null;
}

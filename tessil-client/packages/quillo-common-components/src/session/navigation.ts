export const DESKTOP_ENTRY_PATH = "/desktop-entry";

/** The window's address, behind one object so tests outside a browser can stand in for it. */
export const pageNavigator = {
  currentPath: (): string => (typeof window === "undefined" ? "" : window.location.pathname),
  /** A full page load, which also drops the window's in-memory state. */
  load: (path: string): void => {
    if (typeof window !== "undefined") window.location.assign(path);
  },
};

/** Sends the window to the desktop entry page unless it is there already. */
export function handleAuth(): void {
  if (pageNavigator.currentPath().includes(DESKTOP_ENTRY_PATH)) return;
  pageNavigator.load(DESKTOP_ENTRY_PATH);
}

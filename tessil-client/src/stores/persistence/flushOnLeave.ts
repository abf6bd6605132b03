/**
 * Runs `flush` when the page is about to unload, is hidden or left, so records queued within
 * the last second reach storage before a window closes or reloads. `beforeunload` comes first:
 * Chromium drops IndexedDB writes started as late as `pagehide` on a reload or navigation.
 * `leaving` is true when the page is going: only writes issued at once are sure to land then.
 */
export function flushOnLeave(flush: (leaving: boolean) => void): void {
  if (typeof window === "undefined" || typeof document === "undefined") return;
  window.addEventListener("beforeunload", () => flush(true));
  window.addEventListener("pagehide", () => flush(true));
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") flush(false);
  });
}

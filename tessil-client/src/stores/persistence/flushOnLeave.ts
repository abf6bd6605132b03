/**
 * Runs `flush` when the page is about to unload, is hidden or left, so records queued within
 * the last second reach storage before a window closes or reloads. `beforeunload` comes first:
 * Chromium drops IndexedDB writes started as late as `pagehide` on a reload or navigation.
 */
export function flushOnLeave(flush: () => void): void {
  if (typeof window === "undefined" || typeof document === "undefined") return;
  window.addEventListener("beforeunload", flush);
  window.addEventListener("pagehide", flush);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") flush();
  });
}

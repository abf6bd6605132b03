/**
 * Runs `flush` when the page is hidden or left, so records queued within the last second
 * reach storage before a window closes.
 */
export function flushOnLeave(flush: () => void): void {
  if (typeof window === "undefined" || typeof document === "undefined") return;
  window.addEventListener("pagehide", flush);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") flush();
  });
}

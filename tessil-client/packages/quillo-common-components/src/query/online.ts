import { onlineManager } from "@tanstack/react-query";

/** Online as both the query cache and the browser see it. */
export function isOnline(): boolean {
  const browserOnline = typeof navigator === "undefined" || navigator.onLine !== false;
  return browserOnline && onlineManager.isOnline();
}

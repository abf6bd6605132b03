import { logger } from "../log/redact";
import { DESKTOP_ENTRY_PATH, pageNavigator } from "./navigation";
import { removeStorage, SESSION_KEYS } from "./storage";

interface HostBridge {
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
}

function closeOtherWindows(): Promise<unknown> {
  const host = (globalThis as { __TESSIL_INTERNALS__?: HostBridge }).__TESSIL_INTERNALS__;
  if (!host) return Promise.reject(new Error("Not running in the desktop host"));
  return host.invoke("close_all_windows_except_current", {});
}

/** Ends the session for every window, closes the other windows and loads the entry page. */
export async function logout(): Promise<void> {
  for (const key of SESSION_KEYS) removeStorage(key);
  logger.log("🔄 Closing all windows except main window");
  try {
    await closeOtherWindows();
  } catch (error) {
    logger.error("❌ Failed to close windows:", error);
  }
  pageNavigator.load(DESKTOP_ENTRY_PATH);
}

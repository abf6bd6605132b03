import { sessionClient } from "../http/clients";
import { logger } from "../log/redact";
import { DESKTOP_ENTRY_PATH, pageNavigator } from "./navigation";
import { getStorage, removeStorage, SESSION_KEYS } from "./storage";

interface HostBridge {
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
}

/** Sign-out waits no longer than this for the service to end the session. */
export const LOGOUT_TIMEOUT_MS = 2000;

function closeOtherWindows(): Promise<unknown> {
  const host = (globalThis as { __TESSIL_INTERNALS__?: HostBridge }).__TESSIL_INTERNALS__;
  if (!host) return Promise.reject(new Error("Not running in the desktop host"));
  return host.invoke("close_all_windows_except_current", {});
}

/**
 * Asks the service to end the session, so that a copy of its tokens stops working too. Best
 * effort: signing out never waits long for it and never fails because of it.
 */
async function endServiceSession(refreshToken: string | undefined, accessToken: string | undefined): Promise<void> {
  if (!sessionClient.defaults.baseURL || (!refreshToken && !accessToken)) return;
  const headers: Record<string, string> = {};
  if (refreshToken) headers["x-refresh-token"] = refreshToken;
  if (accessToken) headers.Authorization = `Bearer ${accessToken}`;
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), LOGOUT_TIMEOUT_MS);
  try {
    await sessionClient.post("/api/logout", undefined, { headers, signal: abort.signal });
  } catch (error) {
    logger.warn("Could not end the session on the service:", error);
  } finally {
    clearTimeout(timer);
  }
}

/** Ends the session for every window and on the service, closes the other windows and loads the entry page. */
export async function logout(): Promise<void> {
  const ending = endServiceSession(getStorage<string>("refreshToken"), getStorage<string>("accessToken"));
  for (const key of SESSION_KEYS) removeStorage(key);
  logger.log("🔄 Closing all windows except main window");
  try {
    await closeOtherWindows();
  } catch (error) {
    logger.error("❌ Failed to close windows:", error);
  }
  await ending;
  pageNavigator.load(DESKTOP_ENTRY_PATH);
}

import { logger, RUNNING_IN_HOST, setQRCConfig } from "quillo-common-components";
import { useMutate } from "../hooks/api/useMutate";
import { loadShortcutConfig } from "../CoreComponents/Hotkeys/loadShortcutConfig";
import { setComplete } from "../utils/host/commands";
import { checkForUpdatesOnStartup } from "../utils/updates/checkForUpdatesOnStartup";

// Once per page load: React's StrictMode runs effects twice in development, and a layout
// remounting must not report again.
let started = false;
let shortcutsLoading = false;

/** Tells the host this window's front end is up and starts the page-wide work. */
export function startFrontend(): void {
  if (started) return;
  started = true;
  setComplete("frontend")
    .then(() => logger.log("Frontend setup complete"))
    .catch((error: unknown) => logger.error("Failed to notify frontend completion:", error));
  setQRCConfig({ useMutateHook: useMutate });
  if (RUNNING_IN_HOST) checkForUpdatesOnStartup();
}

/** Starts loading the shortcut configuration once per page load, without waiting for it. */
export function startShortcutConfig(): void {
  if (shortcutsLoading) return;
  shortcutsLoading = true;
  loadShortcutConfig().catch((error: unknown) => logger.error("Failed to load shortcut config:", error));
}

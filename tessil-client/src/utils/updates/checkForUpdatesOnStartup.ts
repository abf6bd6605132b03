import type { AppUpdateInfo } from "../../components/UpdateNotification/UpdateNotification";
import { checkForUpdate } from "../host/services";

export const UPDATE_AVAILABLE_EVENT = "update-available";
const START_DELAY_MS = 5000;
const NO_UPDATE: AppUpdateInfo = { available: false, version: null, notes: null, date: null, update: null };

/** Asks the updater for a newer version; a failure counts as none. */
export async function checkForUpdateInfo(): Promise<AppUpdateInfo> {
  try {
    const found = await checkForUpdate();
    if (!found) return NO_UPDATE;
    return { available: true, version: found.version, notes: found.body, date: found.date, update: found.rid };
  } catch (error) {
    console.error("Error checking for updates:", error);
    return NO_UPDATE;
  }
}

/** Checks once, five seconds after start, and raises "update-available" when there is one. */
export function checkForUpdatesOnStartup(): void {
  setTimeout(() => {
    checkForUpdateInfo()
      .then((info) => {
        if (!info.available) {
          console.log("✅ Application is up to date");
          return;
        }
        console.log(`🎉 Update ${info.version} is available!`);
        window.dispatchEvent(new CustomEvent<AppUpdateInfo>(UPDATE_AVAILABLE_EVENT, { detail: info }));
      })
      .catch((error: unknown) => console.error("❌ Startup update check failed:", error));
  }, START_DELAY_MS);
}

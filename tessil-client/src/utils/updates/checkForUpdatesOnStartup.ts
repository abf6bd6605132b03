import { checkForUpdate, RUNNING_IN_HOST, type UpdateInfo as HostUpdate } from "../host";

/** What the update check found: the detail of the window event "update-available". */
export interface UpdateInfo {
  /** A newer version exists. */
  available: boolean;
  version: string | null;
  /** The release notes: the manifest's body text. */
  notes: string | null;
  /** The release date as the manifest gives it. */
  date: string | null;
  /** The updater's handle of the found update; carried, the card checks again before installing. */
  update: number | null;
}

export const UPDATE_AVAILABLE_EVENT = "update-available";
export const STARTUP_CHECK_DELAY_MS = 5000;
const NO_UPDATE: UpdateInfo = { available: false, version: null, notes: null, date: null, update: null };

const textOrNull = (value: unknown) => (typeof value === "string" ? value : null);

/**
 * The updater's answer as a found update, or null for "none". An answer of another shape
 * (no version, no handle, not an object) is logged and counts as none: the card must never
 * offer something it cannot install.
 */
export function readUpdateAnswer(answer: unknown): HostUpdate | null {
  if (answer === null || answer === undefined) return null;
  const found = answer as Partial<Record<keyof HostUpdate, unknown>>;
  if (typeof answer !== "object" || typeof found.version !== "string" || found.version === "" || typeof found.rid !== "number") {
    console.warn("Update check answered an unexpected shape:", answer);
    return null;
  }
  return { rid: found.rid, version: found.version, date: textOrNull(found.date), body: textOrNull(found.body) };
}

/** Asks the updater for a newer version; a failure counts as none. */
export async function checkForUpdateInfo(): Promise<UpdateInfo> {
  try {
    const found = readUpdateAnswer(await checkForUpdate());
    if (!found) return NO_UPDATE;
    return { available: true, version: found.version, notes: found.body, date: found.date, update: found.rid };
  } catch (error) {
    console.error("Error checking for updates:", error);
    return NO_UPDATE;
  }
}

/**
 * Checks once, five seconds after the page starts, and raises "update-available" on the window
 * when there is an update. Every window does this for itself. Outside the host there is no
 * updater to ask.
 */
export function checkForUpdatesOnStartup(): void {
  if (!RUNNING_IN_HOST) return;
  setTimeout(() => {
    checkForUpdateInfo()
      .then((info) => {
        if (!info.available) {
          console.log("✅ Application is up to date");
          return;
        }
        console.log(`🎉 Update ${info.version} is available!`);
        window.dispatchEvent(new CustomEvent<UpdateInfo>(UPDATE_AVAILABLE_EVENT, { detail: info }));
      })
      .catch((error: unknown) => console.error("❌ Startup update check failed:", error));
  }, STARTUP_CHECK_DELAY_MS);
}

/**
 * How the update flow reads a failure. The bridge rejects with the host's plain error text and
 * the wrappers pass it on unchanged, so a plain text and an error object stay apart here.
 */

/** The update step's error text: an error object's message, "Update failed" for anything else. */
export function updateFailureText(failure: unknown): string {
  return failure instanceof Error && failure.message !== "" ? failure.message : "Update failed";
}

/** A restart failure's message: an error object's, or the failure itself when it is a non-empty text. */
export function restartFailureText(failure: unknown): string {
  if (failure instanceof Error && failure.message !== "") return failure.message;
  if (typeof failure === "string" && failure !== "") return failure;
  return "Restart failed";
}

/** The permission check refuses the shell's relaunch with "Command … not allowed by ACL". */
export const isPermissionRefusal = (message: string) => message.includes("not allowed by ACL") || message.includes("permission");

export const RESTART_PERMISSION_DENIED = "Restart permission denied. Please restart the application manually.";
export const RESTART_GAVE_UP = "Unable to restart automatically. Please restart the application manually to complete the update.";
export const restartRetryText = (attempt: number) => `Restart attempt ${attempt} failed. Retrying...`;

import { logger } from "quillo-common-components";
import { toast } from "sonner";
import { RUNNING_IN_HOST, openUrl } from "../../utils/host";

const OPENABLE_SCHEMES = new Set(["http:", "https:", "mailto:"]);

/** Only web and mail addresses are handed to the system; anything else could start a program. */
export function isOpenableAddress(url: string): boolean {
  try {
    return OPENABLE_SCHEMES.has(new URL(url).protocol);
  } catch {
    return false;
  }
}

const refusal = () => new Error("Refused to open address: only http, https and mailto are allowed");

function reportFailure(error: unknown): void {
  logger.error("Failed to open URL in browser:", error);
  toast.error("Error opening URL in browser");
}

/**
 * Opens an address in the system's default browser through the desktop shell. The scheme rule
 * is checked here, so that no caller can skip it: any other address fails without reaching
 * the shell.
 */
export async function openInDefaultBrowser(url: string): Promise<void> {
  console.log("Opening URL in default browser:", url);
  try {
    if (!isOpenableAddress(url)) throw refusal();
    await openUrl(url);
  } catch (error) {
    reportFailure(error);
  }
}

/**
 * Opens an address the user asked for: inside the desktop host in the default browser, in a
 * plain browser in a new browsing context with no way back to this page. The same scheme rule
 * holds on both paths.
 */
export function openExternalAddress(url: string): void {
  if (RUNNING_IN_HOST) void openInDefaultBrowser(url);
  else if (isOpenableAddress(url)) window.open(url, "_blank", "noopener,noreferrer");
  else reportFailure(refusal());
}

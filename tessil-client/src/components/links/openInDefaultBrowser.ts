import { logger } from "quillo-common-components";
import { toast } from "sonner";
import { openUrl } from "../../utils/host";

/** Opens an address in the system's default browser through the desktop shell. */
export async function openInDefaultBrowser(url: string): Promise<void> {
  console.log("Opening URL in default browser:", url);
  try {
    await openUrl(url);
  } catch (error) {
    logger.error("Failed to open URL in browser:", error);
    toast.error("Error opening URL in browser");
  }
}

const OPENABLE_SCHEMES = new Set(["http:", "https:", "mailto:"]);

/** Only web and mail addresses are handed to the system; anything else could start a program. */
export function isOpenableAddress(url: string): boolean {
  try {
    return OPENABLE_SCHEMES.has(new URL(url).protocol);
  } catch {
    return false;
  }
}

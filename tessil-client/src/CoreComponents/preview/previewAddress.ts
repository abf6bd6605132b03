/**
 * Which address a preview embeds and opens. A map preview's address is rebuilt from its map
 * identifier and the page's own origin each time, so a stored link never decides what is
 * embedded; other previews open only http, https and mailto addresses.
 */
import { logger, RUNNING_IN_HOST } from "quillo-common-components";
import type { MapPreviewContent, WebPreviewContent } from "../../stores/types";
import { openExternalAddress } from "../../components/links/openInDefaultBrowser";
import { isOnYoutubeWebHost, reversetoYoutubeLink } from "../../utils/helpers/URLsHelper";
import openMapInWindow from "../../utils/windows/openMapInWindow";
import { mapPath } from "../../utils/windows/windowRouting";

export type PreviewContent = WebPreviewContent | MapPreviewContent;

/** The address of a map page in preview mode on this page's own origin. */
export const mapPreviewAddress = (mapId: string, origin: string = window.location.origin): string => `${origin}${mapPath(mapId)}?inpreview=true`;

/** The address a preview shows. */
export function previewAddress(content: PreviewContent): string | undefined {
  return content.type === "Map" ? mapPreviewAddress(content.mapId) : content.link;
}

/**
 * Opens a preview's address in a new browsing context. The open control (`asWatchPage`) first
 * turns a YouTube embed address back into its watch page. Inside the desktop host a map
 * preview opens its map in a map window instead.
 */
export function openPreviewAddress(content: PreviewContent, { asWatchPage = false } = {}): void {
  if (content.type === "Map") {
    if (RUNNING_IN_HOST) void openMapInWindow(content.mapId, content.title);
    else openExternalAddress(mapPreviewAddress(content.mapId));
    return;
  }
  if (!content.link) {
    logger.warn("A preview without an address cannot be opened");
    return;
  }
  openExternalAddress(asWatchPage && isOnYoutubeWebHost(content.link) ? reversetoYoutubeLink(content.link) : content.link);
}

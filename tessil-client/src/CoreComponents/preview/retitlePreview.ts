/** The title edit of a preview: the typed text becomes its address, as title and link. */
import { setField } from "../../stores/entityValues";
import { getPreview } from "../../utils/mapStoreFN/mapStoreFN_previews";
import { constructYoutubeEmbedLink, isOnYoutubeWebHost, parseTypedURL } from "../../utils/helpers/URLsHelper";

/**
 * Normalises the typed address (a YouTube watch address becomes its embed address) and stores
 * it as the preview's title and link, with no undo step. False, with nothing stored, when the
 * text is no address (a toast has said so); true otherwise, also when the preview is gone.
 */
export function retitlePreview(previewId: string, mapId: string, typed: string): boolean {
  const parsed = parseTypedURL(typed.trim());
  if (parsed === undefined) return false;
  const link = isOnYoutubeWebHost(parsed) ? constructYoutubeEmbedLink(parsed) : parsed;
  if (link === undefined) return false;
  const found = getPreview(previewId, mapId);
  if (found) setField(found.preview, "content", { ...found.preview.content, title: link, link });
  return true;
}

import { getCmss, isMapEmpty } from "../../stores/mapStore";
import { toEpochMs } from "../../utils/helpers/dates";
import { UPLOAD_FAILED, uploadUrl } from "../uploadUrl";
import { mapPageSeams } from "./seams";

const DAY_MS = 24 * 60 * 60 * 1000;
export const SCREENSHOT_DELAY_MS = 1000;

// One timer for the window: a later request replaces an earlier one, and its map wins.
let timer: ReturnType<typeof setTimeout> | undefined;
let capturing = false;

/** Refreshes the map's thumbnail, at most once a day, 1 s after the last request. */
export function saveMapScreenshot(mapId: string): void {
  const preview = getCmss(mapId)?.mapPreview;
  if (preview && Date.now() - toEpochMs(preview.lastUpdated) < DAY_MS) return;
  clearTimeout(timer);
  timer = setTimeout(() => {
    timer = undefined;
    if (!capturing) void capture(mapId);
  }, SCREENSHOT_DELAY_MS);
}

async function capture(mapId: string): Promise<void> {
  capturing = true;
  try {
    const dataUrl = await mapPageSeams.takeMapshotForPreview();
    if (typeof dataUrl !== "string" || !dataUrl.startsWith("data:") || !dataUrl.includes(",")) return;
    if (isMapEmpty(mapId)) return;
    const url = await uploadUrl({ ImageBase64: dataUrl.slice(dataUrl.indexOf(",") + 1).trim() });
    // No address or a failed upload keeps the old thumbnail.
    if (!url || url === UPLOAD_FAILED) return;
    const state = getCmss(mapId);
    if (state) state.mapPreview = { url, lastUpdated: new Date().toISOString() };
  } catch (error) {
    console.debug("Thumbnail not refreshed:", error);
  } finally {
    capturing = false;
  }
}

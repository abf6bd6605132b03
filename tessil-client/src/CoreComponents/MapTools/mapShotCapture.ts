/**
 * Pictures of a rectangle of the map page. The page is rendered by html-to-image (fonts and
 * pictures are read from the app's own origin or the service, with cross-origin access), then
 * cropped, encoded as JPEG at the asked quality and redrawn as PNG. Not silent, the picture
 * also goes on the clipboards as an image stack and the capture sound plays.
 */
import { getFontEmbedCSS, toCanvas } from "html-to-image";
import { logger } from "quillo-common-components";
import { toast } from "sonner";
import { themeStore } from "../../stores/themeStore";
import { normaliseImage, writeImageStackToClipboard } from "../../utils/copyCutAndPaste/copyAndCut";

export const CANVAS_WRAPPER_ID = "canvas-wrapper";
/** Elements carrying this attribute are left out of every capture. */
export const SCREENSHOT_EXCLUDE = "data-screenshot-exclude";
export const CAPTURE_SOUND = "/screenshot-soundeffect.mp4";
export const CAPTURE_SOUND_VOLUME = 0.4;
/** Trimmed on every side, so that the rubber band's own border is not in the picture. */
export const CAPTURE_INSET = 4;
const SOUND_START_WAIT_MS = 1000;

export interface MapshotCaptureOptions {
  /** JPEG quality, clamped into 0..1 (default 1). */
  quality?: number;
  /** The rectangle in window pixels. */
  x: number;
  y: number;
  width: number;
  height: number;
  /** No notices, no clipboard, no sound (templates, map previews). */
  silent?: boolean;
  /** Receives the PNG data address before the result is delivered. */
  callBack?: (dataUrl: string) => void;
}

/** The raw data of a base64 data address, typed with the address's media type. */
export function dataUrlToBlob(dataUrl: string): Blob {
  const comma = dataUrl.indexOf(",");
  const header = dataUrl.slice(0, comma);
  const type = /^data:([^;,]*)/.exec(header)?.[1] ?? "";
  const binary = atob(dataUrl.slice(comma + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type });
}

const keepNode = (node: HTMLElement): boolean => !(node instanceof Element && node.hasAttribute(SCREENSHOT_EXCLUDE));

/** Map items: each draws inside its own box, so one wholly outside the picture is not rendered at all. */
const ITEM_CLASS = "selectable-target";
type Box = { x: number; y: number; width: number; height: number };
const outside = (rect: DOMRect, box: Box) => rect.right < box.x || rect.bottom < box.y || rect.left > box.x + box.width || rect.top > box.y + box.height;

/** Keeps what may show in the box: cloning the page is the capture's main cost, and it grows with every element. */
const keepNodeIn = (box: Box) => (node: HTMLElement): boolean =>
  keepNode(node) && !(node instanceof Element && node.classList.contains(ITEM_CLASS) && outside(node.getBoundingClientRect(), box));

// The font-embedding text is the same for every capture of a page: computed once.
let fontCss: Promise<string> | undefined;
function fontEmbedCss(node: HTMLElement): Promise<string> {
  fontCss ??= getFontEmbedCSS(node, { filter: keepNode }).catch((error: unknown) => {
    logger.warn("Fonts are not embedded in mapshots:", error);
    fontCss = undefined;
    return "";
  });
  return fontCss;
}

function decodeImage(source: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("Image loading failed"));
    image.src = source;
  });
}

function releaseCanvas(canvas: HTMLCanvasElement): void {
  canvas.width = 0;
  canvas.height = 0;
}

/** Renders the frame and crops the rectangle (in device pixels) into a canvas of its own. */
async function renderRegion(frame: HTMLElement, box: Box): Promise<HTMLCanvasElement> {
  const ratio = globalThis.devicePixelRatio || 1;
  const page = await toCanvas(frame, {
    filter: keepNodeIn(box),
    backgroundColor: themeStore.canvasBackgroundColor,
    pixelRatio: ratio,
    fontEmbedCSS: await fontEmbedCss(frame),
  });
  try {
    const origin = frame.getBoundingClientRect();
    const region = document.createElement("canvas");
    region.width = Math.max(1, Math.round(box.width * ratio));
    region.height = Math.max(1, Math.round(box.height * ratio));
    const context = region.getContext("2d");
    if (!context) throw new Error("No drawing surface for the mapshot");
    context.fillStyle = themeStore.canvasBackgroundColor;
    context.fillRect(0, 0, region.width, region.height);
    context.drawImage(page, Math.round((box.x - origin.left) * ratio), Math.round((box.y - origin.top) * ratio), region.width, region.height, 0, 0, region.width, region.height);
    return region;
  } finally {
    releaseCanvas(page);
  }
}

/** Redraws a decoded picture and encodes it as PNG. */
function toPng(image: HTMLImageElement): string {
  const canvas = document.createElement("canvas");
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("No drawing surface for the mapshot");
  context.drawImage(image, 0, 0);
  try {
    return canvas.toDataURL("image/png");
  } finally {
    releaseCanvas(canvas);
  }
}

// The sound's bytes, read once per page and played from memory: the desktop engine's media
// loader does not read the app's own scheme, while a page fetch does.
let soundAddress: Promise<string> | undefined;
function captureSoundAddress(): Promise<string> {
  soundAddress ??= fetch(CAPTURE_SOUND)
    .then(async (answer) => {
      if (!answer.ok) throw new Error(`${CAPTURE_SOUND} answered ${answer.status}`);
      return URL.createObjectURL(new Blob([await answer.arrayBuffer()], { type: "audio/mp4" }));
    })
    .catch((error: unknown) => {
      soundAddress = undefined;
      throw error;
    });
  return soundAddress;
}

/** Plays the capture sound and waits at most a second for it to start; a failure is only logged. */
export async function playCaptureSound(): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const waited = new Promise<void>((resolve) => (timer = setTimeout(resolve, SOUND_START_WAIT_MS)));
  try {
    const started = captureSoundAddress().then((address) => {
      const sound = new Audio(address);
      sound.volume = CAPTURE_SOUND_VOLUME;
      return sound.play();
    });
    await Promise.race([started, waited]);
  } catch (error) {
    logger.warn("The capture sound did not play:", error);
  } finally {
    clearTimeout(timer);
  }
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/**
 * A PNG of the rectangle of the map page (4 pixels trimmed on every side), or null when it
 * fails. Not silent, the picture also goes on the clipboards and the capture sound plays.
 */
export async function takeMapshotAndSaveToClipboard({ quality = 1, x, y, width, height, silent = false, callBack }: MapshotCaptureOptions): Promise<Blob | null> {
  const box = { x: x + CAPTURE_INSET, y: y + CAPTURE_INSET, width: width - 2 * CAPTURE_INSET, height: height - 2 * CAPTURE_INSET };
  let notice: string | number | undefined = silent ? undefined : toast.loading("Saving screenshot to clipboard.");
  const fail = (message: string) => {
    if (notice !== undefined) toast.dismiss(notice);
    notice = undefined;
    if (!silent) toast.error(message);
    return null;
  };
  const frame = document.getElementById(CANVAS_WRAPPER_ID);
  if (!frame) {
    logger.error("Canvas wrapper element not found");
    return fail("Canvas wrapper element not found");
  }
  let png: string;
  let image: HTMLImageElement;
  try {
    const region = await renderRegion(frame, box);
    let jpeg: string;
    try {
      jpeg = region.toDataURL("image/jpeg", Math.min(1, Math.max(0, Number.isFinite(quality) ? quality : 1)));
    } finally {
      releaseCanvas(region);
    }
    if (!silent && typeof ClipboardItem === "undefined") return fail("Enable clipboard on your browser.");
    if (notice !== undefined) toast.dismiss(notice);
    notice = undefined;
    image = await decodeImage(jpeg);
    png = toPng(image);
  } catch (error) {
    logger.error("The mapshot failed:", error);
    return fail(messageOf(error) || "Image loading failed");
  }
  const blob = dataUrlToBlob(png);
  callBack?.(png);
  if (!silent) {
    try {
      const { width: w, height: h } = normaliseImage(image.naturalWidth, image.naturalHeight);
      await writeImageStackToClipboard(png, { width: w, height: h });
    } catch (error) {
      toast.error(`Failed to copy to clipboard: ${messageOf(error)}`);
    }
    await playCaptureSound();
  }
  return blob;
}

/** The same capture of the whole window (silent for the map's preview picture); nothing without a map id. */
export async function takeMapshotForPreview(mapId: string | null | undefined, silent = false, callBack?: (dataUrl: string) => void): Promise<Blob | null> {
  if (!mapId) return null;
  return takeMapshotAndSaveToClipboard({ x: globalThis.scrollX, y: globalThis.scrollY, width: globalThis.innerWidth, height: globalThis.innerHeight, silent, callBack });
}

/**
 * Copy and cut of map content. A copy writes the selection's plain text to the system
 * clipboard, so other programs get readable text, and keeps the selected stacks, areas and
 * connections with the selection itself on the window's internal clipboard; a paste brings
 * them back while the system clipboard still holds that text.
 */
import type { Position, TSize } from "../../stores/types";
import { cNoteConfig } from "../../stores/constants";
import { selectedContentsStore } from "../../stores/selectionStore";
import { resetSelected } from "../../stores/selectionShims";
import { createNewImageAndNewStack } from "../../stores/imageStack";
import type { TSelected } from "../../stores/selectionTypes";
import { deleteAction } from "../../CoreComponents/CMS/deleteAction";
import { ClipBoard_, type TessilClipBoardCustomContent } from "../clipboard/clipboard";
import { writeSystemClipboardText } from "../clipboard/systemClipboard";
import { deepClone } from "../helpers/deepClone";

export const calculateMidPoint = (min: Position, max: Position): Position => ({ x: (min.x + max.x) / 2, y: (min.y + max.y) / 2 });

export interface CopiedContent {
  formattedText: string;
  customTessilClipboardObj: TessilClipBoardCustomContent;
  /** The selection holds no stack and no area (only previews or area title notes). */
  notSupported: boolean;
}

/** The open map's selection as clipboard content: its plain text and a deep copy of its cluster. */
export function extractAndFormatCopiedContent(): CopiedContent {
  const cluster = selectedContentsStore.extractSelectedObject();
  const { minPosition, maxPosition } = cluster.metaData.boundingBox;
  const parsedObject = {
    STACK: new Map(Object.entries(deepClone(cluster.STACK.objects))),
    AREA: new Map(Object.entries(deepClone(cluster.AREA.objects))),
    CONNECTION: new Map(Object.entries(deepClone(cluster.CONNECTION.objects))),
  };
  return {
    formattedText: cluster.metaData.extractedText,
    customTessilClipboardObj: { parsedObject, positionOffset: calculateMidPoint(minPosition, maxPosition) },
    notSupported: parsedObject.STACK.size === 0 && parsedObject.AREA.size === 0,
  };
}

/**
 * Copies the selection of the open map; a plain copy then clears the selection, so the next
 * paste goes to the pointer. Returns whether anything was copied: a selection without stacks
 * and areas changes nothing.
 */
export function handleCopy(mapId: string, action: "copy" | "cut" = "copy"): boolean {
  const { formattedText, customTessilClipboardObj, notSupported } = extractAndFormatCopiedContent();
  if (notSupported) return false;
  ClipBoard_.setSelectionSnapShot(selectedContentsStore.getSnaphot());
  // Remembers what the system clipboard gives back, not what was written: its own text is
  // what later pastes carry.
  writeAndReadBack(formattedText).catch(() => undefined);
  ClipBoard_.write(customTessilClipboardObj);
  if (action === "copy") resetSelected(mapId);
  return true;
}

/**
 * Writes the text to the system clipboard, then remembers what it gives back (not awaited);
 * a failed write rejects and keeps the remembered text.
 */
function writeAndReadBack(text: string): Promise<void> {
  return writeSystemClipboardText(text).then(() => void ClipBoard_.writeToClipBoardContent());
}

/**
 * Puts a picture on the clipboard as a stack of one image item (not added to any map), so a
 * paste places it as it places any copied stack; other programs receive the text "Images".
 * Settles when the system clipboard is written; rejects when that write fails.
 */
export function writeImageStackToClipboard(dataUrl: string, size: TSize): Promise<void> {
  const stack = createNewImageAndNewStack({ x: 0, y: 0 }, dataUrl, size);
  const image = stack.items[0]!;
  const snapshot: Partial<TSelected> = {
    Note: new Map([[image.itemId, { contentID: image.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId }]]),
  };
  ClipBoard_.setSelectionSnapShot(snapshot);
  ClipBoard_.write({ parsedObject: { STACK: new Map([[stack.stackId, stack]]), AREA: new Map(), CONNECTION: new Map() }, positionOffset: { x: 0, y: 0 } });
  return writeAndReadBack("Images");
}

/**
 * Copies, then deletes what the copy took, as one step: the selected notes of stacks and the
 * selected areas with what they hold. Selected previews and area title notes stay, since the
 * copy holds neither; when the copy took nothing, nothing is deleted.
 */
export function handleCut(mapId: string): void {
  if (!handleCopy(mapId, "cut")) return;
  const { queriedSelectedContent } = selectedContentsStore.getAllSelected("Note");
  for (const note of queriedSelectedContent) if (note.parentType !== "STACK") selectedContentsStore.unselect(note.contentID, mapId);
  deleteAction(["AREA", "STACK"]);
  resetSelected(mapId);
}

/**
 * The size at which a picture is placed: scaled down as a whole to fit within the largest
 * image item, never enlarged, in whole pixels. The zoom level is accepted for callers and
 * has no effect.
 */
export function normaliseImage(naturalWidth: number, naturalHeight: number, _zoomLevel?: number): TSize {
  if (!(naturalWidth > 0) || !(naturalHeight > 0)) return { width: naturalWidth, height: naturalHeight };
  const scale = Math.min(1, cNoteConfig.MAXWIDTH / naturalWidth, cNoteConfig.MAXHEIGHT / naturalHeight);
  return { width: Math.max(1, Math.round(naturalWidth * scale)), height: Math.max(1, Math.round(naturalHeight * scale)) };
}

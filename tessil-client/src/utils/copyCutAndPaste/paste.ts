/**
 * Paste onto the open map: an image becomes an image item, a lone web address a link button,
 * other text a note, and the text this window wrote at its last copy brings back the copied
 * content. With a note selected the paste goes into its stack right after it; otherwise onto
 * the canvas near the pointer. Each paste is one undo step.
 */
import type { ButtonItemData, ItemData, Position, StackData } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { getMapContent } from "../../stores/mapDocument";
import { createNewImageAndNewStack } from "../../stores/imageStack";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { setSelected } from "../../stores/selectionShims";
import { setField } from "../../stores/entityValues";
import { ItemClass } from "../../CoreComponents/Item/noteUtils";
import { StackObj } from "../../CoreComponents/stacks/stackUtils";
import { HandlePasteOnStack, handlePasteOnCanvas } from "../../CoreComponents/CMS/pasteActions";
import { recordChange } from "../../CoreComponents/CMS/actions";
import { addToStep, inOneStep } from "../../CoreComponents/CMS/historySteps";
import { getAreaData } from "../../CoreComponents/CMS/lookups";
import { transformedMouseCordinates } from "../../CoreComponents/Canvas/viewport";
import { checkIfTextIsUrl, normaliseAndParseText } from "../../CoreComponents/SlateEditor/slateUtils";
import { TEXT_FIELDS, isInField } from "../../CoreComponents/Hotkeys/keyMatch";
import { checkIfVideo } from "../../CoreComponents/MultiRoleButton/MultiRoleButtonUtils";
import { ClipBoard_, type TessilClipBoardCustomContent } from "../clipboard/clipboard";
import { createNewItemId } from "../mapStoreFN/mapStoreFN_items";
import { deepClone } from "../helpers/deepClone";
import { normaliseImage } from "./copyAndCut";

/** What the clipboard offered, classified. */
export type ClipboardResult =
  | {
      type: "Image";
      buffer: ArrayBuffer;
      file: File;
      /** The size at which it is placed (capped). */
      dimension: { naturalWidth: number; naturalHeight: number };
    }
  | { type: "Text"; text: string }
  | { type: "Tessil"; content: TessilClipBoardCustomContent }
  | { type: "error"; error: unknown };

// Where pasted things land relative to the pointer's map point.
const IMAGE_OFFSET: Position = { x: 8, y: 16 };
const TEXT_OFFSET: Position = { x: 20, y: 20 };

/** Every picture becomes a data address with this prefix, whatever its type. */
const IMAGE_DATA_PREFIX = "data:image/png;base64,";

/**
 * The page's paste event while a map is open. A paste into a text field is the field's own;
 * every other one is taken from the browser and pasted onto the map.
 */
export function handlePastev2(event: ClipboardEvent, _mapId: string): void {
  if (isInField(document.activeElement, TEXT_FIELDS)) return;
  event.preventDefault();
  event.stopPropagation();
  void getClipboardSourceAndPaste(event);
}

/** Classifies the clipboard content, then pastes it; a failed classification pastes nothing. */
export async function getClipboardSourceAndPaste(event: ClipboardEvent): Promise<void> {
  const result = await readUserClipboard(event);
  switch (result.type) {
    case "Image": {
      const dataUrl = await imageDataUrl(result.buffer).catch((error: unknown) => void console.error("Clipboard read error:", error));
      if (dataUrl) pasteImage(dataUrl, { width: result.dimension.naturalWidth, height: result.dimension.naturalHeight });
      break;
    }
    case "Text":
      handleClipboardTextData(result.text);
      break;
    case "Tessil":
      pasteMapClipboardContent(result.content);
      break;
    case "error":
      break;
  }
}

/**
 * What the paste event carries: the first picture, else its plain text; the text this window
 * itself wrote at its last copy stands for the internal clipboard's content.
 */
export async function readUserClipboard(event: ClipboardEvent): Promise<ClipboardResult> {
  const fail = (error: unknown): ClipboardResult => {
    console.error("Clipboard read error:", error);
    return { type: "error", error };
  };
  const data = event.clipboardData;
  if (!data) return fail(new Error("No clipboard data available"));
  try {
    // The event's data can be read only while it is being dispatched: take it all now.
    const imageItem = [...data.items].find((item) => item.kind === "file" && item.type.startsWith("image/"));
    const file = imageItem?.getAsFile() ?? null;
    const text = data.getData("text/plain");
    if (file) {
      const { width, height } = await measureImage(file);
      const size = normaliseImage(width, height);
      return { type: "Image", buffer: await file.arrayBuffer(), file, dimension: { naturalWidth: size.width, naturalHeight: size.height } };
    }
    if (text) {
      const content = ClipBoard_.read();
      if (content && ClipBoard_.lastCopiedContent(text)) return { type: "Tessil", content };
      return { type: "Text", text };
    }
    return fail(new Error("Unsupported clipboard content"));
  } catch (error) {
    return fail(error);
  }
}

/** A picture's natural size, loaded from a temporary object address. */
function measureImage(file: Blob): Promise<{ width: number; height: number }> {
  const url = URL.createObjectURL(file);
  return new Promise<{ width: number; height: number }>((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve({ width: image.naturalWidth, height: image.naturalHeight });
    image.onerror = () => reject(new Error("The image could not be loaded"));
    image.src = url;
  }).finally(() => URL.revokeObjectURL(url));
}

/** The bytes as a data address; the browser encodes them (a picture can be many megabytes). */
async function imageDataUrl(buffer: ArrayBuffer): Promise<string> {
  const encoded = await new Promise<string>((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("The image could not be read"));
    reader.readAsDataURL(new Blob([buffer]));
  });
  return IMAGE_DATA_PREFIX + encoded.slice(encoded.indexOf(",") + 1);
}

/** The map point under the pointer's last position, moved up and left by `offset`. */
function pointerMapPoint(offset: Position): Position {
  const point = transformedMouseCordinates(generalStore.mousePosition.mouse);
  return { x: point.x - offset.x, y: point.y - offset.y };
}

const rounded = ({ x, y }: Position): Position => ({ x: Math.round(x), y: Math.round(y) });

/**
 * The last selected note, or nothing when no note is selected. `found` is
 * false when that note is not an item of a stack of the open map (an area's title note, or
 * gone): then nothing is pasted.
 */
function lastSelectedNote(): { note: SelectedContent; found: boolean } | undefined {
  const [id, note] = selectedContentsStore.getSelectedContentAtPosition("Note", "LAST");
  if (!id || !note) return undefined;
  const stack: StackData | undefined = note.parentType === "STACK" ? getMapContent()?.stacks.find((s) => s.stackId === note.parentID) : undefined;
  return { note, found: !!stack?.items.some((item) => item.itemId === id) };
}

/** Pastes a picture's data address: after the selected note, else in a new stack at the pointer. */
function pasteImage(dataUrl: string, size: { width: number; height: number }): void {
  const target = lastSelectedNote();
  if (target) {
    if (!target.found) return;
    const image = ItemClass({
      newNote: true,
      type: "Image",
      slateContent: [{ type: "Image", url: dataUrl, alt: "image data", children: [{ text: "images" }] }],
      style: { customWidth: size.width, height: size.height },
    });
    HandlePasteOnStack({ newNote: image, stackID: target.note.parentID, lastSelectedNoteID: target.note.contentID });
    return;
  }
  const stack = createNewImageAndNewStack(rounded(pointerMapPoint(IMAGE_OFFSET)), dataUrl, size);
  handlePasteOnCanvas({ STACK: [stack] });
}

/** One line: every line trimmed, every run of white space (line breaks too) one blank. */
export function formatText(text: string): string {
  return text
    .split("\n")
    .map((line) => line.trim())
    .join(" ")
    .replace(/\s+/g, " ")
    .trim();
}

/** A link button for a web address, or a note holding the text with its addresses as links. */
function itemForText(text: string, isAddress: boolean): ItemData {
  if (!isAddress) return ItemClass({ type: "Note", slateContent: normaliseAndParseText(text), text });
  const button = ItemClass({ type: "Button", slateContent: [{ type: "Button", url: text, children: [{ text }] }], text }) as ButtonItemData;
  button.content = { ...button.content, loading: true, ogData: null, action: checkIfVideo(text) ? "play_video_in_map" : "open_in_browser" };
  return button;
}

/**
 * Pastes a text: a lone web address as a link button, anything else as a note. After the
 * selected note (taking its style), else in a new stack at the pointer, inside the area under
 * the pointer when there is one. One undo step either way; the new item is selected alone.
 */
export function handleClipboardTextData(text: string): void {
  // Only addresses the test accepts become buttons: never a "javascript:" or "data:" one.
  const isAddress = checkIfTextIsUrl(text);
  const item = itemForText(text, isAddress);
  const target = lastSelectedNote();
  if (target) {
    if (!target.found) return;
    if (!isAddress) item.content = { ...item.content, textContent: null };
    HandlePasteOnStack({ newNote: item, stackID: target.note.parentID, lastSelectedNoteID: target.note.contentID, saveAction: true });
    return;
  }
  const hovered = selectedContentsStore.hoveredArea;
  const areaId = hovered && getMapContent()?.areas.some((area) => area.areaId === hovered) ? hovered : undefined;
  const stack = StackObj(rounded(pointerMapPoint(TEXT_OFFSET)), undefined, [item], false, areaId);
  inOneStep(() => {
    handlePasteOnCanvas({ STACK: [stack] });
    // The area lists its new stack in the same step, so one undo takes back both.
    const { area } = areaId ? getAreaData(areaId) : { area: undefined };
    if (area) {
      addToStep([
        recordChange("AREA", "Drop", area, () => {
          setField(area, "encompassingStacks", [...area.encompassingStacks, stack.stackId]);
          setField(area, "isAreaAndStack", true);
        }),
      ]);
    }
  });
  setSelected({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId });
}

/**
 * Pastes the internal clipboard's content. With a note selected, copies of the payload's
 * items go after it (no areas, no connections) and the selection stays; otherwise the cluster
 * is copied with its reference point 20 units up and left of the pointer, and the copies
 * become the selection.
 */
export function pasteMapClipboardContent(content: TessilClipBoardCustomContent): void {
  const target = lastSelectedNote();
  if (target) {
    if (!target.found) return;
    const items: ItemData[] = [];
    for (const stack of content.parsedObject.STACK.values()) {
      for (const item of stack.items) items.push({ ...deepClone(item), itemId: createNewItemId("STACK", "Default"), connections: [] });
    }
    if (!items.length) return;
    HandlePasteOnStack({ newNote: items, stackID: target.note.parentID, lastSelectedNoteID: target.note.contentID });
    return;
  }
  const at = pointerMapPoint(TEXT_OFFSET);
  handlePasteOnCanvas({}, { x: at.x - content.positionOffset.x, y: at.y - content.positionOffset.y }, true, "TessilClipboard");
}

/** Committing a resize of the selected notes, areas or previews when the gesture ends. */
import type { AreaData, PreviewData, TSize } from "../../stores/types";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { setField, updateItems } from "../../stores/entityValues";
import { getPreview } from "../../utils/mapStoreFN/mapStoreFN_previews";
import { recordChange } from "./actions";
import { addToStep, inOneStep } from "./historySteps";
import { getAreaData, getStackData } from "./lookups";
import { selectedIdsOf, selectedNotesByParent } from "./selectionReads";
import { updateObject } from "./styleActions";

/** The element carrying `data-resizable` of a selected note, inside its captured element. */
export function getResizableNode(ID: string): HTMLElement | undefined {
  const captured = selectedContentRef.getNodeWithID("Note", ID)?.ref;
  if (!captured) return undefined;
  if (captured.dataset?.resizable === ID) return captured;
  for (const element of captured.querySelectorAll<HTMLElement>("[data-resizable]")) {
    if (element.dataset.resizable === ID) return element;
  }
  return undefined;
}

/** The layout size of an element in world pixels (the canvas transform does not scale it). */
const layoutWidth = (element: HTMLElement) => element.offsetWidth || element.clientWidth;
const layoutHeight = (element: HTMLElement) => element.offsetHeight || element.clientHeight;

const PREVIEW_WIDTH = { min: 50, max: 800 };
const clamp = (value: number, min: number, max = Infinity) => Math.min(Math.max(value, min), max);

/** A new size within the bounds of its handle. */
function resized(entity: AreaData | PreviewData, delta: TSize, kind: "AREA" | "PREVIEW"): TSize {
  const width = entity.size.width + delta.width;
  const height = clamp(entity.size.height + delta.height, 1);
  if (kind === "AREA") return { width: clamp(width, (entity.style?.fontSize ?? 12) + 20), height };
  return { width: clamp(width, PREVIEW_WIDTH.min, PREVIEW_WIDTH.max), height };
}

export type ResizeTarget = "STACK" | "AREA" | "PREVIEW" | "all";

/**
 * Records a finished resize as one step. Notes take their elements' new layout width (and
 * an image its height); areas and previews add the delta, held within their bounds.
 */
export function HandleRisizeAction(delta: TSize, { targetElement = "all" }: { targetElement?: ResizeTarget } = {}): void {
  if (targetElement === "all") return;
  if (targetElement !== "STACK" && (!Number.isFinite(delta?.width) || !Number.isFinite(delta?.height))) {
    console.error("Resize ignored: the change of size must be finite", delta);
    return;
  }
  inOneStep(() => (targetElement === "STACK" ? resizeNotes() : resizeBoxes(delta, targetElement)));
}

/** Notes take their elements' new layout width, an image also its height. */
function resizeNotes(): void {
  for (const [parentId, notes] of selectedNotesByParent()) {
    if (notes[0]!.parentType === "AREA") {
      resizeTitleNote(parentId, notes[0]!.contentID);
      continue;
    }
    if (notes[0]!.parentType !== "STACK") continue;
    const { stack } = getStackData(parentId);
    if (!stack) continue;
    const selected = new Set(notes.map((note) => note.contentID));
    const record = recordChange("STACK", "resize", stack, () =>
      updateItems(stack, (item) => {
        const element = selected.has(item.itemId) ? getResizableNode(item.itemId) : undefined;
        if (!element) return item;
        const size = { customWidth: layoutWidth(element), wrap: false, ...(item.type === "Image" ? { height: layoutHeight(element) } : {}) };
        return { ...item, style: updateObject({ ...item.style }, size) };
      }),
    );
    addToStep([record]);
  }
}

/** An area's title note keeps its new width in its area. */
function resizeTitleNote(areaId: string, noteId: string): void {
  const { area } = getAreaData(areaId);
  const titleNote = area?.titleNote;
  const element = titleNote?.itemId === noteId ? getResizableNode(noteId) : undefined;
  if (!area || !titleNote || !element) return;
  const style = updateObject({ ...titleNote.style }, { customWidth: layoutWidth(element), wrap: false });
  addToStep([recordChange("AREA", "resize", area, () => setField(area, "titleNote", { ...titleNote, style }))]);
}

/** Areas and previews add the delta, held within their bounds. */
function resizeBoxes(delta: TSize, targetElement: "AREA" | "PREVIEW"): void {
  for (const id of selectedIdsOf(targetElement === "AREA" ? "Area" : "Preview")) {
    const entity = targetElement === "AREA" ? getAreaData(id).area : getPreview(id)?.preview;
    if (!entity) continue;
    addToStep([recordChange(targetElement, "resize", entity as AreaData, () => setField(entity as AreaData, "size", resized(entity, delta, targetElement)))]);
  }
}

/**
 * The click rule that notes, link buttons, areas and previews apply when clicked: a plain
 * click selects one thing, Ctrl or Meta toggles, Shift removes, starts or extends a range.
 */
import { gestureStore, getPrevSelectPos, setPrevSelectPos } from "../../../stores/gestureStore";
import { generalStore } from "../../../stores/generalStore";
import {
  addItemToSelected,
  getMapContent,
  handleShiftSelection,
  removeItemFromSelected,
  setSelected,
} from "../../../stores/mapStore";
import { selectedContentsStore, type SelectedContent } from "../../../stores/selectionStore";
import type { Position } from "../../../stores/types";
import { contentOfElement, SELECTABLE, type BandHandle, type WindowRect } from "./bandHandle";

/** The parts of a click the rule reads: its own modifier flags, not the tracked ones. */
export interface SelectClick {
  clientX: number;
  clientY: number;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
}

const emptyBand = (band?: BandHandle | null) => band?.current?.setSelectedTargets([]);

export function onSelect(event: SelectClick, isSelected: boolean, content: SelectedContent, band?: BandHandle | null): void {
  if (gestureStore.Dragging.isDragging) return;
  const mapId = generalStore.mapID;
  const point = { x: event.clientX, y: event.clientY };

  if (event.ctrlKey || event.metaKey) {
    if (isSelected) removeItemFromSelected(content, mapId);
    else addItemToSelected(content, mapId);
    return;
  }

  if (!event.shiftKey) {
    setSelected(content, mapId);
    setPrevSelectPos(point);
    return;
  }

  if (isSelected) {
    removeItemFromSelected(content, mapId);
    emptyBand(band);
  } else if (selectedContentsStore.getLength(mapId) === 0) {
    handleShiftSelection(content, point, mapId);
  } else if (content.type === "Area") {
    addItemToSelected(content, mapId);
  } else {
    const anchor = getPrevSelectPos();
    if (!anchor) return;
    selectRange(anchor, point, band);
    setPrevSelectPos(point);
    emptyBand(band);
  }
}

/**
 * Adds every selectable element that the rectangle between the two window points meets: areas
 * as areas, unless a note met lies in one of their stacks, and notes under their stack.
 */
function selectRange(from: Position, to: Position, band?: BandHandle | null): void {
  const range: WindowRect = {
    left: Math.min(from.x, to.x),
    right: Math.max(from.x, to.x),
    top: Math.min(from.y, to.y),
    bottom: Math.max(from.y, to.y),
  };
  const met = [...document.querySelectorAll<HTMLElement>(SELECTABLE)].filter((element) => {
    if (!element.id) return false;
    const r = element.getBoundingClientRect();
    return r.bottom > range.top && r.top < range.bottom && r.right >= range.left && r.left <= range.right;
  });
  const collected = met.flatMap((element) => {
    const content = contentOfElement(element);
    return content ? [{ element, content }] : [];
  });

  const notes = collected.filter(({ content }) => content.type === "Note");
  const noteStacks = new Set(notes.map(({ content }) => content.parentID));
  const noteAreas = new Set(notes.map(({ element }) => element.getAttribute("data-encompassing-area")));
  const areas = new Map(getMapContent(generalStore.mapID)?.areas.map((area) => [area.areaId, area]));
  const holdsMetNote = (areaId: string) =>
    noteAreas.has(areaId) || Boolean(areas.get(areaId)?.encompassingStacks.some((stackId) => noteStacks.has(stackId)));

  for (const { content } of collected) {
    if (content.type === "Area" && holdsMetNote(content.contentID)) continue;
    addItemToSelected(content, generalStore.mapID);
  }
  band?.current?.setSelectedTargets(collected.map(({ element }) => element));
}

/**
 * What the rubber band does as it starts, grows and ends: select what it covers (areas only
 * once enclosed with room to spare), draw a new area in area-creation mode, or take a mapshot.
 */
import { createArea } from "../../Areas/createArea";
import { createItemFromPseudoPreview } from "../../Inspector/createItemFromPseudoPreview";
import { mapShotSequenceStore, takeMapshotAndSaveToClipboard, type SaveMapShot } from "../../MapTools/mapShot";
import { placementAfterCurrent } from "../../../stores/mapshots/sequenceSteps";
import { gestureStore } from "../../../stores/gestureStore";
import { hotKeyStateStore } from "../../../stores/hotKeyStateStore";
import { addItemToSelected, removeItemFromSelected, resetSelected } from "../../../stores/mapStore";
import { creatingAreaMode, creatingItemMode, mapShotMode } from "../../../stores/modeStore";
import { contentOfElement, selectArea, type BandTargets, type WindowRect } from "./bandHandle";

export const CANVAS_ELEMENT_ID = "selecto-selectable";
export const AREA_INSET = 5;

type Target = HTMLElement | SVGElement;

export interface BandRect extends WindowRect {
  width: number;
  height: number;
}

/** Whether a band may start from this press ("Default" mode): only from the bare canvas. */
export function mayStartBand(pressTarget: EventTarget | null): boolean {
  const { isModActive, isAltActive } = hotKeyStateStore.current;
  if (gestureStore.Panning.active || isModActive || isAltActive) return false;
  return pressTarget instanceof Element && pressTarget.id === CANVAS_ELEMENT_ID;
}

export function startDefaultBand(band: BandTargets, mapId: string): void {
  if (!hotKeyStateStore.current.isShiftActive) resetSelected(mapId);
  band.setSelectedTargets([]);
  if (creatingItemMode.pseudoItem) createItemFromPseudoPreview(mapId);
}

/** The selection cleared includes the band's own list, so an earlier band's targets are not toggled back. */
export function startAreaBand(band: BandTargets, mapId: string): void {
  creatingAreaMode.hidePreviewBox = true;
  resetSelected(mapId);
  band.setSelectedTargets([]);
}

/**
 * Selects what the band newly covers and unselects what it left. An area not yet enclosed is
 * taken back out of the band's own list, so that it is offered again as the band grows.
 */
export function applyBandChange(band: BandTargets, rect: WindowRect, added: readonly Target[], removed: readonly Target[], mapId: string): void {
  const uncovered = [...removed];
  const heldBack: Target[] = [];
  for (const element of added) {
    const content = contentOfElement(element);
    if (!content) continue;
    if (content.type === "Area") {
      if (selectArea(rect, element.getBoundingClientRect(), AREA_INSET)) addItemToSelected(content, mapId);
      else {
        heldBack.push(element);
        uncovered.push(element);
      }
    } else if (!(creatingAreaMode.isActive && (element.getAttribute("data-encompassing-area") ?? "none") !== "none")) {
      addItemToSelected(content, mapId);
    }
  }
  if (heldBack.length) band.setSelectedTargets(band.getSelectedTargets().filter((element) => !heldBack.includes(element)));
  for (const element of uncovered) if (element.id) removeItemFromSelected({ contentID: element.id }, mapId);
}

/** At the end of a band in mapshot mode: the picture of the band, saved alone or into the active sequence. */
export async function endMapshotBand(rect: BandRect, moved: boolean, saveMapShot: SaveMapShot, event: unknown): Promise<void> {
  if (!mapShotMode.isActive || !moved) return;
  const image = await takeMapshotAndSaveToClipboard({ x: rect.left, y: rect.top, width: rect.width, height: rect.height, quality: 1, silent: false });
  const sequence = mapShotSequenceStore.actionBar.activeSequence;
  if (mapShotMode.createFromSequenceBar && sequence) {
    saveMapShot(image, event, placementAfterCurrent(sequence.item.id, sequence.currentStep));
    mapShotMode.resetCreateFromSequenceBar();
  } else {
    saveMapShot(image, event);
    mapShotMode.reset();
  }
}

/** At the end of an area band: the new area over it, with a title note when Alt is held. */
export function endAreaBand(rect: BandRect, altHeld: boolean, mapId: string): void {
  createArea(altHeld, mapId, { x: rect.left, y: rect.top }, rect.width, rect.height);
  creatingAreaMode.reset();
}

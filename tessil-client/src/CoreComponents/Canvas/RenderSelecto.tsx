/**
 * The selection layer of the canvas: the rubber band, the area-creation and item-creation
 * previews, the selection-layer keys, and the rest of the canvas as its children.
 */
import { logger } from "quillo-common-components";
import { memo, type ReactNode } from "react";
import Selecto, { type OnDragStart, type OnSelect, type OnSelectEnd } from "react-selecto";
import { useSnapshot } from "valtio";
import { CreateArea } from "../Areas/CreateArea";
import { CreateItem } from "../Inspector/CreateItem";
import { useMapShot } from "../MapTools/mapShot";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import { creatingAreaMode, creatingItemMode, mapShotMode } from "../../stores/modeStore";
import { SELECTABLE, type BandHandle, type BandTargets } from "./selection/bandHandle";
import {
  applyBandChange,
  endAreaBand,
  endMapshotBand,
  mayStartBand,
  startAreaBand,
  startDefaultBand,
} from "./selection/bandRules";
import { useSelectionLayerKeys } from "./selection/selectionLayerKeys";
import "./selecto.css";

export interface RenderSelectoProps {
  selectoRef: BandHandle;
  mapId: string;
  children?: ReactNode;
}

export function RenderSelecto({ selectoRef, mapId, children }: RenderSelectoProps) {
  const areaMode = useSnapshot(creatingAreaMode);
  const itemMode = useSnapshot(creatingItemMode);
  const areaBox = areaMode.isActive && areaMode.default;
  useSelectionLayerKeys(mapId);
  return (
    <>
      <SelectoBox selectoRef={selectoRef} mapId={mapId} areaBox={areaBox} />
      {areaBox && <CreateArea hideBox={areaMode.hidePreviewBox} />}
      {itemMode.isActive && itemMode.pseudoItem && <CreateItem />}
      {children}
    </>
  );
}

interface SelectoBoxProps {
  selectoRef: BandHandle;
  mapId: string;
  /** Area-creation mode with its default box: the band draws a new area. */
  areaBox: boolean;
}

/** The rubber band, bound to the canvas element. */
export const SelectoBox = memo(function SelectoBox({ selectoRef, mapId, areaBox }: SelectoBoxProps) {
  const { saveMapShot } = useMapShot();
  const band = (): BandTargets | null => selectoRef.current;

  const onDragStart = (event: OnDragStart) => {
    const current = band();
    if (areaBox) return current && startAreaBand(current, mapId);
    if (!mayStartBand(event.inputEvent?.target ?? null)) return event.stop();
    if (current) startDefaultBand(current, mapId);
  };

  const onSelect = (event: OnSelect) => {
    const current = band();
    if (!current || (areaBox && mapShotMode.isActive)) return;
    applyBandChange(current, event.rect, event.added, event.removed, mapId);
  };

  const onSelectEnd = (event: OnSelectEnd) => {
    const rect = event.rect;
    if (areaBox) {
      const altHeld = (event.inputEvent as MouseEvent | undefined)?.altKey ?? hotKeyStateStore.current.isAltActive;
      return endAreaBand(rect, altHeld, mapId);
    }
    void endMapshotBand(rect, !event.isClick, saveMapShot, event).catch((error: unknown) => logger.error("Could not save the mapshot:", error));
  };

  return (
    <Selecto
      ref={selectoRef as never}
      dragContainer=".map-container"
      selectableTargets={[SELECTABLE]}
      hitRate={areaBox ? 100 : 0}
      selectByClick={false}
      selectFromInside
      continueSelect
      ratio={0}
      className={areaBox ? "selecto-Area" : "selecto-Default"}
      onDragStart={onDragStart}
      onSelect={onSelect}
      onSelectEnd={onSelectEnd}
    />
  );
});

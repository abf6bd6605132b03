/**
 * The map canvas: records the open map, wires the keyboard and the context menu, and holds
 * the back button, the canvas element and the action bar (the last two outside the embedded view).
 */
import { useLayoutEffect, useRef, type CSSProperties, type MouseEvent } from "react";
import { cMODKEYS } from "../../stores/constants";
import { generalStore } from "../../stores/generalStore";
import { getCmss, getOSType } from "../../stores/mapStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import { BackButton } from "../../views/Dashboard/BackButton";
import { useHotkeysArrangement } from "../Hotkeys/useHotkeysArrangement";
import { ActionBarContainer } from "../MapTools/ActionBarContainer";
import { triggerMapContextMenu } from "../Menus/triggerMapContextMenu";
import { ContentLayerChildren } from "./ContentLayerChildren";
import { InfiniteCanvas } from "./InfiniteCanvas";
import { RenderSelecto } from "./RenderSelecto";
import type { BandHandle, BandTargets } from "./selection/bandHandle";
import { useCanvasKeys } from "./selection/canvasKeys";
import { useNoteDocumentCommands } from "../SlateEditor/noteCommands";

export interface CanvasProps {
  mapId: string;
  inPreview: boolean;
  selectoRef?: BandHandle;
  className?: string;
  style?: CSSProperties;
  onContextMenu?: (event: MouseEvent<HTMLDivElement>) => void;
}

/** The map's context menu, for what is selected. */
export function openMapContextMenu(event: MouseEvent<HTMLElement> | globalThis.MouseEvent): void {
  event.preventDefault();
  const notesSelected = selectedContentsStore.getAllSelected("Note").querriedContentIDs.length > 0;
  triggerMapContextMenu(event, notesSelected ? "selectedItems" : "nothingSelected");
}

export function Canvas({ mapId, inPreview, selectoRef, className, style, onContextMenu = openMapContextMenu }: CanvasProps) {
  // Layout effect: the open map is recorded before the canvas's own mount steps run.
  useLayoutEffect(() => {
    generalStore.mapID = mapId;
    generalStore.flags = { tessil_selectionv2: true };
    const name = getOSType(globalThis.navigator?.userAgent);
    generalStore.OS = { name, modKey: cMODKEYS[name] };
    if (!inPreview) generalStore.isMapFocused = true;
  }, [mapId, inPreview]);
  useHotkeysArrangement({ general: false });
  // Keeps the tracked modifier flags until the keyboard provider does.
  useCanvasKeys(mapId);
  useNoteDocumentCommands();
  const ownBand = useRef<BandTargets>(null);
  const band = selectoRef ?? ownBand;

  return (
    <RenderSelecto selectoRef={band} mapId={mapId}>
      {!inPreview && <BackButton />}
      <InfiniteCanvas
        mapId={mapId}
        selectoRef={band}
        className={className}
        style={style}
        canvasTransform={getCmss(mapId)?.canvas?.CanvasTransform}
        onContextMenu={onContextMenu}
      >
        <ContentLayerChildren mapId={mapId} selectoRef={band} />
      </InfiniteCanvas>
      {!inPreview && <ActionBarContainer />}
    </RenderSelecto>
  );
}

import type { AnchorSide } from "./anchorBox";
import { RenderColorSelector } from "./RenderColorSelector";

export interface ColorSelectionProps {
  lastSelectedID: string;
  renderPosition: AnchorSide;
  mapId: string;
}

/** The anchored colour palette for the border, fill or text colour of the selection. */
export function ColorSelection({ lastSelectedID, renderPosition, mapId }: ColorSelectionProps) {
  return <RenderColorSelector lastSelectedID={lastSelectedID} renderPosition={renderPosition} mapId={mapId} />;
}

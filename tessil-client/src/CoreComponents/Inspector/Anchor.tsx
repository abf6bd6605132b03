/**
 * The map page's one anchored pop-up, drawn last inside the transformed content layer: its
 * coordinates are world coordinates and its panel scales with the zoom. The anchor mode says
 * which panel shows; all but the command input stand beside the last selected entity.
 */
import { useEffect, type ReactNode } from "react";
import { useParams } from "react-router";
import { useSnapshot } from "valtio";
import type { AnchorSide } from "../../components/anchor/anchorBox";
import { AnchorWrapper } from "../../components/anchor/AnchorWrapper";
import { BorderThicknessSelector } from "../../components/anchor/BorderThicknessSelector";
import { ColorSelection } from "../../components/anchor/ColorSelection";
import { generalStore } from "../../stores/generalStore";
import { currentMapStateStore } from "../../stores/mapDocument";
import { anchorMode, type AnchorTargets } from "../../stores/modeStore";
import { getNormalizedCoordinates } from "../Canvas/viewport";
import { RenderCommandInput } from "../Renderers/RenderCommandInput";
import { ItemInspector } from "./ItemInspector";
import { useAnchor } from "./useAnchor";

type PanelTarget = Exclude<AnchorTargets, "CLOSE" | "command">;

interface PanelInputs {
  lastSelectedID: string;
  renderPosition: AnchorSide;
  mapId: string;
}

const colorPalette = (inputs: PanelInputs) => <ColorSelection {...inputs} />;

/** The panel of each target shown beside the last selected entity. */
const PANELS: Record<PanelTarget, (inputs: PanelInputs) => ReactNode> = {
  borderWeightSelector: (inputs) => <BorderThicknessSelector {...inputs} />,
  BORDER: colorPalette,
  FILL: colorPalette,
  TEXT: colorPalette,
  inspector: ({ lastSelectedID }) => <ItemInspector lastSelectedID={lastSelectedID} />,
};

export function Anchor() {
  const { isActive, anchorComponent } = useSnapshot(anchorMode);
  const { mapId: routeMapId } = useParams();
  const mapId = routeMapId ?? generalStore.mapID;
  if (!isActive || anchorComponent === "CLOSE" || !mapId) return null;
  if (anchorComponent === "command") return <CommandAnchor mapId={mapId} />;
  return <EntityAnchor mapId={mapId} target={anchorComponent} />;
}

/** The command input at the pointer's world point, on the right, with or without a selection. */
function CommandAnchor({ mapId }: { mapId: string }) {
  const { x, y } = generalStore.mousePosition.mouse;
  const transform = currentMapStateStore[mapId]?.canvas?.CanvasTransform;
  const mousePosition = getNormalizedCoordinates(transform, x, y);
  return (
    <AnchorWrapper anchorPosition={mousePosition} renderPosition="right">
      <RenderCommandInput mapId={mapId} mousePosition={mousePosition} />
    </AnchorWrapper>
  );
}

/** A panel beside the last selected entity; the mode ends when the selection empties. */
function EntityAnchor({ mapId, target }: { mapId: string; target: PanelTarget }) {
  const { canrenderAnchor, anchorPosition, renderPosition, lastSelectedID } = useAnchor(mapId);
  useEffect(() => {
    if (!canrenderAnchor && anchorMode.anchorComponent !== "CLOSE") anchorMode.reset();
  }, [canrenderAnchor]);
  if (!canrenderAnchor || !anchorPosition || !renderPosition || !lastSelectedID) return null;
  return (
    <AnchorWrapper anchorPosition={anchorPosition} renderPosition={renderPosition}>
      {PANELS[target]({ lastSelectedID, renderPosition, mapId })}
    </AnchorWrapper>
  );
}

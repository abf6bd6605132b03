/** The anchored pop-up host inside the content layer; the inspector draws it. */
import { useMemo } from "react";
import { useSnapshot } from "valtio";
import { generalStore } from "../../stores/generalStore";
import { anchorMode } from "../../stores/modeStore";
import { transformedMouseCordinates } from "../Canvas/viewport";
import { RenderCommandInput } from "../Renderers/RenderCommandInput";

export function Anchor() {
  const { anchorComponent } = useSnapshot(anchorMode);
  const { mapID } = useSnapshot(generalStore);
  if (anchorComponent !== "command" || !mapID) return null;
  return <CommandAnchor mapId={mapID} />;
}

/** The command input at the world point under the pointer when it opened, just right of it. */
function CommandAnchor({ mapId }: { mapId: string }) {
  const at = useMemo(() => transformedMouseCordinates(generalStore.mousePosition.mouse, mapId), [mapId]);
  return (
    <div style={{ position: "absolute", left: at.x, top: at.y, zIndex: 300, transform: "translate(8%, -50%)", transition: "left 0.2s linear, top 0.2s linear" }}>
      <RenderCommandInput mapId={mapId} mousePosition={at} />
    </div>
  );
}

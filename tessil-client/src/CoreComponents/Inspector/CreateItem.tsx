/**
 * The pending style preset, drawn at the pointer while item-creation mode places it. It lets
 * the pointer through, so the click that places it reaches the canvas.
 */
import { useSnapshot } from "valtio";
import { generalStore } from "../../stores/generalStore";
import { creatingItemMode } from "../../stores/modeStore";
import type { StyleShortcut } from "../../stores/types";
import { PseudoItemPreview } from "../Item/PseudoItemPreview";

export function CreateItem() {
  const { pseudoItem } = useSnapshot(creatingItemMode);
  const { x, y } = useSnapshot(generalStore).mousePosition.mouse;
  if (!pseudoItem) return null;
  return (
    <div
      className="create-item"
      style={{ position: "absolute", top: y, left: x, width: "fit-content", height: "fit-content", zIndex: 20, pointerEvents: "none", display: "flex", alignItems: "center", justifyContent: "center" }}
    >
      <PseudoItemPreview item={pseudoItem.item as StyleShortcut} randomQuote={pseudoItem.randomQuote} showFullText />
    </div>
  );
}

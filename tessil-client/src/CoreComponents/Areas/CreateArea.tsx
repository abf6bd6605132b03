/**
 * The preview of the plain area-creation form: the default area's square under the pointer,
 * at the current zoom, and the hint above the pointer. Once a band has started the square
 * hides and the hint stays where it stood.
 */
import type { CSSProperties } from "react";
import { useSnapshot } from "valtio";
import { generalStore } from "../../stores/generalStore";
import { getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";

/** The pointer's window position as of the preview's last drawing: where Enter makes the area. */
export const mousePosition = { x: 0, y: 0 };

const DEFAULT_SIDE = 400;
export const AREA_CREATION_HINT = "Drag to create a custom area - hold alt to add a title note";

const HINT_STYLE: CSSProperties = {
  position: "fixed",
  color: "white",
  fontSize: 12,
  background: "rgba(255, 255, 255, 0.2)",
  backdropFilter: "blur(10px)",
  boxShadow: "0 4px 6px rgba(0, 0, 0, 0.1)",
  borderRadius: 8,
  padding: "2px 8px",
  whiteSpace: "nowrap",
  zIndex: 30,
  pointerEvents: "none",
};

/** The hint, lifted 30 px above the point. */
export function AreaText({ at }: { at: { x: number; y: number } }) {
  return (
    <div data-testid="area-creation-hint" style={{ ...HINT_STYLE, left: at.x, top: at.y - 30 }}>
      {AREA_CREATION_HINT}
    </div>
  );
}

export function CreateArea({ hideBox }: { hideBox: boolean }) {
  const pointer = useSnapshot(generalStore).mousePosition.mouse;
  // While the band is drawn the preview stays where the band started.
  if (!hideBox) Object.assign(mousePosition, { x: pointer.x, y: pointer.y });
  const zoom = getScaleFromMatrix(getStoredMatrix()) || 1;
  const at = { x: mousePosition.x, y: mousePosition.y };
  return (
    <>
      {!hideBox && (
        <div
          data-testid="area-creation-box"
          style={{
            position: "fixed",
            left: at.x,
            top: at.y,
            width: DEFAULT_SIDE * zoom,
            height: DEFAULT_SIDE * zoom,
            boxSizing: "border-box",
            border: `${3 * zoom}px dashed #f0ead6`,
            borderRadius: "0.5em",
            color: "#f0ead6",
            opacity: 0.7,
            zIndex: 20,
            pointerEvents: "none",
          }}
        />
      )}
      <AreaText at={at} />
    </>
  );
}

/**
 * Space-bar panning: holding the space bar turns panning on, takes pointer events off the
 * content layer (so a press lands on the canvas element) and shows the grab cursor.
 */
import { useEffect, type RefObject } from "react";
import { watchKeys } from "../Hotkeys/keyDispatcher";
import { isSpaceBar } from "../Hotkeys/keyMatch";
import { setIsPanning } from "../../stores/gestureStore";
import { currentMode } from "../../stores/modeStore";
import { spaceKeepsDefault } from "./spaceKeepsDefault";

export interface SpaceKey {
  held: boolean;
}

export function useSpacePanning(space: SpaceKey, canvasRef: RefObject<HTMLElement | null>, layerRef: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const down = (event: KeyboardEvent) => {
      if (!isSpaceBar(event)) return;
      if (!spaceKeepsDefault()) event.preventDefault();
      if (event.repeat) return;
      space.held = true;
      setIsPanning(true);
      if (layerRef.current) layerRef.current.style.pointerEvents = "none";
      if (canvasRef.current) canvasRef.current.style.cursor = "grab";
    };
    const up = (event: KeyboardEvent) => {
      if (!isSpaceBar(event)) return;
      space.held = false;
      setIsPanning(false);
      if (layerRef.current) layerRef.current.style.pointerEvents = "";
      if (canvasRef.current) canvasRef.current.style.cursor = currentMode.style.cursor;
    };
    // Bubble phase: a text editor that stops the key keeps it.
    return watchKeys({ phase: "bubble", down, up });
  }, [space, canvasRef, layerRef]);
}

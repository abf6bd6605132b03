/**
 * Space-bar panning: holding the space bar turns panning on, takes pointer events off the
 * content layer (so a press lands on the canvas element) and shows the grab cursor.
 */
import { useEffect, type RefObject } from "react";
import { setIsPanning } from "../../stores/gestureStore";
import { currentMode } from "../../stores/modeStore";
import { spaceKeepsDefault } from "./spaceKeepsDefault";

export interface SpaceKey {
  held: boolean;
}

const isSpace = (event: KeyboardEvent) => event.code === "Space" || event.key === " ";

export function useSpacePanning(space: SpaceKey, canvasRef: RefObject<HTMLElement | null>, layerRef: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    // Bubble phase: a text editor that stops the key keeps it.
    const down = (event: KeyboardEvent) => {
      if (!isSpace(event)) return;
      if (!spaceKeepsDefault()) event.preventDefault();
      if (event.repeat) return;
      space.held = true;
      setIsPanning(true);
      if (layerRef.current) layerRef.current.style.pointerEvents = "none";
      if (canvasRef.current) canvasRef.current.style.cursor = "grab";
    };
    const up = (event: KeyboardEvent) => {
      if (!isSpace(event)) return;
      space.held = false;
      setIsPanning(false);
      if (layerRef.current) layerRef.current.style.pointerEvents = "";
      if (canvasRef.current) canvasRef.current.style.cursor = currentMode.style.cursor;
    };
    document.addEventListener("keydown", down);
    document.addEventListener("keyup", up);
    return () => {
      document.removeEventListener("keydown", down);
      document.removeEventListener("keyup", up);
    };
  }, [space, canvasRef, layerRef]);
}

/** Keeps the tracked modifier state (hotKeyStateStore) from the document's keys and pointer moves. */
import { onModifierKeyDown, onModifierKeyUp, onModifierPointerMove } from "../../stores/hotKeyStateStore";
import { watchKeys } from "./keyDispatcher";

/** Starts tracking; returns the removal. Keys are seen in the capture phase, even those stopped later. */
export function listenToModifiers(target: Document = document): () => void {
  const stopKeys = watchKeys({ phase: "capture", down: onModifierKeyDown, up: onModifierKeyUp }, target);
  const move = (event: Event) => onModifierPointerMove(event as PointerEvent);
  target.addEventListener("pointermove", move, true);
  return () => {
    stopKeys();
    target.removeEventListener("pointermove", move, true);
  };
}

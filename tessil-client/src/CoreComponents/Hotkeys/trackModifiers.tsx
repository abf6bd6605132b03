/**
 * The tracked modifier state (hotKeyStateStore) kept from the keys, and from pointer moves
 * while a modifier counts as held. Every listener here is in the bubbling phase: the overlay's
 * Escape, caught in the capture phase, must run first.
 */
import { useEffect } from "react";
import { useSnapshot } from "valtio";
import { hotKeyStateStore, onModifierKeyDown, onModifierKeyUp, onModifierPointerMove } from "../../stores/hotKeyStateStore";
import { watchKeys } from "./keyDispatcher";

/** Feeds every key-down and key-up to the modifier rules while mounted. */
export function useKeyHandlers(): void {
  useEffect(() => watchKeys({ phase: "bubble", down: onModifierKeyDown, up: onModifierKeyUp }), []);
}

/** Copies the modifier flags of each pointer move over the document while mounted. */
export function MouseMoveListener(): null {
  useEffect(() => {
    const move = (event: PointerEvent) => onModifierPointerMove(event);
    document.addEventListener("pointermove", move);
    return () => document.removeEventListener("pointermove", move);
  }, []);
  return null;
}

/** Whether a modifier counts as held, which is when pointer moves are listened to. */
export function useAnyModifierActive(): boolean {
  const { current } = useSnapshot(hotKeyStateStore);
  return current.isAltActive || current.isShiftActive || current.isModActive;
}

import { matchesCombo, type KeyEventLike } from "../../CoreComponents/Hotkeys/keyMatch";
import type { GridMove } from "./gridMoves";

const MOVE_KEYS: readonly (readonly [string, GridMove])[] = [
  ["ArrowRight", "right"],
  ["ArrowLeft", "left"],
  ["ArrowDown", "down"],
  ["ArrowUp", "up"],
  ["shift+ArrowRight", "jumpRight"],
  ["shift+ArrowLeft", "jumpLeft"],
];

/** The grid move a key asks for, if any. */
export function moveForKey(event: KeyEventLike): GridMove | undefined {
  return MOVE_KEYS.find(([combo]) => matchesCombo(event, combo))?.[1];
}

/** The focus jump a key asks for: through the picker's stops forward (1) or back (-1). */
export function focusJumpForKey(event: KeyEventLike): 1 | -1 | undefined {
  if (matchesCombo(event, "shift+ArrowDown")) return 1;
  if (matchesCombo(event, "shift+ArrowUp")) return -1;
  return undefined;
}

export const isEnter = (event: KeyEventLike) => matchesCombo(event, "Enter");
/** Tab either way. */
export const isTab = (event: KeyEventLike) => matchesCombo(event, "Tab") || matchesCombo(event, "shift+Tab");

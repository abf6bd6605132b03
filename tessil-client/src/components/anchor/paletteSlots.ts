/**
 * The palette's 20 slots in two rows of 10, and how the keyboard moves between them and what
 * the other keys of the palette do, as pure functions.
 */
export const PALETTE_SLOTS = 20;
export const PALETTE_COLUMNS = 10;
/** A slot without a colour. */
export const EMPTY_SLOT = "empty";
const SHIFT_STEP = 5;

/** A copy of the theme's palette as exactly 20 slots, padded with "empty". */
export function paletteSlots(palette: readonly string[] | undefined): string[] {
  const slots = (palette ?? []).slice(0, PALETTE_SLOTS);
  while (slots.length < PALETTE_SLOTS) slots.push(EMPTY_SLOT);
  return slots;
}

export type PaletteArrow = "ArrowUp" | "ArrowDown" | "ArrowLeft" | "ArrowRight";

/** The slot an arrow moves to: up and down switch rows in the same column; shift jumps 5, without wrapping. */
export function nextSlot(index: number, key: PaletteArrow, shift = false): number {
  const last = PALETTE_SLOTS - 1;
  switch (key) {
    case "ArrowDown":
      return index + PALETTE_COLUMNS <= last ? index + PALETTE_COLUMNS : index - PALETTE_COLUMNS;
    case "ArrowUp":
      return index - PALETTE_COLUMNS >= 0 ? index - PALETTE_COLUMNS : index + PALETTE_COLUMNS;
    case "ArrowRight":
      return shift ? Math.min(index + SHIFT_STEP, last) : index === last ? 0 : index + 1;
    case "ArrowLeft":
      return shift ? Math.max(index - SHIFT_STEP, 0) : index === 0 ? last : index - 1;
  }
}

export type PaletteKeyAction =
  | { kind: "select"; index: number }
  /** Open the selected slot's colour picker. */
  | { kind: "openPicker" }
  /** Apply the selected slot's colour, or open its picker when it is empty. */
  | { kind: "enter" }
  /** Close an open slot picker, else the pop-up. */
  | { kind: "escape" }
  | { kind: "none" };

const ARROWS: ReadonlySet<string> = new Set<PaletteArrow>(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);

/** What a key pressed inside the palette does, from the selected slot. */
export function paletteKeyAction(
  key: Pick<KeyboardEvent, "key" | "shiftKey" | "metaKey" | "ctrlKey">,
  selected: number,
): PaletteKeyAction {
  if (ARROWS.has(key.key)) return { kind: "select", index: nextSlot(selected, key.key as PaletteArrow, key.shiftKey) };
  if (key.key === "Enter") return key.metaKey || key.ctrlKey ? { kind: "openPicker" } : { kind: "enter" };
  if (key.key === "Escape") return { kind: "escape" };
  return { kind: "none" };
}

/** The whole-note formatting buttons of the inspector: their state, arrow-key focus and Enter. */
import { useCallback, useRef, useState, type KeyboardEvent } from "react";
import type { ItemData } from "../../stores/types";
import { useItemStyleOperations, type ItemStyleOperations, type WholeNoteFlag } from "./mapStoreFN_styles";
import { generalStore } from "../../stores/generalStore";

export type MultiOptionButtonState = Record<WholeNoteFlag, boolean>;

const OPERATION_OF: Record<WholeNoteFlag, keyof ItemStyleOperations> = {
  isBold: "applyBold",
  isItalic: "applyItalic",
  isUnderlined: "applyUnderline",
  isStrikeThrough: "applyStrikeThrough",
};

export const stateOfItem = (item: Pick<ItemData, "style"> | null | undefined): MultiOptionButtonState => {
  const flags = item?.style?.formattingOfTheEntireNote;
  return { isBold: Boolean(flags?.isBold), isItalic: Boolean(flags?.isItalic), isUnderlined: Boolean(flags?.isUnderlined), isStrikeThrough: Boolean(flags?.isStrikeThrough) };
};

/**
 * Moves the focus round the buttons of role "multi-option-button" inside the container with
 * the arrows and clicks the focused one with Enter; whether the key was handled.
 */
export function moveFocusInButtons(container: HTMLElement | null, key: string): boolean {
  if (!container || !["ArrowRight", "ArrowLeft", "Enter"].includes(key)) return false;
  const buttons = [...container.querySelectorAll<HTMLElement>('[role="multi-option-button"]')];
  const count = buttons.length;
  if (count === 0) return false;
  const focused = buttons.findIndex((button) => button === document.activeElement);
  if (key === "Enter") {
    if (focused < 0) return false;
    buttons[focused]!.click();
    return true;
  }
  const next = key === "ArrowRight" ? (focused + 1) % count : (focused - 1 + count) % count;
  buttons[next]!.focus();
  return true;
}

export function useMultiOptionButton(item: Pick<ItemData, "style"> | null | undefined) {
  const [multiOptionButtonState, setMultiOptionButtonState] = useState<MultiOptionButtonState>(() => stateOfItem(item));
  const containerRef = useRef<HTMLDivElement>(null);
  const operations = useItemStyleOperations(generalStore.mapID);

  const handleKeyDown = useCallback((event: KeyboardEvent<HTMLElement>) => {
    if (moveFocusInButtons(containerRef.current, event.key)) event.preventDefault();
  }, []);

  const handleFormattingEntireNote = useCallback(
    (flag: WholeNoteFlag) => {
      setMultiOptionButtonState((state) => ({ ...state, [flag]: !state[flag] }));
      (operations[OPERATION_OF[flag]] as () => void)();
    },
    [operations],
  );

  return { multiOptionButtonState, setMultiOptionButtonState, containerRef, handleKeyDown, handleFormattingEntireNote };
}

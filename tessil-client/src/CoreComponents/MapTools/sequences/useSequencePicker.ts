import { useRef, useState, type KeyboardEvent } from "react";

/**
 * The picker's typed title and active index: 0 is the title field (or the add button), n ≥ 1
 * the n-th row of the list. Rows and the add button cannot take the focus, so it stays in the
 * title field while the keys move the highlight.
 */
export function useSequencePicker() {
  const [newTitle, setNewTitle] = useState("");
  const [activeIndex, setActiveIndex] = useState(-1);
  const titleInputRef = useRef<HTMLInputElement>(null);
  const addButtonRef = useRef<HTMLDivElement>(null);
  return { newTitle, setNewTitle, activeIndex, setActiveIndex, titleInputRef, addButtonRef };
}

export interface PickerKeyActions {
  rowCount: number;
  activeIndex: number;
  setActiveIndex: (index: number) => void;
  create: () => void;
  choose: (row: number) => void;
}

/** The title field's keys: Tab stays, arrows move the highlight without wrapping, Enter creates or chooses. */
export function handlePickerKey(event: Pick<KeyboardEvent, "key" | "preventDefault">, actions: PickerKeyActions): void {
  const { rowCount, activeIndex, setActiveIndex } = actions;
  switch (event.key) {
    case "Tab":
      break;
    case "ArrowDown":
      if (rowCount > 0) setActiveIndex(Math.min(activeIndex + 1, rowCount));
      break;
    case "ArrowUp":
      setActiveIndex(Math.max(activeIndex - 1, 0));
      break;
    case "Enter":
      if (activeIndex <= 0) actions.create();
      else actions.choose(activeIndex);
      break;
    default:
      return;
  }
  event.preventDefault();
}

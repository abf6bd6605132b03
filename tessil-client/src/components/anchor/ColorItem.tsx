import type { MouseEvent, Ref } from "react";
import { clsx } from "clsx";
import { EMPTY_SLOT } from "./paletteSlots";
import css from "./palette.module.css";

export interface ColorItemProps {
  color: string;
  index: number;
  selected: boolean;
  onClick: (event: MouseEvent<HTMLButtonElement>) => void;
  ref?: Ref<HTMLButtonElement>;
}

/** One palette slot: its colour, or a free slot; the selected one is outlined. */
export function ColorItem({ color, index, selected, onClick, ref }: ColorItemProps) {
  const empty = color === EMPTY_SLOT;
  return (
    <button
      ref={ref}
      type="button"
      tabIndex={selected ? 0 : -1}
      className={clsx(css.slot, empty && css.emptySlot, selected && css.selectedSlot)}
      style={empty ? undefined : { background: color }}
      data-slot={index}
      data-color={color}
      aria-label={empty ? `Slot ${index + 1}: empty` : `Slot ${index + 1}: ${color}`}
      aria-pressed={selected}
      onClick={onClick}
    />
  );
}

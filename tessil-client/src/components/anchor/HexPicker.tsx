/**
 * A colour picker for one colour with its hex text field. Dragging shows the colour live; a
 * change counts as completed when the pointer or key is released, or when the text field
 * holds a valid colour (an invalid one is never reported).
 */
import { useRef, useState } from "react";
import { HexColorInput, HexColorPicker } from "react-colorful";
import css from "./palette.module.css";

export interface HexPickerProps {
  /** The colour the picker starts from. */
  color: string;
  /** Called with each completed change, as hexadecimal text. */
  onComplete: (hex: string) => void;
  /** Called with every change, completed or not. */
  onDraft?: (hex: string) => void;
  label: string;
}

/** Marks the picker so the palette's keys leave its own keys alone. */
export const PICKER_ATTRIBUTE = "data-color-picker";

export function HexPicker({ color, onComplete, onDraft, label }: HexPickerProps) {
  const [draft, setDraft] = useState(color);
  const reported = useRef(color);
  const complete = (hex: string) => {
    if (hex === reported.current) return;
    reported.current = hex;
    onComplete(hex);
  };
  const change = (hex: string) => {
    setDraft(hex);
    onDraft?.(hex);
  };
  return (
    <div className={css.picker} {...{ [PICKER_ATTRIBUTE]: "" }} aria-label={label} role="group" onPointerUp={() => complete(draft)} onKeyUp={() => complete(draft)}>
      <HexColorPicker color={draft} onChange={change} />
      <HexColorInput
        className={css.hexInput}
        color={draft}
        prefixed
        aria-label={`${label} hex`}
        onChange={(hex) => {
          change(hex);
          complete(hex);
        }}
      />
    </div>
  );
}

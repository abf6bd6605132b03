/**
 * The highlight pop-up of the note editor: the theme's palette as swatches above the selected
 * text; a swatch opens a picker whose every change colours the selected text at once. Presses
 * inside it leave the editor its focus and selection; a press outside closes it.
 */
import { useLayoutEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from "react";
import { createPortal } from "react-dom";
import { HexColorPicker } from "react-colorful";
import { Editor, Range } from "slate";
import { useFocused, useSlateStatic } from "slate-react";
import { themeStore } from "../../stores/themeStore";

/** One swatch: a palette colour (or "empty") and its slot. */
export interface ColorItem {
  color: string;
  id: number;
}

export interface TextGradientColorSelectionProps {
  onColorChange: (color: string) => void;
  handleCloseModal: () => void;
}

const POPUP_WIDTH = 240;
const EMPTY_SLOT = "empty";

/** Presses on the pop-up go no further and keep the editor's focus. */
const keepFocus = (event: ReactMouseEvent) => {
  event.preventDefault();
  event.stopPropagation();
};

function Swatch({ item, chosen, onChoose }: { item: ColorItem; chosen: boolean; onChoose: () => void }) {
  const empty = item.color === EMPTY_SLOT;
  return (
    <button
      type="button"
      aria-label={empty ? "empty colour" : item.color}
      data-swatch={item.id}
      onMouseDown={keepFocus}
      onClick={onChoose}
      style={{
        width: 20,
        height: 20,
        padding: 0,
        borderRadius: 2,
        boxSizing: "border-box",
        background: empty ? "transparent" : item.color,
        border: chosen ? "2px solid #D73637" : "1px solid #fff",
        cursor: "pointer",
      }}
    />
  );
}

/** The swatch grid and, once a swatch is clicked, the picker on it. */
export function ColorSelectionPopover({ onColorChange }: Pick<TextGradientColorSelectionProps, "onColorChange">) {
  const [colors, setColors] = useState<ColorItem[]>(() => themeStore.colorPalette.map((color, id) => ({ color, id })));
  const [selected, setSelected] = useState(0);
  const [picking, setPicking] = useState(false);
  const current = colors[selected]?.color;
  const change = (color: string) => {
    setColors((list) => list.map((entry) => (entry.id === selected ? { ...entry, color } : entry)));
    onColorChange(color);
  };
  return (
    <>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(10, 20px)", gap: 4 }}>
        {colors.map((item) => (
          <Swatch
            key={item.id}
            item={item}
            chosen={item.id === selected}
            onChoose={() => {
              setSelected(item.id);
              setPicking(true);
            }}
          />
        ))}
      </div>
      {picking && (
        <div style={{ marginTop: 8 }} className="highlight-picker">
          <HexColorPicker color={!current || current === EMPTY_SLOT ? "#ffffff" : current} onChange={change} />
        </div>
      )}
    </>
  );
}

/** Where the pop-up sits: centred above the selected text, else where it was. */
function placeAboveSelection(editor: Editor, focused: boolean, popup: HTMLElement, at: { top: number; left: number }) {
  const { selection } = editor;
  if (!focused || !selection || Range.isCollapsed(selection) || Editor.string(editor, selection) === "") return at;
  const range = window.getSelection()?.rangeCount ? window.getSelection()!.getRangeAt(0) : undefined;
  if (!range) return at;
  const rect = range.getBoundingClientRect();
  return {
    top: rect.top + window.scrollY - popup.offsetHeight,
    left: rect.left + rect.width / 2 + window.scrollX - POPUP_WIDTH / 2,
  };
}

export function TextGradientColorSelection({ onColorChange, handleCloseModal }: TextGradientColorSelectionProps) {
  const editor = useSlateStatic();
  const focused = useFocused();
  const popup = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState({ top: 0, left: 0 });

  useLayoutEffect(() => {
    if (popup.current) setPosition((at) => placeAboveSelection(editor, focused, popup.current!, at));
  }, [editor, focused]);

  // A press anywhere outside closes the pop-up before the press takes effect.
  const close = useRef(handleCloseModal);
  close.current = handleCloseModal;
  useLayoutEffect(() => {
    const outside = (event: MouseEvent) => {
      if (popup.current && !popup.current.contains(event.target as globalThis.Node)) close.current();
    };
    document.addEventListener("mousedown", outside, true);
    return () => document.removeEventListener("mousedown", outside, true);
  }, []);

  return createPortal(
    <div
      ref={popup}
      className="text-highlight-popup"
      onMouseDown={keepFocus}
      onClick={(event) => event.stopPropagation()}
      style={{
        position: "absolute",
        top: position.top,
        left: position.left,
        marginTop: -6,
        width: POPUP_WIDTH,
        boxSizing: "border-box",
        padding: "8px 7px 6px",
        background: "#222",
        borderRadius: 4,
        opacity: 1,
        zIndex: 999,
      }}
    >
      <ColorSelectionPopover onColorChange={onColorChange} />
    </div>,
    document.body,
  );
}

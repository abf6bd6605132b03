/**
 * The palette body: the current-colour swatch beside 20 slots. A slot's colour is given to the
 * selection by click or Enter; an empty slot, or any slot with the command key, opens a
 * picker that edits the slot; the keyboard moves between slots. Keys pressed inside stop here.
 */
import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from "react";
import { clsx } from "clsx";
import { Check } from "lucide-react";
import { useSnapshot } from "valtio";
import { useESC } from "../../CoreComponents/Hotkeys/keyListeners";
import { anchorMode } from "../../stores/modeStore";
import { closeColorPicker } from "../../stores/selectionShims";
import { themeStore } from "../../stores/themeStore";
import type { AnchorSide } from "./anchorBox";
import { ColorItem } from "./ColorItem";
import { ColorItemLarge } from "./ColorItemLarge";
import { applyColorToTarget, currentColorOf, NO_COLOR } from "./colorTargets";
import { HexPicker, PICKER_ATTRIBUTE } from "./HexPicker";
import { EMPTY_SLOT, paletteKeyAction, paletteSlots } from "./paletteSlots";
import { setPendingPalette } from "./pendingPalette";
import css from "./palette.module.css";

export interface ColorSelectorExtraProps {
  /** Shown in the current-colour swatch instead of the target's colour. */
  defaultColor?: string;
  /** Called with the colour after every apply from a slot, and with "empty" when Escape closes the palette. */
  afterColorApplied?: (color: string) => void;
}

export interface RenderColorSelectorProps {
  lastSelectedID: string | undefined;
  mapId: string;
  renderPosition: AnchorSide;
  /** Called with the new colour when a slot is edited. */
  onColorChange?: (color: string) => void;
  extraProps?: ColorSelectorExtraProps;
}

/** The slot picker starts from the slot's colour, black for an empty slot. */
const pickerStart = (color: string | undefined) => (!color || color === EMPTY_SLOT ? "#000000" : color);

/** Presses and clicks inside the palette never reach the canvas. */
const stop = (event: MouseEvent) => event.stopPropagation();

export function RenderColorSelector({ lastSelectedID, mapId, renderPosition, onColorChange, extraProps }: RenderColorSelectorProps) {
  const { anchorComponent: target } = useSnapshot(anchorMode);
  const [slots, setSlots] = useState(() => paletteSlots(themeStore.colorPalette));
  const [selected, setSelected] = useState(0);
  const [pickerIndex, setPickerIndex] = useState<number | null>(null);
  const startColor = useMemo(() => extraProps?.defaultColor ?? currentColorOf(target, lastSelectedID), [extraProps?.defaultColor, target, lastSelectedID]);
  const [swatchOpen, setSwatchOpen] = useState(false);
  const [remembered, setRemembered] = useState<string>();
  const slotRefs = useRef<(HTMLButtonElement | null)[]>([]);
  const escape = useESC().dispatch("color selector");
  const afterColorApplied = extraProps?.afterColorApplied;

  // The selected slot holds the keyboard focus, from the opening on and after every move.
  useEffect(() => slotRefs.current[selected]?.focus({ preventScroll: true }), [selected]);

  const openPicker = (index: number) => {
    setSelected(index);
    setPickerIndex(index);
  };

  const applySlot = (index: number) => {
    const color = slots[index]!;
    applyColorToTarget(target, color);
    afterColorApplied?.(color);
    closeColorPicker(mapId);
  };

  const editSlot = (index: number, hex: string) => {
    const next = slots.map((color, i) => (i === index ? hex : color));
    setSlots(next);
    setPendingPalette(next);
    onColorChange?.(hex);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    event.stopPropagation();
    // Inside a picker its own keys and its text field work as usual; Escape still closes.
    const inPicker = (event.target as Element).closest?.(`[${PICKER_ATTRIBUTE}]`);
    if (inPicker && event.key !== "Escape") return;
    event.preventDefault();
    const action = paletteKeyAction(event, selected);
    switch (action.kind) {
      case "select":
        setSelected(action.index);
        break;
      case "openPicker":
        openPicker(selected);
        break;
      case "enter":
        if (slots[selected] === EMPTY_SLOT) openPicker(selected);
        else applySlot(selected);
        break;
      case "escape":
        escape(setPickerIndex, pickerIndex, mapId);
        afterColorApplied?.(EMPTY_SLOT);
        break;
    }
  };

  const onSlotClick = (index: number) => (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    // The command modifier: meta, or control where the command key is Ctrl.
    if (slots[index] === EMPTY_SLOT || event.metaKey || event.ctrlKey) openPicker(index);
    else applySlot(index);
  };

  const toggleSwatch = () => {
    if (!swatchOpen) {
      setPickerIndex(null);
      setSwatchOpen(true);
      return;
    }
    setSwatchOpen(false);
    if (remembered && remembered !== startColor) applyColorToTarget(target, remembered, { keepOpen: true });
  };

  const done = () => {
    const color = slots[selected];
    if (color && color !== EMPTY_SLOT) {
      applyColorToTarget(target, color);
      afterColorApplied?.(color);
    }
    setPickerIndex(null);
  };

  return (
    <div
      className={clsx(css.palette, renderPosition === "left" && css.reversed)}
      role="dialog"
      aria-label="Colour palette"
      data-testid="color-palette"
      onKeyDown={onKeyDown}
      onClick={stop}
      onMouseDown={stop}
      onPointerDown={stop}
      onDoubleClick={stop}
    >
      <ColorItemLarge color={remembered ?? startColor} open={swatchOpen} onToggle={toggleSwatch} />
      <div className={css.grid}>
        {slots.map((color, index) => (
          <ColorItem
            key={index}
            ref={(element) => void (slotRefs.current[index] = element)}
            color={color}
            index={index}
            selected={index === selected}
            onClick={onSlotClick(index)}
          />
        ))}
      </div>
      {pickerIndex !== null && (
        <>
          <button type="button" className={css.done} onClick={done}>
            <Check size={14} color="#52c41a" aria-hidden />
            Done
          </button>
          <HexPicker key={pickerIndex} label={`Slot ${pickerIndex + 1} colour`} color={pickerStart(slots[pickerIndex])} onComplete={(hex) => editSlot(pickerIndex, hex)} />
        </>
      )}
      {swatchOpen && (
        <HexPicker label="Current colour" color={pickerStart(startColor === NO_COLOR ? undefined : startColor)} onComplete={setRemembered} />
      )}
    </div>
  );
}

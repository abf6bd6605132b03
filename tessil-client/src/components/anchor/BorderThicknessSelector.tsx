/**
 * The border-thickness pop-up: six weights by mouse or keyboard. An invisible button holds the
 * focus and answers the arrows, Enter and Escape by physical key; other keys go on to the
 * page, so the shortcut that opened the pop-up closes it again.
 */
import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from "react";
import { handleStyleAction } from "../../CoreComponents/CMS/styleActions";
import { useESC } from "../../CoreComponents/Hotkeys/keyListeners";
import { anchorMode } from "../../stores/modeStore";
import type { BorderWeight } from "../../stores/types";
import type { AnchorSide } from "./anchorBox";
import { currentWeightOf, NO_BORDER, nextWeight } from "./borderWeights";
import { RenderBorderWeights } from "./RenderBorderWeights";
import css from "./borderThickness.module.css";

export interface BorderThicknessSelectorProps {
  lastSelectedID: string;
  renderPosition: AnchorSide;
  mapId: string;
}

/** Gives every selected note, area and preview the weight as one step, and closes the pop-up. */
export function applyBorderWeight(weight: BorderWeight): void {
  handleStyleAction({ style: { border: { thickness: weight } }, ops: { path: { objectpath: "border.thickness", value: weight } } });
  anchorMode.reset();
}

const stop = (event: MouseEvent) => event.stopPropagation();

export function BorderThicknessSelector({ lastSelectedID, mapId }: BorderThicknessSelectorProps) {
  const currentWeight = useMemo(() => currentWeightOf(lastSelectedID), [lastSelectedID]);
  const [highlighted, setHighlighted] = useState<BorderWeight>(NO_BORDER);
  const keys = useRef<HTMLButtonElement>(null);
  const escape = useESC().dispatch("thickness selector");

  useEffect(() => keys.current?.focus({ preventScroll: true }), [lastSelectedID]);

  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    switch (event.code) {
      case "ArrowDown":
      case "ArrowUp":
        setHighlighted((weight) => nextWeight(weight, event.code as "ArrowDown" | "ArrowUp"));
        break;
      case "Enter":
        if (highlighted !== currentWeight) applyBorderWeight(highlighted);
        break;
      case "Escape":
        escape(mapId);
        break;
      default:
        return;
    }
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <div id="Border-selector" className={css.box} onClick={stop} onMouseDown={stop} onPointerDown={stop} onDoubleClick={stop}>
      <button ref={keys} type="button" className={css.keys} aria-label="Border thickness keys" onKeyDown={onKeyDown} />
      <RenderBorderWeights currentWeight={currentWeight} itemId={lastSelectedID} mapId={mapId} highlighted={highlighted} onChoose={applyBorderWeight} />
    </div>
  );
}

import { clsx } from "clsx";
import { Check } from "lucide-react";
import { cBorderWeight } from "../../stores/constants";
import type { BorderWeight } from "../../stores/types";
import css from "./borderThickness.module.css";

/** The line drawn for each weight, in px. */
export const WEIGHT_LINE_PX: Record<Exclude<BorderWeight, "_0">, number> = { _1: 0.5, _2: 1, _3: 2, _4: 3, _5: 4 };

export interface RenderBorderWeightsProps {
  currentWeight: BorderWeight;
  itemId: string;
  mapId: string;
  highlighted: BorderWeight;
  onChoose: (weight: BorderWeight) => void;
}

/** One row per weight, "_0" first; the current one checked, the highlighted one coloured. */
export function RenderBorderWeights({ currentWeight, highlighted, onChoose }: RenderBorderWeightsProps) {
  return (
    <div role="listbox" aria-label="Border thickness">
      {cBorderWeight.map((weight) => (
        <div
          key={weight}
          role="option"
          aria-selected={weight === currentWeight}
          data-weight={weight}
          data-highlighted={weight === highlighted || undefined}
          className={clsx(css.row, weight === highlighted && css.highlighted)}
          onClick={(event) => {
            event.stopPropagation();
            onChoose(weight);
          }}
        >
          <span className={css.check}>{weight === currentWeight && <Check size={12} aria-label="current" />}</span>
          {weight === "_0" ? <span className={css.noBorder}> no border</span> : <span className={css.line} style={{ height: WEIGHT_LINE_PX[weight] }} />}
        </div>
      ))}
    </div>
  );
}

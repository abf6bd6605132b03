import { NO_COLOR } from "./colorTargets";
import css from "./palette.module.css";

export interface ColorItemLargeProps {
  color: string;
  open: boolean;
  onToggle: () => void;
}

/** The current-colour swatch; it opens and closes its own colour picker. */
export function ColorItemLarge({ color, open, onToggle }: ColorItemLargeProps) {
  return (
    <button
      type="button"
      tabIndex={-1}
      className={css.currentColor}
      style={{ background: color === NO_COLOR ? undefined : color }}
      data-current-color={color}
      aria-label={`Current colour: ${color}`}
      aria-expanded={open}
      onClick={(event) => {
        event.stopPropagation();
        onToggle();
      }}
    />
  );
}

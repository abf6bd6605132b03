/**
 * A labelled button that opens into a row of options of one kind: the whole-note formatting
 * toggles or the two equidistant distributions. The row keeps the focus; the arrows move it
 * round the options and Enter activates one. No click inside goes further.
 */
import { useEffect, useState, type HTMLAttributes, type MouseEvent, type ReactNode } from "react";
import { clsx } from "clsx";
import type { ItemData } from "../../stores/types";
import { useAlignNoteItems, type DistributeDirection } from "../../utils/hooks/useAlignItems";
import type { WholeNoteFlag } from "../../utils/mapStoreFN/mapStoreFN_styles";
import { useMultiOptionButton } from "../../utils/mapStoreFN/useMultiOptionButton";
import { DISTRIBUTION_ICONS, FORMATTING_ICONS } from "./optionIcons";
import css from "./options.module.css";

export type MultiOptionType = "formattingOfEntireNote" | "distributeEquidistantly";

export const CLOSED_LABELS: Record<MultiOptionType, string> = {
  formattingOfEntireNote: "Formatting of the entire note",
  distributeEquidistantly: "Distribute equidistantly",
};

const FORMATTING_OPTIONS: readonly { flag: WholeNoteFlag; label: string }[] = [
  { flag: "isBold", label: "Bold" },
  { flag: "isItalic", label: "Italic" },
  { flag: "isUnderlined", label: "Underline" },
  { flag: "isStrikeThrough", label: "Strike-through" },
];

const DISTRIBUTION_OPTIONS: readonly { direction: DistributeDirection; label: string }[] = [
  { direction: "horizontal", label: "horizontally" },
  { direction: "vertical", label: "vertically" },
];

export interface MultiOptionButtonProps extends Omit<HTMLAttributes<HTMLDivElement>, "onClick"> {
  type: MultiOptionType;
  /** Opens the button at creation with this kind; later changes are not followed. */
  openType?: MultiOptionType;
  /** The note or link button the formatting flags start from. */
  item?: Pick<ItemData, "style"> | null;
  onClick?: (event: MouseEvent<HTMLDivElement>) => void;
}

const stop = (event: MouseEvent) => event.stopPropagation();

export function MultiOptionButton({ type, openType, item, className, ...outer }: MultiOptionButtonProps) {
  // Read at creation only.
  const [shown, setShown] = useState<MultiOptionType | undefined>(openType);
  const { multiOptionButtonState, containerRef, handleKeyDown, handleFormattingEntireNote } = useMultiOptionButton(item);
  const { distributeEquidistantly } = useAlignNoteItems();

  // Once open, the focus goes to the row and then to its first option.
  useEffect(() => {
    if (!shown) return;
    const row = containerRef.current;
    row?.focus({ preventScroll: true });
    row?.querySelector<HTMLElement>('[role="multi-option-button"]')?.focus({ preventScroll: true });
  }, [shown, containerRef]);

  const option = (key: string, label: string, icon: ReactNode, act: () => void, on?: boolean, showLabel = false) => (
    <button
      key={key}
      type="button"
      role="multi-option-button"
      aria-label={label}
      aria-pressed={on}
      className={clsx(css.option, on && css.on)}
      onClick={(event) => {
        event.stopPropagation();
        act();
      }}
    >
      {icon}
      {showLabel && label}
    </button>
  );

  return (
    <div {...outer} className={className}>
      {shown ? (
        <div
          ref={containerRef}
          tabIndex={-1}
          className={css.row}
          onClick={stop}
          onKeyDown={(event) => {
            handleKeyDown(event);
            if (event.defaultPrevented) event.stopPropagation();
          }}
        >
          {shown === "formattingOfEntireNote"
            ? FORMATTING_OPTIONS.map(({ flag, label }) => option(flag, label, FORMATTING_ICONS[flag], () => handleFormattingEntireNote(flag), multiOptionButtonState[flag]))
            : DISTRIBUTION_OPTIONS.map(({ direction, label }) => option(direction, label, DISTRIBUTION_ICONS[direction], () => distributeEquidistantly(direction), undefined, true))}
        </div>
      ) : (
        <button
          type="button"
          className={css.button}
          onClick={(event) => {
            event.stopPropagation();
            setShown(type);
          }}
        >
          {CLOSED_LABELS[type]}
          <span className={css.icons} aria-hidden>
            {type === "formattingOfEntireNote" ? Object.values(FORMATTING_ICONS) : Object.values(DISTRIBUTION_ICONS)}
          </span>
        </button>
      )}
    </div>
  );
}

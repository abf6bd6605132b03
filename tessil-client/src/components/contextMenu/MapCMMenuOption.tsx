import type { MouseEvent } from "react";
import { Tooltip } from "../../CoreComponents/Tooltip/Tooltip";
import { InfoButton } from "../../PlasmicComponents/InfoButton";
import { MenuOption } from "../../PlasmicComponents/MenuOption";
import css from "./MapCMMenuOption.module.css";

export interface MapCMMenuOptionProps {
  onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  title: string;
  /** The text of the info button's tooltip; without one the info area stays empty. */
  tooltipText?: string;
  /** Whether the row has an info area at all (default on). */
  showInfoButton?: boolean;
}

/** An add row of the canvas menu: the plus look, small text, an info button with a tooltip. */
export function MapCMMenuOption({ onClick, title, tooltipText, showInfoButton = true }: MapCMMenuOptionProps) {
  const info = tooltipText ? (
    <Tooltip
      placement="right"
      tooltipColor="#131313"
      tooltipInnerClass={css.tooltip}
      tooltipContent={
        // The tooltip is drawn elsewhere in the page but is the row's child: its clicks stay in it.
        <span className={css.tooltipText} onClick={(event) => event.stopPropagation()}>
          {tooltipText}
        </span>
      }
    >
      {(setTriggerRef) => <InfoButton ref={setTriggerRef} />}
    </Tooltip>
  ) : null;
  return (
    <MenuOption
      role="menuitem"
      iconType="plusIcon"
      title={title}
      onClick={onClick}
      className={css.row}
      isShowingInfoButton={showInfoButton}
      infoButtonSlot={info}
    />
  );
}

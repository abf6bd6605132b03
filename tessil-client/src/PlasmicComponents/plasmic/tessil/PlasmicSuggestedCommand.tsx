import type { CSSProperties, MouseEvent, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicSuggestedCommand.module.css";

export interface PlasmicSuggestedCommandProps {
  commandNameSlot?: ReactNode;
  commandSlot?: ReactNode;
  mapIconSlot?: ReactNode;
  /** The highlighted row. */
  isSelected?: Toggle<"isSelected">;
  /** A map row: its icon before the name, no command. */
  isSuggestedMap?: Toggle<"isSuggestedMap">;
  isSelectedSimple?: Toggle<"isSelectedSimple">;
  isSelectedOld?: Toggle<"isSelectedOld">;
  onClick?: (event: MouseEvent<HTMLDivElement>) => void;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** One row of the command box: a command's name and its command, or a map's icon and name. */
export function PlasmicSuggestedCommand(props: PlasmicSuggestedCommandProps) {
  const map = isOn("isSuggestedMap", props.isSuggestedMap);
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, {
      isSelected: props.isSelected,
      isSuggestedMap: props.isSuggestedMap,
      isSelectedSimple: props.isSelectedSimple,
      isSelectedOld: props.isSelectedOld,
    }),
    props.className,
  );
  return renderNode(
    "div",
    {
      ...passthrough(props as Record<string, unknown>),
      role: "option",
      "aria-selected": isOn("isSelected", props.isSelected),
      onClick: props.onClick,
      className,
      style: props.style,
      "data-plasmic-root": "",
    },
    props.root,
    <>
      <span className={sty.haze} aria-hidden />
      {map && <span className={sty.mapIconSlot}>{slot(props.mapIconSlot, null)}</span>}
      <span className={sty.commandNameSlot}>{slot(props.commandNameSlot, "link map")}</span>
      {!map && <span className={sty.commandSlot}>{slot(props.commandSlot, " /ml")}</span>}
    </>,
  );
}

export default PlasmicSuggestedCommand;

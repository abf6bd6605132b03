import type { CSSProperties, KeyboardEvent, MouseEvent, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride } from "../runtime";
import { PlasmicShortcutLabel } from "./PlasmicShortcutLabel";
import { SearchSvgIcon } from "./icons/PlasmicIcon__DashboardGlyphs";
import sty from "./PlasmicFancyButton.module.css";

export interface PlasmicFancyButtonProps {
  type?: "searchFolders" | "randomMap";
  size?: "big" | "medium" | "small";
  icon?: ReactNode;
  shortcutLabel?: ReactNode;
  children?: ReactNode;
  onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  onKeyDown?: (event: KeyboardEvent<HTMLButtonElement>) => void;
  id?: string;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** A button with an animated border; its default is the folder search. */
export function PlasmicFancyButton(props: PlasmicFancyButtonProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { type: props.type, size: props.size }), props.className);
  return renderNode(
    "button",
    { ...passthrough(props as Record<string, unknown>), type: "button", onClick: props.onClick, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <span className={sty.icon}>{slot(props.icon, <SearchSvgIcon />)}</span>
      <span className={sty.label}>{slot(props.children, "search Folders")}</span>
      <PlasmicShortcutLabel className={sty.shortcut}>{slot(props.shortcutLabel, "cmd + shift + O")}</PlasmicShortcutLabel>
    </>,
  );
}

import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, type NodeOverride } from "../runtime";
import { PlasmicShortcutLabel } from "./PlasmicShortcutLabel";
import { PlasmicTopLeftButton } from "./PlasmicTopLeftButton";
import { SearchSvgIcon } from "./icons/PlasmicIcon__DashboardGlyphs";
import sty from "./PlasmicDashboardHeader.module.css";

export interface PlasmicDashboardHeaderProps {
  /** The account avatar menu. */
  avatar?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  logoButton?: NodeOverride;
  searchBar?: NodeOverride;
  avatarSlot?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The dashboard's top bar: logo button, full-text search bar and account avatar. */
export function PlasmicDashboardHeader(props: PlasmicDashboardHeaderProps) {
  const className = clsx(PROJECT_CSS, sty.root, props.className);
  return renderNode(
    "header",
    { ...passthrough(props as Record<string, unknown>), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {renderNode(PlasmicTopLeftButton, { context: "dashboard" }, props.logoButton)}
      {renderNode(
        "button",
        { type: "button", className: sty.searchBar, "data-testid": "full-text-search-bar" },
        props.searchBar,
        <>
          <SearchSvgIcon className={sty.searchIcon} />
          <span className={sty.searchText}>search text v0.9.12 across all maps</span>
          <PlasmicShortcutLabel>cmd + shift + F</PlasmicShortcutLabel>
        </>,
      )}
      {renderNode("div", { className: sty.avatar }, props.avatarSlot, slot(props.avatar, null))}
    </>,
  );
}

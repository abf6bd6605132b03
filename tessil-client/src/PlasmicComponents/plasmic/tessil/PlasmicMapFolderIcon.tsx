import type { CSSProperties } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, variantClasses } from "../runtime";
import sty from "./PlasmicMapFolderIcon.module.css";

export interface PlasmicMapFolderIconProps {
  color?: "white";
  className?: string;
  style?: CSSProperties;
}

/** The folder graphic: three stacked sheets with the logo on the front one. */
export function PlasmicMapFolderIcon({ color, className, style }: PlasmicMapFolderIconProps) {
  return (
    <svg viewBox="0 0 154 100" className={clsx(PROJECT_CSS, sty.root, variantClasses(sty, { color }), className)} style={style} aria-hidden data-plasmic-root="">
      <rect className={sty.sheet} x="37" y="8" width="80" height="60" rx="8" />
      <rect className={sty.sheet} x="31" y="16" width="92" height="66" rx="9" />
      <rect className={sty.front} x="25" y="26" width="104" height="68" rx="10" />
      <rect className={sty.logo} x="67" y="48" width="20" height="20" rx="5" />
      <path className={sty.logo} d="M72 54h10M77 54v9" />
    </svg>
  );
}

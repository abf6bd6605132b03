import type { CSSProperties } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, variantClasses } from "../runtime";
import sty from "./PlasmicMapFolderIcon.module.css";

export interface PlasmicMapFolderIconExperiment4Props {
  color?: "white";
  className?: string;
  style?: CSSProperties;
}

/** The folder graphic's fanned form: the sheets turned apart, the logo on the front one. */
export function PlasmicMapFolderIconExperiment4({ color, className, style }: PlasmicMapFolderIconExperiment4Props) {
  return (
    <svg viewBox="0 0 154 100" className={clsx(PROJECT_CSS, sty.root, variantClasses(sty, { color }), className)} style={style} aria-hidden data-plasmic-root="">
      <rect className={sty.sheet} x="30" y="14" width="92" height="66" rx="9" transform="rotate(-7 76 47)" />
      <rect className={sty.sheet} x="32" y="16" width="92" height="66" rx="9" transform="rotate(5 78 49)" />
      <rect className={sty.front} x="25" y="24" width="104" height="70" rx="10" />
      <rect className={sty.logo} x="67" y="47" width="20" height="20" rx="5" />
      <path className={sty.logo} d="M72 53h10M77 53v9" />
    </svg>
  );
}

import type { ReactNode } from "react";
import { clsx } from "clsx";
import type { AnchorPosition } from "../../stores/types";
import { anchorBoxStyle, type AnchorSide } from "./anchorBox";
import css from "./AnchorWrapper.module.css";

export interface AnchorWrapperProps {
  anchorPosition: Pick<AnchorPosition, "x" | "y" | "midY">;
  renderPosition: AnchorSide;
  children: ReactNode;
}

/** The anchor box: a panel beside a world point with a caret pointing back at it. */
export function AnchorWrapper({ anchorPosition, renderPosition, children }: AnchorWrapperProps) {
  return (
    <div className={clsx(css.box, css[renderPosition])} style={anchorBoxStyle(anchorPosition, renderPosition)} data-anchor-side={renderPosition} data-testid="anchor-box">
      <span className={css.caret} aria-hidden />
      {children}
    </div>
  );
}

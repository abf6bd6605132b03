/**
 * Styles the first element of a given class inside itself while the pointer is over it, and
 * clears (or replaces) those styles when the pointer leaves.
 */
import type { ReactNode, SyntheticEvent } from "react";

export type HoverStyle = Record<string, string>;

export interface HoverWrapperProps {
  children: ReactNode;
  classToEffect: string;
  /** CSS property names in their hyphenated form, to values. */
  hoverEffectStyle: HoverStyle;
  removeHoverEffectStyle?: HoverStyle;
  width?: number | string;
  height?: number | string;
  radius?: number;
  preview?: unknown;
  drag?: unknown;
}

function styleTarget(event: SyntheticEvent<HTMLElement>, className: string, style: HoverStyle, transition: boolean): void {
  const target = event.currentTarget.querySelector<HTMLElement>(`.${CSS.escape(className)}`);
  if (!target) {
    console.error(`HoverWrapper: no element of the class "${className}" inside.`);
    return;
  }
  for (const [property, value] of Object.entries(style)) target.style.setProperty(property, value);
  if (transition) target.style.setProperty("transition", "all 0.3s ease-in-out");
}

const cleared = (style: HoverStyle): HoverStyle => Object.fromEntries(Object.keys(style).map((property) => [property, ""]));

export function HoverWrapper({ children, classToEffect, hoverEffectStyle, removeHoverEffectStyle }: HoverWrapperProps) {
  return (
    <div
      className="preview-con"
      style={{ width: "100%", height: "100%", display: "flex", overflow: "visible", justifyContent: "start" }}
      onPointerOver={(event) => styleTarget(event, classToEffect, hoverEffectStyle, true)}
      onPointerLeave={(event) => styleTarget(event, classToEffect, removeHoverEffectStyle ?? cleared(hoverEffectStyle), false)}
    >
      {children}
    </div>
  );
}

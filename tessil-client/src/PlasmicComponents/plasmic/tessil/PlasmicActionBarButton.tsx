import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, withClass, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicActionBarButton.module.css";

/** What the button shows in place of its icon: a keycap of a latched modifier, or a mode's filled icon. */
export type ActionBarButtonState = "off" | "ctrl" | "cmd" | "opt" | "alt" | "shi" | "areaCreationMode" | "screenshotCreationMode";

const KEYCAP_STATES: readonly ActionBarButtonState[] = ["ctrl", "cmd", "opt", "alt", "shi"];

export interface PlasmicActionBarButtonProps {
  activeState?: ActionBarButtonState;
  /** The keycap in green. */
  isToggled?: Toggle<"isToggled">;
  /** 32 pixels wide. */
  isThinned?: Toggle<"isThinned">;
  /** The line icon. */
  icon?: ReactNode;
  /** The filled icon shown in the mode states. */
  filledIcon?: ReactNode;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLButtonElement>;
  onClick?: (event: React.MouseEvent<HTMLButtonElement>) => void;
  root?: NodeOverride;
  keycap?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** A 44-pixel square button of the action bar. */
export function PlasmicActionBarButton(props: PlasmicActionBarButtonProps) {
  const state = props.activeState ?? "off";
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { activeState: state, isToggled: props.isToggled, isThinned: props.isThinned }),
    props.className,
  );
  let content: ReactNode;
  if (KEYCAP_STATES.includes(state)) content = renderNode("span", { className: sty.keycap, "data-keycap": state }, props.keycap, state);
  else if (state === "areaCreationMode" || state === "screenshotCreationMode") content = withClass(slot(props.filledIcon, props.icon), sty.icon ?? "");
  else content = withClass(props.icon, sty.icon ?? "");
  return renderNode(
    "button",
    { ...passthrough(props as Record<string, unknown>), type: "button", ref: props.ref, className, style: props.style, "data-plasmic-root": "", "data-active-state": state },
    props.root,
    content,
  );
}

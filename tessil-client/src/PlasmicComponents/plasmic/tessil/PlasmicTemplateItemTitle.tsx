import type { CSSProperties, InputHTMLAttributes } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { CommandIconFrameRoundIcon } from "./icons/PlasmicIcon__CommandIconFrameRound";
import sty from "./PlasmicTemplateItemTitle.module.css";

export interface PlasmicTemplateItemTitleProps {
  /** An input in place of the command text. */
  isEditing?: Toggle<"isEditing">;
  disabled?: Toggle<"disabled">;
  command?: string;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  icon?: NodeOverride;
  commandText?: NodeOverride;
  /** Properties of the input shown while editing. */
  commandInput?: NodeOverride & InputHTMLAttributes<HTMLInputElement>;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

/** A template's or snippet's command: its mark and the command, or an input while editing. */
export function PlasmicTemplateItemTitle(props: PlasmicTemplateItemTitleProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { isEditing: props.isEditing, disabled: props.disabled }), props.className);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {renderNode(CommandIconFrameRoundIcon, { className: sty.icon }, props.icon)}
      {isOn("isEditing", props.isEditing)
        ? renderNode("input", { className: sty.input, type: "text", spellCheck: false, "aria-label": "Command" }, props.commandInput)
        : renderNode("span", { className: sty.command }, props.commandText, props.command)}
    </>,
  );
}

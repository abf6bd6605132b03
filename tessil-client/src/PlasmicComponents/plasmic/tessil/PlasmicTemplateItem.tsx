import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { DeleteIconIcon } from "./icons/PlasmicIcon__DeleteIcon";
import sty from "./PlasmicTemplateItem.module.css";

export interface PlasmicTemplateItemProps {
  mode?: "template" | "snippet";
  isExpanded?: Toggle<"isExpanded">;
  /** Shows the Save button. */
  isCreatingSnippet?: Toggle<"isCreatingSnippet">;
  /** A built-in: the "System" label in place of the trash button. */
  isSystem?: Toggle<"isSystem">;
  /** The new-snippet editor's green outline. */
  isNew?: Toggle<"isNew">;
  /** The command field. */
  templateItemTitleSlot?: ReactNode;
  /** The card's body: a snippet's text or a template's picture. */
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  saveButton?: NodeOverride;
  trashButton?: NodeOverride;
  systemLabel?: NodeOverride;
  body?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

/** A card of the templates dialog: the command with Save and trash (or "System"), then the body. */
export function PlasmicTemplateItem(props: PlasmicTemplateItemProps) {
  const variants = { mode: props.mode, isExpanded: props.isExpanded, isCreatingSnippet: props.isCreatingSnippet, isSystem: props.isSystem, isNew: props.isNew };
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, variants), props.className);
  const system = isOn("isSystem", props.isSystem);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <div className={sty.head}>
        <div className={sty.titleSlot}>{slot(props.templateItemTitleSlot, null)}</div>
        <div className={sty.actions}>
          {isOn("isCreatingSnippet", props.isCreatingSnippet) && !system && renderNode("button", { className: sty.saveButton, type: "button" }, props.saveButton, "Save")}
          {system
            ? renderNode("span", { className: sty.systemLabel }, props.systemLabel, "System")
            : renderNode("button", { className: sty.trashButton, type: "button", "aria-label": "Delete" }, props.trashButton, <DeleteIconIcon className={sty.trashIcon} />)}
        </div>
      </div>
      {renderNode("div", { className: sty.body }, props.body, props.children)}
    </>,
  );
}

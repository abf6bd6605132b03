import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { ChevronRightSvgIcon } from "./icons/PlasmicIcon__ChevronRightSvg";
import { PlusIcon } from "./icons/PlasmicIcon__PlusIcon";
import sty from "./PlasmicSequenceCreationInput.module.css";

export interface PlasmicSequenceCreationInputProps {
  /** Shows the title field and the add button; otherwise a "New Sequence" row. */
  isRenaming?: Toggle<"isRenaming">;
  /** The title field. */
  textInput?: ReactNode;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  root?: NodeOverride;
  addButton?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

/** The picker's creation row: a title field and a mint add button. */
export function PlasmicSequenceCreationInput(props: PlasmicSequenceCreationInputProps) {
  const renaming = props.isRenaming === true || props.isRenaming === "isRenaming";
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { isRenaming: props.isRenaming }), props.className);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    renaming ? (
      <>
        <div className={sty.field}>{slot(props.textInput, null)}</div>
        {renderNode("div", { className: sty.addButton, "data-node": "addButton", role: "button", "aria-label": "Create sequence" }, props.addButton, <ChevronRightSvgIcon className={sty.chevron} />)}
      </>
    ) : (
      <span className={sty.newLabel}>
        <PlusIcon className={sty.chevron} /> New Sequence
      </span>
    ),
  );
}

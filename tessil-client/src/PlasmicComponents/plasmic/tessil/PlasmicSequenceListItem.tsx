import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { SequenceIcon } from "./icons/PlasmicIcon__SequenceIcon";
import sty from "./PlasmicSequenceListItem.module.css";

export interface PlasmicSequenceListItemProps {
  /** The active sequence's row: filled with the accent colour. */
  isActiveSequence?: Toggle<"isActiveSequence">;
  /** The highlighted row: an accent border. */
  isFocused?: Toggle<"isFocused">;
  /** The title is a text field (`titleInput`) instead of text. */
  isEditingTitle?: Toggle<"isEditingTitle">;
  /** The title text. */
  children?: ReactNode;
  /** The field shown while the title is edited. */
  titleInput?: ReactNode;
  id?: string;
  title?: string;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  root?: NodeOverride;
  icon?: NodeOverride;
  titleText?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

/** One row of the sequence picker: the sequence icon and its title. */
export function PlasmicSequenceListItem(props: PlasmicSequenceListItemProps) {
  const editing = props.isEditingTitle === true || props.isEditingTitle === "isEditingTitle";
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { isActiveSequence: props.isActiveSequence, isFocused: props.isFocused, isEditingTitle: props.isEditingTitle }),
    props.className,
  );
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {renderNode("span", { className: sty.icon }, props.icon, <SequenceIcon className={sty.iconSvg} />)}
      {editing ? slot(props.titleInput, null) : renderNode("span", { className: sty.titleText, "data-node": "titleText" }, props.titleText, slot(props.children, "Sequence"))}
    </>,
  );
}

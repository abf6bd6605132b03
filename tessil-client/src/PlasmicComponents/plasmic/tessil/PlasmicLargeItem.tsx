import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicLargeItem.module.css";

export interface PlasmicLargeItemProps {
  itemType?: "folder" | "map";
  isSelected?: Toggle<"isSelected">;
  color?: "white" | "green";
  isEditing?: Toggle<"isEditing">;
  dropTarget?: Toggle<"dropTarget">;
  opacity?: "hidden" | "dimmed";
  /** The folder graphic or the map's preview image. */
  graphic?: ReactNode;
  icon?: ReactNode;
  title?: ReactNode;
  /** The rename field, shown in the editing variant. */
  titleInput?: ReactNode;
  id?: string;
  ref?: Ref<HTMLDivElement>;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

/** The card of a folder or map: graphic, then icon and title. */
export function PlasmicLargeItem(props: PlasmicLargeItemProps) {
  const variants = { itemType: props.itemType, isSelected: props.isSelected, color: props.color, isEditing: props.isEditing, dropTarget: props.dropTarget, opacity: props.opacity };
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, variants), props.className);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <div className={sty.graphic} draggable={false}>
        {slot(props.graphic, null)}
      </div>
      <div className={sty.bottom} draggable={false}>
        <span className={sty.icon}>{slot(props.icon, null)}</span>
        <div className={sty.title}>{slot(props.title, null)}</div>
        <div className={sty.titleInput}>{slot(props.titleInput, null)}</div>
      </div>
    </>,
  );
}

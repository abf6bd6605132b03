/**
 * Where dragged notes would land in insert mode: copies of the captured notes at drag-preview
 * opacity, at the chosen indentation, leaving out notes from the hovered stack.
 */
import { useLayoutEffect, useRef } from "react";
import { freshCopy } from "../DragLayer/dragClones";
import { cDragpreviewStyle } from "../../stores/constants";
import { selectedContentRef } from "../../stores/selectedContentRef";
import type { Indentation as IndentationLevel, Style } from "../../stores/types";
import { Indentation } from "../../components/Border/Indentation";

export interface ItemPreviewCloneProps {
  node: HTMLElement;
  isInsertPlaceHolder?: boolean;
}

/**
 * A copy of a live item element, see-through as the drag preview is. The copy carries no
 * identifiers and no selection classes, so look-ups and the rubber band never find it.
 */
export function ItemPreviewWithNode({ node, isInsertPlaceHolder }: ItemPreviewCloneProps) {
  const holder = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const copy = freshCopy(node);
    copy.classList.remove("selectable", "selectable-target");
    for (const name of copy.getAttributeNames()) if (name.startsWith("data-")) copy.removeAttribute(name);
    holder.current?.replaceChildren(copy);
  }, [node]);
  return (
    <div
      ref={holder}
      className={isInsertPlaceHolder ? "insert-placeholder" : undefined}
      style={{ opacity: Number(cDragpreviewStyle.opacity), pointerEvents: "none" }}
    />
  );
}

export interface StackItemPlaceholderProps {
  useNodeView: boolean;
  indentation: IndentationLevel;
  hoveringStack: string;
  /** Accepted and not used. */
  itemHeight?: number;
  /** Accepted and not used. */
  itemWidth?: number;
  /** Accepted and not used. */
  style?: Style;
}

/** At most six copies, in selection order. */
const MOST_COPIES = 5;

export function StackItemPlaceholder({ useNodeView, indentation, hoveringStack }: StackItemPlaceholderProps) {
  if (!useNodeView) return null;
  const nodes = selectedContentRef.getAllNodes("Note", false, MOST_COPIES).filter((node) => node.parentId !== hoveringStack);
  return (
    <Indentation indentation={indentation} style={{ position: "relative", width: "max-content", transition: "opacity 0.3s ease-in-out" }}>
      {nodes.map((node) => (
        <ItemPreviewWithNode key={node.id} node={node.cloneRef} isInsertPlaceHolder />
      ))}
    </Indentation>
  );
}

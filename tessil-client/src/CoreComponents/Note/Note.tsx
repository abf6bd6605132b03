/**
 * A note's body: its read-only drawing and the empty anchor the page's one editor mounts in.
 * Both are always drawn; while the note is edited the drawing hides and the anchor shows.
 */
import type { ParentType, ItemData } from "../../stores/types";
import { SlateView } from "../SlateEditor/slateComponent";

export interface NoteProps {
  item: ItemData;
  editingItem: "yes" | "no";
  parentID: string;
  parentType: ParentType;
  isSelected: boolean;
  isResizing?: boolean;
  numberOfNotes?: number;
  containedInArea?: string;
}

const EMPTY: never[] = [];

export function Note({ item, editingItem, parentID, parentType, isSelected }: NoteProps) {
  const editing = editingItem === "yes";
  return (
    <>
      <SlateView
        slateContent={item.content?.slateContent ?? EMPTY}
        item={item}
        hide={editing}
        isSelected={isSelected}
        parent={{ parentId: parentID, parentType, parentName: parentType }}
      />
      <div id="EditorAnchor" style={{ display: editing ? undefined : "none" }} />
    </>
  );
}

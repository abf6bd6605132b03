/** The item resizer's place in the frame: until handles are drawn, a relatively placed box. */
import type { ReactNode } from "react";
import type { ItemData } from "../../stores/types";
import type { NoteStates } from "../Item/noteStates";

export interface ResizeProps {
  item: ItemData;
  isEditing: boolean;
  parentID: string;
  actionRef: NoteStates;
  mapId: string;
  isSelected: boolean;
  children: ReactNode;
}

export function Resize({ children }: ResizeProps) {
  return <div style={{ position: "relative" }}>{children}</div>;
}
